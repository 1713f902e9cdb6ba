#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/frame.h>

#include "base/ApplicationException.h"

class wxConfigBase;

// The plug-in's hub: a hidden frame that owns every component of the plug-in core and receives,
// on the hub's thread, every event the components, the window and the worker threads post.
// Threading: built, dispatched and destroyed on the hub's thread (the host's thread of the first
// export call). MyQueueEvent and postEvent are the only members other threads may call.
class Heart : public wxFrame {
public:
    Heart();
    ~Heart() override;

    virtual bool OnInit();

    // Takes ownership of the event and queues it on the hub; while the plug-in is not
    // Initialized it frees the event and throws ArgumentException.
    static void MyQueueEvent(wxEvent* event);
    // Like MyQueueEvent, but a refused event is only freed: for posters that drop their events
    // while the plug-in is not running. Never throws.
    static void postEvent(wxEvent* event);

    // True while a hub handler runs, nested modal loops included. Hub thread only.
    static bool isHandlerRunning() { return handlerDepth_ > 0; }

    // The hub's two fatal-error reports: a log record and a modal box.
    void handleApplicationException(zanthmerlow::base::ApplicationException exception,
                                    const std::string& location);
    void handleAnyException(const std::string& location);

protected:
    // Marks a hub handler as running for its lifetime.
    class HandlerScope {
    public:
        HandlerScope() { ++handlerDepth_; }
        ~HandlerScope() { --handlerDepth_; }
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;
    };

private:
    static int handlerDepth_;

    // Applies the log settings before any other member is built.
    struct LogSetUp {
        explicit LogSetUp(const wxConfigBase& config);
    };

    std::shared_ptr<wxConfigBase> config_;
    LogSetUp logSetUp_;
};

// Where a component's events go: Heart::postEvent in the plug-in, a recorder in tests.
using EventSink = std::function<void(wxEvent*)>;
