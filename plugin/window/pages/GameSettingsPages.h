#pragma once

#include "base/AutosaveSettings.h"
#include "base/GameDataSettings.h"
#include "base/VoiceSettings.h"
#include "base/ZanthQuarnSettings.h"

// The values of the Extra page, as its validators hold them.
struct ExtraPageValues {
    bool stayOnTop = true;
    bool resizeableBorder = true;
    bool detectResult = true;
    bool useMoveNow = true;
    bool useSetup = false;
    // The stable time in 50 ms steps, 0 to 40 on the slider.
    int stableTimeSteps = 8;
    bool extendableMovesOnly = true;
    bool sendTakebacks = true;
    bool specialMode = false;
    // As in the default game settings until the hub's first settings arrive.
    bool fenWorkaround = zanthmerlow::base::GameDataSettings::getDefault().getIgnoreExtraFenFields();
};

// Everything the window's pages edit of the game settings. The window fills it from the pages
// to collect the settings and hands it back to them to show the settings.
struct GameSettingsPages {
    bool autoRotation = true;
    ExtraPageValues extra;
    zanthmerlow::base::ZanthQuarnSettings clock;
    zanthmerlow::base::VoiceSettings voice;
    zanthmerlow::base::AutosaveSettings autosave;
};

constexpr int kStableTimeStepMs = 50;
constexpr int kMaxStableTimeSteps = 40;

// The settings the pages stand for: the parts no page edits come from GameDataSettings::getDefault.
zanthmerlow::base::GameDataSettings collectGameDataSettings(const GameSettingsPages& pages);

// The pages' values for the settings; the two window options stay as they are in `pages`.
// Lossy where the pages are: the stable time drops to whole 50 ms steps (shown up to 40 steps
// only by the slider) and a StableMoveSetting of None becomes unchecked.
GameSettingsPages showGameDataSettings(const zanthmerlow::base::GameDataSettings& settings,
                                       GameSettingsPages pages);
