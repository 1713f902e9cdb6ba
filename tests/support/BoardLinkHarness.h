#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "base/MxnSensorBoard.h"
#include "base/TempDir.h"
#include "boardlink/board/EbListener.h"
#include "boardlink/controller/ControllerListener.h"
#include "boardlink/controller/RobustSbAsyncControllerLayer.h"
#include "boardlink/values/BoardStatus.h"
#include "boardlink/values/PortStatus.h"
#include "tools/boardsim/lib/BoardSimulator.h"

namespace zanthmerlow::testsupport {

// Stands in for the hub between a board link and the window's pages: a controller on a board
// simulator whose port keeps its name across hang-ups. Port and board statuses and scans wait in
// a queue until the test's (GUI) thread takes them, as the hub's queued events would.
// Threading: the controller's threads fill the queue under mutex_; deliver runs on the caller's.
class BoardLinkHarness : public tolven::ControllerListener, public tolven::EbListener {
public:
    struct Report {
        std::optional<tolven::PortStatus> port;
        std::optional<tolven::BoardStatus> board;
        std::optional<base::MxnSensorBoard> scan;
    };

    explicit BoardLinkHarness(int width = 8, int height = 8);

    tolven::sim::BoardSimulator& simulator() { return simulator_; }
    tolven::PortDescriptor port() const;
    void connect();
    // Hands every waiting report, oldest first, to the handler.
    void deliver(const std::function<void(const Report&)>& handler);

    void portStatusUpdated(tolven::PortStatus status) override;
    void doAttachEboardListeners() override;
    void doDetachEboardListeners() override;
    void boardStatusChanged(tolven::BoardStatus status) override;
    void boardUpdated(base::MxnSensorBoard scan) override;
    void scanListUpdated(tolven::ScanOrClockItemList items) override;

private:
    void add(Report report);

    base::TempDir dir_;
    tolven::sim::BoardSimulator simulator_;
    // Guards reports_.
    std::mutex mutex_;
    std::deque<Report> reports_;
    // Last, so that it stops and joins its worker, which reports here, before the rest goes.
    tolven::RobustSbAsyncControllerLayer controller_;
};

}  // namespace zanthmerlow::testsupport
