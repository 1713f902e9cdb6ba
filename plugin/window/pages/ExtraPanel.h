#pragma once

#include <wx/panel.h>

#include "plugin/window/pages/GameSettingsPages.h"

class wxConfigBase;
class wxStaticText;

// The "Extra" page: the window's own options (stay on top, resizable border), the special-command
// switches and the output options of the game settings with the stable time. The page only
// holds the values; the window collects and shows them and applies the window options.
// Threading: the hub's thread only.
class ExtraPanel : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(ExtraPanel);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_PANEL = 10010;
    static constexpr int ID_STAY_ON_TOP = 10017;
    static constexpr int ID_RESIZEABLE_BORDER = 10026;
    static constexpr int ID_DETECT_RESULT = 10034;
    static constexpr int ID_USE_MOVE_NOW = 10013;
    static constexpr int ID_USE_SETUP = 10031;
    static constexpr int ID_STABLE_TIME_LABEL = 10025;
    static constexpr int ID_STABLE_TIME_SLIDER = 10023;
    static constexpr int ID_EXTENDABLE_ONLY = 10024;
    static constexpr int ID_SEND_TAKEBACKS = 10027;
    static constexpr int ID_SPECIAL_MODE = 10012;
    static constexpr int ID_FEN_WORKAROUND = 10076;

    ExtraPanel() = default;
    ExtraPanel(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);

    // Reads "StayOnTop" and "ResizeableBorder" (missing keys keep the current values) and shows
    // the values.
    void loadSettings(const wxConfigBase& config);

    // The transfer values; the controls change at the next transfer to the window.
    const ExtraPageValues& getValues() const { return values_; }
    void setValues(const ExtraPageValues& values) { values_ = values; }

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void OnGameDataOptionChange(wxCommandEvent& event);
    void updateStableTimeLabel();

    ExtraPageValues values_;
    wxStaticText* stableTimeLabel_ = nullptr;
};
