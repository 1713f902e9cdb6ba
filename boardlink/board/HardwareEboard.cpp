/*
 * Keeps the link-side state of one sensor board and its clock: the last whole scan, clock data,
 * identity values with the time each was stored, and a request queue with one active task.
 * Incoming messages update this cache, notify the listeners, and complete the active task when a
 * reply matches its kind; activeTaskFailed forgets the value that a failed request asked for. The
 * worker calls requestExpiredInformation to queue refreshes of stale values and sizes its waits
 * with getTimeUntilStable and getTimeUntilTaskDue. All stamps come from the injected clock, and
 * store marks statusChanged_ for notifyBoardStatus.
 */
#include "boardlink/board/HardwareEboard.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/MxnLayout.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::tolven {

using base::ApplicationException;
using base::ArgumentException;
using base::ClockData;
using base::MxnSensorBoard;
using base::ValHandle;
using std::chrono::milliseconds;

namespace {

// Sender id stamped on every log message written through logAt.
constexpr int kSenderId = 74;

// Requests to the board get one short attempt; the clock answers slowly and gets two.
constexpr int kBoardAttempts = 1;
// The wait that getTimeUntilTaskDue allows after each board send.
const boost::posix_time::time_duration kBoardTimeout = boost::posix_time::milliseconds(200);
constexpr int kClockAttempts = 2;
constexpr int kBeepAttempts = 1;
// Two clock attempts of 1700 ms each span about 3.4 s in total.
const boost::posix_time::time_duration kClockTimeout = boost::posix_time::milliseconds(1700);

// Refresh periods of the board information, in milliseconds.
constexpr long long kFullScanPeriod = 10000;
constexpr long long kBoardVersionPeriod = 4000;
constexpr long long kSerialNrPeriod = 5000;
constexpr long long kTrademarkPeriod = 8000;
constexpr long long kClockUpdatePeriod = 3000;
constexpr long long kClockVersionPeriod = 15000;
constexpr long long kBatteryStatusPeriod = 9000;
// The shortest period here, so the long serial number is refreshed most often; the clock version,
// at 15 s, is refreshed least often.
constexpr long long kLongSerialNrPeriod = 1100;

// Upper bound of both computed waits: neither getTimeUntilStable nor getTimeUntilTaskDue returns
// more than 500 ms.
constexpr milliseconds kLongestStableWait(500);
// Floor of getTimeUntilStable, so even an overdue check is reported as 5 ms rather than zero.
constexpr milliseconds kShortestStableWait(5);
// Past a deadline that is compared in whole milliseconds.
constexpr milliseconds kTick(1);

// Wraps SimpleLog with this file's sender id; the level is passed through as given.
void logAt(int level, const std::string& senderName, int typeId, const std::string& typeName,
           const std::string& text) {
    base::SimpleLog::writeAtLevel(level,
                                  base::LogMessage(text, kSenderId, senderName, typeId, typeName));
}

// Tasks whose failure leaves every cached value as it is. Full scan and clock update keep their
// old stamps, so the next requestExpiredInformation pass can queue them again.
bool forgetsNothingOnFailure(const EboardTask& task) {
    return task.isRequestFullScan() || task.isRequestClockUpdate() || task.isClockMessage() ||
           task.isEndDisplay() || task.isSetNRun() || task.isClockBeep() || task.isRequestLeds();
}

// What a clock acknowledgement completes.
struct AckMatch {
    // Compared with ClockAck::getAckType.
    int ackType;
    const char* name;
    // The active-task kind that this acknowledgement completes.
    EboardTaskPredicate kind;
    // Appended to the log text when the active task is of another kind.
    const char* complaint;
};

// ackReceived takes the first entry whose ackType matches; an ack type that is not listed here is
// logged as unexpected.
const AckMatch kAckMatches[] = {
    {ClockAck::RcDisplay, "RcDisplay", &EboardTask::isClockMessage,
     "Active task is not ClockMessage!"},
    {ClockAck::RcEnd, "RcEnd", &EboardTask::isEndDisplay, "Active task is not EndDisplay!"},
    {ClockAck::RcSetNRun, "RcSetNRun", &EboardTask::isSetNRun, "Active task is not SetNRun!"},
    {ClockAck::RcVersion, "RcVersion", &EboardTask::isRequestClockVersion,
     "Active task is not RequestClockVersion!"},
    {ClockAck::RcBeep, "RcBeep", &EboardTask::isClockBeep, "Active task is not Beep!"},
};

// Scanned-colour value that marks a scan of every square.
constexpr int kAllSquares = 6;

// A 10 x 10 board may send its squares in two halves, the black and the white ones. Each half
// is taken as the whole board: the other colour's squares come from the last scan of that size,
// and are empty before there is one. Alone, a half would read as a board without the other
// half's pieces, and the halves would read as two different boards.
MxnSensorBoard asWholeBoard(const MxnSensorBoard& half, const MxnSensorBoard& last) {
    // A full scan passes through untouched.
    if (half.getScannedColor() == kAllSquares) {
        return half;
    }
    const base::MxnLayout layout = half.getLayout();
    // The last scan fills in squares only when its layout matches; after a scan of another size,
    // every square outside the half reads EMPTY.
    const bool lastFits = last.getLayout() == layout;
    std::vector<MxnSensorBoard::Code> codes;
    for (int y = 0; y < layout.getHeight(); ++y) {
        for (int x = 0; x < layout.getWidth(); ++x) {
            const bool inHalf = half.isScanned(x, y);
            // A square that the last scan did not cover also falls back to EMPTY.
            const bool known = lastFits && last[x][y] != MxnSensorBoard::NOT_SCANNED;
            codes.push_back(inHalf ? half[x][y] : known ? last[x][y] : MxnSensorBoard::EMPTY);
        }
    }
    // Marked as a full scan, so passing the result back in returns it unchanged.
    return MxnSensorBoard(layout, codes, kAllSquares);
}

}  // namespace

