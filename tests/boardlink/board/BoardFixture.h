/*
 * Provides the shared harness for HardwareEboard tests: a fixture that owns one board driven by a
 * stepped clock shared with the test, with a RecordingEbListener attached for the board's whole
 * life, plus helpers that play the hardware's side by feeding canned answers back for whichever
 * task is active. A test moves time with advanceMs, lets the board queue due requests with
 * requestExpiredInformation, then answers or drains the task queue to observe order and counts.
 * makeBoard swaps in a new board while the listener stays attached to exactly one board at a time.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boardlink/board/HardwareEboard.h"
#include "boardlink/board/RecordingEbListener.h"
#include "support/SteppedClock.h"

namespace zanthmerlow::tolven {

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// An 8x8 scan, all empty but the given squares.
inline base::MxnSensorBoard scan(const std::vector<std::pair<int, int>>& pieces = {}) {
    // Starts from an empty 8x8 layout; each (square, code) pair is written in the order given, so
    // no pieces gives an all-empty scan.
    base::MxnSensorBoard result(base::MxnLayout(8, 8));
    for (const auto& [square, code] : pieces) {
        result.updateField(square, code);
    }
    return result;
}

// A board on a stepped clock with a recording listener, and helpers that play the board's side.
class BoardFixture : public ::testing::Test {
protected:
    // Default stable time in milliseconds, used by the member initializer below and passed back by
    // tests that call makeBoard.
    static constexpr int kStableMs = 500;

    BoardFixture() { board_->addListener(&listener_); }
    ~BoardFixture() override { board_->removeListener(&listener_); }

    // Replaces the board; the listener, emptied, moves to the new one.
    void makeBoard(long long stableMs, bool pollBatteryStatus) {
        // The listener is detached before listener_ is reassigned and before the old board is
        // destroyed by the reset of board_, so the old board never keeps a pointer to it.
        board_->removeListener(&listener_);
        listener_ = RecordingEbListener();
        board_ = std::make_unique<HardwareEboard>(1, boost::posix_time::milliseconds(stableMs),
                                                  pollBatteryStatus, clock_);
        board_->addListener(&listener_);
    }

    HardwareEboard& board() { return *board_; }
    // clock_ is the same object the board was built with, so advancing it here moves the board's
    // own notion of time.
    void advanceMs(long long ms) { clock_->advanceMs(ms); }

    static ClockAck ack(std::vector<std::uint8_t> bytes) { return ClockAck(bytes); }

    // The left side is 300 s by default and the right side is fixed at 240 s, so two results
    // differ only in leftSeconds or in the connected flag passed last.
    static base::ClockData clockData(bool connected, long long leftSeconds = 300) {
        const base::BwTimeClock left(true, boost::posix_time::seconds(leftSeconds), 1, 0, 0, 0);
        const base::BwTimeClock right(true, boost::posix_time::seconds(240), 1, 0, 0, 0);
        return base::ClockData(left, right, true, false, false, false, true, false, connected);
    }

    // Returns "none" on an idle board so tests can compare the active task as a plain string.
    std::string activeTaskText() {
        if (!board().hasActiveTask()) {
            return "none";
        }
        const base::ValHandle<EboardTask> active = board().getActiveTask();
        return active->toString();
    }

    // Completes the active tasks one after the other; returns their texts in order.
    std::vector<std::string> drainTasks() {
        std::vector<std::string> texts;
        // Each activeTaskCompleted call retires the active task, so the loop reads the queue front
        // to back and stops once it is empty.
        while (board().hasActiveTask()) {
            texts.push_back(activeTaskText());
            board().activeTaskCompleted();
        }
        return texts;
    }

    // Answers the active task the way a board with a connected clock does.
    void answerActiveTask() {
        // The handle is kept alive in a local so the reference below stays valid while the board
        // is answered.
        const base::ValHandle<EboardTask> active = board().getActiveTask();
        const EboardTask& task = *active;
        if (task.isRequestFullScan()) {
            board().boardScanned(scan());
        } else if (task.isRequestBoardVersion()) {
            board().boardVersionReceived(Version(1, 4));
        } else if (task.isRequestSerialNr()) {
            board().serialNrReceived("S100");
        } else if (task.isRequestLongSerialNr()) {
            board().longSerialNrReceived("L100200");
        } else if (task.isRequestTrademark()) {
            board().trademarkReceived("Zanth");
        } else if (task.isRequestBatteryStatus()) {
            board().batteryStatusReceived(BatteryStatus());
        } else if (task.isRequestClockUpdate()) {
            board().clockUpdateReceived(ClockUpdate(clockData(true)));
        } else if (task.isRequestClockVersion()) {
            board().ackReceived(ack({0x10, 0x09, 0x21, 0x00}));
        } else if (task.isEndDisplay()) {
            board().ackReceived(ack({0x10, 0x03, 0x00, 0x00}));
        } else {
            // FAIL returns from this void helper, so a kind with no canned answer stops the test
            // instead of looping.
            FAIL() << "no answer for " << task.toString();
        }
    }

    // One refresh, then every queued task answered, until nothing is due.
    void refreshAndAnswerAll() {
        board().requestExpiredInformation();
        // Answering may complete the task, and a fresh requestExpiredInformation may queue more
        // work, so the loop ends only when a refresh leaves nothing active.
        while (board().hasActiveTask()) {
            answerActiveTask();
            board().requestExpiredInformation();
        }
    }

    // clock_ is declared before board_, so it is initialised first and can be handed to the
    // board's constructor; listener_ also precedes board_.
    std::shared_ptr<testsupport::SteppedClock> clock_ =
        std::make_shared<testsupport::SteppedClock>();
    RecordingEbListener listener_;
    std::unique_ptr<HardwareEboard> board_ = std::make_unique<HardwareEboard>(
        1, boost::posix_time::milliseconds(kStableMs), true, clock_);
};

}  // namespace zanthmerlow::tolven
