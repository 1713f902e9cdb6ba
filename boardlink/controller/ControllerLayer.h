#pragma once

#include <atomic>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/thread/thread.hpp>

#include "base/Observable.h"
#include "base/RefHandle.h"
#include "boardlink/board/HardwareEboard.h"
#include "boardlink/controller/ControllerListener.h"
#include "boardlink/values/EeData.h"
#include "boardlink/values/LedLumira.h"
#include "boardlink/values/PortDescriptor.h"
#include "boardlink/values/SetNRun.h"

namespace zanthmerlow::tolven {

// The controller of the board link as its owner sees it: a worker thread with its start and stop,
// the set of ControllerListeners and the list of attached boards, plus the board and clock
// operations that a concrete controller offers (here they throw NotSupportedException).
//
// Thread rule: start, stop, isRunning and the destructor belong to the owner's thread; the running
// and cancellation flags are atomic because the worker clears them at its end. The listener set
// has its own lock. `eboards_` is guarded by the concrete controller's mutex, so getEboards is for
// the ControllerListener calls, which come under that mutex. A subclass stops its worker and waits
// for it (joinWorker) in its own destructor, before its members go.
class ControllerLayer : public base::Observable<ControllerListener> {
public:
    using Duration = boost::posix_time::time_duration;
    using HardwareEboardRefHandle = base::RefHandle<HardwareEboard>;

    ControllerLayer();
    ~ControllerLayer() override;

    virtual std::string getPortText() const = 0;
    // Throws while a board still has listeners.
    virtual void clearBoards();
    // The worker's body.
    virtual void run() = 0;
    virtual std::string toString() const = 0;
    virtual void detectEboards();
    virtual std::vector<EeDataValHandle> getEeDataList();
    virtual void setPortDescriptor(const PortDescriptor& portDescriptor);
    virtual void setStableTime(Duration stableTime);
    virtual bool isRobust() const { return false; }
    virtual void displayClockMessage(const std::string& message, Duration messageTime,
                                     int clockVersion);
    virtual void clearDisplay();
    virtual void displaySetNRun(const SetNRun& setNRun);
    virtual void displayLeds(const LedLumira& leds);
    virtual void playClockBeep(Duration beepTime);

    // Starts the worker; isRunning is true as soon as this returns.
    void start();
    // Asks the worker to end and waits for it at most about 400 ms.
    void stop();
    bool isRunning() const { return running_; }
    void requestCancellation();
    bool isCancellationPending() const { return cancellationRequested_; }
    // Waits, without a limit, for a worker that has been told to end (stop may return before
    // it has); returns at once when no worker thread is left.
    void joinWorker();
    std::vector<HardwareEboardRefHandle> getEboards() const { return eboards_; }

protected:
    // The worker's last act.
    void clearRunning();
    // One record of the controller's sender; level 0 writes whatever the log level.
    static void writeLog(int level, const std::string& senderName, int typeId,
                         const std::string& typeName, const std::string& text);

    std::vector<HardwareEboardRefHandle> eboards_;

private:
    void runWorker();

    boost::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> cancellationRequested_{false};
};

}  // namespace zanthmerlow::tolven
