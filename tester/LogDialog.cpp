/*
 * Wraps the shared log page in a modal dialog with a Close button. The settings reach the page
 * through setLoggingSettings and come back through getLoggingSettings. The controls hold the
 * edits, so the caller reads the settings after ShowModal returns.
 */
#include "tester/LogDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace zanthmerlow::wxtools {

wxIMPLEMENT_DYNAMIC_CLASS(LogDialog, wxDialog)

wxBEGIN_EVENT_TABLE(LogDialog, wxDialog)
wxEND_EVENT_TABLE()

LogDialog::LogDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& pos, const wxSize& size, long style) {
    Create(parent, id, caption, pos, size, style);
}

bool LogDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                       const wxPoint& pos, const wxSize& size, long style) {
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void LogDialog::CreateControls() {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    logTab_ = new LogTab_Plugin(this, ID_LOG_PAGE, wxDefaultPosition, wxDefaultSize,
                                wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    sizer->Add(logTab_, 1, wxEXPAND, 5);
    // The close box is not the only way out: the button ends the dialog as the close box does.
    sizer->Add(new wxButton(this, wxID_CLOSE), 0, wxALIGN_RIGHT | wxALL, 5);
    // Escape ends the dialog with the same id as the Close button.
    SetEscapeId(wxID_CLOSE);
    // Sets the dialog's minimum and initial size from the page and the button.
    sizer->SetSizeHints(this);
}

void LogDialog::setLoggingSettings(LoggingSettings settings) {
    logTab_->setLoggingSettings(std::move(settings));
    logTab_->TransferDataToWindow();
}

LoggingSettings LogDialog::getLoggingSettings() {
    // Copies the controls into the page first; without this, edits made since the last transfer
    // would not be returned.
    logTab_->TransferDataFromWindow();
    return logTab_->getLoggingSettings();
}

}  // namespace zanthmerlow::wxtools
