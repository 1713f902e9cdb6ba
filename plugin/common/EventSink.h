#pragma once

#include <functional>

class wxEvent;

// Where a component's events go: the hub in the plug-in, a recorder in tests. The sink takes
// ownership of the event. Called from any thread.
using EventSink = std::function<void(wxEvent*)>;

// The hub's queue, defined by the start-up (startup/), which holds the running hub: the parts
// below it queue through these two and never name the hub. Takes the event when the plug-in is
// Initialized; otherwise frees it and throws ArgumentException "Heart::MyQueueEvent : Heart is
// not initialized!".
void queueOnHub(wxEvent* event);

// The plug-in's sink for workers: queues the event on the hub while the plug-in is Initialized and
// frees it otherwise, for posters that drop their events while the plug-in is not running. Never
// throws.
void postToHub(wxEvent* event);
