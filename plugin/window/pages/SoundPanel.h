#pragma once

#include <set>
#include <string>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>

#include "base/VoiceSettings.h"

class SettingsGrid;

// The "Sound" page: the spoken announcements and their language, one subdirectory of the
// sound directory named by "SoundDir". Edits one VoiceSettings; its control events travel up
// to the window, which collects the game settings. Threading: only the hub's thread.
class SoundPanel : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(SoundPanel);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_PANEL = 10047;
    static constexpr int ID_LANGUAGE = 10050;
    static constexpr int ID_REFRESH = 10052;
    static constexpr const char* NO_SOUND_DIR = "N/A";

    SoundPanel();
    SoundPanel(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    zanthmerlow::base::VoiceSettings getVoiceSettings();
    void setVoiceSettings(const zanthmerlow::base::VoiceSettings& settings);

    // The languages: the visible subdirectories of the sound directory, in byte order.
    static std::set<std::string> ScanSoundLanguages();
    void fillLanguageChoice();

    wxChoice* getLanguageChoice() const { return languageChoice_; }

private:
    void CreateControls();
    wxCheckBox* addCheckBox(SettingsGrid& grid, int id, const wxString& label,
                            const wxString& rowLabel, bool* value, int flags);
    void OnRefreshClick(wxCommandEvent& event);

    wxChoice* languageChoice_ = nullptr;
    wxChoice* notationChoice_ = nullptr;
    wxChoice* coordinateChoice_ = nullptr;

    // Transfer values; before the first settings arrive they are those of the default voice
    // settings, the language aside.
    bool enabled_ = false;
    bool showHiddenPieces_ = true;
    bool voiceBeforeOpponentMove_ = true;
    bool voiceAfterOpponentMove_ = true;
    bool voiceAfterWrongOpponentMove_ = true;
    // No control shows it: kept from the last settings and passed back unchanged.
    bool voiceAfterOwnMove_ = true;
    wxString language_;
    zanthmerlow::base::NotationFormat notationFormat_;
    zanthmerlow::base::CoordinateFormat coordinateFormat_;
};
