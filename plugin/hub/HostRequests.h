#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <wx/event.h>

// The host's requests on their way to the hub. A host thread that calls exports faster than the
// hub handles them would otherwise fill the hub's queue without end and keep the host's loop
// dispatching it for good. So at most kLimit requests wait (a further one is dropped, with one
// log record per run of drops), a clock text or an end of the display replaces the one still
// waiting, and the hub takes the requests in batches (see Heart::OnHostRequests).
// Threading: push from any thread; takeBatch and takeAll on the hub's thread. mutex_ guards every
// member.
// push runs under the start-up's queue lock, which a request that changes the host connection
// takes under the connection's lock: the order is DllConnection's lock, HeartInitializer's queue
// lock, mutex_. So neither push nor the wake may call back into the connection or the start-up.
// takeAll runs under the start-up's lock of the shut-down, which comes before mutex_ too.
class HostRequests {
public:
    static constexpr std::size_t kLimit = 256;
    static constexpr std::size_t kBatch = 16;

    // Called outside mutex_ (but under the start-up's queue lock, see above) when a request
    // arrives while none is on its way to the hub.
    using Wake = std::function<void()>;

    explicit HostRequests(Wake wake);
    HostRequests(const HostRequests&) = delete;
    HostRequests& operator=(const HostRequests&) = delete;

    struct Batch {
        std::vector<std::unique_ptr<wxEvent>> requests;
        // Others still wait; no wake comes for them, the hub takes them on its own.
        bool more = false;
    };

    // Takes ownership of the event; false when it was dropped because kLimit requests wait.
    bool push(wxEvent* event);
    // The oldest waiting requests, at most kBatch.
    Batch takeBatch();
    // Every waiting request, oldest first: the hub's shut-down, once no push can come any more,
    // settles what is left.
    std::vector<std::unique_ptr<wxEvent>> takeAll();

    // The export that made the request, for the log: "_ZANTHDLL_PlayWhiteMove".
    static std::string nameOf(const wxEvent& request);

private:
    Wake wake_;
    mutable std::mutex mutex_;
    std::deque<std::unique_ptr<wxEvent>> waiting_;
    // A wake is on its way, or the hub takes the waiting requests on its own.
    bool scheduled_ = false;
    // Requests dropped in the current run of drops.
    std::size_t dropped_ = 0;
};
