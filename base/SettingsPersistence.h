#pragma once

#include "base/AnnouncementSettings.h"
#include "base/AutosaveSettings.h"
#include "base/GameDataSettings.h"
#include "base/ReconstructorSettings.h"
#include "base/SelectionSettings.h"
#include "base/VoiceSettings.h"
#include "base/ZanthQuarnSettings.h"

class wxConfigBase;

// Loading and saving the game settings under the "GameData/" keys of a settings store that the
// caller owns (platform/ConfigStore.h makes the real one). A missing or unreadable key leaves its
// default; a stored number outside its range falls back to its default with a log record, so
// one bad key never costs the rest. Texts are byte strings and come back byte for byte.
// Threading: no lock of its own; use the store from one thread at a time.
namespace zanthmerlow::base {

// Writes every part and then the store itself, logging a store that cannot be written.
void saveGameDataSettings(wxConfigBase& config, GameDataSettings settings);
GameDataSettings loadGameDataSettings(wxConfigBase& config);

void saveReconstructorSettings(wxConfigBase& config, ReconstructorSettings settings);
ReconstructorSettings loadReconstructorSettings(wxConfigBase& config);
void saveSelectionSettings(wxConfigBase& config, SelectionSettings settings);
SelectionSettings loadSelectionSettings(wxConfigBase& config);
void saveAutosaveSettings(wxConfigBase& config, AutosaveSettings settings);
AutosaveSettings loadAutosaveSettings(wxConfigBase& config);
void saveAnnouncementSettings(wxConfigBase& config, AnnouncementSettings settings);
AnnouncementSettings loadAnnouncementSettings(wxConfigBase& config);
void saveZanthQuarnSettings(wxConfigBase& config, ZanthQuarnSettings settings);
ZanthQuarnSettings loadZanthQuarnSettings(wxConfigBase& config);
void savePieceTranslationTable(wxConfigBase& config,
                               ZanthQuarnSettings::PieceTranslationTable table);
ZanthQuarnSettings::PieceTranslationTable loadPieceTranslationTable(wxConfigBase& config);
void saveVoiceSettings(wxConfigBase& config, VoiceSettings settings);
VoiceSettings loadVoiceSettings(wxConfigBase& config);

}  // namespace zanthmerlow::base
