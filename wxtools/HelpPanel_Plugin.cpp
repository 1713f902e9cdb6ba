/*
 * Builds the Help page: a hyperlink whose label tells whether LoadSettings found a manual path,
 * and whose click opens it. openUserManual hands the path to the launcher only after
 * platform::isOpenableDocument accepts it, and calls the failure report when either the check or
 * the launch fails. Both actions are std::function members, defaulting to
 * wxLaunchDefaultApplication and an error message box, and can be swapped.
 */
#include "wxtools/HelpPanel_Plugin.h"

#include <wx/config.h>
#include <wx/hyperlink.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "platform/Documents.h"

namespace zanthmerlow::wxtools {

wxIMPLEMENT_DYNAMIC_CLASS(HelpPanel_Plugin, wxPanel);

wxBEGIN_EVENT_TABLE(HelpPanel_Plugin, wxPanel)
    EVT_HYPERLINK(HelpPanel_Plugin::ID_LINK, HelpPanel_Plugin::OnUserManualLinkClick)
wxEND_EVENT_TABLE()

HelpPanel_Plugin::HelpPanel_Plugin()
    : launcher_([](const wxString& path) { return wxLaunchDefaultApplication(path); }),
      failureReport_([this] { showFailureBox(); }) {}

// Delegates to the default constructor first so the launcher and failure report are set before the
// controls exist.
HelpPanel_Plugin::HelpPanel_Plugin(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style)
    : HelpPanel_Plugin() {
    Create(parent, id, pos, size, style);
    CreateControls();
    Centre(wxBOTH);
}

void HelpPanel_Plugin::CreateControls() {
    const wxColour white(255, 255, 255);
    SetBackgroundColour(white);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    link_ = new wxHyperlinkCtrl(this, ID_LINK, _("HelpPanel:: LoadSettings not called yet..."),
                                wxString(), wxDefaultPosition, wxDefaultSize,
                                wxHL_CONTEXTMENU | wxHL_ALIGN_LEFT | wxNO_BORDER);
    link_->SetBackgroundColour(white);
    sizer->Add(link_, 0, wxALL, 10);
    // The stretching spacer keeps the link at the top of the page.
    sizer->Add(5, 5, 1, wxEXPAND | wxALL, 5);
}

void HelpPanel_Plugin::LoadSettings(const wxConfigBase& config) {
    // A missing setting gives an empty path and the "not found" label.
    manualPath_ = config.Read("UserManualPath", wxString());
    link_->SetLabel(manualPath_.empty() ? "No user manual found!" : "Open user manual (pdf)");
}

void HelpPanel_Plugin::openUserManual() {
    // The launcher is only reached for a path the check accepted; a launch returning false also
    // reports.
    if (!platform::isOpenableDocument(manualPath_.utf8_string()) || !launcher_(manualPath_)) {
        failureReport_();
    }
}

void HelpPanel_Plugin::OnUserManualLinkClick(wxHyperlinkEvent&) {
    // Not skipped: the link's own action would open its URL in a browser.
    openUserManual();
}

void HelpPanel_Plugin::showFailureBox() {
    wxMessageBox(_("User manual could not be found! Please re-install the application."),
                 _("Error"), wxOK | wxICON_ERROR, this);
}

}  // namespace zanthmerlow::wxtools
