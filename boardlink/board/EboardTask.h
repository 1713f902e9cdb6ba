/*
 * Declares the request tasks sent to a board: an abstract EboardTask, three branches that set
 * isBoardTask, isClockTask or isLedTask, and one leaf class per request that sets its own
 * is-predicate. Callers ask a task what it is through these predicates, or through an
 * EboardTaskPredicate member pointer, instead of by type. They read payload only through the
 * getters a leaf overrides. Copies are made through clone, which returns a new object of the leaf
 * type, and assignment is deleted, so a built task never changes.
 */
#pragma once

#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "boardlink/values/LedLumira.h"
#include "boardlink/values/SetNRun.h"

namespace zanthmerlow::tolven {

// One request to the board or its clock: what to ask, its payload, how often it may be sent and
// how long to wait for the answer after each send. Tasks are immutable once built and travel in
// copy-on-write handles, so any thread may read a task it holds.
class EboardTask {
public:
    using Duration = boost::posix_time::time_duration;

    // Fixed at construction; for example, HardwareEboard passes 1 for board requests and 2 for
    // most clock requests.
    int getMaxAttempts() const { return maxAttempts_; }
    // The wait after each send; HardwareEboard::getTimeUntilTaskDue adds it to the last send time.
    Duration getRequestTimeout() const { return requestTimeout_; }
    // Orders by priority alone, so two tasks of equal priority compare as equivalent; a display
    // task (priority 1) is greater than a normal one (0).
    bool operator<(const EboardTask& other) const { return priority_ < other.priority_; }

