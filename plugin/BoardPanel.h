#pragma once

#include <wx/config.h>

#include "base/ClockData.h"
#include "base/GameCoreRefHandle.h"
#include "base/PositionValHandle.h"
#include "boardlink/BoardStatus.h"
#include "wxtools/PlaceholderPage.h"

// Holds the "Board" page's place in the plug-in window until the board page is built; it keeps
// the calls the window and the hub make and the values the window stores.
class BoardPanel : public zanthmerlow::wxtools::PlaceholderPage {
public:
    static constexpr int ID_PANEL = 10002;

    explicit BoardPanel(wxWindow* parent)
        : PlaceholderPage(parent, ID_PANEL, _("The board diagram comes here.")) {}

    void ScanReceived(zanthmerlow::base::PositionValHandle, bool) {}
    void ClockDataUpdated(zanthmerlow::base::ClockData) {}
    void BoardStatusUpdated(zanthmerlow::tolven::BoardStatus) {}
    void GoalReceived(zanthmerlow::base::PositionValHandle) {}
    void KeyReceived(zanthmerlow::base::PositionValHandle) {}
    void GameCoreChanged(zanthmerlow::base::GameCoreRefHandle) {}

    bool getAutoRotation() const { return autoRotation_; }
    void setAutoRotation(bool autoRotation) { autoRotation_ = autoRotation; }
    int getFontSize() const { return fontSize_; }
    void setFontSize(int fontSize) { fontSize_ = fontSize; }
    int getBorderWidth() const { return borderWidth_; }
    void setBorderWidth(int borderWidth) { borderWidth_ = borderWidth; }

private:
    bool autoRotation_ = true;
    int fontSize_ = 1000;
    int borderWidth_ = 0;
};
