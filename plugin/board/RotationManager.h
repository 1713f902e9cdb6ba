#pragma once

#include <memory>

#include "base/ClockData.h"
#include "base/GameDataSettings.h"
#include "base/PositionValHandle.h"
#include "boardlink/values/SetNRun.h"
#include "plugin/common/EventSink.h"

class wxConfigBase;

// Keeps the board's orientation: every raw scan, raw clock reading and host set-and-run request
// passes through here, and while the board lies turned by 180 degrees scans are turned and clock
// sides swapped, so that the rest of the plug-in sees the board from White's side. With
// auto-rotation on, a begin position decides the orientation; it is kept in the settings store
// ("Rotated") from one run to the next.
// Threading: hub's thread only; no lock.
class RotationManager {
public:
    // Reads the stored orientation. Events go to the sink; the hub's unless a test gives its own.
    explicit RotationManager(EventSink sink = &queueOnHub);
    // Stores the orientation.
    virtual ~RotationManager();
    RotationManager(const RotationManager&) = delete;
    RotationManager& operator=(const RotationManager&) = delete;

    void setGameDataSettings(const zanthmerlow::base::GameDataSettings& settings);

    // The scan (may be null) with stable 0 or 1, corrected and posted.
    void originalScanReceived(zanthmerlow::base::PositionValHandle scan, int stable);
    void originalClockReceived(zanthmerlow::base::ClockData clockData);
    void originalSetNRunReceived(zanthmerlow::tolven::SetNRun setNRun);
    // With auto-rotation on, a begin position seen from either side sets the orientation.
    void CheckRotated(zanthmerlow::base::PositionValHandle scan);
    void flipRotated();
    void setRotated(bool rotated);

    // Throws ApplicationException when the sink refuses the scan.
    void notifyCorrectedScan(zanthmerlow::base::PositionValHandle scan, int stable);
    // These two are dropped when the sink refuses them.
    void notifyCorrectedClockData(zanthmerlow::base::ClockData clockData);
    void notifyAdjustedSetNRun(zanthmerlow::tolven::SetNRun setNRun);

private:
    // Posts the event; a refusal by the sink loses it.
    void postOrDrop(wxEvent* event);

    const int id_;
    EventSink sink_;
    zanthmerlow::base::GameDataSettings gameDataSettings_;
    std::shared_ptr<wxConfigBase> config_;
    bool rotated_;
};
