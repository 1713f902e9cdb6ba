/*
 * Tests HardwareEboard's handling of board input and its refresh bookkeeping, using a fixture
 * board, a stepped clock and a recording listener that lists the notifications sent. Scans, field
 * updates and stored event data all feed one cached scan. A change is reported at once as
 * "updated" and as "stable" once after the stable time passes with no further change. Information
 * answers are stored in the board status and complete only a matching active request, and each
 * kind is asked for again once its age exceeds its period. Other tests cover what a detach or a
 * reset forgets, the toString text, and the base Eboard and its handle.
 */
#include "boardlink/board/HardwareEboard.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "boardlink/board/BoardFixture.h"
#include "boardlink/board/EboardRefHandle.h"

namespace zanthmerlow::tolven {
namespace {

using boost::posix_time::milliseconds;

class HardwareEboardTest : public BoardFixture {};

// The refused scan throws before the cache is touched: no listener call follows, and a later field
// update is still ignored as on an invalid cache.
TEST_F(HardwareEboardTest, ScanWithUnknownFieldsIsRefusedAndChangesNothing) {
    const auto undetermined = scan({{10, base::MxnSensorBoard::UNKNOWN}});
    try {
        board().boardScanned(undetermined);
        ADD_FAILURE() << "no exception";
    } catch (const base::ApplicationException& e) {
        EXPECT_EQ("HardwareEboard::boardScanned : board not determined!", e.getMessage());
    }
    EXPECT_TRUE(listener_.calls.empty());
    board().fieldUpdateReceived(FieldUpdate(3, 1));
    EXPECT_TRUE(listener_.calls.empty()) << "the cache must still be invalid";
}

// A changed scan is reported at once and as stable once, after the stable time without change.
TEST_F(HardwareEboardTest, TheTwoHalvesOfATenByTenBoardAreReportedAsOneScan) {
    using Code = base::MxnSensorBoard::Code;
    // Each half carries 50 codes of the 10 by 10 board. The expected values put the first black
    // code at [1][0] and the first white code at [0][0], while [2][0] takes a later white code, 0
    // here.
    const base::MxnLayout layout(10, 10);
    std::vector<Code> black(50, 1);
    const std::vector<Code> white = [] {
        std::vector<Code> codes(50, 0);
        codes[0] = 7;
        return codes;
    }();
    // The first half alone: the other colour's squares are empty.
    board().boardScanned(base::MxnSensorBoard(layout, black, 2));
    EXPECT_EQ(listener_.scans.back().getScannedColor(), 6);
    EXPECT_EQ(listener_.scans.back()[0][0], 0);
    EXPECT_EQ(listener_.scans.back()[1][0], 1);
    board().boardScanned(base::MxnSensorBoard(layout, white, 4));
    const base::MxnSensorBoard whole = listener_.scans.back();
    EXPECT_EQ(whole.getScannedColor(), 6);
    // Row 0 begins with a white square.
    EXPECT_EQ(whole[0][0], 7);
    EXPECT_EQ(whole[1][0], 1);
    EXPECT_EQ(whole[2][0], 0);
    // A later half changes its own squares only.
    black[0] = 0;
    board().boardScanned(base::MxnSensorBoard(layout, black, 2));
    EXPECT_EQ(listener_.scans.back()[0][0], 7);
    EXPECT_EQ(listener_.scans.back()[1][0], 0);
    EXPECT_EQ(listener_.scans.back()[3][0], 1);
    EXPECT_EQ(listener_.count("updated"), 3);
}

// One millisecond short of kStableMs is not enough; stability is reported exactly at kStableMs.
TEST_F(HardwareEboardTest, ChangedScanBecomesStableOnce) {
    const auto first = scan({{0, 1}});
    board().boardScanned(first);
    EXPECT_EQ((std::vector<std::string>{"updated"}), listener_.calls);
    EXPECT_TRUE(listener_.scans.back() == first);

    advanceMs(kStableMs - 1);
    board().checkStable();
    EXPECT_EQ(0, listener_.count("stable"));
    advanceMs(1);
    board().checkStable();
    EXPECT_EQ(1, listener_.count("stable"));

    // Identical rescans after stability add nothing, because "stable" is reported once per change.
    for (int i = 0; i < 3; ++i) {
        advanceMs(kStableMs);
        board().boardScanned(first);
        board().checkStable();
    }
    EXPECT_EQ((std::vector<std::string>{"updated", "stable"}), listener_.calls);

    // A different scan reports "updated" again and, after a full stable time, one more "stable".
    board().boardScanned(scan({{0, 2}}));
    advanceMs(kStableMs);
    board().checkStable();
    EXPECT_EQ((std::vector<std::string>{"updated", "stable", "updated", "stable"}),
              listener_.calls);
}

// An unchanged full scan restarts the stable timer, after testing it with the old stamp.
TEST_F(HardwareEboardTest, UnchangedScanRenewsTheStableTimer) {
    const auto position = scan({{5, 3}});
    // At 800 ms only 400 ms have passed since the second scan, so there is no report. At 900 ms
    // the third scan first tests with that stamp, sees 500 ms, reports stable and then renews the
    // stamp.
    board().boardScanned(position);
    advanceMs(400);
    board().boardScanned(position);
    advanceMs(400);
    board().checkStable();
    EXPECT_EQ(0, listener_.count("stable"));
    advanceMs(100);
    board().boardScanned(position);
    EXPECT_EQ(1, listener_.count("stable"));
}

// With no scan cached, the first test reports stable and the second adds nothing.
TEST_F(HardwareEboardTest, BoardWithoutScanIsStableAtTheFirstTest) {
    board().checkStable();
    board().checkStable();
    EXPECT_EQ((std::vector<std::string>{"stable"}), listener_.calls);
}

TEST_F(HardwareEboardTest, ZeroStableTimeIsStableAtTheFirstTestAfterAChange) {
    // With a zero stable time, stability is reported at the first test after each change,
    // including the first test with no scan.
    makeBoard(0, true);
    board().checkStable();
    board().boardScanned(scan({{1, 1}}));
    board().checkStable();
    EXPECT_EQ((std::vector<std::string>{"stable", "updated", "stable"}), listener_.calls);
}

// The update 1000 ms after stability reports the patched scan at once and starts a new stable time
// from the update, so "stable" follows only kStableMs later.
TEST_F(HardwareEboardTest, FieldUpdatePatchesTheScanAndRestartsTheStableTimer) {
    board().boardScanned(scan());
    advanceMs(kStableMs);
    board().checkStable();
    advanceMs(1000);
    board().fieldUpdateReceived(FieldUpdate(12, 7));
    ASSERT_EQ((std::vector<std::string>{"updated", "stable", "updated"}), listener_.calls);
    EXPECT_TRUE(listener_.scans.back() == scan({{12, 7}}));
    advanceMs(kStableMs - 1);
    board().checkStable();
    EXPECT_EQ(1, listener_.count("stable"));
    advanceMs(1);
    board().checkStable();
    EXPECT_EQ(2, listener_.count("stable"));
    // The patched scan is the cache: a full scan of it is unchanged.
    board().boardScanned(scan({{12, 7}}));
    EXPECT_EQ(2, listener_.count("updated"));
}

// A patch that leaves an unknown field is kept but neither sent nor timed.
TEST_F(HardwareEboardTest, FieldUpdateLeavingUnknownFieldsSendsNothing) {
    board().boardScanned(scan());
    advanceMs(kStableMs);
    // This patch leaves field 20 unknown, so nothing is sent, and checkStable stays silent
    // although the stable time has passed.
    board().fieldUpdateReceived(FieldUpdate(20, 0xfe));
    board().checkStable();
    EXPECT_EQ((std::vector<std::string>{"updated", "stable"}), listener_.calls);
    // A known value for the same field then sends the patched scan.
    board().fieldUpdateReceived(FieldUpdate(20, 4));
    EXPECT_TRUE(listener_.scans.back() == scan({{20, 4}}));
}

TEST_F(HardwareEboardTest, InvalidFieldUpdatesAreRefused) {
    board().boardScanned(scan());
    // Indices 64 and -1 lie outside fields 0 to 63, and the two codes are refused too. Each error
    // is wrapped with the board's own prefix around the scan's message.
    const std::vector<FieldUpdate> invalid = {FieldUpdate(64, 1), FieldUpdate(-1, 1),
                                              FieldUpdate(3, 16), FieldUpdate(3, 0xfc)};
    for (const FieldUpdate& update : invalid) {
        SCOPED_TRACE(update.toString());
        try {
            board().fieldUpdateReceived(update);
            ADD_FAILURE() << "no exception";
        } catch (const base::ArgumentException& e) {
            EXPECT_TRUE(
                contains(e.getMessage(),
                         "HardwareEboard::fieldOrClockUpdateReceived : invalid FieldUpdate: "
                         "MxnSensorBoard::updateField : "));
        }
    }
    // Only the first scan's update was sent; the refused patches sent nothing.
    EXPECT_EQ(1, listener_.count("updated"));
}

// A full scan that arrives while another request is active leaves that request active; it
// completes only an active full-scan request.
TEST_F(HardwareEboardTest, FullScanCompletesOnlyAFullScanRequest) {
    board().requestTrademark();
    board().boardScanned(scan());
    EXPECT_EQ("RequestTrademarkEboardTask", activeTaskText());
    drainTasks();
    board().requestFullScan();
    board().boardScanned(scan());
    EXPECT_FALSE(board().hasActiveTask());
}

// With 300 ms stable time the wait is 300 right after the scan and 180 after 120 ms. After 298 ms
// only 2 remain, but the wait is raised to 5, as it is when overdue. An invalid cache or an
// already stable board gives the 500 ms cap, and a 2000 ms stable time is cut to 500.
TEST_F(HardwareEboardTest, TimeUntilStableBoundsTheWorkersSleep) {
    makeBoard(300, true);
    EXPECT_EQ(milliseconds(500), board().getTimeUntilStable()) << "invalid cache";
    board().boardScanned(scan());
    EXPECT_EQ(milliseconds(300), board().getTimeUntilStable());
    advanceMs(120);
    EXPECT_EQ(milliseconds(180), board().getTimeUntilStable());
    advanceMs(178);
    EXPECT_EQ(milliseconds(5), board().getTimeUntilStable()) << "at least 5 ms";
    advanceMs(50);
    EXPECT_EQ(milliseconds(5), board().getTimeUntilStable()) << "overdue";
    board().checkStable();
    EXPECT_EQ(milliseconds(500), board().getTimeUntilStable()) << "already stable";
    board().setStableTime(milliseconds(2000));
    board().fieldUpdateReceived(FieldUpdate(1, 1));
    EXPECT_EQ(milliseconds(500), board().getTimeUntilStable()) << "at most 500 ms";
}

// Converts the same bytes against the empty fixture scan, giving the list the board should send,
// so the sizes can be compared.
ScanOrClockItemList replay(const std::vector<std::uint8_t>& bytes) {
    return EeData(bytes).toUpdateScanList(scan());
}

// With no scan cached there is nothing to replay into, so the data sends nothing.
TEST_F(HardwareEboardTest, StoredEventsBeforeTheFirstScanAreDropped) {
    board().eeDataReceived(EeDataValHandle(new EeData({0x41, 0x00})));
    EXPECT_TRUE(listener_.calls.empty());
}

// Replayed events go out as one list and become the cache, without a board update.
TEST_F(HardwareEboardTest, StoredEventsReplayIntoTheScan) {
    board().boardScanned(scan());
    advanceMs(kStableMs);
    board().checkStable();
    const std::vector<std::uint8_t> bytes = {0x41, 0x00, 0x70, 0x05, 0x30, 0x47, 0x3f};
    board().eeDataReceived(EeDataValHandle(new EeData(bytes)));
    ASSERT_EQ((std::vector<std::string>{"updated", "stable", "scanList"}), listener_.calls);
    // The items are a scan with field 0 set, a clock item, and a scan that adds field 63.
    const ScanOrClockItemList& items = listener_.scanLists.back();
    ASSERT_EQ(replay(bytes).size(), items.size());
    ASSERT_EQ(3u, items.size());
    EXPECT_TRUE((*items[0]).getScan() == scan({{0, 1}}));
    EXPECT_TRUE((*items[1]).isClockItem());
    EXPECT_TRUE((*items[2]).getScan() == scan({{0, 1}, {63, 7}}));

    // The last replayed scan became the cache, so the same full scan sends no update. The replay
    // restarted the stable test, so a second "stable" follows after the stable time.
    board().boardScanned(scan({{0, 1}, {63, 7}}));
    EXPECT_EQ(1, listener_.count("updated")) << "the replayed scan is the cache";
    advanceMs(kStableMs);
    board().checkStable();
    EXPECT_EQ(2, listener_.count("stable"));
}

TEST_F(HardwareEboardTest, StoredEventsWithoutItemsOnlyTestStability) {
    board().boardScanned(scan());
    advanceMs(kStableMs);
    // These bytes give no items. Only the stability test runs, and since the stable time has
    // passed it reports "stable".
    board().eeDataReceived(EeDataValHandle(new EeData({0x7f, 0x6b})));
    EXPECT_EQ((std::vector<std::string>{"updated", "stable"}), listener_.calls);
}

// request queues the kind, answer delivers its value, and statusPart is the text the stored value
// must show in the status string.
struct InformationCase {
    std::string name;
    void (HardwareEboard::*request)();
    std::function<void(HardwareEboard&)> answer;
    std::string statusPart;
};

// Information is stored whether asked for or not; only the matching request is completed.
TEST_F(HardwareEboardTest, InformationIsStoredAndCompletesItsRequest) {
    const std::vector<InformationCase> cases = {
        {"board version", &HardwareEboard::requestBoardVersion,
         [](HardwareEboard& b) { b.boardVersionReceived(Version(3, 7)); }, " Version=3.7 "},
        {"serial", &HardwareEboard::requestSerialNr,
         [](HardwareEboard& b) { b.serialNrReceived("S42"); }, " SerialNr=S42 "},
        {"long serial", &HardwareEboard::requestLongSerialNr,
         [](HardwareEboard& b) { b.longSerialNrReceived("L42"); }, " LongSerialNr=L42 "},
        {"trademark", &HardwareEboard::requestTrademark,
         [](HardwareEboard& b) { b.trademarkReceived("Zanth\r\nMerlow"); },
         " Trademark=Zanth<br>Merlow "},
        {"battery", &HardwareEboard::requestBatteryStatus,
         [](HardwareEboard& b) { b.batteryStatusReceived(BatteryStatus(0.57f, {}, {}, {}, 0, 1)); },
         " BatteryStatus=[capacityLeft_=57"},
    };
    // The clock update is queued first and becomes active. When the case is asked, it is drained
    // and the row's request becomes active, so the answer completes it and leaves "none". When
    // unasked, the value is still stored, but the clock update stays active and the completed
    // count is unchanged.
    for (const InformationCase& c : cases) {
        for (const bool asked : {true, false}) {
            SCOPED_TRACE(c.name + (asked ? " asked" : " unasked"));
            makeBoard(kStableMs, false);
            board().setBoardConnected(true);
            board().requestClockUpdate();
            if (asked) {
                drainTasks();
                (board().*c.request)();
            }
            board().notifyBoardStatus();
            const int completed = board().getTaskCompletedCount();
            c.answer(board());
            EXPECT_TRUE(board().isStatusChanged());
            EXPECT_TRUE(contains(board().getBoardStatus().toString(), c.statusPart));
            EXPECT_EQ(asked ? "none" : "RequestClockUpdateEboardTask", activeTaskText());
            EXPECT_EQ(completed + (asked ? 1 : 0), board().getTaskCompletedCount());
        }
    }
}

struct RefreshCase {
    std::string name;
    EboardTaskPredicate kind;
    long long periodMs;
};

// Each piece of information is asked for again once more than its period has passed.
TEST_F(HardwareEboardTest, InformationIsRefreshedAfterItsPeriod) {
    const std::vector<RefreshCase> cases = {
        {"full scan", &EboardTask::isRequestFullScan, 10000},
        {"board version", &EboardTask::isRequestBoardVersion, 4000},
        {"serial", &EboardTask::isRequestSerialNr, 5000},
        {"trademark", &EboardTask::isRequestTrademark, 8000},
        {"clock update", &EboardTask::isRequestClockUpdate, 3000},
        {"clock version", &EboardTask::isRequestClockVersion, 15000},
        {"battery", &EboardTask::isRequestBatteryStatus, 9000},
        {"long serial", &EboardTask::isRequestLongSerialNr, 1100},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeBoard(kStableMs, true);
        refreshAndAnswerAll();
        ASSERT_FALSE(board().hasActiveTask());
        // The period plus 999 µs still counts as the period in whole milliseconds, so nothing is
        // due. One more microsecond makes it period plus 1 ms.
        clock_->advance(std::chrono::milliseconds(c.periodMs) + std::chrono::microseconds(999));
        board().requestExpiredInformation();
        EXPECT_FALSE(board().hasPendingTask(c.kind)) << "age is counted in whole milliseconds";
        clock_->advance(std::chrono::microseconds(1));
        board().requestExpiredInformation();
        EXPECT_TRUE(board().hasPendingTask(c.kind));
    }
}

// A clock whose wall time was set back by an hour, as by a daylight-saving change.
class SetBackClock : public testsupport::SteppedClock {
public:
    // Only localTime is shifted, so the clock's steady reading is left as SteppedClock gives it.
    boost::posix_time::ptime localTime() const override {
        return SteppedClock::localTime() - boost::posix_time::hours(1);
    }
};

// Ages are taken on the steady line: stepping the wall clock back neither stalls a refresh nor
// the stable test.
TEST_F(HardwareEboardTest, WallClockStepsDoNotDelayRefreshOrStability) {
    const auto clock = std::make_shared<SetBackClock>();
    HardwareEboard board(1, milliseconds(kStableMs), true, clock);
    board.addListener(&listener_);
    board.boardScanned(scan());
    board.serialNrReceived("S1");
    // 5001 ms passes the serial number's 5000 ms period. With the wall time an hour behind, the
    // refresh is still queued and the stable test still fires.
    clock->advanceMs(5001);
    board.requestExpiredInformation();
    EXPECT_TRUE(board.hasPendingTask(&EboardTask::isRequestSerialNr));
    board.checkStable();
    EXPECT_EQ(1, listener_.count("stable"));
    board.removeListener(&listener_);
}

// Each round moves 20000 ms, past the 9000 ms battery period, yet no battery request is queued
// without polling.
TEST_F(HardwareEboardTest, WithoutPollingTheBatteryIsNeverAsked) {
    makeBoard(kStableMs, false);
    for (int i = 0; i < 3; ++i) {
        board().requestExpiredInformation();
        EXPECT_FALSE(board().hasPendingTask(&EboardTask::isRequestBatteryStatus));
        drainTasks();
        advanceMs(20000);
    }
}

TEST_F(HardwareEboardTest, ClockVersionIsAskedOnlyWhileTheClockIsConnected) {
    refreshAndAnswerAll();
    // The clock update reports no clock. After that, 20000 ms past the 15000 ms clock-version
    // period still queues no clock-version request.
    board().clockUpdateReceived(ClockUpdate(clockData(false)));
    drainTasks();
    advanceMs(20000);
    board().requestExpiredInformation();
    EXPECT_FALSE(board().hasPendingTask(&EboardTask::isRequestClockVersion));
}

// The sequence the controller runs on attach and detach.
TEST_F(HardwareEboardTest, AttachAndDetachReportTheStatus) {
    refreshAndAnswerAll();
    board().setStatusMessage("Board alive");
    board().setBoardConnected(true);
    board().notifyBoardStatus();
    // notifyBoardStatus sends one status and clears the changed flag.
    EXPECT_FALSE(board().isStatusChanged());
    ASSERT_EQ(1u, listener_.statuses.size());
    const BoardStatus alive = listener_.statuses.back();
    EXPECT_TRUE(alive.isBoardConnected());
    EXPECT_TRUE(alive.isClockConnected());
    EXPECT_TRUE(alive.isSizeCompatible());
    EXPECT_EQ("Board alive", alive.getMessage());
    EXPECT_EQ(0u, alive.toString().find(
                      "1 [#1  Version=1.4 SerialNr=S100 LongSerialNr=L100200 Trademark=Zanth "));
    EXPECT_TRUE(contains(alive.toString(), " Clock version=2.1]Board alive"));

    board().setStatusMessage("Board dead");
    // Detaching marks the status changed and forgets versions, serial numbers, trademark and the
    // clock connection.
    board().setBoardConnected(false);
    EXPECT_TRUE(board().isStatusChanged());
    board().notifyBoardStatus();
    const BoardStatus dead = listener_.statuses.back();
    EXPECT_EQ("1 [Board disconnected] Board dead", dead.toString());
    EXPECT_FALSE(dead.isClockConnected());
    EXPECT_EQ(Version(), dead.getVersion());
    EXPECT_EQ(Version(), dead.getClockVersion());
    EXPECT_EQ("", dead.getSerialNrText());
    EXPECT_EQ("", dead.getTrademark());
    // Forgetting renews the stamps: nothing is due right after a detach.
    board().requestExpiredInformation();
    EXPECT_FALSE(board().hasPendingTask(&EboardTask::isRequestBoardVersion));
}

// A reset clears the tasks, the status, the cache, the flag and the stamps. The counters and the
// last clock text survive: the same text is not queued again, the first refresh starts with a full
// scan, and the empty cache is stable at the first test.
TEST_F(HardwareEboardTest, ResetForgetsAllButCountersAndTheLastClockText) {
    refreshAndAnswerAll();
    board().setBoardConnected(true);
    board().requestDisplayClockMessage("Hello", milliseconds(0), 2);
    board().requestSerialNr();
    board().setIgnoreNextClockDisconnect(true);
    const int completed = board().getTaskCompletedCount();
    board().reset();

    EXPECT_FALSE(board().hasActiveTask());
    EXPECT_EQ("1 [Board disconnected] Reset", board().getBoardStatus().toString());
    EXPECT_EQ(completed, board().getTaskCompletedCount());
    EXPECT_FALSE(contains(board().toString(), "ignoreNextClockDisconnect_"));
    board().fieldUpdateReceived(FieldUpdate(0, 1));
    EXPECT_EQ(1, listener_.count("updated")) << "cache invalid again";
    board().requestDisplayClockMessage("Hello", milliseconds(0), 2);
    EXPECT_FALSE(board().hasActiveTask()) << "same text as before the reset";
    board().requestExpiredInformation();
    EXPECT_EQ("RequestFullScanEboardTask", activeTaskText()) << "stamps unset";
    board().checkStable();
    EXPECT_EQ(1, listener_.count("stable"));
}

TEST_F(HardwareEboardTest, ToStringListsExpiredInformationAndTasks) {
    // A new board lists every kind as expired and shows no tasks and zero counters.
    EXPECT_EQ(
        " boardStatus_=1 [Board disconnected]  Expired:[ BoardVersion BoardSerialNr "
        "BoardLongSerialNr BoardTrademark BoardFullScan BoardBatteryStatus ClockUpdate "
        "ClockVersion ] activeTask_=null taskList_=[] taskCompletedCount_=0 taskFailedCount_=0 "
        "unexpectedAckCount_0 activeTaskRequestsSent_=0",
        board().toString());

    refreshAndAnswerAll();
    board().scheduleMessageEnd(clock_->now() + std::chrono::milliseconds(100));
    board().requestBoardVersion();
    board().requestSerialNr();
    board().requestTrademark();
    board().setIgnoreNextClockDisconnect(true);
    // At 1101 ms only the long serial number (1100 ms period) has expired, along with the clock
    // message whose 100 ms end has passed. The requested board version is active and the other two
    // wait in order.
    advanceMs(1101);
    EXPECT_TRUE(contains(board().toString(),
                         " Expired:[ BoardLongSerialNr ClockMessage ] "
                         "activeTask_=RequestBoardVersionEboardTask "
                         "taskList_=[RequestSerialNrEboardTask,RequestTrademarkEboardTask] "
                         "taskCompletedCount_="));
    EXPECT_TRUE(contains(board().toString(), " ignoreNextClockDisconnect_=1"));
}

TEST_F(HardwareEboardTest, BaseBoardRefusesResetAndScanTime) {
    // The plain base board keeps its address but throws on reset. HardwareEboard keeps the base
    // behaviour for getLastScanTime, so the fixture board throws with the base class's message.
    Eboard plain(7);
    EXPECT_EQ(7, plain.getAddress());
    try {
        plain.reset();
        ADD_FAILURE() << "no exception";
    } catch (const base::NotSupportedException& e) {
        EXPECT_EQ("Eboard::reset : this object does not support this operation!", e.getMessage());
    }
    try {
        board().getLastScanTime();
        ADD_FAILURE() << "no exception";
    } catch (const base::NotSupportedException& e) {
        EXPECT_EQ("Eboard::getLastScanTime : operation not supported!", e.getMessage());
    }
}

// The controller looks at its boards through the base handle to see whether listeners remain.
TEST_F(HardwareEboardTest, BaseHandleSharesTheBoardAndSeesItsListeners) {
    // The base handle refers to the same object, so listeners added through the hardware handle
    // show there. Adding the same listener twice or removing an absent one throws and leaves the
    // listener set unchanged.
    base::RefHandle<HardwareEboard> hardware(
        new HardwareEboard(5, milliseconds(500), false, clock_));
    const EboardRefHandle handle = hardware;
    EXPECT_EQ(5, handle->getAddress());
    EXPECT_FALSE(handle->hasListeners());
    RecordingEbListener listener;
    hardware->addListener(&listener);
    EXPECT_TRUE(handle->hasListeners());
    EXPECT_THROW(hardware->addListener(&listener), base::ApplicationException);
    EXPECT_TRUE(handle->hasListeners());
    hardware->removeListener(&listener);
    EXPECT_FALSE(handle->hasListeners());
    EXPECT_THROW(hardware->removeListener(&listener), base::ApplicationException);
    EXPECT_FALSE(handle->hasListeners());
}

}  // namespace
}  // namespace zanthmerlow::tolven
