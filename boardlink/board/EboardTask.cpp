/*
 * Builds the task hierarchy. Each leaf constructor passes its attempts and request time-out up
 * through its branch, and the branch fixes the priority: normal for board and LED tasks, and
 * chosen per task for clock tasks, where only message and end-display tasks take the display
 * priority. The base payload getters throw NotSupportedException, so reading a payload the task
 * does not carry fails instead of returning a default. Tasks with a payload render it in toString.
 */
#include "boardlink/board/EboardTask.h"

#include <utility>

#include "base/ApplicationException.h"
#include "boardlink/board/LinkClock.h"

namespace zanthmerlow::tolven {

using base::ApplicationException;
using base::NotSupportedException;

namespace {

// Only their order matters: operator< compares priorities, so a display task compares greater than
// a normal one.
constexpr int kNormalPriority = 0;
constexpr int kDisplayPriority = 1;

}  // namespace

EboardTask::EboardTask(int priority, int maxAttempts, Duration requestTimeout)
    : priority_(priority), maxAttempts_(maxAttempts), requestTimeout_(requestTimeout) {}

// Check the kind first, e.g. isClockMessage() before getMessage(); on any other task this throws.
std::string EboardTask::getMessage() const {
    throw NotSupportedException("EboardTask::getMessage : This instance has no message!");
}

// Even the flag throws on tasks other than ClockMessageEboardTask, so hasMessageTimeout() is only
// safe to call after isClockMessage().
bool EboardTask::hasMessageTimeout() const {
    throw NotSupportedException(
        "EboardTask::hasMessageTimeout : This instance does not use message timeout!");
}

int EboardTask::getVersion() const {
    throw NotSupportedException(
        "EboardTask::getVersion : This instance does not know the clock version!");
}

EboardTask::Duration EboardTask::getMessageTimeout() const {
    throw NotSupportedException(
        "EboardTask::getMessageTimeout : This instance does not use message timeout!");
}

SetNRun EboardTask::getSetNRun() const {
    throw NotSupportedException("EboardTask::getSetNRun : This instance does not use SetNRun!");
}

LedLumira EboardTask::getLeds() const {
    throw NotSupportedException("EboardTask::getLeds : This instance does not use LEDs!");
}

EboardTask::Duration EboardTask::getBeepDuration() const {
    throw NotSupportedException(
        "EboardTask::getBeepDuration : This instance does not use timeout!");
}

// Board requests take no priority parameter; all of them run at the normal level.
BoardEboardTask::BoardEboardTask(int maxAttempts, Duration requestTimeout)
    : EboardTask(kNormalPriority, maxAttempts, requestTimeout) {}

// The only branch that passes a priority through, so clock tasks can be ranked apart from each
// other.
ClockEboardTask::ClockEboardTask(int priority, int maxAttempts, Duration requestTimeout)
    : EboardTask(priority, maxAttempts, requestTimeout) {}

// LED tasks run at the normal level.
SpecialEboardTask::SpecialEboardTask(int maxAttempts, Duration requestTimeout)
    : EboardTask(kNormalPriority, maxAttempts, requestTimeout) {}

RequestBoardVersionEboardTask::RequestBoardVersionEboardTask(int maxAttempts,
                                                             Duration requestTimeout)
    : BoardEboardTask(maxAttempts, requestTimeout) {}

RequestSerialNrEboardTask::RequestSerialNrEboardTask(int maxAttempts, Duration requestTimeout)
    : BoardEboardTask(maxAttempts, requestTimeout) {}

RequestLongSerialNrEboardTask::RequestLongSerialNrEboardTask(int maxAttempts,
                                                             Duration requestTimeout)
    : BoardEboardTask(maxAttempts, requestTimeout) {}

RequestTrademarkEboardTask::RequestTrademarkEboardTask(int maxAttempts, Duration requestTimeout)
    : BoardEboardTask(maxAttempts, requestTimeout) {}

RequestFullScanEboardTask::RequestFullScanEboardTask(int maxAttempts, Duration requestTimeout)
    : BoardEboardTask(maxAttempts, requestTimeout) {}

RequestBatteryStatusEboardTask::RequestBatteryStatusEboardTask(int maxAttempts,
                                                               Duration requestTimeout)
    : BoardEboardTask(maxAttempts, requestTimeout) {}

// Clock queries stay at the normal level; only message and end-display tasks use the display
// priority.
RequestClockUpdateEboardTask::RequestClockUpdateEboardTask(int maxAttempts, Duration requestTimeout)
    : ClockEboardTask(kNormalPriority, maxAttempts, requestTimeout) {}

RequestClockVersionEboardTask::RequestClockVersionEboardTask(int maxAttempts,
                                                             Duration requestTimeout)
    : ClockEboardTask(kNormalPriority, maxAttempts, requestTimeout) {}

// Display priority. The time-out counts only when its whole-millisecond value is positive; a zero
// time-out gives a message with no time-out, although the duration itself is still kept.
ClockMessageEboardTask::ClockMessageEboardTask(int maxAttempts, Duration requestTimeout,
                                               std::string message, int clockVersion,
                                               Duration messageTimeout)
    : ClockEboardTask(kDisplayPriority, maxAttempts, requestTimeout),
      message_(std::move(message)),
      hasMessageTimeout_(wholeMillis(messageTimeout) > 0),
      clockVersion_(clockVersion),
      messageTimeout_(messageTimeout) {}

// Throws instead of returning the stored duration when no time-out counts, so callers check
// hasMessageTimeout() first.
EboardTask::Duration ClockMessageEboardTask::getMessageTimeout() const {
    if (!hasMessageTimeout_) {
        throw ApplicationException(
            "ClockMessageEboardTask::getMessageTimeout : has no messageTimeout!");
    }
    return messageTimeout_;
}

// Yields "ClockMessageEboardTask message_=<text>" followed by " messageTimeout_=<n>ms" or " no
// messageTimeout".
std::string ClockMessageEboardTask::toString() const {
    std::string text = "ClockMessageEboardTask message_=" + message_;
    if (hasMessageTimeout_) {
        return text + " messageTimeout_=" + std::to_string(wholeMillis(messageTimeout_)) + "ms";
    }
    return text + " no messageTimeout";
}

// Display priority, the same as a clock message.
EndDisplayEboardTask::EndDisplayEboardTask(int maxAttempts, Duration requestTimeout)
    : ClockEboardTask(kDisplayPriority, maxAttempts, requestTimeout) {}

// Normal priority, below messages and end-display tasks.
SetNRunEboardTask::SetNRunEboardTask(int maxAttempts, Duration requestTimeout,
                                     const SetNRun& setNRun)
    : ClockEboardTask(kNormalPriority, maxAttempts, requestTimeout), setNRun_(setNRun) {}

std::string SetNRunEboardTask::toString() const {
    return "SetNRunEboardTask " + setNRun_.toString();
}

// Normal priority, with the attempt count taken from the caller; the payload is the beep length.
ClockBeepEboardTask::ClockBeepEboardTask(int maxAttempts, Duration requestTimeout,
                                         Duration beepDuration)
    : ClockEboardTask(kNormalPriority, maxAttempts, requestTimeout), beepDuration_(beepDuration) {}

// Shows the beep length in whole milliseconds.
std::string ClockBeepEboardTask::toString() const {
    return "ClockBeep " + std::to_string(wholeMillis(beepDuration_)) + "ms";
}

// Built through SpecialEboardTask, so isLedTask() is true and the priority is normal.
RequestLedsEboardTask::RequestLedsEboardTask(int maxAttempts, Duration requestTimeout,
                                             const LedLumira& leds)
    : SpecialEboardTask(maxAttempts, requestTimeout), leds_(leds) {}

std::string RequestLedsEboardTask::toString() const {
    return "RequestLedsEboardTask " + leds_.toString();
}

}  // namespace zanthmerlow::tolven
