#pragma once

#include <memory>
#include <string>

#include <wx/frame.h>

#include "base/ApplicationException.h"
#include "plugin/ReconstructorConnection.h"

class wxConfigBase;

// The plug-in's hub: a hidden frame that owns every component of the plug-in core and receives,
// on the hub's thread, every event the components, the window and the worker threads post.
// Threading: built, dispatched and destroyed on the hub's thread (the host's thread of the first
// export call). MyQueueEvent is the only member other threads may call.
class Heart : public wxFrame {
public:
    Heart();
    ~Heart() override;

    virtual bool OnInit();

    // Takes ownership of the event and queues it on the hub; while the plug-in is not
    // Initialized it frees the event and throws ArgumentException.
    static void MyQueueEvent(wxEvent* event);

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
    // The board link connection and the managers take their places after it as they land.
    ReconstructorConnection reconstructorConnection_;
};
