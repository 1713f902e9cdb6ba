#pragma once

#include <functional>

#include <wx/panel.h>

class wxConfigBase;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;

namespace zanthmerlow::wxtools {

// The plug-in's "Help" page: one link that opens the user manual named by the machine-wide
// setting "UserManualPath" with the system's default application. Only a path naming an existing
// document (no program, no directory, no URL) is handed over, and never through a shell.
// Threading: the hub's thread only.
class HelpPanel_Plugin : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(HelpPanel_Plugin);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_LINK = 20101;

    // Opens a document with its default application; false when that failed.
    using Launcher = std::function<bool(const wxString& path)>;
    // Tells the user that the manual could not be opened.
    using FailureReport = std::function<void()>;

    HelpPanel_Plugin();
    HelpPanel_Plugin(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Reads the manual's path once and names the link after it.
    void LoadSettings(const wxConfigBase& config);

    // What a click on the link does.
    void openUserManual();

    // Replace the toolkit's launcher and the error box (tests).
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    void setFailureReport(FailureReport report) { failureReport_ = std::move(report); }

    wxHyperlinkCtrl* getLink() const { return link_; }

private:
    void CreateControls();
    void OnUserManualLinkClick(wxHyperlinkEvent& event);
    void showFailureBox();

    wxString manualPath_;
    wxHyperlinkCtrl* link_ = nullptr;
    Launcher launcher_;
    FailureReport failureReport_;
};

}  // namespace zanthmerlow::wxtools
