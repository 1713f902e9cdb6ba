/*
 * Builds the auto-save page around two values. active_ is bound to the checkbox by a generic
 * validator. directory_ is kept apart from the picker and only takes a picked name that converts
 * to UTF-8. Reading the page (TransferDataFromWindow) accepts or refuses the picked name before
 * the validators run. getAutosaveSettings always reads the controls first. setAutosaveSettings
 * compares against that reading, so settings equal to what the page holds leave the controls
 * untouched. showSaveFailure shows or hides a separate red note and does not affect either value.
 */
#include "plugin/window/pages/AutosavePanel.h"

#include <wx/checkbox.h>
#include <wx/filepicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

using zanthmerlow::base::AutosaveSettings;

wxIMPLEMENT_DYNAMIC_CLASS(AutosavePanel, wxPanel);

wxBEGIN_EVENT_TABLE(AutosavePanel, wxPanel)
wxEND_EVENT_TABLE()

AutosavePanel::AutosavePanel(wxWindow* parent, const wxPoint& pos, const wxSize& size) {
    // The panel must exist before CreateControls can parent controls to it, and Fit then sizes the
    // panel to the grid.
    Create(parent, ID_PANEL, pos, size, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    CreateControls();
    GetSizer()->Fit(this);
}

void AutosavePanel::CreateControls() {
    SetBackgroundColour(wxColour(255, 255, 255));
    // Each row is laid out as a spacer, a control and a spacer across three columns. Only the
    // middle column grows with the page.
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    grid->AddGrowableCol(1);
    SetSizer(grid);
    const int cell = wxALIGN_CENTER_VERTICAL | wxEXPAND | wxALL;

    grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);
    grid->Add(new wxCheckBox(this, ID_ACTIVE, _("Auto save games"), wxDefaultPosition,
                             wxDefaultSize, 0, wxGenericValidator(&active_)),
              0, cell, 5);
    grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Directory")), 0, wxALIGN_CENTER | wxALL, 5);
    directoryPicker_ = new wxDirPickerCtrl(this, ID_DIRECTORY, wxString(), wxString(),
                                           wxDefaultPosition, wxDefaultSize,
                                           wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
    grid->Add(directoryPicker_, 0, cell, 5);
    grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);

    grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);
    auto* restartNote =
        new wxStaticText(this, wxID_STATIC, _("* Changes take effect at next program/plugin start."));
    restartNote->Hide();
    grid->Add(restartNote, 0, cell, 5);
    grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);

    grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);
    refusalNote_ = new wxStaticText(this, wxID_STATIC, wxString());
    refusalNote_->SetForegroundColour(wxColour(192, 0, 0));
    refusalNote_->Hide();
    grid->Add(refusalNote_, 0, cell, 5);
    grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);

    grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);
    saveFailureNote_ = new wxStaticText(this, ID_SAVE_FAILURE, wxString());
    saveFailureNote_->SetForegroundColour(wxColour(192, 0, 0));
    saveFailureNote_->Hide();
    grid->Add(saveFailureNote_, 0, cell, 5);
}

void AutosavePanel::showSaveFailure(const wxString& cause) {
    // An empty cause keeps the previous label and only hides the note.
    if (!cause.empty()) {
        saveFailureNote_->SetLabel(wxString::Format(
            _("The games could not be saved: %s. The next change tries again."), cause));
    }
    saveFailureNote_->Show(!cause.empty());
    Layout();
}

std::optional<std::string> AutosavePanel::toNarrowDirectory(const wxString& directory) {
    const wxScopedCharBuffer narrow = directory.utf8_str();
    // A non-empty name that yields zero bytes is taken as a failed conversion. An empty name gives
    // an empty string, not a refusal.
    if (narrow.length() == 0 && !directory.empty()) {
        return std::nullopt;
    }
    return std::string(narrow.data(), narrow.length());
}

bool AutosavePanel::TransferDataFromWindow() {
    const wxString picked = directoryPicker_->GetPath();
    if (!toNarrowDirectory(picked)) {
        refusalNote_->SetLabel(wxString::Format(
            _("The directory name \"%s\" cannot be stored; the previous directory stays."),
            picked));
        refusalNote_->Show();
        // Puts the last accepted directory back into the picker, so the control and directory_
        // agree again.
        directoryPicker_->SetPath(directory_);
        Layout();
    } else if (picked != directory_) {
        directory_ = picked;
        refusalNote_->Hide();
        Layout();
    }
    // The base call runs the validators, which copies the checkbox into active_.
    return wxPanel::TransferDataFromWindow();
}

bool AutosavePanel::TransferDataToWindow() {
    directoryPicker_->SetPath(directory_);
    return wxPanel::TransferDataToWindow();
}

AutosaveSettings AutosavePanel::getAutosaveSettings() {
    // Reading the controls first counts a directory that was picked but not yet read. This can
    // show the refusal note as a side effect.
    TransferDataFromWindow();
    return AutosaveSettings(active_, toNarrowDirectory(directory_).value_or(std::string()));
}

void AutosavePanel::setAutosaveSettings(const AutosaveSettings& settings) {
    // The comparison reads the controls, so a pending picked directory is accepted or refused
    // before the new value replaces it.
    if (settings == getAutosaveSettings()) {
        return;
    }
    active_ = settings.isActive();
    // Converted back from UTF-8, the inverse of toNarrowDirectory.
    directory_ = wxString::FromUTF8(settings.getDirectory());
    TransferDataToWindow();
}
