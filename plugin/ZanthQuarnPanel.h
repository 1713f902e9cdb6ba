#pragma once

#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "base/ZanthQuarnSettings.h"
#include "wxtools/PlaceholderPage.h"

// Holds the "Zanth Clocks" page's place in the plug-in window until the clock page is built; it
// carries the clock settings through so that the window's collection keeps them.
class ZanthQuarnPanel : public zanthmerlow::wxtools::PlaceholderPage {
public:
    static constexpr int ID_PANEL = 10048;

    explicit ZanthQuarnPanel(wxWindow* parent)
        : PlaceholderPage(parent, ID_PANEL, _("The clock options come here.")) {}

    zanthmerlow::base::ZanthQuarnSettings getZanthQuarnSettings() const { return settings_; }
    void setZanthQuarnSettings(const zanthmerlow::base::ZanthQuarnSettings& settings) {
        settings_ = settings;
    }
    void setCurrentClockText(const std::string&, boost::posix_time::time_duration) {}

private:
    zanthmerlow::base::ZanthQuarnSettings settings_;
};
