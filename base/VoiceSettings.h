#pragma once

#include <string>

#include "base/CoordinateFormat.h"
#include "base/NotationFormat.h"

namespace zanthmerlow::base {

// How moves are spoken: on or off, the language of the sound files and the move-text shape.
class VoiceSettings {
public:
    // The language text that means no language is chosen.
    static constexpr const char* NO_LANGUAGE = "None";

    VoiceSettings() = default;
    VoiceSettings(bool enabled, std::string soundLanguage, NotationFormat notationFormat,
                  CoordinateFormat coordinateFormat, bool showHiddenPieceCharacters,
                  bool voiceBeforeOpponentMove, bool voiceAfterOpponentMove,
                  bool voiceAfterWrongOpponentMove, bool voiceAfterOwnMove);

    bool isEnabled() const { return enabled_; }
    std::string getSoundLanguage() const { return soundLanguage_; }
    NotationFormat getNotationFormat() const { return notationFormat_; }
    CoordinateFormat getCoordinateFormat() const { return coordinateFormat_; }
    bool getShowHiddenPieceCharacters() const { return showHiddenPieceCharacters_; }
    bool getVoiceBeforeOpponentMove() const { return voiceBeforeOpponentMove_; }
    bool getVoiceAfterOpponentMove() const { return voiceAfterOpponentMove_; }
    bool getVoiceAfterWrongOpponentMove() const { return voiceAfterWrongOpponentMove_; }
    bool getVoiceAfterOwnMove() const { return voiceAfterOwnMove_; }
    // An empty text counts as a language; only "None" does not.
    bool hasSoundLanguage() const { return soundLanguage_ != NO_LANGUAGE; }

    std::string toString() const;
    // Every field, the language included: a change of language alone must reach the announcer.
    bool operator==(const VoiceSettings& other) const;
    bool operator!=(const VoiceSettings& other) const { return !(*this == other); }

private:
    bool enabled_ = false;
    std::string soundLanguage_ = NO_LANGUAGE;
    NotationFormat notationFormat_;
    CoordinateFormat coordinateFormat_;
    bool showHiddenPieceCharacters_ = true;
    bool voiceBeforeOpponentMove_ = true;
    bool voiceAfterOpponentMove_ = true;
    bool voiceAfterWrongOpponentMove_ = true;
    bool voiceAfterOwnMove_ = true;
};

}  // namespace zanthmerlow::base
