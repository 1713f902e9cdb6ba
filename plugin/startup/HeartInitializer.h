#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "plugin/common/InitializationState.h"

class Heart;
class wxEvent;

// Starts the plug-in inside the host's process and takes it down again: the initialisation
// state, the toolkit (started only when the host has no application of its own) and the hub.
// Threading: initialize and uninitialize run on the hub's thread, one at a time; getState and
// queueOnHeart may be called from any thread.
class HeartInitializer {
public:
    // Starts the plug-in on the calling thread, which becomes the hub's thread. A failed start
    // leaves nothing behind and the state Uninitialized, so a later start may try again.
    static void initialize(bool explicitCall);
    // Shuts the plug-in down; refused (ApplicationException) while a hub handler runs, since
    // the hub would be freed under it, and on any thread but the hub's, which owns its windows.
    // The host's settings requests still waiting are carried out before the window saves the
    // settings; any other request still waiting is dropped with a log record.
    static void uninitialize(bool explicitCall);
    // The hub, starting the plug-in implicitly when it is Uninitialized; raises when the host's
    // toolkit has destroyed it.
    static Heart* getHeart();
    // Told by the hub's destructor before anything else. A hub that goes while Initialized was
    // destroyed by the host's toolkit (it deletes every top-level window when it ends): from then
    // on events are refused, and the shut-down skips the hub and an application that is gone.
    static void hubDestroyed(const Heart* hub);
    static void bootstrapSettings();

    static InitializationState getState() { return state_.load(); }
    static bool wasInitialized() { return wasInitialized_.load(); }
    // Queues the event on the hub when Initialized and returns true; frees it otherwise.
    static bool queueOnHeart(wxEvent* event);
    // Hands a host request to the hub's HostRequests when Initialized; frees it otherwise.
    // Whether it was queued, refused (the plug-in is not running) or dropped by a full queue.
    enum class RequestOutcome { Queued, NotRunning, Dropped };
    static RequestOutcome queueHostRequestOnHeart(wxEvent* event);

private:
    static void start(bool explicitCall);
    // Says why on stderr and in the log when the toolkit does not start.
    static void startToolkit(bool explicitCall);
    static void stopToolkit();
    // Closes the hub and lets the application's idle processing destroy it on this thread;
    // skips a hub or an application the host's toolkit has already destroyed.
    static void destroyHeart();
    // The hub of the Initialized run; raises when the host's toolkit has destroyed it.
    static Heart* runningHeart();
    static void setState(InitializationState state);

    static std::atomic<InitializationState> state_;
    static std::atomic<bool> wasInitialized_;
    // Makes starts and shut-downs exclusive; held for the whole of each, hub construction and
    // destruction included, and the settling of the host requests (HostRequests' lock comes
    // after it). Not recursive.
    static std::mutex mutex_;
    // Guards heart_ and every change of state_, so that an event is queued only on a hub that
    // stays alive until the queue call returns. Held briefly, never around a hub handler, but
    // around the hub's own queueing: the toolkit's QueueEvent, and a host request's push with
    // its wake-up (HostRequests). Lock order: the host connection's lock (DllConnection posts
    // under it), then this one, then the lock of HostRequests.
    static std::mutex queueMutex_;
    // Null outside a run, and once the host's toolkit has destroyed the hub.
    static Heart* heart_;
    // Written under mutex_ only.
    static bool hostHasApp_;
    static std::thread::id hubThread_;
    static bool toolkitStarted_;
};
