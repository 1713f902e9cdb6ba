#pragma once

#include <string>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "base/GameCoreRefHandle.h"

class wxConfigBase;

namespace zanthmerlow::wxtools {

// The "Game" page: the user picks the game the plug-in records, the page shows its description
// and keeps the choice under "GameCore". A pick travels to the hub as a GameCoreEvent queued on
// the page; the hub answers with setGameCore, which also follows game changes from elsewhere.
// Threading: only the hub's thread.
class GameChoicePanel_Plugin : public wxPanel {
    wxDECLARE_CLASS(GameChoicePanel_Plugin);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_PANEL = 10007;
    static constexpr int ID_GAME_CHOICE = 20094;
    static constexpr int ID_DESCRIPTION = 20005;
    static constexpr const char* CONFIG_KEY = "GameCore";

    GameChoicePanel_Plugin(wxWindow* parent, wxWindowID id = ID_PANEL,
                           const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize,
                           long style = wxSUNKEN_BORDER | wxTAB_TRAVERSAL);

    void loadSettings(wxConfigBase& config);
    void saveSettings(wxConfigBase& config) const;

    // The game now current in the plug-in; raises no event.
    void setGameCore(base::GameCoreRefHandle gameCore);
    base::GameCoreRefHandle getGameCore() const { return gameCore_; }
    // The selected game, International Chess for none or an unknown name; never null.
    base::GameCoreRefHandle getSelectedGameCore() const;

    void UpdateGameCoreDescription();
    void RaiseGameCoreEvent();

    wxChoice* getChoice() const { return choice_; }
    wxStaticText* getDescription() const { return description_; }

private:
    void CreateControls();
    void OnGameCoreChoiceSelected(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    std::string selectedText() const;
    // Selects the entry of exactly this text; false, changing nothing, when there is none.
    bool selectText(const std::string& text);

    wxChoice* choice_ = nullptr;
    wxStaticText* description_ = nullptr;
    base::GameCoreRefHandle gameCore_;
};

}  // namespace zanthmerlow::wxtools
