/*
 * Translates between the flat page values and a GameDataSettings in both directions.
 * collectGameDataSettings starts from the defaults and writes every field the pages edit.
 * showGameDataSettings copies those same fields back into a GameSettingsPages taken by value,
 * leaving stayOnTop and resizeableBorder as they were. The two functions mirror each other field
 * by field, so a field added to one needs its counterpart in the other.
 */
#include "plugin/window/pages/GameSettingsPages.h"

#include <algorithm>

using zanthmerlow::base::AnnouncementSettings;
using zanthmerlow::base::GameDataSettings;
using zanthmerlow::base::ReconstructorSettings;
using zanthmerlow::base::StableMoveSetting;

GameDataSettings collectGameDataSettings(const GameSettingsPages& pages) {
    // Starting from the defaults means any setting that no page edits gets its default value, not
    // the value the hub last sent.
    GameDataSettings settings = GameDataSettings::getDefault();
    ReconstructorSettings& reconstructor = settings.getReconstructorSettings();
    reconstructor.setAutoRotate(pages.autoRotation);
    reconstructor.setSearchResult(pages.extra.detectResult);
    reconstructor.setUseSetup(pages.extra.useSetup);
    reconstructor.setUseMoveNow(pages.extra.useMoveNow);
    settings.setAnnouncementSettings(AnnouncementSettings(pages.clock, pages.voice));
    settings.setAutosaveSettings(pages.autosave);
    settings.setStableMoveSetting(StableMoveSetting(pages.extra.extendableMovesOnly
                                                        ? StableMoveSetting::ExtendableOnly
                                                        : StableMoveSetting::All));
    // Clamping keeps the stable time between 0 and 2000 ms: 45 steps become 40, or 2000 ms, and -3
    // steps become 0.
    const int steps = std::clamp(pages.extra.stableTimeSteps, 0, kMaxStableTimeSteps);
    settings.setStableTime(boost::posix_time::milliseconds(steps * kStableTimeStepMs));
    settings.setOutputTakebacks(pages.extra.sendTakebacks);
    settings.setOutputKeysAsStableScans(pages.extra.specialMode);
    settings.setIgnoreExtraFenFields(pages.extra.fenWorkaround);
    return settings;
}

GameSettingsPages showGameDataSettings(const GameDataSettings& settings, GameSettingsPages pages) {
    const ReconstructorSettings reconstructor = settings.getReconstructorSettings();
    pages.autoRotation = reconstructor.getAutoRotate();
    pages.extra.detectResult = reconstructor.getSearchResult();
    pages.extra.useSetup = reconstructor.getUseSetup();
    pages.extra.useMoveNow = reconstructor.getUseMoveNow();
    pages.extra.extendableMovesOnly =
        settings.getStableMoveSetting().getValue() == StableMoveSetting::ExtendableOnly;
    // Integer division truncates, so 420 ms gives 8 steps, or 400 ms, and showing then collecting
    // changes the time. No clamp is applied here: 3000 ms gives 60 steps, which
    // collectGameDataSettings later clamps to 40.
    pages.extra.stableTimeSteps =
        static_cast<int>(settings.getStableTime().total_milliseconds() / kStableTimeStepMs);
    pages.extra.sendTakebacks = settings.getOutputTakebacks();
    pages.extra.specialMode = settings.getOutputKeysAsStableScans();
    pages.extra.fenWorkaround = settings.getIgnoreExtraFenFields();
    const AnnouncementSettings announcements = settings.getAnnouncementSettings();
    pages.clock = announcements.getZanthQuarnSettings();
    pages.voice = announcements.getVoiceSettings();
    pages.autosave = settings.getAutosaveSettings();
    return pages;
}
