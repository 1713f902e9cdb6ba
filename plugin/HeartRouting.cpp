// The hub's event table and its handlers: each pair of event type and source id goes to one
// handler, which calls the components in a fixed order on the hub's thread.
#include <type_traits>

#include <boost/format.hpp>

#include "base/Colors.h"
#include "base/LogMessage.h"
#include "base/Move.h"
#include "base/SimpleLog.h"
#include "plugin/Heart.h"
#include "plugin/HeartInitializer.h"

using namespace zanthmerlow;
using base::LogMessage;
using base::PositionValHandle;
using base::SimpleLog;
using namespace zanthmerlow::wxtools;

namespace {

// Every hub log record carries this one sender id; the sender name and type id passed to logEntry
// tell the handlers apart.
constexpr int kSenderId = 522;

// A handler of the hub, as the static table stores it, for the event class of a type tag.
template <class Tag>
using HubHandler = void (wxEvtHandler::*)(typename std::decay_t<Tag>::EventClass&);

// Wraps the text in a log record under the hub's sender id and writes it at the given level; the
// other arguments are passed through unchanged.
void logEntry(int level, const char* senderName, int typeId, const char* typeName,
              const std::string& text) {
    SimpleLog::writeAtLevel(level, LogMessage(text, kSenderId, senderName, typeId, typeName));
}

// A null handle is logged as "null" rather than having toString called on it.
std::string textOf(const PositionValHandle& position) {
    return position.isNull() ? "null" : position.toString();
}

// The word the scan handlers log for the event's stability flag.
const char* stableText(bool stable) {
    return stable ? "stable" : "unstable";
}

}  // namespace

// One entry: the event type, the source id and the hub's handler for the event's class.
#define HUB_ROUTE(type, id, handler) \
    wx__DECLARE_EVT1(type, id, wxEVENT_HANDLER_CAST(HubHandler<decltype(type)>, Heart::handler))

// clang-format off
wxBEGIN_EVENT_TABLE(Heart, wxFrame)
    HUB_ROUTE(SHOW_DIALOG_EVENT, ID_DLL_CONNECTION, OnShowDialogEvent)
    HUB_ROUTE(SHOW_DIALOG_EVENT, ID_TASKBAR_ICON, OnShowDialogEvent)
    HUB_ROUTE(HIDE_DIALOG_EVENT, ID_DLL_CONNECTION, OnHideDialogEvent)
    HUB_ROUTE(POSITION_EVENT, ID_ROTATION_MANAGER, OnCorrectedScanReceived)
    HUB_ROUTE(POSITION_EVENT, ID_OUTPUT_SCAN_MANAGER, OnScanForOutputReceived)
    HUB_ROUTE(CLOCK_DATA_EVENT, ID_ROTATION_MANAGER, OnCorrectedClockDataReceived)
    HUB_ROUTE(GAME_CORE_EVENT, wxID_ANY, OnGameCoreChanged)
    HUB_ROUTE(MOVE_EVENT, ID_MOVE_FOR_DLL, OnMoveForDllReceived)
    HUB_ROUTE(GAME_RESULT_EVENT, ID_RECONSTRUCTOR_CONNECTION, OnGameResult)
    HUB_ROUTE(NEW_GAME_EVENT, ID_SPECIAL_COMMAND_MANAGER, OnNewGame)
    HUB_ROUTE(START_SETUP_EVENT, ID_SPECIAL_COMMAND_MANAGER, OnStartSetup)
    HUB_ROUTE(STOP_SETUP_EVENT, ID_SPECIAL_COMMAND_MANAGER, OnStopSetup)
    HUB_ROUTE(MOVE_NOW_EVENT, ID_SPECIAL_COMMAND_MANAGER, OnMoveNow)
    HUB_ROUTE(GAME_DATA_SETTINGS_EVENT, ID_USER_INTERFACE, OnGameDataSettingsChanged)
    HUB_ROUTE(GAME_DATA_SETTINGS_EVENT, ID_DLL_CONNECTION, OnGameDataSettingsChanged)
    HUB_ROUTE(GAME_DATA_SETTINGS_EVENT, ID_HEART, OnGameDataSettingsChanged)
    HUB_ROUTE(PROCESS_TASKS_EVENT, ID_DLL_CONNECTION, OnDllConnectionProcessTasksRequestReceived)
    HUB_ROUTE(MAGIC_PIECE_EVENT, ID_SPECIAL_COMMAND_MANAGER, OnMagicPieceReceived)
