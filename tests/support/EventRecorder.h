#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <wx/event.h>

#include "support/Patience.h"

namespace zanthmerlow::testsupport {

// Stands in for the hub: keeps every event a component posts, in order, and lets a test wait for
// them. Threading: events may come from any thread; the waits belong to the test's thread.
class EventRecorder {
public:
    // The sink to hand to a component; it refers to this recorder, which must outlive it.
    std::function<void(wxEvent*)> sink();

    void record(wxEvent* event);
    // Waits until the recorded events satisfy the condition (checked under the lock) or the
    // time is up; returns the condition's last answer.
    bool waitUntil(
        const std::function<bool(const std::vector<std::unique_ptr<wxEvent>>&)>& condition,
        std::chrono::milliseconds timeout = kPatience);
    // Waits for at least `count` events of the type.
    bool waitForCount(wxEventType type, std::size_t count,
                      std::chrono::milliseconds timeout = kPatience);

    // The events of one type, as their class, oldest first. Valid while the recorder lives and
    // is not cleared.
    template <class E>
    std::vector<const E*> eventsOf(wxEventType type) const {
        std::vector<const E*> found;
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& event : events_) {
            if (event->GetEventType() == type) {
                found.push_back(static_cast<const E*>(event.get()));
            }
        }
        return found;
    }
    std::size_t countOf(wxEventType type) const;
    void clear();

private:
    // Guards events_.
    mutable std::mutex mutex_;
    std::condition_variable recorded_;
    std::vector<std::unique_ptr<wxEvent>> events_;
};

}  // namespace zanthmerlow::testsupport
