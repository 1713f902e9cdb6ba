#pragma once

#include <functional>

#include "plugin/common/EventSink.h"

// Whether the plug-in is Initialized: the hub takes events only then.
using InitializedQuery = std::function<bool()>;

// Posts the events of a component that runs on the board link's threads as well as the hub's:
// an event is built only while the plug-in is Initialized, and a sink that refuses it with an
// ApplicationException (the state may change between the test and the post) has the refusal
// logged and the event lost, so nothing is thrown back at the board link.
// Threading: any thread; holds no lock (the sink and the query must be callable from any thread).
class HubPoster {
public:
    HubPoster(EventSink sink, InitializedQuery isInitialized);

    // The default query: the plug-in's own initialisation state.
    static bool isPluginInitialized();

    bool isInitialized() const { return isInitialized_(); }

    // Builds the event with makeEvent and hands it to the sink, only while Initialized.
    template <class MakeEvent>
    void postIfInitialized(MakeEvent makeEvent) const {
        if (isInitialized()) {
            post(makeEvent());
        }
    }

private:
    // Takes ownership of the event.
    void post(wxEvent* event) const;

    EventSink sink_;
    InitializedQuery isInitialized_;
};