wxEND_EVENT_TABLE()
    // clang-format on

    template <class Steps>
    void Heart::handle(const char* location, Steps steps) {
    // Raises handlerDepth_ for the whole run of the steps and lowers it in the destructor, so the
    // count comes back down even when the steps throw. A modal loop opened by a handler may run a
    // second handler: the depth then goes 1, 2, 1, 0, and isHandlerRunning stays true throughout.
    struct Running {
        Running() { ++handlerDepth_; }
        ~Running() { --handlerDepth_; }
    } running;
    // ApplicationException is caught first so that its own report receives the exception; any
    // other throw gets the generic report. Either way nothing propagates into the toolkit's
    // dispatch, and both reports name the handler by its location text.
    try {
        steps();
    } catch (const base::ApplicationException& e) {
        handleApplicationException(e, location);
    } catch (...) {
        handleAnyException(location);
    }
}

// True only in the Initialized state; the handlers that check it drop their event in every other
// state.
bool Heart::isInitialized() {
    return HeartInitializer::getState() == InitializationState::Initialized;
}

void Heart::OnShowDialogEvent(wxThreadEvent&) {
    handle("OnShowDialogEvent", [&] {
        // Logged before the initialization check, so the event is recorded even when it is then
        // dropped.
        logEntry(0, "Heart", 38, "OnShowDialogEvent", "Processing ShowDialog event");
        if (!isInitialized()) {
            return;
        }
        dllConnection_.notifyStatus("Dialog shown.");
    });
}

void Heart::OnHideDialogEvent(wxThreadEvent&) {
    handle("OnHideDialogEvent", [&] {
        // Logged at level 4 where the show event uses 0; otherwise the same path.
        logEntry(4, "Heart", 39, "OnHideDialogEvent", "Processing HideDialog event");
        if (!isInitialized()) {
            return;
        }
        dllConnection_.notifyStatus("Dialog hidden.");
    });
}

void Heart::OnCorrectedScanReceived(PositionEvent& event) {
    handle("OnCorrectedScanReceived", [&] {
        if (!isInitialized()) {
            return;
        }
        // The log line is written only after the check passes, so a dropped corrected scan leaves
        // no record.
        logEntry(3, "Heart::OnCorrectedScanReceived", 42, "Corrected scan received",
                 (boost::format("Received corrected scan: %1%; %2%; sending it to UserInterface, "
                                "GoalPositionManager, SpecialCommandManager, OutputScanManager "
                                "and ReconstructorConnection.") %
                  textOf(event.getPosition()) % stableText(event.isStable()))
                     .str());
        // Only the reconstructor connection is called here; position and stability flag pass
        // through unchanged.
        reconstructorConnection_.correctedScanReceived(event.getPosition(), event.isStable());
    });
}

void Heart::OnScanForOutputReceived(PositionEvent& event) {
    handle("OnScanForOutputReceived", [&] {
        if (!isInitialized()) {
            // Unlike the corrected scan, a scan for output that arrives too early is logged, at
            // level 1.
            logEntry(1, "Heart::OnScanForOutputReceived", 41, "Not initialized yet",
                     "Heart not yet initialized, cannot process scan.");
            return;
        }
        logEntry(4, "Heart::OnScanForOutputReceived", 71, "Scan for output received",
                 (boost::format("Received scan for output: %1%; %2%; sending it to "
                                "DllConnection.") %
                  textOf(event.getPosition()) % stableText(event.isStable()))
                     .str());
        // The scan goes to the DLL connection alone.
        dllConnection_.notifyScan(event.getPosition(), event.isStable());
    });
}

void Heart::OnCorrectedClockDataReceived(ClockDataEvent& event) {
    handle("OnCorrectedClockDataReceived", [&] {
        // There is no initialization check here, so this runs in every state. The data is copied
        // once and the same value goes to both components, the DLL connection first.
        const base::ClockData clockData = event.getClockData();
        logEntry(3, "Heart::OnCorrectedClockDataReceived", 69, "Entry",
                 "Corrected clock data: " + clockData.toString() +
                     "; sending it to DllConnection, UserInterface and ReconstructorConnection.");
        dllConnection_.notifyClocks(clockData);
        reconstructorConnection_.correctedClockReceived(clockData);
    });
}

void Heart::OnGameCoreChanged(GameCoreEvent& event) {
    handle("OnGameCoreChanged", [&] {
        if (!isInitialized()) {
            logEntry(1, "Heart::OnGameCoreChanged", 82, "Cannot process event",
                     "Not initialized yet");
            return;
        }
        // The handle may be null: the log then reads "null" and the null handle is still passed to
        // both components.
        const base::GameCoreRefHandle core = event.getGameCore();
        logEntry(3, "Heart", 55, "OnGameCoreChanged",
                 "Game core changed, is now " + (core.isNull() ? "null" : core->getName()));
        // The DLL connection learns of the new core before the reconstructor does.
        dllConnection_.setGameCore(core);
        reconstructorConnection_.gameCoreChanged(core);
    });
}

