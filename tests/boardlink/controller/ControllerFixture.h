#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/TempDir.h"
#include "boardlink/board/EbListener.h"
#include "boardlink/controller/ControllerListener.h"
#include "boardlink/controller/RobustSbAsyncControllerLayer.h"
#include "support/Patience.h"
#include "support/SteppedClock.h"
#include "tools/boardsim/lib/BoardSimulator.h"

namespace zanthmerlow::tolven {

using testsupport::eventually;
using testsupport::kPatience;

// A gate that a listener call can be held at until the test opens it.
class Gate {
public:
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void pass() {
        std::unique_lock<std::mutex> lock(mutex_);
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    bool waitForVisitor() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, kPatience, [this] { return waiting_; });
    }

private:
    // Guards both flags.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool waiting_ = false;
};

// Hears a controller and the board it attaches: every call becomes one event text, in order
// ("port:" and the status message, "attach", "detach", "status:" and the board's message,
// "updated", "stable", "scanList", "clock"), and the statuses and scans are kept.
// Threading: called on the controller's worker and the serial I/O thread, under the controller's
// mutex; read by the test's thread. It takes only its own lock, except in the optional hook,
// which runs first in every controller-listener call (to hold the worker there).
class ControllerRecorder : public ControllerListener, public EbListener {
public:
    explicit ControllerRecorder(const ControllerLayer& controller) : controller_(controller) {}

    void portStatusUpdated(PortStatus status) override {
        hook("port:" + status.getMessage());
        add("port:" + status.getMessage(), [&] { portStatuses_.push_back(status); });
    }
    void doAttachEboardListeners() override {
        hook("attach");
        controller_.getEboards().front()->addListener(this);
        add("attach", [] {});
    }
    void doDetachEboardListeners() override {
        hook("detach");
        controller_.getEboards().front()->removeListener(this);
        add("detach", [] {});
    }
    void boardStatusChanged(BoardStatus status) override {
        add("status:" + status.getMessage(), [&] { boardStatuses_.push_back(status); });
    }
    void boardUpdated(base::MxnSensorBoard scan) override {
        add("updated", [&] { scans_.push_back(scan); });
    }
    void scanListUpdated(ScanOrClockItemList) override {
        add("scanList", [] {});
    }
    void boardStable() override {
        add("stable", [] {});
    }
    void clockStable(base::ClockData) override {
        add("clock", [] {});
    }

    std::vector<std::string> events() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    long count(const std::string& event) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::count(events_.begin(), events_.end(), event);
    }
    std::vector<PortStatus> portStatuses() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return portStatuses_;
    }
    std::vector<BoardStatus> boardStatuses() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return boardStatuses_;
    }
    std::vector<base::MxnSensorBoard> scans() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return scans_;
    }
    // Set before the controller starts; gets the event text of each controller-listener call.
    void setHook(std::function<void(const std::string&)> hook) { hook_ = std::move(hook); }

private:
    void hook(const std::string& event) {
        if (hook_) {
            hook_(event);
        }
    }
    template <class Keep>
    void add(const std::string& event, Keep keep) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(event);
        keep();
    }

    const ControllerLayer& controller_;
    std::function<void(const std::string&)> hook_;
    // Guards everything below.
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<PortStatus> portStatuses_;
    std::vector<BoardStatus> boardStatuses_;
    std::vector<base::MxnSensorBoard> scans_;
};

// A controller on a stepped clock, driving a simulated board whose port keeps its name across
// hang-ups, with a recorder listening.
class ControllerFixture : public ::testing::Test {
protected:
    using Bytes = sim::Bytes;

    ControllerFixture() : sim_(simulatorOptions(dir_, "board")) {
        controller_->addListener(&recorder_);
        sim_.setSquares(sim::BoardSimulator::chessStartPosition());
    }
    // The controller goes first: its worker calls the recorder until it has ended.
    ~ControllerFixture() override { controller_.reset(); }

