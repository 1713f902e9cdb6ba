#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/ApplicationException.h"
#include "plugin/Heart.h"
#include "wxtools/HubEvents.h"

namespace zanthmerlow::plugintest {

// How long a test waits for threads to get somewhere; far more than they need on a loaded
// machine.
constexpr std::chrono::milliseconds kPatience(20000);

// A short text for an event: its type's name, its source id and what it carries that the
// tests compare ("POSITION 902 stable", "MOVE_NOW 910 4", "STOP_SETUP 910 2" ...).
std::string summaryOf(const wxEvent& event);

// Stands in for the hub's queue: a sink that takes every posted event, in order, and keeps it
// for the test. A refusing recorder answers like the hub outside Initialized.
// Threading: the sink may be called from any thread; the test reads from its own.
class PostedEvents {
public:
    EventSink sink() {
        return [this](wxEvent* event) { add(event); };
    }
    // Frees the event and throws the hub's refusal, as Heart::MyQueueEvent does.
    static EventSink refusingSink() {
        return [](wxEvent* event) {
            delete event;
            throw base::ArgumentException("Heart::MyQueueEvent : Heart is not initialized!");
        };
    }

    std::size_t size() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_.size();
    }
    // The event at index; it lives as long as the recorder.
    const wxEvent& at(std::size_t index) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return *events_.at(index);
    }
    std::vector<std::string> summaries() const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> texts;
        for (const auto& event : events_) {
            texts.push_back(summaryOf(*event));
        }
        return texts;
    }
    // Waits until the test holds for the events so far; false when the patience ran out.
    bool waitFor(const std::function<bool()>& test,
                 std::chrono::milliseconds patience = kPatience) const {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            const std::size_t seen = events_.size();
            lock.unlock();
            if (test()) {
                return true;
            }
            lock.lock();
            // Events that came while the test ran are tested before waiting again.
            if (events_.size() == seen &&
                added_.wait_until(lock, deadline) == std::cv_status::timeout &&
                events_.size() == seen) {
                return false;
            }
        }
    }
    // Waits until at least count events have arrived.
    bool waitForCount(std::size_t count) const {
        return waitFor([&] { return size() >= count; });
    }

private:
    void add(wxEvent* event) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.emplace_back(event);
        added_.notify_all();
    }

    // Guards events_.
    mutable std::mutex mutex_;
    mutable std::condition_variable added_;
    std::vector<std::unique_ptr<wxEvent>> events_;
};

}  // namespace zanthmerlow::plugintest
