#pragma once

#include <memory>
#include <string>

#include <wx/frame.h>

#include "base/ApplicationException.h"
#include "plugin/DllConnection.h"
#include "plugin/ReconstructorConnection.h"
#include "wxtools/HubEvents.h"

class wxConfigBase;

// The plug-in's hub: a hidden frame that owns every component of the plug-in core and receives,
// on the hub's thread, every event the components, the window and the worker threads post, and
// hands each one to the components in a fixed order (its event table, HeartRouting.cpp).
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

    DllConnection& getDllConnection() { return dllConnection_; }

    // The hub's two fatal-error reports: a log record and a modal box.
    void handleApplicationException(zanthmerlow::base::ApplicationException exception,
                                    const std::string& location);
    void handleAnyException(const std::string& location);

private:
    // Applies the log settings before any other member is built.
    struct LogSetUp {
        explicit LogSetUp(const wxConfigBase& config);
    };

    // Runs a handler's steps inside the catch frame, marked as a running handler; a failure
    // shows the fatal box with the location text and ends the handler.
    template <class Steps>
    void handle(const char* location, Steps steps);
    static bool isInitialized();

    void OnShowDialogEvent(wxThreadEvent& event);
    void OnHideDialogEvent(wxThreadEvent& event);
    void OnCorrectedScanReceived(zanthmerlow::wxtools::PositionEvent& event);
    void OnScanForOutputReceived(zanthmerlow::wxtools::PositionEvent& event);
    void OnCorrectedClockDataReceived(zanthmerlow::wxtools::ClockDataEvent& event);
    void OnGameCoreChanged(zanthmerlow::wxtools::GameCoreEvent& event);
    void OnMoveForDllReceived(zanthmerlow::wxtools::MoveEvent& event);
    void OnGameResult(zanthmerlow::wxtools::GameResultEvent& event);
    void OnNewGame(zanthmerlow::wxtools::NewGameEvent& event);
    void OnStartSetup(wxCommandEvent& event);
    void OnStopSetup(zanthmerlow::wxtools::NewGameEvent& event);
    void OnMoveNow(wxCommandEvent& event);
    void OnGameDataSettingsChanged(zanthmerlow::wxtools::GameDataSettingsEvent& event);
    void OnDllConnectionProcessTasksRequestReceived(wxCommandEvent& event);
    void OnMagicPieceReceived(zanthmerlow::wxtools::MagicPieceEvent& event);

    // Counts the handlers running on the hub's thread, nested ones included.
    static int handlerDepth_;

    std::shared_ptr<wxConfigBase> config_;
    LogSetUp logSetUp_;
    DllConnection dllConnection_;
    // The board link connection and the managers take their places after it as they land.
    ReconstructorConnection reconstructorConnection_;

    wxDECLARE_EVENT_TABLE();
};