// Every cached value changes through here so that its stamp and the status flag move with it;
// notifyBoardStatus clears the flag.
template <class T>
void HardwareEboard::store(T& member, LinkStamp& stamp, const T& value) {
    member = value;
    stamp = clock_->now();
    statusChanged_ = true;
}

HardwareEboard::HardwareEboard(int address, Duration stableTime, bool pollBatteryStatus,
                               std::shared_ptr<const LinkClock> clock)
    : Eboard(address),
      stableTime_(stableTime),
      pollBatteryStatus_(pollBatteryStatus),
      clock_(std::move(clock)) {
    // Checked first because every stamp and wait in this class reads this clock.
    if (!clock_) {
        throw base::NullPointerException("HardwareEboard constructor : clock is null!");
    }
    logAt(2, "HardwareEboard", 10, "Constructor",
          (boost::format("HardwareEboard constructed with address %1%") % address).str());
    if (pollBatteryStatus_) {
        logAt(2, "HardwareEboard", 10, "Constructor", "No battery status");
    }
}

HardwareEboard::~HardwareEboard() {
    logAt(2, "HardwareEboard", 11, "Destructor",
          (boost::format("HardwareEboard with address %1% freed.") % getAddress()).str());
}

// ---- Messages from the board ----

void HardwareEboard::boardScanned(MxnSensorBoard received) {
    // A scan with unknown fields is rejected before any state changes.
    if (!received.isWithoutUnknownFields()) {
        throw ApplicationException("HardwareEboard::boardScanned : board not determined!");
    }
    // Halves are merged before the comparison, so both halves of a board that has not changed
    // compare equal to lastScan_.
    const MxnSensorBoard scan = asWholeBoard(received, lastScan_);
    // A change is sent at once and re-arms boardStable. An unchanged scan only runs checkStable,
    // which measures from the previous scan because lastScanTime_ is moved only below.
    if (scan != lastScan_) {
        logAt(4, "HardwareEboard::boardScanned", 16, "Scan different", "Changed scan received");
        lastScan_ = scan;
        stableSent_ = false;
        notify(&EbListener::boardUpdated, scan);
    } else {
        logAt(4, "HardwareEboard::boardScanned", 17, "Scan same", "Unchanged scan received");
        checkStable();
    }
    // Any scan, whether asked for or not, restarts the full-scan refresh period and completes a
    // pending full-scan request.
    const LinkTime now = clock_->now();
    lastScanTime_ = now;
    fullScanTime_ = now;
    if (isActiveTask(&EboardTask::isRequestFullScan)) {
        activeTaskCompleted();
    }
}

void HardwareEboard::fieldUpdateReceived(FieldUpdate update) {
    // Single-square updates need a base scan; before the first scan, or after reset, they are
    // dropped.
    if (!isCacheValid()) {
        logAt(3, "HardwareEboard::fieldUpdateReceived", 83, "FieldUpdate ignored",
              "FieldUpdate ignored because cache is invalid.");
        return;
    }
    try {
        // Rethrown as ArgumentException with the original message prefixed.
        lastScan_.updateField(update.getSquare(), static_cast<std::int8_t>(update.getCode()));
    } catch (const ArgumentException& e) {
        throw ArgumentException(
            "HardwareEboard::fieldOrClockUpdateReceived : invalid FieldUpdate: " + e.getMessage());
    }
    // While any square is unknown, the update is kept in lastScan_ but nothing is sent.
    if (!lastScan_.isWithoutUnknownFields()) {
        return;
    }
    const MxnSensorBoard scan = lastScan_;
    notify(&EbListener::boardUpdated, scan);
    // The stamp and stable flag are reset as for a changed scan, so boardStable can fire again
    // once stableTime_ has passed from here.
    lastScanTime_ = clock_->now();
    stableSent_ = false;
}

