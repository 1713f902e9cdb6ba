/*
 * Builds the tester's modal about box. Create sets the extra styles, creates the wxDialog, builds
 * the controls and centres the dialog. CreateControls puts the shared about page and an OK button
 * into a white scrolled window. setInfo passes the texts to that page, so it must come after
 * Create, because aboutPanel_ stays null until CreateControls runs.
 */
#include "tester/AboutDialog.h"

#include <wx/button.h>
#include <wx/scrolwin.h>

namespace zanthmerlow::wxtools {

wxIMPLEMENT_DYNAMIC_CLASS(AboutDialog, wxDialog)

wxBEGIN_EVENT_TABLE(AboutDialog, wxDialog)
wxEND_EVENT_TABLE()

AboutDialog::AboutDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style) {
    Create(parent, id, caption, pos, size, style);
}

bool AboutDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style) {
    // Recursive validation lets the TransferDataToWindow in setInfo reach the page's controls,
    // which sit two levels down inside the scrolled window.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void AboutDialog::CreateControls() {
    SetForegroundColour(*wxBLACK);
    SetBackgroundColour(*wxWHITE);
    auto* scrolled = new wxScrolledWindow(this, ID_SCROLLED_WINDOW, wxDefaultPosition,
                                          wxSize(450, 250),
                                          wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    scrolled->SetBackgroundColour(*wxWHITE);
    // One-pixel scroll units with no virtual size of their own; FitInside below takes the virtual
    // size from the sizer, so scrollbars appear only when the page outgrows 450 by 250.
    scrolled->SetScrollbars(1, 1, 0, 0);
    scrolledSizer_ = new wxBoxSizer(wxVERTICAL);
    scrolled->SetSizer(scrolledSizer_);

    // Two-step creation, so the recursive-validation style is already set when the page and its
    // children are created.
    aboutPanel_ = new AboutPanel_Plugin;
    aboutPanel_->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    aboutPanel_->Create(scrolled, ID_ABOUT_PAGE, wxDefaultPosition, wxDefaultSize,
                        wxNO_BORDER | wxTAB_TRAVERSAL);
    aboutPanel_->SetBackgroundColour(*wxWHITE);
    scrolledSizer_->Add(aboutPanel_, 1, wxEXPAND | wxALL, 0);
    // A wxID_OK button ends the modal dialog through wxDialog's standard handling, so no handler
    // is needed.
    scrolledSizer_->Add(new wxButton(scrolled, wxID_OK, _("OK")), 0,
                        wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    scrolled->FitInside();
}

void AboutDialog::setInfo(const std::string& appName, const std::string& vendor,
                          const std::string& version, const std::string& buildDate) {
    aboutPanel_->setInfo(appName, vendor, version, buildDate);
    TransferDataToWindow();
    // Resizes the dialog to its best size once the page shows the new lines.
    Fit();
}

}  // namespace zanthmerlow::wxtools
