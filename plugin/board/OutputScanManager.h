#pragma once

#include "base/GameDataSettings.h"
#include "base/PositionValHandle.h"
#include "plugin/common/EventSink.h"

// Decides which positions reach the host's scan and stable-board callbacks: every corrected
// scan as it comes, or, with OutputKeysAsStableScans set, only the position after each move
// reported to the host, once unstable and once stable.
// Threading: hub's thread only; no lock.
class OutputScanManager {
public:
    // Events go to the sink; the hub's unless a test gives its own.
    explicit OutputScanManager(EventSink sink = &queueOnHub,
                               zanthmerlow::base::GameDataSettings settings =
                                   zanthmerlow::base::GameDataSettings::getDefault());
    virtual ~OutputScanManager() = default;
    OutputScanManager(const OutputScanManager&) = delete;
    OutputScanManager& operator=(const OutputScanManager&) = delete;

    void setGameDataSettings(const zanthmerlow::base::GameDataSettings& settings);

    // A corrected scan with stable 0 or 1.
    void scanReceived(zanthmerlow::base::PositionValHandle scan, int stable);
    // The position after a move reported to the host.
    void keyReceived(zanthmerlow::base::PositionValHandle key);
    // Throws ApplicationException when the sink refuses the position.
    void notifyScanForOutput(zanthmerlow::base::PositionValHandle position, int stable);

private:
    const int id_;
    EventSink sink_;
    zanthmerlow::base::GameDataSettings gameDataSettings_;
};
