/*
 * Builds the Sound page and moves a VoiceSettings between the page's members and its controls.
 * Each wxGenericValidator binds a checkbox or the language choice to a member, so the base
 * transfers copy those members. The overrides add the two format choices, which go through index
 * conversion instead. getVoiceSettings reads the controls first, so its result reflects what is on
 * screen, while setVoiceSettings writes the members and then pushes them to the controls. The
 * language list comes from scanning the directory named by the SoundDir config key, at
 * construction and again on Refresh.
 */
#include "plugin/window/pages/SoundPanel.h"

#include <filesystem>
#include <system_error>

#include <wx/button.h>
#include <wx/confbase.h>
#include <wx/sizer.h>
#include <wx/valgen.h>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "platform/ConfigStore.h"
#include "plugin/window/pages/SettingsGrid.h"

using zanthmerlow::base::VoiceSettings;
namespace fs = std::filesystem;

namespace {

// A missing key yields NO_SOUND_DIR, which ScanSoundLanguages treats as having no directory.
std::string readSoundDir() {
    const auto config = zanthmerlow::platform::openConfigStore("Zanth", "MerlowPlugin");
    return std::string(config->Read("SoundDir", SoundPanel::NO_SOUND_DIR).utf8_str());
}

// The error_code overload returns false for a missing or unreadable path instead of throwing.
bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(SoundPanel, wxPanel);

wxBEGIN_EVENT_TABLE(SoundPanel, wxPanel)
    EVT_BUTTON(SoundPanel::ID_REFRESH, SoundPanel::OnRefreshClick)
wxEND_EVENT_TABLE()

SoundPanel::SoundPanel() = default;

SoundPanel::SoundPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size) {
    // Makes validation and data transfer descend into child windows as well.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    Create(parent, ID_PANEL, pos, size, wxSUNKEN_BORDER | wxTAB_TRAVERSAL, wxPanelNameStr);
    CreateControls();
    // Replaces the placeholder entry with the scanned languages. An empty scan leaves the choice
    // with no entries.
    fillLanguageChoice();
}

wxCheckBox* SoundPanel::addCheckBox(SettingsGrid& grid, int id, const wxString& label,
                                    const wxString& rowLabel, bool* value, int flags) {
    auto* box = new wxCheckBox(this, id, label);
    box->SetValidator(wxGenericValidator(value));
    grid.addRow(rowLabel, box, flags);
    return box;
}

void SoundPanel::CreateControls() {
    SetBackgroundColour(wxColour(255, 255, 255));
    SettingsGrid grid(this);
    addCheckBox(grid, 10051, _("Announce moves with voice"), "", &enabled_, wxALL);

    auto* languageRow = new wxBoxSizer(wxHORIZONTAL);
    const wxString english[] = {_("English")};
    languageChoice_ = new wxChoice(this, ID_LANGUAGE, wxDefaultPosition, wxDefaultSize, 1, english);
    languageChoice_->SetSelection(0);
    // With a wxString target, the validator transfers the selected entry's text rather than its
    // index.
    languageChoice_->SetValidator(wxGenericValidator(&language_));
    languageRow->Add(languageChoice_, 0, wxALIGN_CENTER_VERTICAL);
    languageRow->Add(new wxButton(this, ID_REFRESH, _("Refresh")), 0,
                     wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    grid.addRow(_("Sound language:"), languageRow, wxEXPAND | wxALL);

    grid.addFormatChoices(10060, 10061, notationChoice_, coordinateChoice_);
    addCheckBox(grid, 10062, _("Announce pawns and other hidden pieces"), "", &showHiddenPieces_,
                wxALL);
    addCheckBox(grid, 10063, _("When opponent move is announced"), _("Play sound"),
                &voiceBeforeOpponentMove_, wxALL);
    addCheckBox(grid, 10072, _("When opponent move is completed"), "", &voiceAfterOpponentMove_,
                wxLEFT | wxRIGHT | wxBOTTOM);
    addCheckBox(grid, 10065, _("When wrong opponent move is played"), "",
                &voiceAfterWrongOpponentMove_, wxLEFT | wxRIGHT | wxBOTTOM);
    // The 16 paired cells above fill eight rows, so this 17th item opens a row holding only a
    // spacer.
    grid.sizer()->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);
    grid.sizer()->SetSizeHints(this);
}

