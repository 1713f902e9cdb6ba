#pragma once

#include <memory>
#include <string>

#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "base/ApplicationException.h"
#include "base/PositionValHandle.h"
#include "plugin/autosave/PgnWriter.h"
#include "plugin/board/OutputScanManager.h"
#include "plugin/board/RotationManager.h"
#include "plugin/board/SpecialCommandManager.h"
#include "plugin/board/TolvenConnection.h"
#include "plugin/guidance/GoalPositionManager.h"
#include "plugin/guidance/HighGoalManager.h"
#include "plugin/guidance/ProgramMoveParser.h"
#include "plugin/host/DllConnection.h"
#include "plugin/hub/HostRequests.h"
#include "plugin/reconstruction/ReconstructorConnection.h"
#include "plugin/voice/Synthesizer.h"
#include "plugin/window/UserInterface.h"
#include "wxtools/HubEvents.h"

class wxConfigBase;

// The wake of the hub's HostRequests.
wxDECLARE_EVENT(kHostRequestsEvent, wxThreadEvent);

// The plug-in's hub: a hidden frame that owns every component of the plug-in core and receives,
// on the hub's thread, every event the components, the window and the worker threads post, and
// hands each one to the components in a fixed order (its event table, HeartRouting.cpp).
// Threading: built, dispatched and destroyed on the hub's thread (the host's thread of the first
// export call). Other threads may call only MyQueueEvent, refuseEvent and queueHostRequest.
class Heart : public wxFrame {
public:
    Heart();
    ~Heart() override;

    virtual bool OnInit();

    // Takes ownership of the event and queues it on the running hub; while the plug-in is not
    // Initialized it frees the event and throws refuseEvent's exception. The parts below the hub
    // reach it as queueOnHub.
    static void MyQueueEvent(wxEvent* event);
    // Throws ArgumentException "Heart::MyQueueEvent : Heart is not initialized!", the refusal of
    // an event, a host request's too, while the plug-in is not Initialized.
    [[noreturn]] static void refuseEvent();

    // True while a hub handler runs, nested modal loops included. Hub thread only.
    static bool isHandlerRunning() { return handlerDepth_ > 0; }

    DllConnection& getDllConnection() { return dllConnection_; }

    // Queues a host request (see HostRequests); any thread. False when it was dropped.
    bool queueHostRequest(wxEvent* event);
    // At shut-down, once no host request can arrive any more and before the window saves the
    // settings: carries out the settings requests still waiting, which only change stored
    // values, and logs every other one as dropped, by the export that made it. Hub thread.
    void settleHostRequests();

    // The hub's two reports of a failed handler: a log record each. No box: it would stop the
    // host's thread while the board goes on.
    void handleApplicationException(zanthmerlow::base::ApplicationException exception,
                                    const std::string& location);
    void handleAnyException(const std::string& location);

private:
    // Applies the log settings before any other member is built.
    struct LogSetUp {
        explicit LogSetUp(const wxConfigBase& config);
    };

    // Runs a handler's steps inside the catch frame, marked as a running handler; a failure is
    // logged with the location text (handleApplicationException, handleAnyException) and ends
    // the handler.
    template <class Steps>
    void handle(const char* location, Steps steps);
    static bool isInitialized();
    // The clock's version number for clock texts: the window's version text's leading number.
    int clockVersionNumber() const;