void Heart::OnMoveForDllReceived(MoveEvent& event) {
    handle("OnMoveForDllReceived", [&] {
        // A null move is logged as "null" and passed on as it is.
        const base::MoveValHandle move = event.getMove();
        logEntry(
            4, "Heart", 63, "OnMoveForDllReceived",
            "Processing MoveEvent, move is " + (move.isNull() ? "null" : move->toPluginText()));
        // The move travels with the positions before and after it.
        dllConnection_.notifyMoveInput(event.getFromPosition(), move, event.getToPosition());
    });
}

void Heart::OnGameResult(GameResultEvent& event) {
    handle("OnGameResult", [&] {
        logEntry(3, "Heart::OnGameResult", 67, "Entry", "OnGameResult");
        // A game result is passed only to the DLL connection.
        dllConnection_.notifyGameResult(event.getGameResult());
    });
}

void Heart::OnNewGame(NewGameEvent& event) {
    handle("OnNewGame", [&] {
        logEntry(3, "Heart::OnNewGame", 91, "Entry",
                 "NewGame; sending it to DllConnection, ReconstructorConnection, "
                 "GoalPositionManager.");
        // Both components get the same start position; the DLL connection is told first.
        dllConnection_.notifyNewGame(event.getPosition());
        // False marks a plain new game; OnStopSetup passes true for the same call, and that flag
        // is the only difference in how the reconstructor is told.
        reconstructorConnection_.startNewGame(event.getPosition(), false);
    });
}

void Heart::OnStartSetup(wxCommandEvent&) {
    handle("OnStartSetup", [&] {
        logEntry(3, "Heart::OnStartSetup", 92, "Entry",
                 "StartSetup; sending it to DllConnection and ReconstructorConnection.");
        dllConnection_.notifyStartSetup();
        reconstructorConnection_.notifyStartSetup();
    });
}

// Stop setup arrives as a NewGameEvent, so it carries a start position and the player to move,
// just as a new game does.
void Heart::OnStopSetup(NewGameEvent& event) {
    handle("OnStopSetup", [&] {
        logEntry(
            3, "Heart::OnStopSetup", 91, "Entry",
            (boost::format("StopSetup; player: %1%; startPosition: %2%; sending it to "
                           "DllConnection, ReconstructorConnection, GoalPositionManager.") %
             games::Colors::toString(event.getPlayerToMove(), true) % textOf(event.getPosition()))
                .str());
        // The player to move goes only to the DLL connection; the reconstructor gets only the
        // position and the setup flag.
        dllConnection_.notifyStopSetup(event.getPosition(), event.getPlayerToMove());
        reconstructorConnection_.startNewGame(event.getPosition(), true);
    });
}

void Heart::OnMoveNow(wxCommandEvent& event) {
    handle("OnMoveNow", [&] {
        // The event's integer is logged as a colour through Colors::toString and passed on
        // unchanged.
        logEntry(3, "Heart::OnMoveNow", 93, "Entry",
                 "MoveNow: " + games::Colors::toString(event.GetInt(), true) +
                     "; sending it to DllConnection.");
        dllConnection_.notifyMoveNow(event.GetInt());
    });
}

void Heart::OnGameDataSettingsChanged(GameDataSettingsEvent& event) {
    handle("OnGameDataSettingsChanged", [&] {
        // Three sources share this handler: the user interface, the DLL connection and the hub
        // itself. Each of them ends up here.
        const base::GameDataSettings settings = event.getGameDataSettings();
        logEntry(3, "Heart::OnGameDataSettingsChanged", 94, "Entry",
                 "GameDataSettings: " + settings.toString() +
                     "; sending it to OutputScanManager, SpecialCommandManager, RotationManager, "
                     "ReconstructorConnection, TolvenConnection, DllConnection.");
        // The reconstructor gets the settings first; the DLL connection then gets the whole
        // settings and, separately, the takeback flag taken from them.
        reconstructorConnection_.setGameDataSettings(settings);
        dllConnection_.setGameDataSettings(settings);
        dllConnection_.notifyAllowTakebacksChanged(settings.getOutputTakebacks());
    });
}

void Heart::OnDllConnectionProcessTasksRequestReceived(wxCommandEvent&) {
    handle("OnDllConnectionProcessTasksRequestReceived", [&] {
        logEntry(3, "Heart::OnDllConnectionProcessTasksRequestReceived", 95, "Entry",
                 "DllConnection ProcessTasks");
        // The DLL connection's request to process its tasks comes back through the hub, so
        // processTasks runs on the hub's thread inside the catch frame.
        dllConnection_.processTasks();
    });
}

void Heart::OnMagicPieceReceived(MagicPieceEvent& event) {
    handle("OnMagicPieceReceived", [&] {
        // The piece info is copied once; the same value is logged and passed to the DLL
        // connection.
        const base::MagicPieceInfo piece = event.getMagicPieceInfo();
        logEntry(3, "Heart::OnMagicPieceReceived", 96, "Entry",
                 "OnMagicPieceReceived at " + piece.toString());
        dllConnection_.notifyMagicPiece(piece);
    });
}