void HardwareEboard::eeDataReceived(EeDataValHandle data) {
    if (!isCacheValid()) {
        return;
    }
    // Stored events are expanded against the current scan into an ordered list of scan and clock
    // items.
    const ScanOrClockItemList items = std::as_const(data)->toUpdateScanList(lastScan_);
    // An empty list counts as an unchanged board.
    if (items.empty()) {
        checkStable();
        return;
    }
    // Searching from the back finds the newest scan item, which becomes the cached scan; a list
    // holding only clock items leaves lastScan_ as it was.
    const auto lastScanItem = std::find_if(items.rbegin(), items.rend(),
                                           [](const auto& item) { return (*item).isScanItem(); });
    if (lastScanItem != items.rend()) {
        lastScan_ = (**lastScanItem).getScan();
    }
    lastScanTime_ = clock_->now();
    stableSent_ = false;
    // If the newest scan still has unknown squares, listeners get none of the items.
    if (!lastScan_.isWithoutUnknownFields()) {
        return;
    }
    // Clock items always pass, scan items pass only when fully known, and any other item kind
    // throws; the filtered list keeps the original order.
    ScanOrClockItemList determined;
    for (const auto& item : items) {
        if ((*item).isClockItem()) {
            determined.push_back(item);
        } else if (!(*item).isScanItem()) {
            throw ApplicationException(
                "HardwareEboard::eeDataReceived : found item that is neither scan nor clock!");
        } else if ((*item).getScan().isWithoutUnknownFields()) {
            determined.push_back(item);
        }
    }
    notify(&EbListener::scanListUpdated, determined);
}

void HardwareEboard::boardVersionReceived(Version version) {
    // Stored and stamped even when nobody asked, so an unsolicited answer still restarts the
    // refresh period; only task completion depends on the active task.
    store(boardVersion_, boardVersionTime_, version);
    completeActiveTaskIf(&EboardTask::isRequestBoardVersion, "HardwareEboard::boardVersionReceived",
                         "Unexpected BoardVersion received!");
}

void HardwareEboard::serialNrReceived(std::string serialNr) {
    store(serialNr_, serialNrTime_, serialNr);
    completeActiveTaskIf(&EboardTask::isRequestSerialNr, "HardwareEboard::serialNrReceived",
                         "Unexpected SerialNr received!");
}

void HardwareEboard::longSerialNrReceived(std::string longSerialNr) {
    store(longSerialNr_, longSerialNrTime_, longSerialNr);
    completeActiveTaskIf(&EboardTask::isRequestLongSerialNr, "HardwareEboard::longSerialNrReceived",
                         "Unexpected LongSerialNr received!");
}

void HardwareEboard::trademarkReceived(std::string trademark) {
    store(trademark_, trademarkTime_, trademark);
    completeActiveTaskIf(&EboardTask::isRequestTrademark, "HardwareEboard::trademarkReceived",
                         "Unexpected Trademark received!");
}

void HardwareEboard::batteryStatusReceived(BatteryStatus status) {
    store(batteryStatus_, batteryStatusTime_, status);
    completeActiveTaskIf(&EboardTask::isRequestBatteryStatus,
                         "HardwareEboard::batteryStatusReceived",
                         "Unexpected BatteryStatus received!");
}

void HardwareEboard::clockUpdateReceived(ClockUpdate update) {
    const ClockData clockData = update.getClockData();
    const bool connected = clockData.isClockConnected();
    const EboardTask* active = activeTaskOrNull();
    // A disconnect is dropped only while the ignore flag is set and a clock task other than a
    // clock update is active.
    const bool ignored = !connected && ignoreNextClockDisconnect_ && active != nullptr &&
                         active->isClockTask() && !active->isRequestClockUpdate();
    // Cleared on every update, whether dropped or not, so the flag covers one report at most.
    ignoreNextClockDisconnect_ = false;
    if (ignored) {
        logAt(4, "HardwareEboard::clockUpdateReceived", 43, "ignoring",
              "Ignoring clock disconnect");
        // A dropped report leaves clockUpdateTime_ and the active task untouched.
        return;
    }
    logAt(4, "HardwareEboard::clockUpdateReceived", 44, "processing",
          "Clock update: " + update.toString());
    clockUpdateTime_ = clock_->now();
    // On connect, an EndDisplay task is queued unless one already waits last; on disconnect, and
    // on every update while still disconnected, the clock version is forgotten.
    if (connected != clockConnected_) {
        clockConnected_ = connected;
        statusChanged_ = true;
        if (connected) {
            requestEndDisplay();
        } else {
            clockVersion_ = Version();
        }
    } else if (!connected) {
        clockVersion_ = Version();
    }
    // Completes a pending clock-update request even when the data is unchanged.
    if (isActiveTask(&EboardTask::isRequestClockUpdate)) {
        activeTaskCompleted();
    }
    // Listeners hear only changed clock data.
    if (clockData != clockData_) {
        clockData_ = clockData;
        notify(&EbListener::clockStable, clockData);
    }
}

