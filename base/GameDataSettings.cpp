/*
 * Builds the plug-in's default game settings once, and provides the full constructor, the log line
 * and member-wise equality. makeDefault assembles each component mostly from that component's own
 * defaults, and getDefault keeps the result in a function-local static that later calls copy.
 */
#include "base/GameDataSettings.h"

#include <utility>

#include <boost/format.hpp>

namespace zanthmerlow::base {

namespace pt = boost::posix_time;

namespace {

GameDataSettings makeDefault() {
    const ReconstructorSettings reconstructor(6, 0, false, true, false, true, false, true, true);
    const ZanthQuarnSettings plain;
    // Equal to a default ZanthQuarnSettings except for its first argument, set to true; every
    // other value is read back from the default object, so changes to those defaults carry over
    // here.
    const ZanthQuarnSettings announcing(
        true, plain.getMode23(), plain.getNotationFormat(), plain.getCoordinateFormat(),
        plain.getShowHiddenPieceCharacters(), plain.getBeepBeforeOpponentMove(),
        plain.getBeepAfterOpponentMove(), plain.getBeepAfterWrongOpponentMove(),
        plain.getBeepAfterOwnMove(), plain.getBeepDurationBeforeOpponentMove(),
        plain.getBeepDurationAfterOpponentMove(), plain.getBeepDurationAfterWrongOpponentMove(),
        plain.getBeepDurationAfterOwnMove(), plain.getPieceTranslationTable());
    const VoiceSettings silent;
    // Built the same way from a default VoiceSettings: only the first argument differs, set to
    // true.
    const VoiceSettings speaking(
        true, silent.getSoundLanguage(), silent.getNotationFormat(), silent.getCoordinateFormat(),
        silent.getShowHiddenPieceCharacters(), silent.getVoiceBeforeOpponentMove(),
        silent.getVoiceAfterOpponentMove(), silent.getVoiceAfterWrongOpponentMove(),
        silent.getVoiceAfterOwnMove());
    // The last five values match the class's default member initializers except
    // ignoreExtraFenFields, which is true here and false in a default-constructed object; both use
    // 400 ms as the stable time.
    return GameDataSettings(reconstructor, SelectionSettings(SelectionSettings::Newest, 1),
                            StableMoveSetting(StableMoveSetting::ExtendableOnly),
                            AnnouncementSettings(announcing, speaking), AutosaveSettings(),
                            pt::milliseconds(400), true, true, false, true);
}

}  // namespace

// The two larger components arrive by value and are moved into the members; the rest are copied.
GameDataSettings::GameDataSettings(ReconstructorSettings reconstructorSettings,
                                   SelectionSettings selectionSettings,
                                   StableMoveSetting stableMoveSetting,
                                   AnnouncementSettings announcementSettings,
                                   AutosaveSettings autosaveSettings, pt::time_duration stableTime,
                                   bool outputTakebacks, bool lastGameScansOpen,
                                   bool outputKeysAsStableScans, bool ignoreExtraFenFields)
    : reconstructorSettings_(reconstructorSettings),
      selectionSettings_(selectionSettings),
      stableMoveSetting_(stableMoveSetting),
      announcementSettings_(std::move(announcementSettings)),
      autosaveSettings_(std::move(autosaveSettings)),
      stableTime_(stableTime),
      outputTakebacks_(outputTakebacks),
      lastGameScansOpen_(lastGameScansOpen),
      outputKeysAsStableScans_(outputKeysAsStableScans),
      ignoreExtraFenFields_(ignoreExtraFenFields) {}

GameDataSettings GameDataSettings::getDefault() {
    // A function-local static is initialized once even when first calls race, as the language
    // guarantees; returning by value gives each caller its own copy to change without touching the
    // shared default.
    static const GameDataSettings defaultSettings = makeDefault();
    return defaultSettings;
}

std::string GameDataSettings::toString() const {
    // Ten placeholders for ten arguments; boost::format throws when the counts differ, so a new
    // member needs both. Booleans print as 0 or 1 through int, and the stable time as whole
    // milliseconds, for example 400.
    return (boost::format("Reconstructor=[%1%] Selection=[%2%] StableMove=%3% Announcement=[%4%] "
                          "Autosave=[%5%] stableTime(ms)=%6% OutputTakebacks=%7% "
                          "LastGameScansOpen=%8% OutputKeysAsStableScans=%9% "
                          "IgnoreExtraFenFields=%10%") %
            reconstructorSettings_.toString() % selectionSettings_.toString() %
            stableMoveSetting_.toString() % announcementSettings_.toString() %
            autosaveSettings_.toString() % stableTime_.total_milliseconds() %
            int(outputTakebacks_) % int(lastGameScansOpen_) % int(outputKeysAsStableScans_) %
            int(ignoreExtraFenFields_))
        .str();
}

bool GameDataSettings::operator==(const GameDataSettings& other) const {
    // Compares every member; a member added to the class but left out here would let two differing
    // settings compare equal, so operator!= would miss the change.
    return reconstructorSettings_ == other.reconstructorSettings_ &&
           selectionSettings_ == other.selectionSettings_ &&
           stableMoveSetting_ == other.stableMoveSetting_ &&
           announcementSettings_ == other.announcementSettings_ &&
           autosaveSettings_ == other.autosaveSettings_ && stableTime_ == other.stableTime_ &&
           outputTakebacks_ == other.outputTakebacks_ &&
           lastGameScansOpen_ == other.lastGameScansOpen_ &&
           outputKeysAsStableScans_ == other.outputKeysAsStableScans_ &&
           ignoreExtraFenFields_ == other.ignoreExtraFenFields_;
}

}  // namespace zanthmerlow::base
