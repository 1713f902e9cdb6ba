#pragma once

#include <string>

#include <wx/dialog.h>
#include <wx/sizer.h>

#include "wxtools/AboutPanel_Plugin.h"

namespace zanthmerlow::wxtools {

// The tester's about box: the shared about page in a scrolled window, with an OK button.
// Threading: only the main thread.
class AboutDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(AboutDialog);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_SCROLLED_WINDOW = 20101;
    static constexpr int ID_ABOUT_PAGE = 20102;

    AboutDialog() = default;
    AboutDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    // Hands the texts to the page, shows its lines and fits the dialog to them.
    void setInfo(const std::string& appName, const std::string& vendor, const std::string& version,
                 const std::string& buildDate);

    AboutPanel_Plugin* getAboutPanel() const { return aboutPanel_; }

private:
    void CreateControls();

    wxBoxSizer* scrolledSizer_ = nullptr;
    AboutPanel_Plugin* aboutPanel_ = nullptr;
};

}  // namespace zanthmerlow::wxtools