void HardwareEboard::ackReceived(ClockAck ack) {
    std::string text;
    const auto match =
        std::find_if(std::begin(kAckMatches), std::end(kAckMatches),
                     [&ack](const AckMatch& m) { return m.ackType == ack.getAckType(); });
    if (ack.isAutoGenerated()) {
        text = "Some auto-generated ack: " + ack.toString();
    } else if (match == std::end(kAckMatches)) {
        text = "Unexpected ack received: " + ack.toString();
    } else {
        text = match->name;
        // The version is stored before the active task is checked, so an unexpected version
        // acknowledgement still updates the cache.
        if (match->ackType == ClockAck::RcVersion) {
            store(clockVersion_, clockVersionTime_, ack.getVersion());
        }
        if (isActiveTask(match->kind)) {
            activeTaskCompleted();
        } else {
            text += match->complaint;
            // Counted for toString.
            ++unexpectedAckCount_;
        }
    }
    logAt(4, "HardwareEboard::ackReceived", 68, "Received and processed clock ack", text);
}

// ---- Requests ----

void HardwareEboard::requestBoardVersion() {
    // Board requests get one attempt with a 200 ms wait.
    queueRequest(new RequestBoardVersionEboardTask(kBoardAttempts, kBoardTimeout),
                 "requestBoardVersion", "RequestBoardVersionEboardTask");
}

void HardwareEboard::requestSerialNr() {
    queueRequest(new RequestSerialNrEboardTask(kBoardAttempts, kBoardTimeout), "requestSerialNr",
                 "RequestSerialNrEboardTask");
}

void HardwareEboard::requestLongSerialNr() {
    queueRequest(new RequestLongSerialNrEboardTask(kBoardAttempts, kBoardTimeout),
                 "requestLongSerialNr", "RequestLongSerialNrEboardTask");
}

void HardwareEboard::requestTrademark() {
    queueRequest(new RequestTrademarkEboardTask(kBoardAttempts, kBoardTimeout), "requestTrademark",
                 "RequestTrademarkEboardTask");
}

void HardwareEboard::requestFullScan() {
    queueRequest(new RequestFullScanEboardTask(kBoardAttempts, kBoardTimeout), "requestFullScan",
                 "RequestFullScanEboardTask");
}

void HardwareEboard::requestBatteryStatus() {
    queueRequest(new RequestBatteryStatusEboardTask(kBoardAttempts, kBoardTimeout),
                 "requestBatteryStatus", "RequestBatteryStatusEboardTask");
}

// Clock requests get two attempts of 1700 ms.
void HardwareEboard::requestClockUpdate() {
    queueRequest(new RequestClockUpdateEboardTask(kClockAttempts, kClockTimeout),
                 "requestClockUpdate", "RequestClockUpdateEboardTask");
}

void HardwareEboard::requestClockVersion() {
    queueRequest(new RequestClockVersionEboardTask(kClockAttempts, kClockTimeout),
                 "requestClockVersion", "RequestClockVersionEboardTask");
}

void HardwareEboard::requestDisplayClockMessage(const std::string& message, Duration messageTimeout,
                                                int clockVersion) {
    // Repeating the last queued text adds nothing. A new text first drops any waiting message or
    // end-display task, but never the active one; e.g. A, B, C sent quickly while A is active
    // leaves only C waiting.
    if (message != lastClockMessage_) {
        eraseWaitingTasks(
            [](const EboardTask& task) { return task.isClockMessage() || task.isEndDisplay(); });
        queueTask(ValHandle<EboardTask>(new ClockMessageEboardTask(
            kClockAttempts, kClockTimeout, message, clockVersion, messageTimeout)));
        lastClockMessage_ = message;
    }
    // Any scheduled end is cancelled, even when the same text is requested again.
    messageEndScheduled_ = false;
    logAt(4, "HardwareEboard::requestDisplayClockMessage", 34, "Queue task",
          "Queued ClockMessageEboardTask");
}

void HardwareEboard::requestEndDisplay() {
    // True when the last message or end-display task in the queue is an end; the active task is
    // not looked at. E.g. a queue of [End, Msg] gets a new end, [Msg, End] does not.
    bool endWaitsLast = false;
    for (const auto& task : taskQueue_) {
        if ((*task).isEndDisplay()) {
            endWaitsLast = true;
        } else if ((*task).isClockMessage()) {
            endWaitsLast = false;
        }
    }
    if (!endWaitsLast) {
        queueTask(ValHandle<EboardTask>(new EndDisplayEboardTask(kClockAttempts, kClockTimeout)));
        // Forgetting the remembered text lets the same message be shown again after the end.
        lastClockMessage_.clear();
        messageEndScheduled_ = false;
    }
    logAt(4, "HardwareEboard::requestEndDisplay", 34, "Queue task", "Queued EndDisplayEboardTask");
}

