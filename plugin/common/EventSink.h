#pragma once

#include <functional>

class wxEvent;

// Where a component's events go: the hub in the plug-in, a recorder in tests. The sink takes
// ownership of the event. Called from any thread.
using EventSink = std::function<void(wxEvent*)>;

// The hub's queue: Heart::MyQueueEvent, for the parts below the hub, which never name it. Takes
// the event when the plug-in is Initialized; otherwise frees it and throws ArgumentException
// "Heart::MyQueueEvent : Heart is not initialized!". Defined by the start-up (startup/), like the
// two below.
void queueOnHub(wxEvent* event);

// The sink of the host's requests: queues the event on the hub's HostRequests when the plug-in is
// Initialized, else frees it and throws like queueOnHub. A request dropped because too many wait
// throws HostRequestDropped, which writes no record of its own (the queue writes one per run of
// drops), so that a flooding host cannot flood the log as well.
void queueHostRequest(wxEvent* event);
struct HostRequestDropped {};

// The plug-in's sink for workers: queues the event on the hub while the plug-in is Initialized and
// frees it otherwise, for posters that drop their events while the plug-in is not running. True
// when it was queued. Never throws.
bool postToHub(wxEvent* event);
