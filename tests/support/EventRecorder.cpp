/*
 * Collects posted wx events under a mutex and wakes waiters through a condition variable on each
 * one.
 */
#include "support/EventRecorder.h"

namespace zanthmerlow::testsupport {

std::function<void(wxEvent*)> EventRecorder::sink() {
    return [this](wxEvent* event) { record(event); };
}

void EventRecorder::record(wxEvent* event) {
    // Ownership is taken at once, and the waiters are woken after the lock is released.
    std::unique_ptr<wxEvent> owned(event);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(std::move(owned));
    }
    recorded_.notify_all();
}

bool EventRecorder::waitUntil(
    const std::function<bool(const std::vector<std::unique_ptr<wxEvent>>&)>& condition,
    std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is checked before the first wait, so a condition already met returns true at
    // once. It runs under mutex_, so it must not call back into the recorder.
    return recorded_.wait_for(lock, timeout, [&] { return condition(events_); });
}

bool EventRecorder::waitForCount(wxEventType type, std::size_t count,
                                 std::chrono::milliseconds timeout) {
    return waitUntil(
        [&](const std::vector<std::unique_ptr<wxEvent>>& events) {
            std::size_t found = 0;
            for (const auto& event : events) {
                found += event->GetEventType() == type ? 1 : 0;
            }
            return found >= count;
        },
        timeout);
}

std::size_t EventRecorder::countOf(wxEventType type) const {
    std::size_t found = 0;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& event : events_) {
        found += event->GetEventType() == type ? 1 : 0;
    }
    return found;
}

void EventRecorder::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
}

}  // namespace zanthmerlow::testsupport