void HardwareEboard::requestDisplaySetNRun(const SetNRun& setNRun) {
    // Only the newest SetNRun waits in the queue; an active one is left to finish.
    removePendingSetNRunTasks();
    queueRequest(new SetNRunEboardTask(kClockAttempts, kClockTimeout, setNRun),
                 "requestDisplaySetNRun", "SetNRunEboardTask");
}

void HardwareEboard::requestDisplayLeds(const LedLumira& leds) {
    // Uses the clock attempts and time-out, although it is not a clock task.
    queueRequest(new RequestLedsEboardTask(kClockAttempts, kClockTimeout, leds),
                 "requestDisplayLeds", "RequestLedsEboardTask");
}

void HardwareEboard::playClockBeep(Duration beepDuration) {
    // A single attempt, but with the clock time-out.
    queueRequest(new ClockBeepEboardTask(kBeepAttempts, kClockTimeout, beepDuration),
                 "playClockBeep", "ClockBeepEboardTask");
}

// The ValHandle takes ownership of the new task; the operation name goes to the log.
void HardwareEboard::queueRequest(EboardTask* task, const char* operation, const char* taskName) {
    queueTask(ValHandle<EboardTask>(task));
    logAt(4, std::string("HardwareEboard::") + operation, 34, "Queue task",
          std::string("Queued ") + taskName);
}

// ---- Worker steps ----

void HardwareEboard::requestExpiredInformation() {
    // One pass over all cached values. Each refresh is queued only when its period has passed and
    // no task of the same kind is active or waiting, so repeated passes never queue duplicates.
    const LinkTime now = clock_->now();
    refreshIf(isOlderThanMs(fullScanTime_, now, kFullScanPeriod), &EboardTask::isRequestFullScan,
              &HardwareEboard::requestFullScan);
    refreshIf(isOlderThanMs(boardVersionTime_, now, kBoardVersionPeriod),
              &EboardTask::isRequestBoardVersion, &HardwareEboard::requestBoardVersion);
    refreshIf(isOlderThanMs(serialNrTime_, now, kSerialNrPeriod), &EboardTask::isRequestSerialNr,
              &HardwareEboard::requestSerialNr);
    refreshIf(isOlderThanMs(trademarkTime_, now, kTrademarkPeriod), &EboardTask::isRequestTrademark,
              &HardwareEboard::requestTrademark);
    refreshIf(isOlderThanMs(clockUpdateTime_, now, kClockUpdatePeriod),
              &EboardTask::isRequestClockUpdate, &HardwareEboard::requestClockUpdate);
    // The clock version is polled only while the clock is connected.
    refreshIf(clockConnected_ && isOlderThanMs(clockVersionTime_, now, kClockVersionPeriod),
              &EboardTask::isRequestClockVersion, &HardwareEboard::requestClockVersion);
    // The end is queued once its time has passed; scheduleMessageEnd arms it, and a new message or
    // a queued end clears it.
    refreshIf(messageEndScheduled_ && messageEndTime_ && *messageEndTime_ < now,
              &EboardTask::isEndDisplay, &HardwareEboard::requestEndDisplay);
    // Battery status is polled only when polling was enabled at construction.
    refreshIf(pollBatteryStatus_ && isOlderThanMs(batteryStatusTime_, now, kBatteryStatusPeriod),
              &EboardTask::isRequestBatteryStatus, &HardwareEboard::requestBatteryStatus);
    refreshIf(isOlderThanMs(longSerialNrTime_, now, kLongSerialNrPeriod),
              &EboardTask::isRequestLongSerialNr, &HardwareEboard::requestLongSerialNr);
}

void HardwareEboard::refreshIf(bool due, EboardTaskPredicate kind,
                               void (HardwareEboard::*request)()) {
    // Calls the given request member only when the value is due and no task of that kind is
    // pending.
    if (due && !hasPendingTask(kind)) {
        (this->*request)();
    }
}

void HardwareEboard::checkStable() {
    // Fires boardStable at most once per scan; stableSent_ is cleared whenever a new scan or
    // update arrives.
    if (stableSent_) {
        return;
    }
    const LinkTime now = clock_->now();
    const std::string periodText =
        lastScanTime_ ? std::to_string(wholeMillis(now - *lastScanTime_)) : "not-a-date-time";
    // Not stable while less than stableTime_ has passed since the last scan; with no scan time at
    // all it counts as stable. E.g. stableTime_ of 300 ms and a scan 120 ms ago gives "Not
    // stable".
    if (lastScanTime_ && now - *lastScanTime_ < toChrono(stableTime_)) {
        logAt(4, "HardwareEboard::checkStable()", 47, "Not stable",
              (boost::format("Scan is not yet stable: period is %1% ms.") % periodText).str());
        return;
    }
    logAt(4, "HardwareEboard::checkStable()", 46, "Stable",
          (boost::format("Scan is stable: period is %1% ms.") % periodText).str());
    notify(&EbListener::boardStable);
    stableSent_ = true;
}