    static sim::BoardSimulatorOptions simulatorOptions(const base::TempDir& dir,
                                                       const std::string& name) {
        sim::BoardSimulatorOptions options;
        options.linkPath = dir.file(name);
        return options;
    }
    static PortDescriptor portOf(const sim::BoardSimulator& sim) {
        return PortDescriptor(sim.portPath(), "", 0);
    }

    RobustSbAsyncControllerLayer& controller() { return *controller_; }

    void start() {
        controller_->setPortDescriptor(portOf(sim_));
        controller_->start();
    }
    // Starts and waits until the board is attached and has answered all it was first asked.
    void startAndSettle() {
        start();
        wakeOnConnect(1);
        ASSERT_TRUE(eventually([&] { return recorder_.count("attach") == 1; }));
        nudge(sim_);  // spares the wait before the first task step
        settle();
    }
    // Waits for the given number of successful connects and wakes the worker, which would
    // otherwise sit out its wait before it asks for the address.
    void wakeOnConnect(long connects) {
        ASSERT_TRUE(
            eventually([&] { return recorder_.count("port:Connecting succeeded") == connects; }));
        nudge(sim_);
    }
    // Waits until the board's queue is empty and its clock has told its version.
    void settle() {
        ASSERT_TRUE(eventually([&] {
            const auto statuses = recorder_.boardStatuses();
            return isIdle() && !statuses.empty() &&
                   statuses.back().getClockVersion() == Version(2, 1);
        })) << controller_->toString();
    }
    bool isIdle() const {
        const std::string text = controller_->toString();
        return contains(text, " activeTask_=null") && contains(text, " taskList_=[]");
    }
    // Waits until the task with this text is the active one and has been sent `times` times.
    void waitUntilSent(const std::string& taskText, int times) {
        ASSERT_TRUE(eventually([&] {
            const std::string text = controller_->toString();
            return contains(text, " activeTask_=" + taskText + " ") &&
                   contains(text, " activeTaskRequestsSent_=" + std::to_string(times) + " ");
        })) << taskText
            << " #" << times << ": " << controller_->toString();
    }
    // Lets the active task with this text time out after each of its sends until it fails, and
    // wakes the worker for the next task.
    void timeOutUntilFailed(const std::string& taskText, int attempts, long long timeoutMs) {
        for (int attempt = 1; attempt <= attempts; ++attempt) {
            waitUntilSent(taskText, attempt);
            advanceMs(timeoutMs + 1);
        }
        ASSERT_TRUE(eventually(
            [&] { return !contains(controller_->toString(), " activeTask_=" + taskText + " "); }));
        nudge(sim_);
    }
    // Moves the stepped clock and wakes the worker at once with an acknowledgement that
    // completes nothing.
    void advanceMs(long long ms) {
        clock_->advanceMs(ms);
        nudge(sim_);
    }
    static void nudge(sim::BoardSimulator& sim) {
        sim.sendRaw(sim::messageBytes(sim::kClockMessage, sim::clockAckData(0x10, 0x08, 0, 0)));
    }
    // The sub-commands of the clock commands the board heard, in order.
    static std::vector<int> clockSubCommands(const sim::BoardSimulator& sim) {
        std::vector<int> subCommands;
        for (const sim::Command& command : sim.commands()) {
            if (command.code == sim::kClockCommand && command.data.size() > 1) {
                subCommands.push_back(command.data[1]);
            }
        }
        return subCommands;
    }
    static bool contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
    // The square's code in the last scan the listener got; -100 before any.
    int lastScanCode(int column, int row) const {
        const auto scans = recorder_.scans();
        return scans.empty() ? -100 : scans.back()[column][row];
    }

    base::TempDir dir_;
    sim::BoardSimulator sim_;
    // Where a recorder hook may hold the worker; outlives the controller.
    Gate gate_;
    std::shared_ptr<testsupport::SteppedClock> clock_ =
        std::make_shared<testsupport::SteppedClock>();
    std::unique_ptr<RobustSbAsyncControllerLayer> controller_ =
        std::make_unique<RobustSbAsyncControllerLayer>(true, clock_);
    ControllerRecorder recorder_{*controller_};
};

}  // namespace zanthmerlow::tolven
