/*
 * Buffers host requests as owned wxEvents between the threads that push them and the hub's thread
 * that drains them. push may displace waiting clock requests, drops requests while the deque is
 * full, and wakes the hub only when scheduled_ is clear. takeBatch and takeAll hand requests out
 * oldest first and decide whether the next push must wake the hub. Logging and the wake happen
 * after mutex_ is released.
 */
#include "plugin/hub/HostRequests.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <wx/event.h>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "wxtools/HubEvents.h"

using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;

namespace {

constexpr int kSenderId = 346;

// Both types count as one kind, so an end of display also discards a waiting clock text, and the
// reverse.
bool isClockDisplay(const wxEvent& event) {
    return event.GetEventType() == zanthmerlow::wxtools::DISPLAY_CLOCK_MESSAGE_EVENT ||
           event.GetEventType() == zanthmerlow::wxtools::END_DISPLAY_EVENT;
}

void logDrops(const std::string& text) {
    SimpleLog::writeLevel1(LogMessage(text, kSenderId, "HostRequests::push", 41, "Drop"));
}

}  // namespace

HostRequests::HostRequests(Wake wake) : wake_(std::move(wake)) {}

bool HostRequests::push(wxEvent* event) {
    // Declared first, so that a dropped or replaced request is freed outside the lock.
    std::unique_ptr<wxEvent> owned(event);
    std::deque<std::unique_ptr<wxEvent>> replaced;
    bool accepted = false;
    bool wake = false;
    bool firstDrop = false;
    std::size_t droppedBefore = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (isClockDisplay(*owned)) {
            // The clock shows only the newest text.
            const auto kept = std::stable_partition(
                waiting_.begin(), waiting_.end(), [](const auto& w) { return !isClockDisplay(*w); });
            // stable_partition keeps the remaining requests in their arrival order and moves the
            // clock ones to the end, where they are moved out and then erased.
            std::move(kept, waiting_.end(), std::back_inserter(replaced));
            waiting_.erase(kept, waiting_.end());
        }
        // The limit is checked after the replacement: with 256 waiting, one of them a clock text,
        // a new clock text first removes that one and then fits as the 256th.
        if (waiting_.size() >= kLimit) {
            // Only the first drop of a run logs at once: three drops in a row give one warning
            // here, and the next accepted push reports a count of 3.
            firstDrop = dropped_++ == 0;
        } else {
            droppedBefore = std::exchange(dropped_, 0);
            waiting_.push_back(std::move(owned));
            accepted = true;
            // Only a push that finds scheduled_ clear wakes the hub; later pushes rely on the wake
            // already on its way.
            wake = !std::exchange(scheduled_, true);
        }
    }
    if (firstDrop) {
        logDrops("The host sends requests faster than the plug-in handles them: " +
                 std::to_string(kLimit) + " wait, further ones are dropped until there is room.");
    }
    if (droppedBefore > 0) {
        logDrops(std::to_string(droppedBefore) + " host requests were dropped.");
    }
    if (wake) {
        wake_();
    }
    return accepted;
}

HostRequests::Batch HostRequests::takeBatch() {
    Batch batch;
    std::lock_guard<std::mutex> lock(mutex_);
    while (!waiting_.empty() && batch.requests.size() < kBatch) {
        batch.requests.push_back(std::move(waiting_.front()));
        waiting_.pop_front();
    }
    // With 40 waiting, three calls return 16, 16 and 8 requests, with more set to true, true and
    // false; only after the last one does a push wake the hub again.
    scheduled_ = !waiting_.empty();
    batch.more = scheduled_;
    return batch;
}

std::vector<std::unique_ptr<wxEvent>> HostRequests::takeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::unique_ptr<wxEvent>> all(std::make_move_iterator(waiting_.begin()),
                                              std::make_move_iterator(waiting_.end()));
    waiting_.clear();
    // Cleared, so the next accepted push calls the wake.
    scheduled_ = false;
    return all;
}

std::string HostRequests::nameOf(const wxEvent& request) {
    using namespace zanthmerlow::wxtools;
    const wxEventType type = request.GetEventType();
    if (type == PROGRAM_MOVE_TEXT_EVENT) {
        // Both moves share one event type, so the side stored in the event picks the export name.
        return static_cast<const ProgramMoveTextEvent&>(request).isWhite()
                   ? "_ZANTHDLL_PlayWhiteMove"
                   : "_ZANTHDLL_PlayBlackMove";
    }
    const std::pair<wxEventType, const char*> names[] = {
        {SHOW_DIALOG_EVENT, "_ZANTHDLL_ShowDialog"},
        {HIDE_DIALOG_EVENT, "_ZANTHDLL_HideDialog"},
        {WRITE_COM_PORT_EVENT, "_ZANTHDLL_WriteCOMPort or _ZANTHDLL_WriteCOMPortString"},
        {POSITION_EVENT, "_ZANTHDLL_WritePosition"},
        {DISPLAY_CLOCK_MESSAGE_EVENT, "_ZANTHDLL_DisplayClockMessage"},
        {END_DISPLAY_EVENT, "_ZANTHDLL_EndDisplay"},
        {SET_N_RUN_EVENT, "_ZANTHDLL_SetNRun"},
        {GAME_CORE_EVENT, "_ZANTHDLL_SetGameType"},
        {GAME_DATA_SETTINGS_EVENT, "_ZANTHDLL_AllowTakebacks or _ZANTHDLL_SetAutoRotation"},
        {PROCESS_TASKS_EVENT,
         "the first call of the callback registered with _ZANTHDLL_RegisterStatusFunc, "
         "_ZANTHDLL_RegisterGameTypeChangedFunc or _ZANTHDLL_RegisterAllowTakebacksChangedFunc"},
    };
    for (const auto& [known, name] : names) {
        if (type == known) {
            return name;
        }
    }
    // A type missing from the table still yields a readable name with its numeric value.
    return "a request of event type " + std::to_string(type);
}
