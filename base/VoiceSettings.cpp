/*
 * Holds the voice options with their defaults, prints them for logs and compares them field by
 * field.
 */
#include "base/VoiceSettings.h"

#include <utility>

#include <boost/format.hpp>

namespace zanthmerlow::base {

// The language text is moved in; every other argument is stored as given.
VoiceSettings::VoiceSettings(bool enabled, std::string soundLanguage, NotationFormat notationFormat,
                             CoordinateFormat coordinateFormat, bool showHiddenPieceCharacters,
                             bool voiceBeforeOpponentMove, bool voiceAfterOpponentMove,
                             bool voiceAfterWrongOpponentMove, bool voiceAfterOwnMove)
    : enabled_(enabled),
      soundLanguage_(std::move(soundLanguage)),
      notationFormat_(notationFormat),
      coordinateFormat_(coordinateFormat),
      showHiddenPieceCharacters_(showHiddenPieceCharacters),
      voiceBeforeOpponentMove_(voiceBeforeOpponentMove),
      voiceAfterOpponentMove_(voiceAfterOpponentMove),
      voiceAfterWrongOpponentMove_(voiceAfterWrongOpponentMove),
      voiceAfterOwnMove_(voiceAfterOwnMove) {}

std::string VoiceSettings::toString() const {
    // Prints "Enabled" or "Disabled", then the language, or "(No language)" when it is "None". The
    // two formats follow through their own toString, then the five flags as 0 or 1.
    return (boost::format("%1% %2% notationFormat_=%3% coordinateFormat_%4% "
                          "showHiddenPieceCharacters_=%5% voiceBeforeOpponentMove_=%6% "
                          "voiceAfterOpponentMove_=%7% voiceAfterWrongOpponentMove_=%8% "
                          "voiceAfterOwnMove_=%9%") %
            (enabled_ ? "Enabled" : "Disabled") %
            (hasSoundLanguage() ? soundLanguage_ : "(No language)") % notationFormat_.toString() %
            coordinateFormat_.toString() % int(showHiddenPieceCharacters_) %
            int(voiceBeforeOpponentMove_) % int(voiceAfterOpponentMove_) %
            int(voiceAfterWrongOpponentMove_) % int(voiceAfterOwnMove_))
        .str();
}

bool VoiceSettings::operator==(const VoiceSettings& other) const {
    // A difference in a single field, such as only voiceAfterOwnMove_, makes the settings unequal;
    // the comparison stops at the first differing field.
    return enabled_ == other.enabled_ && soundLanguage_ == other.soundLanguage_ &&
           notationFormat_ == other.notationFormat_ &&
           coordinateFormat_ == other.coordinateFormat_ &&
           showHiddenPieceCharacters_ == other.showHiddenPieceCharacters_ &&
           voiceBeforeOpponentMove_ == other.voiceBeforeOpponentMove_ &&
           voiceAfterOpponentMove_ == other.voiceAfterOpponentMove_ &&
           voiceAfterWrongOpponentMove_ == other.voiceAfterWrongOpponentMove_ &&
           voiceAfterOwnMove_ == other.voiceAfterOwnMove_;
}

}  // namespace zanthmerlow::base
