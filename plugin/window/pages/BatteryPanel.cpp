/*
 * Shows the board's battery report on a two-column grid of name and value labels beneath a gauge.
 * UpdateBatteryStatus sets the gauge and every value label from one BatteryStatus, formatting each
 * field with the static helpers. The on-time and standby rows are built hidden, but they are still
 * updated with each report. The page keeps no state of its own beyond its labels.
 */
#include "plugin/window/pages/BatteryPanel.h"

#include <boost/date_time/posix_time/time_formatters.hpp>
#include <boost/format.hpp>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

using zanthmerlow::tolven::BatteryStatus;

wxIMPLEMENT_DYNAMIC_CLASS(BatteryPanel, wxPanel);

wxBEGIN_EVENT_TABLE(BatteryPanel, wxPanel)
wxEND_EVENT_TABLE()

BatteryPanel::BatteryPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size) {
    Create(parent, ID_PANEL, pos, size, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    CreateControls();
    GetSizer()->Fit(this);
}

void BatteryPanel::CreateControls() {
    SetBackgroundColour(wxColour(255, 255, 255));
    // Two columns, name and value. The first row is two spacers, and the gauge row follows.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    SetSizer(grid);
    grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);
    grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Battery")), 0,
              wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    batteryGauge_ = new wxGauge(this, ID_GAUGE, 100, wxDefaultPosition, wxDefaultSize,
                                wxGA_HORIZONTAL);
    // The gauge shows 1 of 100 until the first report arrives.
    batteryGauge_->SetValue(1);
    grid->Add(batteryGauge_, 0, wxEXPAND | wxRIGHT, 20);

    capacityLeftText_ = addRow(_("Capacity left"), ID_CAPACITY_LEFT);
    runningTimeLeftText_ = addRow(_("Running time left"), ID_RUNNING_TIME_LEFT);
    chargeStateText_ = addRow(_("Status"), ID_CHARGE_STATE);
    lastUpdatedText_ = addRow(_("Last updated"), ID_LAST_UPDATED);
    onTimeText_ = addRow(_("On time"), ID_ON_TIME, false);
    standbyTimeText_ = addRow(_("Standby time"), ID_STANDBY_TIME, false);
}

// Assumes the page's sizer is the wxFlexGridSizer set in CreateControls, so this may only be
// called after that. Each value starts as "-", and the name and value of a row are shown or hidden
// together.
wxStaticText* BatteryPanel::addRow(const wxString& label, int id, bool shown) {
    auto* sizer = static_cast<wxFlexGridSizer*>(GetSizer());
    const int flags = wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL;
    auto* name = new wxStaticText(this, wxID_STATIC, label);
    auto* value = new wxStaticText(this, id, _("-"));
    name->Show(shown);
    value->Show(shown);
    sizer->Add(name, 0, flags, 5);
    sizer->Add(value, 0, flags, 5);
    return value;
}

void BatteryPanel::UpdateBatteryStatus(BatteryStatus status) {
    const int percent = status.getCapacityLeftPercent();
    batteryGauge_->SetValue(percent);
    // In boost::format "%%" is a literal percent sign, so 73 gives "73 %".
    capacityLeftText_->SetLabel((boost::format("%1% %%") % percent).str());
    runningTimeLeftText_->SetLabel(durationText(status.getRunningChargingTimeLeft()));
    onTimeText_->SetLabel(durationText(status.getOnTime()));
    standbyTimeText_->SetLabel(durationText(status.getStandbyTime()));
    chargeStateText_->SetLabel(
        chargeStateText(status.getChargeStatus() != 0, status.getDischargeStatus() != 0));
    lastUpdatedText_->SetLabel(timeOfDayText(status.getCreationTime()));
}

std::string BatteryPanel::chargeStateText(bool charging, bool discharging) {
    if (charging && discharging) {
        return "Both charging and discharging.";
    }
    if (charging) {
        return "Charging.";
    }
    return discharging ? "Discharging." : "Neither charging nor discharging.";
}

std::string BatteryPanel::durationText(const boost::posix_time::time_duration& duration) {
    // boost's simple string form of a duration, for example 1 hour 2 minutes 3 seconds gives
    // "01:02:03".
    return boost::posix_time::to_simple_string(duration);
}

std::string BatteryPanel::timeOfDayText(const boost::posix_time::ptime& moment) {
    // Special values such as not_a_date_time have no time of day, so their simple string form is
    // shown instead.
    if (moment.is_special()) {
        return boost::posix_time::to_simple_string(moment);
    }
    const boost::posix_time::time_duration time = moment.time_of_day();
    // Rebuilding the duration from hours, minutes and seconds drops the fraction, so 14:05:09.250
    // is shown as "14:05:09".
    return durationText(
        boost::posix_time::time_duration(time.hours(), time.minutes(), time.seconds()));
}
