/*
 * Exercises HardwareEboard's clock handling, with the fixture playing the hardware. A clock update
 * changes the board status and reaches the listener only when its data differs, connecting a clock
 * queues an end of display, and a disconnect drops the clock version. When permitted, one
 * disconnect report after a clock command can be ignored. Acknowledgements complete only a task of
 * the matching kind and otherwise count as unexpected. Clock texts and ends are deduplicated or
 * replaced in the queue while the active task stays in place, and advanceMs makes scheduled ends
 * come due at exact times.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boardlink/board/BoardFixture.h"

namespace zanthmerlow::tolven {
namespace {

using boost::posix_time::milliseconds;

class HardwareEboardClockTest : public BoardFixture {
protected:
    // The default of 300 s matches clockData's default, so two calls with the same connected flag
    // send equal data.
    void clockUpdate(bool connected, long long leftSeconds = 300) {
        board().clockUpdateReceived(ClockUpdate(clockData(connected, leftSeconds)));
    }

    std::string statusText() { return board().getBoardStatus().toString(); }
};

TEST_F(HardwareEboardClockTest, ConnectingClockGetsAnEndOfDisplayAndReportsItsData) {
    // Called before the update, so the isStatusChanged check that follows concerns the clock
    // update.
    board().notifyBoardStatus();
    clockUpdate(true);
    EXPECT_TRUE(board().isStatusChanged());
    EXPECT_TRUE(board().getBoardStatus().isClockConnected());
    EXPECT_EQ("EndDisplayEboardTask", activeTaskText());
    // The listener sees the status change first, then the clock data.
    ASSERT_EQ((std::vector<std::string>{"status", "clock"}), listener_.calls);
    EXPECT_TRUE(listener_.clocks.back() == clockData(true));

    // The data equals the last report, so no second "clock" call is made; 299 s on the left makes
    // the next report differ.
    clockUpdate(true);
    EXPECT_EQ(1, listener_.count("clock")) << "same data is not sent again";
    clockUpdate(true, 299);
    EXPECT_EQ(2, listener_.count("clock"));
    EXPECT_TRUE(listener_.clocks.back() == clockData(true, 299));
    // Three updates left only the single end of display queued by the connect.
    EXPECT_EQ((std::vector<std::string>{"EndDisplayEboardTask"}), drainTasks());
}

TEST_F(HardwareEboardClockTest, DisconnectingClockLosesItsVersion) {
    clockUpdate(true);
    board().ackReceived(ack({0x10, 0x09, 0x21, 0x00}));
    ASSERT_EQ(Version(2, 1), board().getBoardStatus().getClockVersion());
    board().notifyBoardStatus();
    clockUpdate(false);
    EXPECT_TRUE(board().isStatusChanged());
    EXPECT_FALSE(board().getBoardStatus().isClockConnected());
    EXPECT_EQ(Version(), board().getBoardStatus().getClockVersion());
    // A version acknowledged while no clock is connected is dropped at the next update.
    board().ackReceived(ack({0x10, 0x09, 0x21, 0x00}));
    clockUpdate(false);
    EXPECT_EQ(Version(), board().getBoardStatus().getClockVersion());
}

TEST_F(HardwareEboardClockTest, ClockUpdateCompletesAClockUpdateRequest) {
    // The update completes the active clock-update request even though it reports the clock as
    // disconnected.
    board().requestClockUpdate();
    clockUpdate(false);
    EXPECT_FALSE(board().hasActiveTask());
    EXPECT_EQ(1, board().getTaskCompletedCount());
}

// permitted is passed to setIgnoreNextClockDisconnect, and ignored says whether the clock should
// still look connected after the false report.
struct IgnoreCase {
    std::string name;
    bool permitted;
    std::function<void(HardwareEboard&)> activate;
    bool ignored;
};

// Sending a clock command may make the clock look disconnected once; that report is ignored.
TEST_F(HardwareEboardClockTest, DisconnectRightAfterAClockCommandIsIgnoredOnce) {
    // Only the rows whose active task is a clock text, beep or clock version, with permission
    // given, ignore the report; a clock-update request, a board request, LEDs, an idle board or no
    // permission let the disconnect count.
    const std::vector<IgnoreCase> cases = {
        {"clock text", true,
         [](HardwareEboard& b) { b.requestDisplayClockMessage("Hi", milliseconds(0), 2); }, true},
        {"beep", true, [](HardwareEboard& b) { b.playClockBeep(milliseconds(100)); }, true},
        {"clock version", true, [](HardwareEboard& b) { b.requestClockVersion(); }, true},
        {"clock update request", true, [](HardwareEboard& b) { b.requestClockUpdate(); }, false},
        {"board request", true, [](HardwareEboard& b) { b.requestTrademark(); }, false},
        {"leds", true, [](HardwareEboard& b) { b.requestDisplayLeds(LedLumira(1, 2, 3)); }, false},
        {"no task", true, [](HardwareEboard&) {}, false},
        {"not permitted", false, [](HardwareEboard& b) { b.playClockBeep(milliseconds(100)); },
         false},
    };
    for (const IgnoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeBoard(kStableMs, true);
        // Connect, then drain the end of display that connecting queued, so the task from activate
        // is the active one.
        clockUpdate(true);
        drainTasks();
        c.activate(board());
        board().setIgnoreNextClockDisconnect(c.permitted);
        clockUpdate(false);
        EXPECT_EQ(c.ignored, board().getBoardStatus().isClockConnected());
        // An ignored report adds no listener call, leaving only the connect's "clock"; a counted
        // disconnect adds a second.
        EXPECT_EQ(c.ignored ? 1 : 2, listener_.count("clock"));
        // After the report toString no longer mentions the flag, whether the permission was used
        // or not.
        EXPECT_FALSE(contains(board().toString(), "ignoreNextClockDisconnect_"));
        // The permission is spent: the next report counts.
        clockUpdate(false);
        EXPECT_FALSE(board().getBoardStatus().isClockConnected());
    }
}

// An ignored report does not count as a clock update for the refresh.
TEST_F(HardwareEboardClockTest, IgnoredReportLeavesTheRefreshDue) {
    clockUpdate(true);
    drainTasks();
    // 3001 ms after the last counted clock update a refresh is due; the ignored report must not
    // reset that timer.
    advanceMs(3001);
    board().playClockBeep(milliseconds(50));
    board().setIgnoreNextClockDisconnect(true);
    clockUpdate(false);
    board().requestExpiredInformation();
    EXPECT_TRUE(board().hasPendingTask(&EboardTask::isRequestClockUpdate));
}

// unexpected is the expected getUnexpectedAckCount after one acknowledgement on a fresh board.
struct AckCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::function<void(HardwareEboard&)> activate;
    bool completes;
    int unexpected;
};

TEST_F(HardwareEboardClockTest, AcknowledgementsCompleteTheirOwnKindOnly) {
    const auto text = [](HardwareEboard& b) {
        b.requestDisplayClockMessage("Hi", milliseconds(0), 2);
    };
    const auto end = [](HardwareEboard& b) { b.requestEndDisplay(); };
    const auto setNRun = [](HardwareEboard& b) {
        b.requestDisplaySetNRun(
            SetNRun(milliseconds(1000), milliseconds(2000), false, false, false, false));
    };
    const auto version = [](HardwareEboard& b) { b.requestClockVersion(); };
    const auto beep = [](HardwareEboard& b) { b.playClockBeep(milliseconds(10)); };
    const auto none = [](HardwareEboard&) {};
    // A matching acknowledgement completes its task; a known acknowledgement with another task or
    // none active counts as unexpected; rows from "buttons" onward neither complete anything nor
    // count as unexpected.
    const std::vector<AckCase> cases = {
        {"display", {0x10, 0x01, 0x00, 0x00}, text, true, 0},
        {"display, other task", {0x10, 0x01, 0x00, 0x00}, end, false, 1},
        {"display, no task", {0x10, 0x01, 0x00, 0x00}, none, false, 1},
        {"end", {0x10, 0x03, 0x00, 0x00}, end, true, 0},
        {"end, other task", {0x10, 0x03, 0x00, 0x00}, text, false, 1},
        {"set and run", {0x10, 0x0a, 0x00, 0x00}, setNRun, true, 0},
        {"set and run, other task", {0x10, 0x0a, 0x00, 0x00}, beep, false, 1},
        {"version", {0x10, 0x09, 0x21, 0x00}, version, true, 0},
        {"version, other task", {0x10, 0x09, 0x21, 0x00}, setNRun, false, 1},
        {"beep", {0x10, 0x0b, 0x00, 0x00}, beep, true, 0},
        {"beep, other task", {0x10, 0x0b, 0x00, 0x00}, version, false, 1},
        {"buttons", {0x10, 0x08, 0x00, 0x33}, text, false, 0},
        {"icons", {0x10, 0x02, 0x00, 0x00}, text, false, 0},
        {"unknown answer", {0x10, 0x05, 0x00, 0x00}, text, false, 0},
        {"ready", {0x10, 0x81, 0x00, 0x00}, text, false, 0},
        {"button", {0x10, 0x88, 0x00, 0x33}, beep, false, 0},
        {"not in mode 23", {0x40, 0x00, 0x00, 0x00}, beep, false, 0},
    };
    for (const AckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh board per row resets the completed and unexpected counters.
        makeBoard(kStableMs, true);
        c.activate(board());
        // Captured before the acknowledgement so an unchanged active task can be checked
        // afterwards.
        const std::string before = activeTaskText();
        board().ackReceived(ack(c.bytes));
        EXPECT_EQ(c.completes ? "none" : before, activeTaskText());
        EXPECT_EQ(c.completes ? 1 : 0, board().getTaskCompletedCount());
        EXPECT_EQ(c.unexpected, board().getUnexpectedAckCount());
    }
}

TEST_F(HardwareEboardClockTest, VersionAcknowledgementIsStoredEvenUnasked) {
    board().notifyBoardStatus();
    // No version request is active, yet the version is stored and the status changes; the
    // acknowledgement still counts as unexpected.
    board().ackReceived(ack({0x10, 0x09, 0x34, 0x00}));
    EXPECT_EQ(Version(3, 4), board().getBoardStatus().getClockVersion());
    EXPECT_TRUE(board().isStatusChanged());
    EXPECT_EQ(1, board().getUnexpectedAckCount());
}

TEST_F(HardwareEboardClockTest, SameClockTextIsQueuedOnceAndKeepsItsEnd) {
    board().requestFullScan();
    board().requestDisplayClockMessage("e2e4", milliseconds(2000), 2);
    // The repeated text is not queued again, and the full scan stays active ahead of the first
    // text.
    board().requestDisplayClockMessage("e2e4", milliseconds(2000), 2);
    EXPECT_EQ(
        (std::vector<std::string>{"RequestFullScanEboardTask",
                                  "ClockMessageEboardTask message_=e2e4 messageTimeout_=2000ms"}),
        drainTasks());

    // The end is scheduled at the first send; asking again for the same text cancels it.
    board().scheduleMessageEnd(clock_->now() + std::chrono::milliseconds(2000));
    // The text equals the one last shown, so nothing new is queued either.
    board().requestDisplayClockMessage("e2e4", milliseconds(2000), 2);
    advanceMs(2001);
    board().requestExpiredInformation();
    EXPECT_FALSE(board().hasPendingTask(&EboardTask::isEndDisplay));
    EXPECT_FALSE(board().hasPendingTask(&EboardTask::isClockMessage));
}

TEST_F(HardwareEboardClockTest, ScheduledEndIsQueuedOnceItIsDue) {
    board().requestDisplayClockMessage("Nf3", milliseconds(1500), 2);
    drainTasks();
    board().scheduleMessageEnd(clock_->now() + std::chrono::milliseconds(1500));
    // At exactly 1500 ms the end is not yet due; it comes due one millisecond later.
    advanceMs(1500);
    board().requestExpiredInformation();
    EXPECT_FALSE(board().hasPendingTask(&EboardTask::isEndDisplay));
    advanceMs(1);
    board().requestExpiredInformation();
    EXPECT_TRUE(board().hasPendingTask(&EboardTask::isEndDisplay));
    // The scheduled end is listed in the board's text as "ClockMessage ]", so its absence shows it
    // was consumed.
    EXPECT_FALSE(contains(board().toString(), "ClockMessage ]")) << "end no longer scheduled";
    // The end forgets the text, so the same text is shown again.
    board().requestDisplayClockMessage("Nf3", milliseconds(1500), 2);
    EXPECT_TRUE(board().hasPendingTask(&EboardTask::isClockMessage));
}

// A new text replaces the waiting texts and ends, but not the one being sent.
TEST_F(HardwareEboardClockTest, NewClockTextReplacesWaitingTextsAndEnds) {
    // "one" becomes active at once on the idle board, so only "two" and the waiting end are
    // replaced by "three", which goes to the back behind the trademark request.
    board().requestDisplayClockMessage("one", milliseconds(0), 1);
    board().requestDisplayClockMessage("two", milliseconds(0), 1);
    board().requestTrademark();
    board().requestEndDisplay();
    board().requestDisplayClockMessage("three", milliseconds(0), 1);
    EXPECT_EQ((std::vector<std::string>{"ClockMessageEboardTask message_=one no messageTimeout",
                                        "RequestTrademarkEboardTask",
                                        "ClockMessageEboardTask message_=three no messageTimeout"}),
              drainTasks());
}

TEST_F(HardwareEboardClockTest, EndOfDisplayIsNotQueuedTwice) {
    // The full scan is active, so the first end waits; the second end is dropped because one is
    // already waiting.
    board().requestFullScan();
    board().requestEndDisplay();
    board().requestEndDisplay();
    // The new text removes the waiting end, as the previous test shows, so the end that follows is
    // queued after it and its repeat is dropped.
    board().requestDisplayClockMessage("x", milliseconds(0), 1);
    board().requestEndDisplay();
    board().requestEndDisplay();
    EXPECT_EQ((std::vector<std::string>{"RequestFullScanEboardTask",
                                        "ClockMessageEboardTask message_=x no messageTimeout",
                                        "EndDisplayEboardTask"}),
              drainTasks());
    // With nothing waiting, an end is always queued.
    board().requestEndDisplay();
    EXPECT_EQ((std::vector<std::string>{"EndDisplayEboardTask"}), drainTasks());
}

}  // namespace
}  // namespace zanthmerlow::tolven
