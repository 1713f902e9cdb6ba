/*
 * Shows a drop-down of game names from GameCoreMaker and a wrapped description of the chosen game
 * beneath it. The selection is kept by display name: loadSettings, setGameCore and the user's
 * choice all act on it, and getSelectedGameCore makes a core from the selected name with
 * international chess as the default. A user change or loadSettings queues a GameCoreEvent with
 * the panel's id, while setGameCore only updates the selection and description. The description is
 * rebuilt whenever the description label is resized, so its wrapping follows the label's width.
 */
#include "wxtools/GameChoicePanel_Plugin.h"

#include <wx/confbase.h>
#include <wx/sizer.h>

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "games/GameCoreMaker.h"
#include "games/InternationalChessCore.h"
#include "wxtools/GameCoreEvent.h"

namespace zanthmerlow::wxtools {

namespace {

constexpr int SENDER_ID = 341;
constexpr const char* SENDER_NAME = "GameChoicePanel";

// Wraps the text with this panel's fixed sender id and name for the log.
base::LogMessage record(const std::string& text, int typeId, const std::string& typeName) {
    return base::LogMessage(text, SENDER_ID, SENDER_NAME, typeId, typeName);
}

// A new core on each call, used as the fallback game.
base::GameCoreRefHandle internationalChess() {
    return base::GameCoreRefHandle(new games::InternationalChessCore);
}

}  // namespace

wxIMPLEMENT_CLASS(GameChoicePanel_Plugin, wxPanel);

wxBEGIN_EVENT_TABLE(GameChoicePanel_Plugin, wxPanel)
    EVT_CHOICE(GameChoicePanel_Plugin::ID_GAME_CHOICE, GameChoicePanel_Plugin::OnGameCoreChoiceSelected)
wxEND_EVENT_TABLE()

GameChoicePanel_Plugin::GameChoicePanel_Plugin(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxPanelNameStr) {
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void GameChoicePanel_Plugin::CreateControls() {
    SetForegroundColour(*wxBLACK);
    SetBackgroundColour(*wxWHITE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    choice_ = new wxChoice(this, ID_GAME_CHOICE);
    sizer->Add(choice_, 0, wxALL, 5);
    description_ = new wxStaticText(this, ID_DESCRIPTION, _("Select a game"), wxDefaultPosition,
                                    wxDefaultSize, wxST_NO_AUTORESIZE);
    description_->SetForegroundColour(*wxBLACK);
    description_->SetBackgroundColour(*wxWHITE);
    sizer->Add(description_, 1, wxEXPAND | wxALL, 5);
    // Bound on the label, not the panel, so the text is rewrapped to the label's own new width.
    description_->Bind(wxEVT_SIZE, &GameChoicePanel_Plugin::OnSize, this);

    choice_->Clear();
    for (const auto& core : games::GameCoreMaker::makeGameCores(false)) {
        choice_->Append(wxString::FromUTF8(core->getName()));
    }
    UpdateGameCoreDescription();
}

void GameChoicePanel_Plugin::loadSettings(wxConfigBase& config) {
    // With no stored key, the chess core's name is read.
    const wxString stored =
        config.Read(CONFIG_KEY, wxString::FromUTF8(internationalChess()->getName()));
    // A stored name not in the list leaves no selection, which the description reports as using
    // Chess.
    if (!selectText(std::string(stored.utf8_str()))) {
        choice_->SetSelection(wxNOT_FOUND);
    }
    UpdateGameCoreDescription();
    // Raised even when the selection did not change, so a listener learns the loaded game.
    RaiseGameCoreEvent();
}

void GameChoicePanel_Plugin::saveSettings(wxConfigBase& config) const {
    // Writes the shown name, which is empty when nothing is selected.
    config.Write(CONFIG_KEY, choice_->GetStringSelection());
}

base::GameCoreRefHandle GameChoicePanel_Plugin::getSelectedGameCore() const {
    return games::GameCoreMaker::makeGameCoreByNameOrDefault(selectedText(), internationalChess());
}

void GameChoicePanel_Plugin::setGameCore(base::GameCoreRefHandle gameCore) {
    // Returns early only when the handle equals both the stored core and the core for the current
    // selection.
    if (gameCore == gameCore_ && gameCore == getSelectedGameCore()) {
        return;
    }
    gameCore_ = gameCore;
    if (gameCore.isNotNull()) {
        // A null core, or a name not in the list, leaves the previous selection in place.
        selectText(gameCore->getName());
    }
    UpdateGameCoreDescription();
}

void GameChoicePanel_Plugin::UpdateGameCoreDescription() {
    const std::string selected = selectedText();
    base::SimpleLog::writeLevel3(
        record("Updating game description, choice=" + selected, 45, "UpdateGameCoreDescription"));
    // No selection: the fallback text is shown without wrapping.
    if (selected.empty()) {
        description_->SetLabelText(_("No game core selected; using Chess."));
        return;
    }
    try {
        const auto core = games::GameCoreMaker::makeGameCoreByName(selected);
        description_->SetLabelText(wxString::FromUTF8(core->getDescription()));
        // Wraps to the label's current width, which is why size changes call this again.
        description_->Wrap(description_->GetSize().GetWidth());
    } catch (const base::ApplicationException&) {
        // A selected name the maker does not know.
        description_->SetLabelText(_("Unknown board game, using Chess."));
    }
}

void GameChoicePanel_Plugin::RaiseGameCoreEvent() {
    // QueueEvent takes the heap event and delivers it later, after this call returns.
    GetEventHandler()->QueueEvent(new GameCoreEvent(GetId(), getSelectedGameCore()));
    base::SimpleLog::writeLevel3(record(
        "Called QueueEvent(gameCoreEvent), which some parent window must soon process.", 43,
        "RaiseGameCoreEvent"));
}

void GameChoicePanel_Plugin::OnGameCoreChoiceSelected(wxCommandEvent&) {
    // A selection whose core equals the one last given to setGameCore raises no event.
    if (getSelectedGameCore() == gameCore_) {
        return;
    }
    base::SimpleLog::writeLevel3(record("Game core choice changed", 44, "OnGameCoreChoiceSelected"));
    UpdateGameCoreDescription();
    RaiseGameCoreEvent();
}

void GameChoicePanel_Plugin::OnSize(wxSizeEvent& event) {
    base::SimpleLog::writeLevel4(
        record("GameChoicePanel resized, calling UpdateGameCoreDescription()...", 47, "OnSize"));
    UpdateGameCoreDescription();
    // Skipped so the label's default size handling still runs.
    event.Skip();
}

std::string GameChoicePanel_Plugin::selectedText() const {
    return std::string(choice_->GetStringSelection().utf8_str());
}

bool GameChoicePanel_Plugin::selectText(const std::string& text) {
    // Case-sensitive exact match; an empty name is never searched and counts as not found.
    const int index = text.empty() ? wxNOT_FOUND : choice_->FindString(wxString::FromUTF8(text), true);
    if (index != wxNOT_FOUND) {
        choice_->SetSelection(index);
    }
    return index != wxNOT_FOUND;
}

}  // namespace zanthmerlow::wxtools
