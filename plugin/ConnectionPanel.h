#pragma once

#include <string>

#include <wx/config.h>

#include "boardlink/BoardStatus.h"
#include "boardlink/PortDescriptor.h"
#include "boardlink/PortStatus.h"
#include "reconstructor/ReconstructorStatus.h"
#include "wxtools/PlaceholderPage.h"

// Holds the "Connection" page's place in the plug-in window until the port chooser is built; it
// keeps the calls the window and the hub make and answers the clock's version.
class ConnectionPanel : public zanthmerlow::wxtools::PlaceholderPage {
public:
    static constexpr int ID_PANEL = 10005;

    explicit ConnectionPanel(wxWindow* parent)
        : PlaceholderPage(parent, ID_PANEL, _("The port chooser comes here.")) {}

    void loadSettings(const wxConfigBase&) {}
    void saveSettings(wxConfigBase&) {}
    void SetPortDescriptor(zanthmerlow::tolven::PortDescriptor) {}
    void UpdatePortStatus(zanthmerlow::tolven::PortStatus) {}
    void UpdateBoardStatus(zanthmerlow::tolven::BoardStatus status) { boardStatus_ = status; }
    void UpdateReconstructorStatus(zanthmerlow::reconstructor::ReconstructorStatus) {}
    // "N/A" without a clock.
    std::string getClockVersionText() const { return boardStatus_.getClockVersion().toString(); }

private:
    zanthmerlow::tolven::BoardStatus boardStatus_;
};
