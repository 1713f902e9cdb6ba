/*
 * Drives HardwareEboard's task queue directly. A request on a board with no active task becomes
 * active at once; later ones wait in a list and leave in queueing order. Completing or failing the
 * active task counts the outcome, clears the send count and activates the next task. The tests
 * call request, send, answer and failure methods in the order the board's worker would, and read
 * the results through the fixture's activeTaskText and drainTasks and through toString. They also
 * check how a failure forgets stored information and restarts its refresh period, how clock
 * settings replace each other, and how long the worker may sleep.
 */
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "boardlink/board/BoardFixture.h"

namespace zanthmerlow::tolven {
namespace {

using boost::posix_time::milliseconds;

class HardwareEboardTaskTest : public BoardFixture {};

// A task of a kind the board does not know.
class OtherTask : public EboardTask {
public:
    // Its kind matches none of the board's task predicates, so activeTaskFailed cannot tell which
    // information to forget.
    OtherTask() : EboardTask(0, 1, milliseconds(200)) {}
    std::string toString() const override { return "OtherTask"; }
    // Returns a copy of the same dynamic type, so the value handle that owns it can duplicate it.
    EboardTask* clone() const override { return new OtherTask(*this); }
};

// Returns the message of an ApplicationException thrown by the call, or "no exception". Exceptions
// of other types pass through to the test.
template <class Call>
std::string messageOf(Call call) {
    try {
        call();
    } catch (const base::ApplicationException& e) {
        return e.getMessage();
    }
    return "no exception";
}

// The first request becomes active and the list stays empty. The second waits in the list without
// displacing it.
TEST_F(HardwareEboardTaskTest, QueueingIntoAnEmptyBoardActivatesAtOnce) {
    EXPECT_FALSE(board().hasActiveTask());
    board().requestTrademark();
    EXPECT_EQ("RequestTrademarkEboardTask", activeTaskText());
    EXPECT_NE(std::string::npos, board().toString().find(" taskList_=[]"));
    board().requestSerialNr();
    EXPECT_EQ("RequestTrademarkEboardTask", activeTaskText());
    EXPECT_NE(std::string::npos, board().toString().find(" taskList_=[RequestSerialNrEboardTask]"));
}

TEST_F(HardwareEboardTaskTest, FirstRefreshQueuesInformationInItsOrder) {
    // Runs with and without battery polling; without it, the battery request at index 5 of the
    // expected order is left out.
    for (const bool poll : {true, false}) {
        SCOPED_TRACE(poll);
        makeBoard(kStableMs, poll);
        board().requestExpiredInformation();
        // The second refresh adds nothing, because every kind it would ask for is already pending,
        // either active or waiting.
        board().requestExpiredInformation();  // all pending: nothing twice
        std::vector<std::string> expected = {
            "RequestFullScanEboardTask",    "RequestBoardVersionEboardTask",
            "RequestSerialNrEboardTask",    "RequestTrademarkEboardTask",
            "RequestClockUpdateEboardTask", "RequestBatteryStatusEboardTask",
            "RequestLongSerialNrEboardTask"};
        if (!poll) {
            expected.erase(expected.begin() + 5);
        }
        EXPECT_EQ(expected, drainTasks());
    }
}

// Clock texts and ends of display wait their turn behind board requests.
TEST_F(HardwareEboardTaskTest, TasksGoOutInQueueingOrder) {
    board().requestFullScan();
    board().requestBoardVersion();
    board().requestDisplayClockMessage("d2d4", milliseconds(0), 1);
    board().requestTrademark();
    board().requestEndDisplay();
    board().playClockBeep(milliseconds(100));
    EXPECT_EQ((std::vector<std::string>{
                  "RequestFullScanEboardTask", "RequestBoardVersionEboardTask",
                  "ClockMessageEboardTask message_=d2d4 no messageTimeout",
                  "RequestTrademarkEboardTask", "EndDisplayEboardTask", "ClockBeep 100ms"}),
              drainTasks());
}

// countActiveTaskRequest counts sends of the active task. Completing or failing resets that count
// to 0 and activates the next task. One completion and two failures here give totals of 1 and 2.
TEST_F(HardwareEboardTaskTest, CompletionAndFailureAreCountedAndActivateTheNext) {
    board().requestFullScan();
    board().requestClockUpdate();
    board().requestSerialNr();
    board().countActiveTaskRequest();
    EXPECT_EQ(1, board().getActiveTaskRequestsSent());
    board().activeTaskCompleted();
    EXPECT_EQ("RequestClockUpdateEboardTask", activeTaskText());
    EXPECT_EQ(0, board().getActiveTaskRequestsSent());
    board().countActiveTaskRequest();
    board().countActiveTaskRequest();
    board().activeTaskFailed();
    EXPECT_EQ("RequestSerialNrEboardTask", activeTaskText());
    EXPECT_EQ(0, board().getActiveTaskRequestsSent());
    // Failing the last task with an empty list leaves no active task.
    board().activeTaskFailed();
    EXPECT_FALSE(board().hasActiveTask());
    EXPECT_EQ(1, board().getTaskCompletedCount());
    EXPECT_EQ(2, board().getTaskFailedCount());

    // The counters survive a reset.
    board().reset();
    EXPECT_EQ(1, board().getTaskCompletedCount());
    EXPECT_EQ(2, board().getTaskFailedCount());
}

// The worker wakes for the send of a new task, for a time-out and for the end of a timed text.
TEST_F(HardwareEboardTaskTest, TimeUntilTaskDueBoundsTheWorkersSleep) {
    // With nothing to do, the wait is the 500 ms maximum. An active task that has not been sent is
    // due at once.
    EXPECT_EQ(milliseconds(500), board().getTimeUntilTaskDue()) << "nothing to do";
    board().requestSerialNr();
    EXPECT_EQ(milliseconds(0), board().getTimeUntilTaskDue()) << "not sent yet";
    board().markActiveTaskRequestTime();
    board().countActiveTaskRequest();
    // After a send, the wait is the time-out plus 1 ms: 200 gives 201, and 150 ms later 51. At 210
    // ms the time-out has passed, so 0 is returned.
    EXPECT_EQ(milliseconds(201), board().getTimeUntilTaskDue()) << "200 ms time-out";
    advanceMs(150);
    EXPECT_EQ(milliseconds(51), board().getTimeUntilTaskDue());
    advanceMs(60);
    EXPECT_EQ(milliseconds(0), board().getTimeUntilTaskDue()) << "timed out";
    board().activeTaskFailed();

    board().requestClockVersion();
    board().markActiveTaskRequestTime();
    board().countActiveTaskRequest();
    // The clock version time-out is longer than 500 ms, so the wait is capped at 500. The last
    // step confirms it is 1700 ms: 400 + 1301 = 1701 ms after the send gives 0.
    EXPECT_EQ(milliseconds(500), board().getTimeUntilTaskDue()) << "at most 500 ms";
    // A timed text ending 300 ms ahead shortens the wait to 301. Once that end has passed, it no
    // longer bounds the wait and the 500 ms cap applies again.
    board().scheduleMessageEnd(clock_->now() + std::chrono::milliseconds(300));
    EXPECT_EQ(milliseconds(301), board().getTimeUntilTaskDue()) << "end of a timed text";
    advanceMs(400);
    EXPECT_EQ(milliseconds(500), board().getTimeUntilTaskDue()) << "an overdue end gets queued";
    advanceMs(1301);
    EXPECT_EQ(milliseconds(0), board().getTimeUntilTaskDue()) << "1700 ms time-out";
}

// Each call without an active task throws, and neither counter moves. Catching through messageOf
// shows that getActiveTask's NullPointerException carries its own message.
TEST_F(HardwareEboardTaskTest, BookkeepingWithoutActiveTaskRefuses) {
    EXPECT_EQ("HardwareEboard::activeTaskCompleted : has no active task!",
              messageOf([&] { board().activeTaskCompleted(); }));
    EXPECT_EQ("HardwareEboard::activeTaskFailed : has no active task!",
              messageOf([&] { board().activeTaskFailed(); }));
    EXPECT_EQ("HardwareEboard::getActiveTask : activeTask_ is null!",
              messageOf([&] { board().getActiveTask(); }));
    EXPECT_THROW(board().getActiveTask(), base::NullPointerException);
    EXPECT_EQ(0, board().getTaskCompletedCount());
    EXPECT_EQ(0, board().getTaskFailedCount());
}

// The unknown task is activated at once. Its failure throws before anything changes, so it stays
// active and the failure count stays 0.
TEST_F(HardwareEboardTaskTest, FailureOfAnUnknownKindKeepsTheTask) {
    board().queueTask(base::ValHandle<EboardTask>(new OtherTask()));
    EXPECT_EQ("HardwareEboard::activeTaskFailed : unknown task: OtherTask",
              messageOf([&] { board().activeTaskFailed(); }));
    EXPECT_EQ("OtherTask", activeTaskText());
    EXPECT_EQ(0, board().getTaskFailedCount());
}

// request queues the kind under test and answer stores a value so there is something to forget.
// isForgotten tests the status for that value being empty, kind picks the pending request, and
// periodMs is its refresh period.
struct FailureCase {
    std::string name;
    void (HardwareEboard::*request)();
    std::function<void(HardwareEboard&)> answer;
    std::function<bool(const BoardStatus&)> isForgotten;
    EboardTaskPredicate kind;
    long long periodMs;
};

// A failed request forgets the information and is asked again one period later.
TEST_F(HardwareEboardTaskTest, FailedInformationIsForgottenAndAskedAgainAfterItsPeriod) {
    const std::vector<FailureCase> cases = {
        {"board version", &HardwareEboard::requestBoardVersion,
         [](HardwareEboard& b) { b.boardVersionReceived(Version(2, 3)); },
         [](const BoardStatus& s) { return s.getVersion() == Version(); },
         &EboardTask::isRequestBoardVersion, 4000},
        {"serial", &HardwareEboard::requestSerialNr,
         [](HardwareEboard& b) { b.serialNrReceived("S1"); },
         [](const BoardStatus& s) { return contains(s.toString(), " SerialNr= LongSerialNr="); },
         &EboardTask::isRequestSerialNr, 5000},
        {"long serial", &HardwareEboard::requestLongSerialNr,
         [](HardwareEboard& b) { b.longSerialNrReceived("L1"); },
         [](const BoardStatus& s) { return contains(s.toString(), " LongSerialNr= Trademark="); },
         &EboardTask::isRequestLongSerialNr, 1100},
        {"trademark", &HardwareEboard::requestTrademark,
         [](HardwareEboard& b) { b.trademarkReceived("Zanth"); },
         [](const BoardStatus& s) { return s.getTrademark().empty(); },
         &EboardTask::isRequestTrademark, 8000},
        {"battery", &HardwareEboard::requestBatteryStatus,
         [](HardwareEboard& b) { b.batteryStatusReceived(BatteryStatus(0.5f, {}, {}, {}, 1, 0)); },
         [](const BoardStatus& s) { return s.getBatteryStatus().getCapacityLeftPercent() == 0; },
         &EboardTask::isRequestBatteryStatus, 9000},
        {"clock version", &HardwareEboard::requestClockVersion,
         [](HardwareEboard& b) {
             b.ackReceived(ClockAck({0x10, 0x09, 0x21, 0x00}));
         },
         [](const BoardStatus& s) { return s.getClockVersion() == Version(); },
         &EboardTask::isRequestClockVersion, 15000},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeBoard(kStableMs, true);
        board().setBoardConnected(true);
        // Everything is fetched and answered first. The row's answer then sets a value that
        // isForgotten must see as present.
        refreshAndAnswerAll();
        c.answer(board());
        ASSERT_FALSE(c.isForgotten(board().getBoardStatus()));
        // The answer's age is 100 ms short of its period when the request fails. Exactly one
        // period after the failure nothing is due, and 1 ms later it is, so the failure restarted
        // the age instead of keeping the answer's stamp.
        advanceMs(c.periodMs - 100);
        (board().*c.request)();
        // notifyBoardStatus clears the changed flag, so the flag seen afterwards was set by the
        // failure itself.
        board().notifyBoardStatus();
        board().activeTaskFailed();
        EXPECT_TRUE(board().isStatusChanged());
        EXPECT_TRUE(c.isForgotten(board().getBoardStatus()));

        advanceMs(c.periodMs);
        board().requestExpiredInformation();
        EXPECT_FALSE(board().hasPendingTask(c.kind));
        advanceMs(1);
        board().requestExpiredInformation();
        EXPECT_TRUE(board().hasPendingTask(c.kind));
    }
}

// 10001 ms passes the 10000 ms full-scan period, so the refresh makes a full scan active. After it
// fails and the rest is drained, the very next refresh asks for it again with no period to wait.
TEST_F(HardwareEboardTaskTest, FailedFullScanIsAskedAgainAtTheNextRefresh) {
    refreshAndAnswerAll();
    advanceMs(10001);
    board().requestExpiredInformation();
    ASSERT_EQ("RequestFullScanEboardTask", activeTaskText());
    board().activeTaskFailed();
    drainTasks();
    board().requestExpiredInformation();
    EXPECT_TRUE(board().hasPendingTask(&EboardTask::isRequestFullScan));
}

// hasPendingTask looks at both the active task (the clock update) and the waiting list (the
// trademark). isBoardTask matches either.
TEST_F(HardwareEboardTaskTest, PendingTestSeesActiveAndWaitingTasks) {
    EXPECT_FALSE(board().hasPendingTask(&EboardTask::isBoardTask));
    board().requestClockUpdate();
    board().requestTrademark();
    EXPECT_TRUE(board().hasPendingTask(&EboardTask::isRequestClockUpdate));
    EXPECT_TRUE(board().hasPendingTask(&EboardTask::isRequestTrademark));
    EXPECT_TRUE(board().hasPendingTask(&EboardTask::isBoardTask));
    EXPECT_FALSE(board().hasPendingTask(&EboardTask::isRequestSerialNr));
}

// Only the newest waiting clock setting stays; the one being sent is left alone.
TEST_F(HardwareEboardTaskTest, NewClockSettingReplacesTheWaitingOnes) {
    const SetNRun first(milliseconds(1000), milliseconds(2000), false, false, false, false);
    const SetNRun second(milliseconds(3000), milliseconds(4000), false, false, false, false);
    const SetNRun third(milliseconds(5000), milliseconds(6000), false, false, false, false);
    // The first setting becomes active and is never replaced. The second is removed when the third
    // is queued, while the full scan between them keeps its place.
    board().requestDisplaySetNRun(first);
    board().requestFullScan();
    board().requestDisplaySetNRun(second);
    board().requestDisplaySetNRun(third);
    EXPECT_EQ((std::vector<std::string>{"SetNRunEboardTask " + first.toString(),
                                        "RequestFullScanEboardTask",
                                        "SetNRunEboardTask " + third.toString()}),
              drainTasks());
}

// The request time is kept on the steady clock and shown in local time.
TEST_F(HardwareEboardTaskTest, RequestTimeIsMarkedOnTheLinkClock) {
    // An unsent task has no request time. The mark stores now(), and the later 250 ms step shows
    // that the stored value stays at the time of the mark.
    board().requestFullScan();
    EXPECT_FALSE(board().getActiveTaskRequestTime().has_value());
    advanceMs(1500);
    board().markActiveTaskRequestTime();
    board().countActiveTaskRequest();
    EXPECT_EQ(clock_->now(), board().getActiveTaskRequestTime());
    advanceMs(250);
    EXPECT_NE(std::string::npos,
              board().toString().find(
                  " activeTaskRequestsSent_=1 activeTaskRequestTime_2024-Mar-01 12:00:01.500000"));
}

}  // namespace
}  // namespace zanthmerlow::tolven
