/*
 * Checks showGameDataSettings and collectGameDataSettings, which copy a GameDataSettings into
 * GameSettingsPages values and back. A round trip must return every edited part unchanged. Parts
 * that no page edits come back at their built-in defaults instead of the stored values. The stable
 * time is held as slider steps, which truncates and caps it. In the one case tested, a stored
 * stable-move setting of None was collected as All. Showing settings leaves the pages' window
 * options untouched, and fresh pages collect to the defaults.
 */
#include "plugin/window/pages/GameSettingsPages.h"

#include <gtest/gtest.h>

namespace {

using boost::posix_time::milliseconds;
using zanthmerlow::base::AnnouncementSettings;
using zanthmerlow::base::AutosaveSettings;
using zanthmerlow::base::CoordinateFormat;
using zanthmerlow::base::GameDataSettings;
using zanthmerlow::base::NotationFormat;
using zanthmerlow::base::StableMoveSetting;
using zanthmerlow::base::VoiceSettings;
using zanthmerlow::base::ZanthQuarnSettings;

// Settings that differ from the defaults in every part a page edits.
GameDataSettings editedSettings() {
    GameDataSettings settings = GameDataSettings::getDefault();
    settings.getReconstructorSettings().setAutoRotate(true);
    settings.getReconstructorSettings().setSearchResult(false);
    settings.getReconstructorSettings().setUseSetup(false);
    settings.getReconstructorSettings().setUseMoveNow(false);
    // Clock announcement settings with non-default formats, timings and a one-entry map, so a page
    // that loses any of them breaks the round trip.
    const ZanthQuarnSettings clock(true, false, NotationFormat::Short,
                                   CoordinateFormat::AlgebraicBottomUp, true,
                                   true, false, true, false, milliseconds(300), milliseconds(150),
                                   milliseconds(900), milliseconds(70), {{'N', "S"}});
    const VoiceSettings voice(true, "Dutch", NotationFormat::Short, CoordinateFormat(), false,
                              true, false, true, false);
    settings.setAnnouncementSettings(AnnouncementSettings(clock, voice));
    settings.setAutosaveSettings(AutosaveSettings(true, "/tmp/games"));
    settings.setStableMoveSetting(StableMoveSetting(StableMoveSetting::All));
    settings.setStableTime(milliseconds(1250));
    settings.setOutputTakebacks(false);
    settings.setOutputKeysAsStableScans(true);
    settings.setIgnoreExtraFenFields(false);
    return settings;
}

GameDataSettings throughThePages(const GameDataSettings& settings) {
    // Shows the settings on fresh pages and collects them again.
    return collectGameDataSettings(showGameDataSettings(settings, GameSettingsPages()));
}

TEST(GameSettingsPagesTest, WhatThePagesEditComesBackUnchanged) {
    EXPECT_EQ(throughThePages(editedSettings()), editedSettings());
    EXPECT_EQ(throughThePages(GameDataSettings::getDefault()), GameDataSettings::getDefault());
}

TEST(GameSettingsPagesTest, PartsNoPageEditsReturnToTheBuiltInDefaults) {
    GameDataSettings stored = editedSettings();
    // These fields sit outside every page, so the round trip drops them and matches
    // editedSettings, which leaves them at default.
    stored.getReconstructorSettings().setMainType(3);
    stored.getReconstructorSettings().setMinGameLength(7);
    stored.getReconstructorSettings().setGhostEnabled(true);
    stored.setLastGameScansOpen(false);
    EXPECT_EQ(throughThePages(stored), editedSettings());
}

TEST(GameSettingsPagesTest, StableTimeAndMoveSettingTakeThePagesSteps) {
    struct Case {
        long storedMs;
        int storedMoveSetting;
        int steps;
        long collectedMs;
        int collectedMoveSetting;
    };
    // A step is 50 ms, truncated: 425 and 420 give step 8 (400 ms) and 49 gives 0. Step 40 (2000
    // ms) is the most that is collected.
    const Case cases[] = {
        {400, StableMoveSetting::ExtendableOnly, 8, 400, StableMoveSetting::ExtendableOnly},
        {425, StableMoveSetting::All, 8, 400, StableMoveSetting::All},
        {420, StableMoveSetting::None, 8, 400, StableMoveSetting::All},
        {0, StableMoveSetting::All, 0, 0, StableMoveSetting::All},
        {49, StableMoveSetting::All, 0, 0, StableMoveSetting::All},
        {2000, StableMoveSetting::All, 40, 2000, StableMoveSetting::All},
        // More than the slider holds: shown in full, collected as the slider's end.
        {2500, StableMoveSetting::All, 50, 2000, StableMoveSetting::All},
    };
    for (const Case& c : cases) {
        GameDataSettings settings = GameDataSettings::getDefault();
        settings.setStableTime(milliseconds(c.storedMs));
        settings.setStableMoveSetting(StableMoveSetting(c.storedMoveSetting));
        const GameSettingsPages pages = showGameDataSettings(settings, GameSettingsPages());
        EXPECT_EQ(pages.extra.stableTimeSteps, c.steps) << c.storedMs;
        const GameDataSettings collected = collectGameDataSettings(pages);
        EXPECT_EQ(collected.getStableTime(), milliseconds(c.collectedMs)) << c.storedMs;
        EXPECT_EQ(collected.getStableMoveSetting().getValue(), c.collectedMoveSetting)
            << c.storedMs;
    }
}

TEST(GameSettingsPagesTest, ShowingSettingsKeepsTheWindowOptions) {
    GameSettingsPages pages;
    pages.extra.stayOnTop = false;
    pages.extra.resizeableBorder = false;
    // Showing settings must not overwrite the two window options already set on the pages.
    pages = showGameDataSettings(editedSettings(), pages);
    EXPECT_FALSE(pages.extra.stayOnTop);
    EXPECT_FALSE(pages.extra.resizeableBorder);
}

TEST(GameSettingsPagesTest, NewPagesStandForTheDefaultSettings) {
    // Default-constructed pages collect to 400 ms and ExtendableOnly, with search result and
    // move-now on and setup off.
    const GameDataSettings fresh = collectGameDataSettings(GameSettingsPages());
    EXPECT_EQ(fresh.getIgnoreExtraFenFields(),
              GameDataSettings::getDefault().getIgnoreExtraFenFields());
    EXPECT_EQ(fresh.getStableTime(), milliseconds(400));
    EXPECT_EQ(fresh.getReconstructorSettings().getSearchResult(), true);
    EXPECT_EQ(fresh.getReconstructorSettings().getUseMoveNow(), true);
    EXPECT_EQ(fresh.getReconstructorSettings().getUseSetup(), false);
    EXPECT_EQ(fresh.getStableMoveSetting().getValue(), StableMoveSetting::ExtendableOnly);
}

}  // namespace
