#pragma once

#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <wx/panel.h>

#include "boardlink/values/BatteryStatus.h"

class wxGauge;
class wxStaticText;

// The "Battery" page: the board's last battery report as a bar, the capacity and the time left,
// the charge state and the time of the report. It holds no setting.
// Threading: the hub's thread only.
class BatteryPanel : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(BatteryPanel);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_PANEL = 10038;
    static constexpr int ID_GAUGE = 10039;
    static constexpr int ID_CAPACITY_LEFT = 10040;
    static constexpr int ID_RUNNING_TIME_LEFT = 10041;
    static constexpr int ID_LAST_UPDATED = 10042;
    static constexpr int ID_ON_TIME = 10043;
    static constexpr int ID_STANDBY_TIME = 10044;
    static constexpr int ID_CHARGE_STATE = 10045;

    BatteryPanel() = default;
    BatteryPanel(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);

    void UpdateBatteryStatus(zanthmerlow::tolven::BatteryStatus status);

    // "Charging.", "Discharging.", "Both charging and discharging." or
    // "Neither charging nor discharging.".
    static std::string chargeStateText(bool charging, bool discharging);
    // Hours, minutes and seconds of two digits each, joined by colons, with the fraction of a
    // second only when there is one.
    static std::string durationText(const boost::posix_time::time_duration& duration);
    // The time of day of a moment, cut to whole seconds.
    static std::string timeOfDayText(const boost::posix_time::ptime& moment);

private:
    void CreateControls();
    wxStaticText* addRow(const wxString& label, int id, bool shown = true);

    wxGauge* batteryGauge_ = nullptr;
    wxStaticText* capacityLeftText_ = nullptr;
    wxStaticText* runningTimeLeftText_ = nullptr;
    wxStaticText* chargeStateText_ = nullptr;
    wxStaticText* lastUpdatedText_ = nullptr;
    wxStaticText* onTimeText_ = nullptr;
    wxStaticText* standbyTimeText_ = nullptr;
};
