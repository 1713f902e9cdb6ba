#pragma once

#include <optional>
#include <string>

#include <wx/panel.h>

#include "base/AutosaveSettings.h"

class wxDirPickerCtrl;
class wxStaticText;

// The "Auto save" page: automatic saving of the games on or off and the directory of the files.
// The directory travels as narrow (UTF-8) text; a picked name that cannot be written so is
// refused with a note on the page, and the previous directory stays. A second note tells why
// the games could not be saved, while that lasts.
// Threading: the hub's thread only.
class AutosavePanel : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(AutosavePanel);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_PANEL = 10073;
    static constexpr int ID_ACTIVE = 10074;
    static constexpr int ID_DIRECTORY = 10075;
    static constexpr int ID_SAVE_FAILURE = 10077;

    AutosavePanel() = default;
    AutosavePanel(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);

    bool TransferDataFromWindow() override;
    bool TransferDataToWindow() override;

    // Reads the controls.
    zanthmerlow::base::AutosaveSettings getAutosaveSettings();
    // Shows the value unless the controls already hold it.
    void setAutosaveSettings(const zanthmerlow::base::AutosaveSettings& settings);

    // Shows why the games could not be saved; an empty cause hides the note.
    void showSaveFailure(const wxString& cause);

    // The narrow text of a directory name, or nothing when it cannot be written as one.
    static std::optional<std::string> toNarrowDirectory(const wxString& directory);

private:
    void CreateControls();

    bool active_ = false;
    wxString directory_;
    wxDirPickerCtrl* directoryPicker_ = nullptr;
    // Tells why a picked directory was refused; hidden while there is nothing to tell.
    wxStaticText* refusalNote_ = nullptr;
    wxStaticText* saveFailureNote_ = nullptr;
};