bool SoundPanel::TransferDataToWindow() {
    if (!wxPanel::TransferDataToWindow()) {
        return false;
    }
    // By this point the validators have shown the bound members; the format choices have no
    // validator, so they are set here.
    showFormats(*notationChoice_, *coordinateChoice_, notationFormat_, coordinateFormat_);
    return true;
}

bool SoundPanel::TransferDataFromWindow() {
    if (!wxPanel::TransferDataFromWindow()) {
        return false;
    }
    coordinateFormat_ = selectedCoordinate(*coordinateChoice_);
    notationFormat_ = selectedNotation(*notationChoice_);
    return true;
}

VoiceSettings SoundPanel::getVoiceSettings() {
    // Copies the controls into the members first, so the result is what the page currently shows.
    TransferDataFromWindow();
    return VoiceSettings(enabled_, std::string(language_.utf8_str()), notationFormat_,
                         coordinateFormat_, showHiddenPieces_, voiceBeforeOpponentMove_,
                         voiceAfterOpponentMove_, voiceAfterWrongOpponentMove_,
                         voiceAfterOwnMove_);
}

void SoundPanel::setVoiceSettings(const VoiceSettings& settings) {
    // The comparison itself refreshes the members from the controls. When the settings equal what
    // is shown, nothing is written.
    if (settings == getVoiceSettings()) {
        return;
    }
    enabled_ = settings.isEnabled();
    language_ = wxString::FromUTF8(settings.getSoundLanguage());
    notationFormat_ = settings.getNotationFormat();
    coordinateFormat_ = settings.getCoordinateFormat();
    showHiddenPieces_ = settings.getShowHiddenPieceCharacters();
    voiceBeforeOpponentMove_ = settings.getVoiceBeforeOpponentMove();
    voiceAfterOpponentMove_ = settings.getVoiceAfterOpponentMove();
    voiceAfterWrongOpponentMove_ = settings.getVoiceAfterWrongOpponentMove();
    voiceAfterOwnMove_ = settings.getVoiceAfterOwnMove();
    // Pushes the members to the controls. voiceAfterOwnMove_ has no control, so it is only stored.
    TransferDataToWindow();
}

std::set<std::string> SoundPanel::ScanSoundLanguages() {
    const std::string soundDir = readSoundDir();
    std::set<std::string> languages;
    // A missing key, a missing directory or an unreadable path all return an empty set and write
    // one log entry.
    if (soundDir == NO_SOUND_DIR || !isDirectory(soundDir)) {
        zanthmerlow::base::SimpleLog::writeLevel2(zanthmerlow::base::LogMessage(
            "No sounds found! soundDirPath=\"" + soundDir + "\"", 848,
            "SoundPanel::ScanSoundLanguages", 78, "Directory missing"));
        return languages;
    }
    std::error_code error;
    // The error_code form stops the loop at the first error instead of throwing, and returns the
    // languages found so far.
    for (fs::directory_iterator entry(soundDir, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Entries with a leading dot and anything that is not a directory are skipped. The set
        // sorts and removes duplicates, so "fr" and "de" list as "de", "fr".
        if (name.empty() || name[0] == '.' || !isDirectory(entry->path())) {
            continue;
        }
        languages.insert(name);
    }
    return languages;
}

void SoundPanel::fillLanguageChoice() {
    const std::set<std::string> languages = ScanSoundLanguages();
    // Clearing drops the old entries and the selection. The transfer that follows shows the
    // members against the new list.
    languageChoice_->Clear();
    for (const std::string& language : languages) {
        languageChoice_->Append(wxString::FromUTF8(language));
    }
    TransferDataToWindow();
}

void SoundPanel::OnRefreshClick(wxCommandEvent&) {
    fillLanguageChoice();
}
