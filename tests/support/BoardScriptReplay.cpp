/*
 * Reads board simulator scripts into steps and replays them on a HardwareEboard driven by a
 * SteppedClock. replayOnBoard builds a Replay, which owns the clock, a NoticeRecorder listening to
 * the board, and its own copy of the squares. Each step may first advance the clock and then
 * becomes field updates, while runFor runs the board's stable check at each moment it falls due.
 * Notices are stamped with the milliseconds since the replay began.
 */
#include "support/BoardScriptReplay.h"

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "base/MxnLayout.h"
#include "boardlink/board/EbListener.h"
#include "boardlink/board/HardwareEboard.h"
#include "boardlink/values/FieldUpdate.h"
#include "support/SteppedClock.h"
#include "tools/boardsim/lib/SimCommandLine.h"

namespace zanthmerlow::testsupport {

namespace {

using std::chrono::milliseconds;
using tolven::sim::SimStep;

// Both the board layout and the script parser use this size.
constexpr int kSize = 8;

// Keeps what the board object tells, stamped with the stepped clock's time since the start.
class NoticeRecorder : public tolven::EbListener {
public:
    NoticeRecorder(const SteppedClock& clock, tolven::LinkTime start)
        : clock_(clock), start_(start) {}

    void boardStatusChanged(tolven::BoardStatus) override {}
    void boardUpdated(base::MxnSensorBoard scan) override {
        notices_.push_back({elapsed(), std::move(scan), false});
    }
    void scanListUpdated(tolven::ScanOrClockItemList) override {}
    // Repeats the latest scan with the stable flag set, so each stable notice carries the scan
    // that settled.
    void boardStable() override { notices_.push_back({elapsed(), notices_.back().scan, true}); }

    const std::vector<BoardNotice>& notices() const { return notices_; }

private:
    milliseconds elapsed() const {
        return std::chrono::duration_cast<milliseconds>(clock_.now() - start_);
    }

    const SteppedClock& clock_;
    const tolven::LinkTime start_;
    std::vector<BoardNotice> notices_;
};

// The board object with its listener, and the squares as the person left them.
class Replay {
public:
    // clock_ is declared first, so it exists before recorder_ takes its start time and before
    // board_ is given the shared clock.
    Replay(const tolven::sim::Bytes& start, milliseconds stableTime)
        : clock_(std::make_shared<SteppedClock>()),
          recorder_(*clock_, clock_->now()),
          board_(1, tolven::toTimeDuration(stableTime), false, clock_),
          squares_(start) {
        // The listener is added before the first scan, so the start position is the first notice,
        // at time 0.
        board_.addListener(&recorder_);
        const std::vector<base::MxnSensorBoard::Code> codes(start.begin(), start.end());
        board_.boardScanned(base::MxnSensorBoard(base::MxnLayout(kSize, kSize), codes, 6));
    }
    ~Replay() { board_.removeListener(&recorder_); }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    void play(const SimStep& step) {
        if (step.kind == SimStep::Kind::Wait) {
            runFor(step.pause);
        }
        // Changes are found against squares_ as earlier steps left them. A Wait step first lets
        // its pause pass, so its changes arrive at the later time.
        for (const auto& [square, code] : tolven::sim::squareChangesOf(step, squares_)) {
            change(square, code);
        }
    }

    // Lets the last scan become stable.
    void settle(milliseconds stableTime) { runFor(stableTime); }

    const std::vector<BoardNotice>& notices() const { return recorder_.notices(); }

private:
    void change(int square, std::uint8_t code) {
        squares_.at(static_cast<std::size_t>(square)) = code;
        board_.fieldUpdateReceived(tolven::FieldUpdate(square, code));
    }

    // Steps the clock through the pause, checking for a stable board whenever one falls due.
    void runFor(std::chrono::steady_clock::duration pause) {
        // For example, a 500 ms pause with the check due in 300 ms advances 300 ms and checks. If
        // the next check then lies past the end, it advances the last 200 ms. A check due exactly
        // at the end still runs, since only a later one breaks the loop.
        const tolven::LinkTime end = clock_->now() + pause;
        for (;;) {
            const auto untilStable = tolven::toChrono(board_.getTimeUntilStable());
            if (clock_->now() + untilStable > end) {
                break;
            }
            clock_->advance(untilStable);
            board_.checkStable();
        }
        clock_->advance(end - clock_->now());
    }

    std::shared_ptr<SteppedClock> clock_;
    NoticeRecorder recorder_;
    tolven::HardwareEboard board_;
    tolven::sim::Bytes squares_;
};

}  // namespace

std::vector<SimStep> readBoardScript(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("readBoardScript: cannot open " + path);
    }
    std::vector<SimStep> steps;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string name;
        // Lines with no word, and "ready" lines, give no step.
        if (!(words >> name) || name == "ready") {
            continue;
        }
        const std::optional<SimStep> step = tolven::sim::scriptStepOf(line, kSize);
        if (!step) {
            throw std::runtime_error("readBoardScript: no step: " + line);
        }
        steps.push_back(*step);
    }
    return steps;
}

std::vector<BoardNotice> replayOnBoard(const tolven::sim::Bytes& start,
                                       const std::vector<SimStep>& steps, milliseconds stableTime) {
    Replay replay(start, stableTime);
    for (const SimStep& step : steps) {
        replay.play(step);
    }
    // Without this the last scan's stable notice would be missing, as no step follows to move the
    // clock.
    replay.settle(stableTime);
    return replay.notices();
}

}  // namespace zanthmerlow::testsupport
