#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "base/ClockData.h"
#include "base/MxnSensorBoard.h"
#include "base/ValHandle.h"
#include "boardlink/board/Eboard.h"
#include "boardlink/board/EboardTask.h"
#include "boardlink/board/LinkClock.h"
#include "boardlink/values/BatteryStatus.h"
#include "boardlink/values/BoardStatus.h"
#include "boardlink/values/ClockAck.h"
#include "boardlink/values/ClockUpdate.h"
#include "boardlink/values/EeData.h"
#include "boardlink/values/FieldUpdate.h"
#include "boardlink/values/LedLumira.h"
#include "boardlink/values/SetNRun.h"
#include "boardlink/values/Version.h"

namespace zanthmerlow::tolven {

// The system's picture of the one sensor board on the serial line: its last scan and clock data,
// its information (versions, serial numbers, trademark, battery), the stable-scan test, and the
// queue of timed requests that the controller's worker sends one at a time.
//
// Thread rule: the board object has no lock of its own. Every call reaches it through the
// controller, which holds its mutex for the whole call: the message handlers come from the serial
// I/O thread, the worker steps from the controller worker and the host's requests from the hub's
// thread. Listeners are notified on the calling thread under that mutex.
class HardwareEboard : public Eboard {
public:
    using Duration = boost::posix_time::time_duration;

    HardwareEboard(int address, Duration stableTime, bool pollBatteryStatus,
                   std::shared_ptr<const LinkClock> clock = LinkClock::system());
    ~HardwareEboard() override;

    // Messages from the board.
    void boardScanned(base::MxnSensorBoard scan);
    void fieldUpdateReceived(FieldUpdate update);
    void eeDataReceived(EeDataValHandle data);
    void boardVersionReceived(Version version);
    void serialNrReceived(std::string serialNr);
    void longSerialNrReceived(std::string longSerialNr);
    void trademarkReceived(std::string trademark);
    void batteryStatusReceived(BatteryStatus status);
    void clockUpdateReceived(ClockUpdate update);
    void ackReceived(ClockAck ack);

    // Requests; each queues one task.
    void requestBoardVersion();
    void requestSerialNr();
    void requestLongSerialNr();
    void requestTrademark();
    void requestFullScan();
    void requestBatteryStatus();
    void requestClockUpdate();
    void requestClockVersion();
    // Queues the text unless it is the one queued last; cancels a scheduled end either way.
    void requestDisplayClockMessage(const std::string& message, Duration messageTimeout,
                                    int clockVersion);
    // Queues an end of the display unless one already waits after the last text.
    void requestEndDisplay();
    // Replaces a waiting clock setting.
    void requestDisplaySetNRun(const SetNRun& setNRun);
    void requestDisplayLeds(const LedLumira& leds);
    void playClockBeep(Duration beepDuration);

    // Worker steps.
    void requestExpiredInformation();
    void checkStable();
    // How long the worker may sleep before the stable test is due.
    Duration getTimeUntilStable() const;
    // How long the worker may sleep before the active task is to be sent or has timed out, or
    // a scheduled end of a clock text is due; zero when one is due now, at most 500 ms.
    Duration getTimeUntilTaskDue() const;
    bool isStatusChanged() const { return statusChanged_; }
    void notifyBoardStatus();
    void setStableTime(Duration stableTime);

    // Task bookkeeping.
    void queueTask(base::ValHandle<EboardTask> task);
    bool hasActiveTask() const;
    base::ValHandle<EboardTask> getActiveTask() const;
    bool hasPendingTask(EboardTaskPredicate kind) const;
    void setActiveTaskIfAvailable();
    void activeTaskCompleted();
    // The last attempt of the active task timed out: forget what it was to fetch.
    void activeTaskFailed();
    void removePendingSetNRunTasks();
    int getActiveTaskRequestsSent() const { return activeTaskRequestsSent_; }
    void countActiveTaskRequest() { ++activeTaskRequestsSent_; }
    LinkStamp getActiveTaskRequestTime() const { return activeTaskRequestTime_; }
    void markActiveTaskRequestTime();
    void scheduleMessageEnd(LinkTime endTime);
    int getTaskCompletedCount() const { return taskCompletedCount_; }
    int getTaskFailedCount() const { return taskFailedCount_; }
    int getUnexpectedAckCount() const { return unexpectedAckCount_; }

    // Connection and status.
    void setBoardConnected(bool connected);
    void setStatusMessage(const std::string& message);
    void setIgnoreNextClockDisconnect(bool ignore);
    void reset() override;
    BoardStatus getBoardStatus() const;
    std::string toString() const;

private:
    bool isCacheValid() const;
    const EboardTask* activeTaskOrNull() const;
    bool isActiveTask(EboardTaskPredicate kind) const;
    // Takes ownership of task.
    void queueRequest(EboardTask* task, const char* operation, const char* taskName);
    void completeActiveTaskIf(EboardTaskPredicate kind, const std::string& handler,
                              const std::string& unexpectedText);
    // Erases the waiting tasks that answer true; returns how many.
    int eraseWaitingTasks(const std::function<bool(const EboardTask&)>& erased);
    void refreshIf(bool due, EboardTaskPredicate kind, void (HardwareEboard::*request)());
    std::string expiredText(LinkTime now) const;
    std::string stampText(const LinkStamp& stamp) const;

    // Sets a piece of board information with its stamp and flags the status as changed.
    template <class T>
    void store(T& member, LinkStamp& stamp, const T& value);

    Version boardVersion_;
    std::string serialNr_;
    std::string longSerialNr_;
    std::string trademark_;
    base::MxnSensorBoard lastScan_;
    base::ClockData clockData_;
    BatteryStatus batteryStatus_;
    Version clockVersion_;
    LinkStamp boardVersionTime_;
    LinkStamp serialNrTime_;
    LinkStamp longSerialNrTime_;
    LinkStamp trademarkTime_;
    LinkStamp lastScanTime_;
    LinkStamp fullScanTime_;
    LinkStamp batteryStatusTime_;
    LinkStamp clockUpdateTime_;
    LinkStamp clockVersionTime_;
    Duration stableTime_;
    bool stableSent_ = false;
    std::string lastClockMessage_;
    bool messageEndScheduled_ = false;
    LinkStamp messageEndTime_;
    bool boardConnected_ = false;
    bool clockConnected_ = false;
    std::string statusMessage_;
    bool statusChanged_ = true;
    std::deque<base::ValHandle<EboardTask>> taskQueue_;
    base::ValHandle<EboardTask> activeTask_;
    int taskCompletedCount_ = 0;
    int taskFailedCount_ = 0;
    int unexpectedAckCount_ = 0;
    int activeTaskRequestsSent_ = 0;
    LinkStamp activeTaskRequestTime_;
    bool ignoreNextClockDisconnect_ = false;
    bool pollBatteryStatus_;
    std::shared_ptr<const LinkClock> clock_;
};

}  // namespace zanthmerlow::tolven
