#pragma once

#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "base/GameCoreRefHandle.h"
#include "base/GameDataSettings.h"
#include "boardlink/controller/ControllerLayerRefHandle.h"
#include "boardlink/controller/ControllerListener.h"
#include "boardlink/values/PortDescriptor.h"
#include "boardlink/values/SetNRun.h"
#include "plugin/board/PluginBoardListener.h"
#include "plugin/common/HubPoster.h"

// The plug-in core's end of the board link: owns the reconnecting controller and the board
// listener, turns the hub's requests into controller requests, and the controller's port reports
// into hub events.
// Threading: every public operation but the three ControllerListener calls runs on the hub's
// thread; those come on the controller's worker, under the controller's mutex and listener-set
// lock, and only post or (de)register the board listener. The hub's thread never holds the
// listener's mutex while it calls into the controller. When disconnect returns, no thread of the
// board link runs any more.
class TolvenConnection : public zanthmerlow::tolven::ControllerListener {
public:
    using Duration = boost::posix_time::time_duration;

    // Events go to the sink while the query says the plug-in is Initialized; the hub's unless a
    // test gives its own. Starts no thread.
    explicit TolvenConnection(EventSink sink = &postToHub,
                              InitializedQuery isInitialized = &HubPoster::isPluginInitialized);
    // Stops the controller's worker and waits for its end before anything is freed.
    ~TolvenConnection() override;
    TolvenConnection(const TolvenConnection&) = delete;
    TolvenConnection& operator=(const TolvenConnection&) = delete;

    // Connects to the port (the worker starts when it does not run yet); the stop descriptor
    // disconnects instead.
    void connect(zanthmerlow::tolven::PortDescriptor descriptor);
    // Stops the worker on the stop descriptor and waits, without a time limit, for its end.
    void disconnect();
    void resendLastScan();
    void setStableTime(const zanthmerlow::base::GameDataSettings& settings);
    void displayClockMessage(const std::string& text, Duration duration, int clockVersion);
    void setNRun(const zanthmerlow::tolven::SetNRun& setNRun);
    zanthmerlow::tolven::ControllerLayerRefHandle getController() const { return controller_; }
    void setGameCore(zanthmerlow::base::GameCoreRefHandle gameCore);

    void portStatusUpdated(zanthmerlow::tolven::PortStatus status) override;
    void doAttachEboardListeners() override;
    void doDetachEboardListeners() override;

private:
    // Stops the worker and waits for its thread to end.
    void stopController();

    const int id_;
    const HubPoster poster_;
    PluginBoardListener pluginBoardListener_;
    zanthmerlow::tolven::ControllerLayerRefHandle controller_;
};
