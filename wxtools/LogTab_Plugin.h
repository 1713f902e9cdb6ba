#pragma once

#include <string>
#include <utility>
#include <vector>

#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "base/LoggingSettings.h"

namespace zanthmerlow::wxtools {

// The log level and the directory of the log files. The owner loads and saves them through
// LoggingSettings; a new level choice also rules the running process at once.
// Threading: only the thread that owns the window.
class LogTab_Plugin : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(LogTab_Plugin);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_LEVEL_CHOICE = 20102;
    static constexpr int ID_DIR_PICKER = 20012;

    LogTab_Plugin();
    LogTab_Plugin(wxWindow* parent, wxWindowID id = wxID_ANY,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxTAB_TRAVERSAL);
    ~LogTab_Plugin() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // The controls change at the next transfer to them.
    void setLoggingSettings(LoggingSettings settings);
    // The page's values, not the controls'.
    LoggingSettings getLoggingSettings();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxChoice* getLevelChoice() const { return logLevelChoice_; }
    wxDirPickerCtrl* getDirPicker() const { return logDirPicker_; }

private:
    void CreateControls();
    void OnLogLevelSpinctrlUpdated(wxCommandEvent& event);
    void OnLogDirPickerChanged(wxFileDirPickerEvent& event);
    void OnSize(wxSizeEvent& event);
    // A spacer and a note text of several lines in the grid's second column.
    void addNote(const wxString& text);
    // The log record of an operation with the page's two level values.
    void logValues(int typeId, const std::string& typeName) const;

    wxChoice* logLevelChoice_ = nullptr;
    wxDirPickerCtrl* logDirPicker_ = nullptr;
    wxString logDirectory_;
    int loggingLevel_ = 0;
    // The note labels with their unwrapped texts.
    std::vector<std::pair<wxStaticText*, wxString>> notes_;
};

}  // namespace zanthmerlow::wxtools