HardwareEboard::Duration HardwareEboard::getTimeUntilStable() const {
    // Starts from the 500 ms cap, which is returned as is when no stable check is pending.
    std::chrono::steady_clock::duration wait = kLongestStableWait;
    if (isCacheValid() && !stableSent_ && lastScanTime_) {
        // E.g. stableTime_ of 300 ms and a scan 100 ms ago gives 200 ms; an overdue check gives
        // zero, which the floor below raises to 5 ms.
        const LinkTime due = *lastScanTime_ + toChrono(stableTime_);
        const LinkTime now = clock_->now();
        wait = due < now ? std::chrono::steady_clock::duration::zero() : std::min(wait, due - now);
    }
    return toTimeDuration(std::max<std::chrono::steady_clock::duration>(wait, kShortestStableWait));
}

HardwareEboard::Duration HardwareEboard::getTimeUntilTaskDue() const {
    using Wait = std::chrono::steady_clock::duration;
    const LinkTime now = clock_->now();
    Wait wait = kLongestStableWait;
    const auto dueAt = [&](LinkTime due) { wait = std::min<Wait>(wait, due - now); };
    if (const EboardTask* task = activeTaskOrNull()) {
        // A time-out counts once more than its whole milliseconds have passed.
        const bool sent = activeTaskRequestsSent_ > 0 && activeTaskRequestTime_;
        // An unsent task is due now; a sent one is due once its request time-out plus one tick has
        // passed since the last send. E.g. a 200 ms time-out sent 50 ms ago gives 151 ms.
        dueAt(sent ? *activeTaskRequestTime_ + toChrono(task->getRequestTimeout()) + kTick : now);
    }
    // An end that is overdue waits for its queued task, which the worker then sends.
    if (messageEndScheduled_ && messageEndTime_ && *messageEndTime_ >= now) {
        // A future message end also bounds the wait; the result is clamped to between zero and 500
        // ms.
        dueAt(*messageEndTime_ + kTick);
    }
    return toTimeDuration(std::max<Wait>(wait, Wait::zero()));
}

void HardwareEboard::notifyBoardStatus() {
    // Sends a fresh snapshot and clears the flag set by store and the other status setters.
    const BoardStatus status = getBoardStatus();
    notify(&EbListener::boardStatusChanged, status);
    statusChanged_ = false;
}

void HardwareEboard::setStableTime(Duration stableTime) {
    logAt(4, "HardwareEboard::setStableTime", 80, "Entry",
          (boost::format("StableTime updated, is now %1% ms.") % wholeMillis(stableTime)).str());
    // Takes effect on the next checkStable or getTimeUntilStable; a pending check is not
    // re-evaluated here.
    stableTime_ = stableTime;
}

// ---- Task bookkeeping ----

void HardwareEboard::queueTask(ValHandle<EboardTask> task) {
    taskQueue_.push_back(std::move(task));
    // Tasks run in arrival order; the front task becomes active as soon as nothing else is active.
    if (!hasActiveTask()) {
        setActiveTaskIfAvailable();
    }
}

bool HardwareEboard::hasActiveTask() const {
    return activeTaskOrNull() != nullptr;
}

ValHandle<EboardTask> HardwareEboard::getActiveTask() const {
    if (!hasActiveTask()) {
        // Throws rather than returning an empty handle.
        throw base::NullPointerException("HardwareEboard::getActiveTask : activeTask_ is null!");
    }
    return activeTask_;
}

bool HardwareEboard::hasPendingTask(EboardTaskPredicate kind) const {
    // Pending means active or waiting in the queue.
    return isActiveTask(kind) ||
           std::any_of(taskQueue_.begin(), taskQueue_.end(),
                       [kind](const auto& task) { return ((*task).*kind)(); });
}

void HardwareEboard::setActiveTaskIfAvailable() {
    if (taskQueue_.empty()) {
        // An empty queue leaves no active task.
        activeTask_ = ValHandle<EboardTask>();
    } else {
        activeTask_ = taskQueue_.front();
        taskQueue_.pop_front();
        logAt(4, "HardwareEboard::setActiveTaskIfAvailable", 73, "Active task and new queue size",
              (boost::format("Popped task from taskQueue_. activeTask_ is now %1%. "
                             "taskQueue_.size()==%2%.") %
               activeTaskOrNull()->toString() % taskQueue_.size())
                  .str());
    }
    // Reset in both cases, so a new active task counts as unsent and getTimeUntilTaskDue reports
    // it due now.
    activeTaskRequestsSent_ = 0;
}

void HardwareEboard::activeTaskCompleted() {
    const EboardTask* task = activeTaskOrNull();
    if (task == nullptr) {
        throw ApplicationException("HardwareEboard::activeTaskCompleted : has no active task!");
    }
    logAt(4, "HardwareEboard::activeTaskCompleted", 83, "Completed task removed",
          "Task completed: " + task->toString());
    // Counted for toString before the next waiting task becomes active.
    ++taskCompletedCount_;
    setActiveTaskIfAvailable();
}

