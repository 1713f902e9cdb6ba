/*
 * Links a board simulator, whose link file lies in a temporary directory, to a controller and
 * listens to both. Port status, board status and each board scan are queued as one-field Reports
 * under a mutex. deliver then hands the queued reports to a handler on the caller's thread. Board
 * listeners are attached to the controller's first eboard.
 */
#include "support/BoardLinkHarness.h"

#include <utility>

namespace zanthmerlow::testsupport {

namespace {

tolven::sim::BoardSimulatorOptions optionsFor(const base::TempDir& dir, int width, int height) {
    tolven::sim::BoardSimulatorOptions options;
    options.width = width;
    options.height = height;
    options.linkPath = dir.file("board");
    return options;
}

}  // namespace

BoardLinkHarness::BoardLinkHarness(int width, int height)
    : simulator_(optionsFor(dir_, width, height)), controller_(false) {
    controller_.addListener(this);
}

tolven::PortDescriptor BoardLinkHarness::port() const {
    return tolven::PortDescriptor(simulator_.portPath(), "", 0);
}

// The port must be set before start, so the controller opens the simulator's port path.
void BoardLinkHarness::connect() {
    controller_.setPortDescriptor(port());
    controller_.start();
}

void BoardLinkHarness::deliver(const std::function<void(const Report&)>& handler) {
    std::deque<Report> reports;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping under the lock and handling afterwards lets the handler run while listener
        // calls keep queueing new reports without blocking on the mutex.
        reports.swap(reports_);
    }
    for (const Report& report : reports) {
        handler(report);
    }
}

void BoardLinkHarness::add(Report report) {
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.push_back(std::move(report));
}

void BoardLinkHarness::portStatusUpdated(tolven::PortStatus status) {
    add({status, std::nullopt, std::nullopt});
}

void BoardLinkHarness::doAttachEboardListeners() {
    controller_.getEboards().front()->addListener(this);
}

void BoardLinkHarness::doDetachEboardListeners() {
    controller_.getEboards().front()->removeListener(this);
}

void BoardLinkHarness::boardStatusChanged(tolven::BoardStatus status) {
    add({std::nullopt, status, std::nullopt});
}

void BoardLinkHarness::boardUpdated(base::MxnSensorBoard scan) {
    add({std::nullopt, std::nullopt, scan});
}

void BoardLinkHarness::scanListUpdated(tolven::ScanOrClockItemList) {}

}  // namespace zanthmerlow::testsupport