    // Branch predicates: BoardEboardTask, ClockEboardTask and SpecialEboardTask each override
    // exactly one of these three to true, and every leaf derives from one of those branches.
    virtual bool isBoardTask() const { return false; }
    virtual bool isClockTask() const { return false; }
    virtual bool isLedTask() const { return false; }
    virtual bool isRequestBusAddress() const { return false; }
    // Leaf predicates: each leaf overrides just its own, so a leaf task answers true to one of
    // these and to its branch predicate.
    virtual bool isRequestSerialNr() const { return false; }
    virtual bool isRequestLongSerialNr() const { return false; }
    virtual bool isRequestBoardVersion() const { return false; }
    virtual bool isRequestTrademark() const { return false; }
    virtual bool isRequestLeds() const { return false; }
    virtual bool isRequestFullScan() const { return false; }
    virtual bool isRequestBatteryStatus() const { return false; }
    virtual bool isRequestClockUpdate() const { return false; }
    virtual bool isRequestClockVersion() const { return false; }
    virtual bool isClockMessage() const { return false; }
    virtual bool isEndDisplay() const { return false; }
    virtual bool isSetNRun() const { return false; }
    virtual bool isClockBeep() const { return false; }
    // Payload getters throw in the base; only the leaf that carries the value overrides them, so
    // test its predicate before calling.
    virtual std::string getMessage() const;
    virtual bool hasMessageTimeout() const;
    virtual int getVersion() const;
    virtual Duration getMessageTimeout() const;
    virtual SetNRun getSetNRun() const;
    virtual LedLumira getLeds() const;
    virtual Duration getBeepDuration() const;
    virtual bool isOtherTask() const { return false; }
    // Short text for logs; tasks with a payload append it.
    virtual std::string toString() const = 0;
    // Returns a new heap copy of the leaf type, made through the protected copy constructor; the
    // caller owns it.
    virtual EboardTask* clone() const = 0;
    virtual ~EboardTask() = default;

protected:
    // Protected, and the branch constructors are protected too, so only leaf classes can be
    // instantiated.
    EboardTask(int priority, int maxAttempts, Duration requestTimeout);
    // Used by each leaf's clone.
    EboardTask(const EboardTask&) = default;
    // Deleted so a task cannot be overwritten after construction, even through a base reference.
    EboardTask& operator=(const EboardTask&) = delete;

private:
    // Read only by operator<.
    int priority_;
    int maxAttempts_;
    Duration requestTimeout_;
};

// Selects one kind of task, for example &EboardTask::isRequestFullScan.
using EboardTaskPredicate = bool (EboardTask::*)() const;

// Requests answered by the board itself; always normal priority.
class BoardEboardTask : public EboardTask {
public:
    bool isBoardTask() const override { return true; }

protected:
    BoardEboardTask(int maxAttempts, Duration requestTimeout);
};

// Requests to the clock; the only branch whose constructor takes a priority, so display tasks can
// rank apart.
class ClockEboardTask : public EboardTask {
public:
    bool isClockTask() const override { return true; }

protected:
    ClockEboardTask(int priority, int maxAttempts, Duration requestTimeout);
};

// LED requests; always normal priority.
class SpecialEboardTask : public EboardTask {
public:
    bool isLedTask() const override { return true; }

protected:
    SpecialEboardTask(int maxAttempts, Duration requestTimeout);
};

// Asks for the board version; HardwareEboard completes it in boardVersionReceived.
class RequestBoardVersionEboardTask : public BoardEboardTask {
public:
    RequestBoardVersionEboardTask(int maxAttempts, Duration requestTimeout);
    bool isRequestBoardVersion() const override { return true; }
    std::string toString() const override { return "RequestBoardVersionEboardTask"; }
    EboardTask* clone() const override { return new RequestBoardVersionEboardTask(*this); }
};

// Asks for the short serial number; completed by serialNrReceived.
class RequestSerialNrEboardTask : public BoardEboardTask {
public:
    RequestSerialNrEboardTask(int maxAttempts, Duration requestTimeout);
    bool isRequestSerialNr() const override { return true; }
    std::string toString() const override { return "RequestSerialNrEboardTask"; }
    EboardTask* clone() const override { return new RequestSerialNrEboardTask(*this); }
};

// Asks for the long serial number; completed by longSerialNrReceived.
class RequestLongSerialNrEboardTask : public BoardEboardTask {
public:
    RequestLongSerialNrEboardTask(int maxAttempts, Duration requestTimeout);
    bool isRequestLongSerialNr() const override { return true; }
    std::string toString() const override { return "RequestLongSerialNrEboardTask"; }
    EboardTask* clone() const override { return new RequestLongSerialNrEboardTask(*this); }
};

// Asks for the trademark text; completed by trademarkReceived.
class RequestTrademarkEboardTask : public BoardEboardTask {
public:
    RequestTrademarkEboardTask(int maxAttempts, Duration requestTimeout);
    bool isRequestTrademark() const override { return true; }
    std::string toString() const override { return "RequestTrademarkEboardTask"; }
    EboardTask* clone() const override { return new RequestTrademarkEboardTask(*this); }
};

// Asks for a whole scan; any scan that arrives while it is active completes it.
class RequestFullScanEboardTask : public BoardEboardTask {
public:
    RequestFullScanEboardTask(int maxAttempts, Duration requestTimeout);
    bool isRequestFullScan() const override { return true; }
    std::string toString() const override { return "RequestFullScanEboardTask"; }
    EboardTask* clone() const override { return new RequestFullScanEboardTask(*this); }
};

// Asks for the battery state; completed by batteryStatusReceived.
class RequestBatteryStatusEboardTask : public BoardEboardTask {
public:
    RequestBatteryStatusEboardTask(int maxAttempts, Duration requestTimeout);
    bool isRequestBatteryStatus() const override { return true; }
    std::string toString() const override { return "RequestBatteryStatusEboardTask"; }
    EboardTask* clone() const override { return new RequestBatteryStatusEboardTask(*this); }
};

// Asks the clock for its data; completed by clockUpdateReceived unless that update is dropped.
class RequestClockUpdateEboardTask : public ClockEboardTask {
public:
    RequestClockUpdateEboardTask(int maxAttempts, Duration requestTimeout);
    bool isRequestClockUpdate() const override { return true; }
    std::string toString() const override { return "RequestClockUpdateEboardTask"; }
    EboardTask* clone() const override { return new RequestClockUpdateEboardTask(*this); }
};

// Asks for the clock version; completed by the RcVersion acknowledgement.
class RequestClockVersionEboardTask : public ClockEboardTask {
public:
    RequestClockVersionEboardTask(int maxAttempts, Duration requestTimeout);
    bool isRequestClockVersion() const override { return true; }
    std::string toString() const override { return "RequestClockVersionEboardTask"; }
    EboardTask* clone() const override { return new RequestClockVersionEboardTask(*this); }
};

// A text for the clock display; the clock version picks the command that carries it, and a
// message timeout, when given, says how long the text stays up.
class ClockMessageEboardTask : public ClockEboardTask {
public:
    // The clock version is kept as given and returned by getVersion; messageTimeout is kept even
    // when it counts as none.
    ClockMessageEboardTask(int maxAttempts, Duration requestTimeout, std::string message,
                           int clockVersion, Duration messageTimeout);
    bool isClockMessage() const override { return true; }
    std::string getMessage() const override { return message_; }
    bool hasMessageTimeout() const override { return hasMessageTimeout_; }
    int getVersion() const override { return clockVersion_; }
    Duration getMessageTimeout() const override;
    std::string toString() const override;
    EboardTask* clone() const override { return new ClockMessageEboardTask(*this); }

private:
    std::string message_;
    // Set once from messageTimeout at construction; getMessageTimeout throws when it is false.
    bool hasMessageTimeout_;
    // Clock version passed in by the caller, returned by getVersion.
    int clockVersion_;
    Duration messageTimeout_;
};

// Ends the clock's message display; it has the same display priority as ClockMessageEboardTask.
class EndDisplayEboardTask : public ClockEboardTask {
public:
    EndDisplayEboardTask(int maxAttempts, Duration requestTimeout);
    bool isEndDisplay() const override { return true; }
    std::string toString() const override { return "EndDisplayEboardTask"; }
    EboardTask* clone() const override { return new EndDisplayEboardTask(*this); }
};

// Carries a SetNRun for the clock; HardwareEboard::requestDisplaySetNRun drops any waiting one
// before it queues a new one.
class SetNRunEboardTask : public ClockEboardTask {
public:
    SetNRunEboardTask(int maxAttempts, Duration requestTimeout, const SetNRun& setNRun);
    bool isSetNRun() const override { return true; }
    SetNRun getSetNRun() const override { return setNRun_; }
    std::string toString() const override;
    EboardTask* clone() const override { return new SetNRunEboardTask(*this); }

private:
    SetNRun setNRun_;
};

// A beep of beepDuration; HardwareEboard sends it with a single attempt.
class ClockBeepEboardTask : public ClockEboardTask {
public:
    ClockBeepEboardTask(int maxAttempts, Duration requestTimeout, Duration beepDuration);
    bool isClockBeep() const override { return true; }
    Duration getBeepDuration() const override { return beepDuration_; }
    std::string toString() const override;
    EboardTask* clone() const override { return new ClockBeepEboardTask(*this); }

private:
    Duration beepDuration_;
};

// Sets the LEDs from a LedLumira value; this is the only leaf of the Special branch.
class RequestLedsEboardTask : public SpecialEboardTask {
public:
    RequestLedsEboardTask(int maxAttempts, Duration requestTimeout, const LedLumira& leds);
    bool isRequestLeds() const override { return true; }
    LedLumira getLeds() const override { return leds_; }
    std::string toString() const override;
    EboardTask* clone() const override { return new RequestLedsEboardTask(*this); }

private:
    LedLumira leds_;
};

}  // namespace zanthmerlow::tolven