void HardwareEboard::activeTaskFailed() {
    const EboardTask* task = activeTaskOrNull();
    if (task == nullptr) {
        throw ApplicationException("HardwareEboard::activeTaskFailed : has no active task!");
    }
    logAt(4, "HardwareEboard::activeTaskFailed", 83, "Failed task removed.",
          (boost::format("Task failed: %1%") % task->toString()).str());
    // A failed information request stores an empty value with a fresh stamp, so the status shows
    // it as empty and it is asked for again only after its full period.
    if (task->isRequestBoardVersion()) {
        store(boardVersion_, boardVersionTime_, Version());
    } else if (task->isRequestSerialNr()) {
        store(serialNr_, serialNrTime_, std::string());
    } else if (task->isRequestLongSerialNr()) {
        store(longSerialNr_, longSerialNrTime_, std::string());
    } else if (task->isRequestTrademark()) {
        store(trademark_, trademarkTime_, std::string());
    } else if (task->isRequestBatteryStatus()) {
        store(batteryStatus_, batteryStatusTime_, BatteryStatus());
    } else if (task->isRequestClockVersion()) {
        store(clockVersion_, clockVersionTime_, Version());
    } else if (!forgetsNothingOnFailure(*task)) {
        throw ArgumentException(
            (boost::format("HardwareEboard::activeTaskFailed : unknown task: %1%") %
             task->toString())
                .str());
    }
    ++taskFailedCount_;
    setActiveTaskIfAvailable();
}

void HardwareEboard::removePendingSetNRunTasks() {
    const int removed = eraseWaitingTasks([](const EboardTask& task) { return task.isSetNRun(); });
    // The count is used only for the log.
    if (removed > 0) {
        logAt(4, "HardwareEboard::removePendingSetNRunTasks", 44, "Removed count",
              (boost::format("Removed %1% pending SetNRunEboardTask(s).") % removed).str());
    }
}

int HardwareEboard::eraseWaitingTasks(const std::function<bool(const EboardTask&)>& erased) {
    // Removes matching tasks from the queue only, never the active one; the remaining tasks keep
    // their order, and the number removed is returned.
    const auto newEnd = std::remove_if(taskQueue_.begin(), taskQueue_.end(),
                                       [&erased](const auto& task) { return erased(*task); });
    const int count = static_cast<int>(taskQueue_.end() - newEnd);
    taskQueue_.erase(newEnd, taskQueue_.end());
    return count;
}

void HardwareEboard::markActiveTaskRequestTime() {
    // Send time of the active task, read by getTimeUntilTaskDue and toString.
    activeTaskRequestTime_ = clock_->now();
}

void HardwareEboard::scheduleMessageEnd(LinkTime endTime) {
    // Arms the end that requestExpiredInformation queues once endTime has passed.
    messageEndScheduled_ = true;
    messageEndTime_ = endTime;
}

const EboardTask* HardwareEboard::activeTaskOrNull() const {
    // A pointer into activeTask_, valid only until the active task changes.
    return activeTask_.isNull() ? nullptr : &*activeTask_;
}

bool HardwareEboard::isActiveTask(EboardTaskPredicate kind) const {
    const EboardTask* task = activeTaskOrNull();
    return task != nullptr && (task->*kind)();
}

void HardwareEboard::completeActiveTaskIf(EboardTaskPredicate kind, const std::string& handler,
                                          const std::string& unexpectedText) {
    // Completes the active task when it matches; otherwise only logs at level 1, since the caller
    // has already stored the reply.
    if (isActiveTask(kind)) {
        activeTaskCompleted();
    } else {
        logAt(1, handler, 89, "Unexpected", unexpectedText);
    }
}

// ---- Connection and status ----

void HardwareEboard::setBoardConnected(bool connected) {
    boardConnected_ = connected;
    statusChanged_ = true;
    logAt(4, "HardwareEboard::setBoardConnected", 78, "Set",
          connected ? "Board connected" : "Board disconnected");
    // Disconnecting forgets all identity values and the clock; each store stamps now, so their
    // refresh periods restart.
    if (!connected) {
        store(batteryStatus_, batteryStatusTime_, BatteryStatus());
        store(boardVersion_, boardVersionTime_, Version());
        store(clockVersion_, clockVersionTime_, Version());
        store(serialNr_, serialNrTime_, std::string());
        store(longSerialNr_, longSerialNrTime_, std::string());
        store(trademark_, trademarkTime_, std::string());
        clockConnected_ = false;
    }
}

void HardwareEboard::setStatusMessage(const std::string& message) {
    statusMessage_ = message;
    statusChanged_ = true;
}

