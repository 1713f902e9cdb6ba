#pragma once

#include <wx/dialog.h>

#include "base/LoggingSettings.h"
#include "wxtools/LogTab_Plugin.h"

namespace zanthmerlow::wxtools {

// The tester's logging dialog: the shared log page and a Close button.
// Threading: only the main thread.
class LogDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(LogDialog);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_LOG_PAGE = 20106;

    LogDialog() = default;
    LogDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_DIALOG_STYLE);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    // Shows the settings in the page's controls.
    void setLoggingSettings(LoggingSettings settings);
    // What the page's controls hold.
    LoggingSettings getLoggingSettings();

    LogTab_Plugin* getLogTab() const { return logTab_; }

private:
    void CreateControls();

    LogTab_Plugin* logTab_ = nullptr;
};

}  // namespace zanthmerlow::wxtools
