#pragma once

#include <string>

#include <wx/panel.h>
#include <wx/stattext.h>

namespace zanthmerlow::wxtools {

// Names the running program with vendor and version and tells its build. The owner hands over
// the four texts once; the two lines are composed at each transfer to the controls.
// Threading: only the thread that owns the window.
class AboutPanel_Plugin : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(AboutPanel_Plugin);
    wxDECLARE_EVENT_TABLE();

public:
    AboutPanel_Plugin();
    AboutPanel_Plugin(wxWindow* parent, wxWindowID id = wxID_ANY,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // UTF-8 texts; the controls change at the next transfer.
    void setInfo(const std::string& appName, const std::string& vendor, const std::string& version,
                 const std::string& buildDate);
    bool TransferDataToWindow() override;

private:
    void Init();
    void CreateControls();

    wxStaticText* nameLabel_ = nullptr;
    wxStaticText* buildLabel_ = nullptr;
    std::string appName_;
    std::string buildDate_;
    std::string vendor_;
    std::string version_;
};

}  // namespace zanthmerlow::wxtools