void HardwareEboard::setIgnoreNextClockDisconnect(bool ignore) {
    // Consumed by the next clockUpdateReceived, whichever way that update goes.
    ignoreNextClockDisconnect_ = ignore;
    logAt(4, "HardwareEboard::setIgnoreNextClockDisconnect", 34, "set value",
          (boost::format("ignoreNextClockDisconnect_ %1%") % (ignore ? 1 : 0)).str());
}

void HardwareEboard::reset() {
    // Returns to the freshly built state without notifying listeners; the empty lastScan_ makes
    // isCacheValid false, so field updates and stored events are ignored until the next full scan.
    lastScan_ = MxnSensorBoard();
    clockData_ = ClockData();
    stableSent_ = false;
    boardVersion_ = Version();
    clockVersion_ = Version();
    serialNr_.clear();
    longSerialNr_.clear();
    trademark_.clear();
    batteryStatus_ = BatteryStatus();
    for (LinkStamp* stamp :
         {&boardVersionTime_, &serialNrTime_, &longSerialNrTime_, &trademarkTime_, &lastScanTime_,
          &fullScanTime_, &batteryStatusTime_, &clockUpdateTime_, &clockVersionTime_}) {
        stamp->reset();
    }
    messageEndScheduled_ = false;
    boardConnected_ = false;
    clockConnected_ = false;
    statusMessage_ = "Reset";
    taskQueue_.clear();
    activeTask_ = ValHandle<EboardTask>();
    activeTaskRequestsSent_ = 0;
    ignoreNextClockDisconnect_ = false;
}

BoardStatus HardwareEboard::getBoardStatus() const {
    // Snapshot of the cached values; the address comes from Eboard.
    return BoardStatus(getAddress(), boardConnected_, true, statusMessage_, boardVersion_,
                       serialNr_, longSerialNr_, trademark_, batteryStatus_, clockConnected_,
                       clockVersion_);
}

std::string HardwareEboard::toString() const {
    std::string text = " boardStatus_=" + getBoardStatus().toString();
    // Lists the values whose periods have passed at this moment.
    text += " Expired:[" + expiredText(clock_->now()) + " ]";
    text += " activeTask_=" + (hasActiveTask() ? (*activeTask_).toString() : "null");
    text += " taskList_=[";
    for (std::size_t i = 0; i < taskQueue_.size(); ++i) {
        text += (i == 0 ? "" : ",") + (*taskQueue_[i]).toString();
    }
    text += "]";
    text += " taskCompletedCount_=" + std::to_string(taskCompletedCount_);
    text += " taskFailedCount_=" + std::to_string(taskFailedCount_);
    text += " unexpectedAckCount_" + std::to_string(unexpectedAckCount_);
    text += " activeTaskRequestsSent_=" + std::to_string(activeTaskRequestsSent_);
    if (activeTaskRequestsSent_ > 0) {
        // The send time is shown only once the active task has been sent.
        text += " activeTaskRequestTime_" + stampText(activeTaskRequestTime_);
    }
    if (ignoreNextClockDisconnect_) {
        text += " ignoreNextClockDisconnect_=1";
    }
    return text;
}

// Applies the same period tests as requestExpiredInformation, without its clock-connected and
// battery-polling conditions, and adds an overdue message end.
std::string HardwareEboard::expiredText(LinkTime now) const {
    struct Piece {
        const LinkStamp& stamp;
        long long periodMs;
        const char* name;
    };
    const Piece pieces[] = {
        {boardVersionTime_, kBoardVersionPeriod, " BoardVersion"},
        {serialNrTime_, kSerialNrPeriod, " BoardSerialNr"},
        {longSerialNrTime_, kLongSerialNrPeriod, " BoardLongSerialNr"},
        {trademarkTime_, kTrademarkPeriod, " BoardTrademark"},
        {fullScanTime_, kFullScanPeriod, " BoardFullScan"},
        {batteryStatusTime_, kBatteryStatusPeriod, " BoardBatteryStatus"},
        {clockUpdateTime_, kClockUpdatePeriod, " ClockUpdate"},
        {clockVersionTime_, kClockVersionPeriod, " ClockVersion"},
    };
    std::string text;
    for (const Piece& piece : pieces) {
        if (isOlderThanMs(piece.stamp, now, piece.periodMs)) {
            text += piece.name;
        }
    }
    if (messageEndScheduled_ && messageEndTime_ && *messageEndTime_ < now) {
        text += " ClockMessage";
    }
    return text;
}

std::string HardwareEboard::stampText(const LinkStamp& stamp) const {
    // Printed in local time through the link clock; an empty stamp prints as "not-a-date-time".
    return stamp ? boost::posix_time::to_simple_string(clock_->toLocalTime(*stamp))
                 : "not-a-date-time";
}

bool HardwareEboard::isCacheValid() const {
    // A default scan means that no scan has arrived since construction or reset.
    return lastScan_ != MxnSensorBoard();
}

}  // namespace zanthmerlow::tolven