    void OnDisplayClockMessage(zanthmerlow::wxtools::DisplayClockMessageEvent& event);
    void OnEndDisplay(wxThreadEvent& event);
    void OnOriginalSetNRunReceived(zanthmerlow::wxtools::SetNRunEvent& event);
    void OnAdjustedSetNRunReceived(zanthmerlow::wxtools::SetNRunEvent& event);
    void OnShowDialogEvent(wxThreadEvent& event);
    void OnHideDialogEvent(wxThreadEvent& event);
    void OnWriteComPortEvent(zanthmerlow::wxtools::WriteComPortEvent& event);
    void OnOriginalScanReceived(zanthmerlow::wxtools::PositionEvent& event);
    void OnCorrectedScanReceived(zanthmerlow::wxtools::PositionEvent& event);
    void OnScanForOutputReceived(zanthmerlow::wxtools::PositionEvent& event);
    void OnGoalFromDllReceived(zanthmerlow::wxtools::PositionEvent& event);
    void OnLedEventMessage(zanthmerlow::wxtools::LedEvent& event);
    void OnPortStatusUpdated(zanthmerlow::wxtools::PortStatusEvent& event);
    void OnBoardStatusUpdated(zanthmerlow::wxtools::BoardStatusEvent& event);
    void OnReconstructorStatusUpdated(zanthmerlow::wxtools::ReconstructorStatusEvent& event);
    void OnKeyReceived(zanthmerlow::wxtools::PositionEvent& event);
    void OnGoalFromManagerReceived(zanthmerlow::wxtools::PositionEvent& event);
    void OnOriginalClockDataReceived(zanthmerlow::wxtools::ClockDataEvent& event);
    void OnCorrectedClockDataReceived(zanthmerlow::wxtools::ClockDataEvent& event);
    void OnGameCoreChanged(zanthmerlow::wxtools::GameCoreEvent& event);
    void OnMovePlayed(zanthmerlow::wxtools::MoveEvent& event);
    void OnProgramMoveReceived(zanthmerlow::wxtools::MoveEvent& event);
    void OnLowGoalReceived(zanthmerlow::wxtools::MoveEvent& event);
    void OnMoveForDllReceived(zanthmerlow::wxtools::MoveEvent& event);
    void OnToggleRotated(wxCommandEvent& event);
    void OnGameResult(zanthmerlow::wxtools::GameResultEvent& event);
    void OnNewGame(zanthmerlow::wxtools::NewGameEvent& event);
    void OnStartSetup(wxCommandEvent& event);
    void OnStopSetup(zanthmerlow::wxtools::NewGameEvent& event);
    void OnMoveNow(wxCommandEvent& event);
    void OnGameDataSettingsChanged(zanthmerlow::wxtools::GameDataSettingsEvent& event);
    void OnProgramMoveTextFromDllReceived(zanthmerlow::wxtools::ProgramMoveTextEvent& event);
    void OnPlayClockBeepReceived(wxCommandEvent& event);
    void OnDllConnectionProcessTasksRequestReceived(wxCommandEvent& event);
    void OnGameDataListReceived(zanthmerlow::wxtools::GameDataListEvent& event);
    void OnMagicPieceReceived(zanthmerlow::wxtools::MagicPieceEvent& event);
    // Host requests: a wake from HostRequests, the timer that takes the next batch on a later
    // pass of the host's loop, and the idle time that marks the end of a pass.
    void OnHostRequests(wxThreadEvent& event);
    void OnRequestTimer(wxTimerEvent& event);
    void OnIdle(wxIdleEvent& event);
    // Handles the oldest waiting requests, at most one batch, through the event table.
    void handleHostRequests();
    void continueRequestsLater();
    void OnAutosaveStatus(wxThreadEvent& event);

    // Counts the handlers running on the hub's thread, nested ones included.
    static int handlerDepth_;

    std::shared_ptr<wxConfigBase> config_;
    LogSetUp logSetUp_;
    DllConnection dllConnection_;
    ReconstructorConnection reconstructorConnection_;
    // Its threads are ended first of all when the hub goes, before any member is freed.
    TolvenConnection tolvenConnection_;
    GoalPositionManager goalPositionManager_;
    HighGoalManager highGoalManager_;
    // The hub's child window, made by OnInit; the toolkit clears this reference when a close
    // that cannot be vetoed destroys the window, so the hub never calls a dead window.
    wxWeakRef<UserInterface> userInterface_;
    RotationManager rotationManager_;
    SpecialCommandManager specialCommandManager_;
    OutputScanManager outputScanManager_;
    ProgramMoveParser programMoveParser_;
    // The begin position of the game started last, while nothing has been played in it: the
    // board's further scans of that position (the unstable one, then the stable one) continue
    // the game instead of starting another that would drop the host's first move. Null
    // otherwise.
    zanthmerlow::base::PositionValHandle untouchedGameStart_;
    // Its worker and the writer's start here and end first of the members.
    Synthesizer synthesizer_;
    PgnWriter pgnWriter_;
    HostRequests hostRequests_;
    wxTimer requestTimer_;
    // No idle time has come since the last batch: the host's loop is still in that dispatch.
    bool idleSinceBatch_ = true;

    wxDECLARE_EVENT_TABLE();
};
