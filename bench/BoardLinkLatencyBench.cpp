// How long the board link takes, over a pseudo-terminal, from a field update that the simulated
// board writes to the board listener receiving it, and from a clock-message request to its
// command reaching the simulated board. Each run is one sample; the medians are what count.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "boardlink/board/EbListener.h"
#include "boardlink/controller/ControllerListener.h"
#include "boardlink/controller/RobustSbAsyncControllerLayer.h"
#include "support/SteppedClock.h"
#include "tools/boardsim/lib/BoardSimulator.h"

namespace {

using namespace zanthmerlow::tolven;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kPatience(20);
constexpr int kSamples = 200;

// A controller attached to a simulated board, with a listener that counts the scans it gets.
// The link clock stands still, so that no periodic request gets in the way of a sample.
// Threading: the listener calls come from the controller's threads; the rest runs on the
// benchmark's thread.
class Link : public ControllerListener, public EbListener {
public:
    Link() : controller_(true, clock_) {
        sim_.setSquares(sim::BoardSimulator::chessStartPosition());
        controller_.addListener(this);
        controller_.setPortDescriptor(PortDescriptor(sim_.portPath(), "", 0));
        controller_.start();
        waitFor([this] { return scans_ > 0; });
        waitFor([this] { return isIdle(); });
    }
    ~Link() override { controller_.stop(); }

    void portStatusUpdated(PortStatus) override {}
    void doAttachEboardListeners() override { controller_.getEboards().front()->addListener(this); }
    void doDetachEboardListeners() override {
        controller_.getEboards().front()->removeListener(this);
    }
    void boardStatusChanged(BoardStatus) override {}
    void boardUpdated(zanthmerlow::base::MxnSensorBoard) override {
        std::lock_guard<std::mutex> lock(mutex_);
        ++scans_;
        changed_.notify_all();
    }
    void scanListUpdated(ScanOrClockItemList) override {}

    // Seconds from the board writing a field update to the listener having it.
    double fieldUpdate() {
        const long before = scanCount();
        piece_ = piece_ == 1 ? 0 : 1;
        const auto start = Clock::now();
        sim_.sendRaw(sim::messageBytes(sim::kFieldUpdateMessage, {36, piece_}));
        std::unique_lock<std::mutex> lock(mutex_);
        if (!changed_.wait_for(lock, kPatience, [&] { return scans_ > before; })) {
            throw std::runtime_error("the field update did not arrive");
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Seconds from asking for a clock text to its command reaching the board; the clock's
    // answer is awaited afterwards, outside the sample.
    double clockMessage() {
        const std::size_t before = sim_.countCommands(sim::kClockCommand);
        const std::string text = "M" + std::to_string(++messages_ % 10000);
        const auto start = Clock::now();
        controller_.displayClockMessage(text, boost::posix_time::milliseconds(0), 2);
        if (!sim_.waitForCommand(sim::kClockCommand, before + 1, kPatience)) {
            throw std::runtime_error("the clock command did not arrive");
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        waitFor([this] { return isIdle(); });
        return seconds;
    }

private:
    long scanCount() {
        std::lock_guard<std::mutex> lock(mutex_);
        return scans_;
    }
    bool isIdle() const {
        const std::string text = controller_.toString();
        return text.find(" activeTask_=null") != std::string::npos &&
               text.find(" taskList_=[]") != std::string::npos;
    }
    template <class Condition>
    void waitFor(Condition condition) {
        const auto deadline = Clock::now() + kPatience;
        while (!condition()) {
            if (Clock::now() > deadline) {
                throw std::runtime_error("the board link did not get there in time");
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    sim::BoardSimulator sim_;
    std::shared_ptr<zanthmerlow::testsupport::SteppedClock> clock_ =
        std::make_shared<zanthmerlow::testsupport::SteppedClock>();
    RobustSbAsyncControllerLayer controller_;
    std::uint8_t piece_ = 1;
    int messages_ = 0;
    // Guards scans_; changed_ tells of a new one.
    std::mutex mutex_;
    std::condition_variable changed_;
    long scans_ = 0;
};

Link& link() {
    static Link instance;
    return instance;
}

void BM_FieldUpdateToListener(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(link().fieldUpdate());
    }
}

void BM_ClockMessageToBoard(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(link().clockMessage());
    }
}

BENCHMARK(BM_FieldUpdateToListener)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kSamples)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClockMessageToBoard)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kSamples)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
