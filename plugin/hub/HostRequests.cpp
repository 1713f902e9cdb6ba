#include "plugin/hub/HostRequests.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include <wx/event.h>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "wxtools/HubEvents.h"

using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;

namespace {

constexpr int kSenderId = 346;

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
            std::move(kept, waiting_.end(), std::back_inserter(replaced));
            waiting_.erase(kept, waiting_.end());
        }
        if (waiting_.size() >= kLimit) {
            firstDrop = dropped_++ == 0;
        } else {
            droppedBefore = std::exchange(dropped_, 0);
            waiting_.push_back(std::move(owned));
            accepted = true;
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
    scheduled_ = !waiting_.empty();
    batch.more = scheduled_;
    return batch;
}
