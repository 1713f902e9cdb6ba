// The hub's event table and its handlers: each pair of event type and source id goes to one
// handler, which calls the components in a fixed order on the hub's thread.
#include <cctype>
#include <type_traits>

#include <boost/format.hpp>

#include "base/Colors.h"
#include "base/LogMessage.h"
#include "base/Move.h"
#include "base/SimpleLog.h"
#include "plugin/common/PluginLifecycle.h"
#include "plugin/common/PluginMoves.h"
#include "plugin/hub/Heart.h"
#include "plugin/window/pages/AutosavePanel.h"
#include "plugin/window/pages/BoardPanel.h"
#include "plugin/window/pages/ConnectionPanel.h"
#include "wxtools/GameChoicePanel_Plugin.h"

using namespace zanthmerlow;
using base::LogMessage;
using base::PositionValHandle;
using base::SimpleLog;
using namespace zanthmerlow::wxtools;

namespace {

// The same sender id as Heart.cpp, so records from both files carry one sender.
constexpr int kSenderId = 522;
// The clock page's label of the current clock text.
constexpr int kClockTextId = 10053;

// A handler of the hub, as the static table stores it, for the event class of a type tag.
template <class Tag>
using HubHandler = void (wxEvtHandler::*)(typename std::decay_t<Tag>::EventClass&);

// Passes the level through to writeAtLevel, so one helper serves every level the handlers use;
// typeId and typeName go into the record unchanged.
void logEntry(int level, const char* senderName, int typeId, const char* typeName,
              const std::string& text) {
    SimpleLog::writeAtLevel(level, LogMessage(text, kSenderId, senderName, typeId, typeName));
}

const char* stableText(bool stable) {
    return stable ? "stable" : "unstable";
}

// The number formed by the text's leading decimal digits; 0 when it does not begin with one.
int leadingNumber(const std::string& text) {
    // Reads at most six characters, so the result stays at or below 999999 and cannot overflow an
    // int. For example, "2.14b" gives 2, "1234567" gives 123456, and "N/A" gives 0.
    int number = 0;
    for (std::size_t i = 0;
         i < text.size() && i < 6 && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

}  // namespace

// One entry: the event type, the source id and the hub's handler for the event's class.
#define HUB_ROUTE(type, id, handler) \
    wx__DECLARE_EVT1(type, id, wxEVENT_HANDLER_CAST(HubHandler<decltype(type)>, Heart::handler))

// clang-format off
wxBEGIN_EVENT_TABLE(Heart, wxFrame)
    HUB_ROUTE(DISPLAY_CLOCK_MESSAGE_EVENT, ID_DLL_CONNECTION, OnDisplayClockMessage)
    HUB_ROUTE(DISPLAY_CLOCK_MESSAGE_EVENT, ID_GOAL_POSITION_MANAGER, OnDisplayClockMessage)
    HUB_ROUTE(END_DISPLAY_EVENT, ID_DLL_CONNECTION, OnEndDisplay)
    HUB_ROUTE(END_DISPLAY_EVENT, ID_GOAL_POSITION_MANAGER, OnEndDisplay)
    HUB_ROUTE(SET_N_RUN_EVENT, ID_DLL_CONNECTION, OnOriginalSetNRunReceived)
    HUB_ROUTE(SET_N_RUN_EVENT, ID_ROTATION_MANAGER, OnAdjustedSetNRunReceived)
    HUB_ROUTE(SHOW_DIALOG_EVENT, ID_DLL_CONNECTION, OnShowDialogEvent)
    HUB_ROUTE(SHOW_DIALOG_EVENT, ID_TASKBAR_ICON, OnShowDialogEvent)
    HUB_ROUTE(HIDE_DIALOG_EVENT, ID_DLL_CONNECTION, OnHideDialogEvent)
    HUB_ROUTE(WRITE_COM_PORT_EVENT, ID_CONNECTION_PANEL, OnWriteComPortEvent)
    HUB_ROUTE(WRITE_COM_PORT_EVENT, ID_DLL_CONNECTION, OnWriteComPortEvent)
    HUB_ROUTE(PORT_STATUS_EVENT, ID_TOLVEN_CONNECTION, OnPortStatusUpdated)
    HUB_ROUTE(BOARD_STATUS_EVENT, ID_TOLVEN_CONNECTION, OnBoardStatusUpdated)
    HUB_ROUTE(RECONSTRUCTOR_STATUS_EVENT, ID_RECONSTRUCTOR_CONNECTION, OnReconstructorStatusUpdated)
    HUB_ROUTE(POSITION_EVENT, ID_TOLVEN_CONNECTION, OnOriginalScanReceived)
    HUB_ROUTE(POSITION_EVENT, ID_ROTATION_MANAGER, OnCorrectedScanReceived)
    HUB_ROUTE(POSITION_EVENT, ID_OUTPUT_SCAN_MANAGER, OnScanForOutputReceived)
    HUB_ROUTE(POSITION_EVENT, ID_DLL_CONNECTION, OnGoalFromDllReceived)
    HUB_ROUTE(POSITION_EVENT, ID_GOAL_POSITION_MANAGER, OnGoalFromManagerReceived)
    HUB_ROUTE(POSITION_EVENT, ID_RECONSTRUCTOR_CONNECTION, OnKeyReceived)
    HUB_ROUTE(LED_EVENT, ID_DLL_CONNECTION, OnLedEventMessage)
    HUB_ROUTE(LED_EVENT, ID_GOAL_POSITION_MANAGER, OnLedEventMessage)
    HUB_ROUTE(CLOCK_DATA_EVENT, ID_TOLVEN_CONNECTION, OnOriginalClockDataReceived)
    HUB_ROUTE(CLOCK_DATA_EVENT, ID_ROTATION_MANAGER, OnCorrectedClockDataReceived)
    HUB_ROUTE(GAME_CORE_EVENT, wxID_ANY, OnGameCoreChanged)
    HUB_ROUTE(MOVE_EVENT, ID_RECONSTRUCTOR_CONNECTION, OnMovePlayed)
    HUB_ROUTE(MOVE_EVENT, ID_PROGRAM_MOVE_PARSER, OnProgramMoveReceived)
    HUB_ROUTE(MOVE_EVENT, ID_LOW_GOAL, OnLowGoalReceived)
    HUB_ROUTE(MOVE_EVENT, ID_MOVE_FOR_DLL, OnMoveForDllReceived)
    HUB_ROUTE(TOGGLE_ROTATED_EVENT, ID_USER_INTERFACE, OnToggleRotated)
    HUB_ROUTE(GAME_RESULT_EVENT, ID_RECONSTRUCTOR_CONNECTION, OnGameResult)
    HUB_ROUTE(NEW_GAME_EVENT, ID_SPECIAL_COMMAND_MANAGER, OnNewGame)
    HUB_ROUTE(START_SETUP_EVENT, ID_SPECIAL_COMMAND_MANAGER, OnStartSetup)
    HUB_ROUTE(STOP_SETUP_EVENT, ID_SPECIAL_COMMAND_MANAGER, OnStopSetup)
    HUB_ROUTE(MOVE_NOW_EVENT, ID_SPECIAL_COMMAND_MANAGER, OnMoveNow)
    HUB_ROUTE(GAME_DATA_SETTINGS_EVENT, ID_USER_INTERFACE, OnGameDataSettingsChanged)
    HUB_ROUTE(GAME_DATA_SETTINGS_EVENT, ID_DLL_CONNECTION, OnGameDataSettingsChanged)
    HUB_ROUTE(GAME_DATA_SETTINGS_EVENT, ID_HEART, OnGameDataSettingsChanged)
    HUB_ROUTE(PROGRAM_MOVE_TEXT_EVENT, ID_DLL_CONNECTION, OnProgramMoveTextFromDllReceived)
    HUB_ROUTE(PLAY_CLOCK_BEEP_EVENT, ID_GOAL_POSITION_MANAGER, OnPlayClockBeepReceived)
    HUB_ROUTE(PROCESS_TASKS_EVENT, ID_DLL_CONNECTION, OnDllConnectionProcessTasksRequestReceived)
    HUB_ROUTE(GAME_DATA_LIST_EVENT, ID_RECONSTRUCTOR_CONNECTION, OnGameDataListReceived)
    HUB_ROUTE(MAGIC_PIECE_EVENT, ID_SPECIAL_COMMAND_MANAGER, OnMagicPieceReceived)
    HUB_ROUTE(AUTOSAVE_STATUS_EVENT, ID_PGN_WRITER, OnAutosaveStatus)
wxEND_EVENT_TABLE()
    // clang-format on

    template <class Steps>
    void Heart::handle(const char* location, Steps steps) {
    // RAII keeps handlerDepth_ right even when steps throw, because the destructor runs during
    // unwinding.
    struct Running {
        Running() { ++handlerDepth_; }
        ~Running() { --handlerDepth_; }
    } running;
    // No exception leaves a handler into the toolkit's dispatch. The ApplicationException catch
    // comes first so its message reaches the log; every other exception falls into the catch-all.
    try {
        steps();
    } catch (const base::ApplicationException& e) {
        handleApplicationException(e, location);
    } catch (...) {
        handleAnyException(location);
    }
}

bool Heart::isInitialized() {
    return pluginState() == InitializationState::Initialized;
}

// When the window is already gone, "N/A" makes the version number 0.
int Heart::clockVersionNumber() const {
    return leadingNumber(userInterface_ ? userInterface_->GetClockVersion() : "N/A");
}

// The board gets the text first. A failure there ends the handler before the window's copy of the
// message is updated.
void Heart::OnDisplayClockMessage(DisplayClockMessageEvent& event) {
    handle("OnDisplayClockMessage", [&] {
        const int version = clockVersionNumber();
        logEntry(4, "Heart", 34, "OnDisplayClockMessage(...)",
                 (boost::format("Displaying clock message: %1% (version = %2%)") % event.getText() %
                  version)
                     .str());
        tolvenConnection_.displayClockMessage(event.getText(), event.getDuration(), version);
        if (userInterface_) {
            userInterface_->DisplayClockMessage(event.getText(), event.getDuration());
        }
    });
}

// FindWindow searches the window's descendants by id and yields null when that label does not
// exist, so a missing label is skipped.
void Heart::OnEndDisplay(wxThreadEvent&) {
    handle("OnEndDisplay", [&] {
        logEntry(4, "Heart", 35, "OnEndDisplay(...)", "End display");
        tolvenConnection_.getController()->clearDisplay();
        if (userInterface_) {
            if (wxWindow* clockText = userInterface_->FindWindow(kClockTextId)) {
                clockText->SetLabel(wxEmptyString);
            }
        }
    });
}

// First leg of a clock setting: the host's values go to the rotation manager. The event table
// sends a SET_N_RUN_EVENT with the rotation manager's id to OnAdjustedSetNRunReceived.
void Heart::OnOriginalSetNRunReceived(SetNRunEvent& event) {
    handle("OnOriginalSetNRunReceived", [&] {
        const tolven::SetNRun setNRun = event.getSetNRun();
        logEntry(3, "Heart::OnOriginalSetNRunReceived", 67, "Entry",
                 "Original SetNRun: " + setNRun.toString() + " Sending it to RotationManager...");
        rotationManager_.originalSetNRunReceived(setNRun);
    });
}

// Second leg: the rotation manager's version is the one written to the board.
void Heart::OnAdjustedSetNRunReceived(SetNRunEvent& event) {
    handle("OnAdjustedSetNRunReceived", [&] {
        const tolven::SetNRun setNRun = event.getSetNRun();
        logEntry(3, "Heart::OnAdjustedSetNRunReceived", 67, "Entry",
                 "Adjusted SetNRun: " + setNRun.toString() + " Sending it to TolvenConnection...");
        tolvenConnection_.setNRun(setNRun);
    });
}

// Raise brings the window to the front. The status text goes to the host even when the window has
// already been destroyed.
void Heart::OnShowDialogEvent(wxThreadEvent&) {
    handle("OnShowDialogEvent", [&] {
        logEntry(0, "Heart", 38, "OnShowDialogEvent", "Processing ShowDialog event");
        if (!isInitialized()) {
            return;
        }
        if (userInterface_) {
            userInterface_->Show(true);
            userInterface_->Raise();
        }
        dllConnection_.notifyStatus("Dialog shown.");
    });
}

void Heart::OnHideDialogEvent(wxThreadEvent&) {
    handle("OnHideDialogEvent", [&] {
        logEntry(4, "Heart", 39, "OnHideDialogEvent", "Processing HideDialog event");
        if (!isInitialized()) {
            return;
        }
        if (userInterface_) {
            userInterface_->Show(false);
        }
        dllConnection_.notifyStatus("Dialog hidden.");
    });
}

// Reached from both the connection panel and the DLL connection. The board is connected before the
// panel is updated, so a failing connect leaves the panel on its old port.
void Heart::OnWriteComPortEvent(WriteComPortEvent& event) {
    handle("OnWriteComPortEvent", [&] {
        if (!isInitialized()) {
            logEntry(3, "Heart::OnWriteComPortEvent", 57, "Skip",
                     "Heart not initialized yet, skipping event...");
            return;
        }
        const tolven::PortDescriptor port = event.getPortDescriptor();
        logEntry(4, "Heart", 56, "OnWriteComPortEvent",
                 "Processing OnWriteComPortEvent, new port is " + port.toString());
        tolvenConnection_.connect(port);
        if (userInterface_) {
            logEntry(4, "Heart", 58, "Port in UI", "Setting port descriptor in userInterface_...");
            userInterface_->getConnectionPanel()->SetPortDescriptor(port);
        }
        logEntry(4, "Heart", 57, "OnWriteComPortEvent completed",
                 "Completed tolvenConnection_.connect(...).");
    });
}

// First step of the scan path: board, then rotation manager, then OnCorrectedScanReceived, then
// the output scan manager, then OnScanForOutputReceived and finally the host. Scans arriving
// before Initialized are dropped at this point.
void Heart::OnOriginalScanReceived(PositionEvent& event) {
    handle("OnOriginalScanReceived", [&] {
        if (!isInitialized()) {
            logEntry(1, "Heart::OnOriginalScanReceived", 41, "Not initialized yet",
                     "Heart not yet initialized, cannot process scan.");
            return;
        }
        logEntry(4, "Heart::OnOriginalScanReceived", 40, "Scan received",
                 (boost::format("Received scan: %1%; %2%; sending it to RotationManager to get "
                                "orientation correct.") %
                  logTextOf(event.getPosition()) % stableText(event.isStable()))
                     .str());
        rotationManager_.originalScanReceived(event.getPosition(), event.isStable());
    });
}

// The same corrected position fans out to four places in this order. The special command manager
// gets the position without its stable flag.
void Heart::OnCorrectedScanReceived(PositionEvent& event) {
    handle("OnCorrectedScanReceived", [&] {
        if (!isInitialized()) {
            return;
        }
        logEntry(3, "Heart::OnCorrectedScanReceived", 42, "Corrected scan received",
                 (boost::format("Received corrected scan: %1%; %2%; sending it to UserInterface, "
                                "GoalPositionManager, SpecialCommandManager, OutputScanManager "
                                "and ReconstructorConnection.") %
                  logTextOf(event.getPosition()) % stableText(event.isStable()))
                     .str());
        if (userInterface_) {
            userInterface_->ScanReceived(event.getPosition(), event.isStable());
        }
        specialCommandManager_.scanReceived(event.getPosition());
        outputScanManager_.scanReceived(event.getPosition(), event.isStable());
        reconstructorConnection_.correctedScanReceived(event.getPosition(), event.isStable());
    });
}

// Last step of the scan path: only what the output scan manager passes on reaches the host's scan
// callbacks.
void Heart::OnScanForOutputReceived(PositionEvent& event) {
    handle("OnScanForOutputReceived", [&] {
        if (!isInitialized()) {
            logEntry(1, "Heart::OnScanForOutputReceived", 41, "Not initialized yet",
                     "Heart not yet initialized, cannot process scan.");
            return;
        }
        logEntry(4, "Heart::OnScanForOutputReceived", 71, "Scan for output received",
                 (boost::format("Received scan for output: %1%; %2%; sending it to "
                                "DllConnection.") %
                  logTextOf(event.getPosition()) % stableText(event.isStable()))
                     .str());
        dllConnection_.notifyScan(event.getPosition(), event.isStable());
    });
}

// LED patterns from the DLL connection and the goal position manager go straight to the board
// controller, with no initialization check.
void Heart::OnLedEventMessage(LedEvent& event) {
    handle("OnLedEventMessage", [&] {
        const tolven::LedLumira leds = event.getLedLumira();
        logEntry(3, "Heart::OnLedEventMessage", 9999, "Entry",
                 "OnLedEventMessage at " + leds.toString());
        tolvenConnection_.getController()->displayLeds(leds);
    });
}

// First leg of the clock path: the board's clock data is oriented by the rotation manager, whose
// output comes back through OnCorrectedClockDataReceived.
void Heart::OnOriginalClockDataReceived(ClockDataEvent& event) {
    handle("OnOriginalClockDataReceived", [&] {
        const base::ClockData clockData = event.getClockData();
        logEntry(
            4, "Heart::OnOriginalClockDataReceived", 68, "Entry",
            "Original clock data: " + clockData.toString() + "; sending it to RotationManager.");
        rotationManager_.originalClockReceived(clockData);
    });
}

// Start of the host's goal path: goal, then parser, then OnProgramMoveReceived, then the high goal
// manager. A null position ends the path here by clearing the high goal.
void Heart::OnGoalFromDllReceived(PositionEvent& event) {
    handle("OnGoalFromDllReceived", [&] {
        if (!isInitialized()) {
            return;
        }
        const PositionValHandle goal = event.getPosition();
        logEntry(4, "Heart", 51, "OnGoalFromDllReceived",
                 "Received goal from DLL, position is " + logTextOf(goal) +
                     "; Is sent to ProgramMoveParser.");
        // An empty position text from the host is no goal, as an unknown game is to the parser.
        if (goal.isNull()) {
            logEntry(4, "Heart", 51, "OnGoalFromDllReceived", "No goal; the goal is cleared.");
            highGoalManager_.clearHighGoal();
            return;
        }
        programMoveParser_.goalPositionReceived(goal);
    });
}

// Second leg of the clock path: the host, the window and the reconstructor all get the oriented
// data.
void Heart::OnCorrectedClockDataReceived(ClockDataEvent& event) {
    handle("OnCorrectedClockDataReceived", [&] {
        const base::ClockData clockData = event.getClockData();
        logEntry(3, "Heart::OnCorrectedClockDataReceived", 69, "Entry",
                 "Corrected clock data: " + clockData.toString() +
                     "; sending it to DllConnection, UserInterface and ReconstructorConnection.");
        dllConnection_.notifyClocks(clockData);
        if (userInterface_) {
            userInterface_->ClockDataUpdated(clockData);
        }
        reconstructorConnection_.correctedClockReceived(clockData);
    });
}

// Accepts a game-core event from any source id. The order matters: the untouched start is cleared
// before the components switch cores. The window gets a null stable scan to clear its board, the
// goals and parser are reset, and finally the board's last scan is sent again so the current
// position runs through the scan path under the new core.
void Heart::OnGameCoreChanged(GameCoreEvent& event) {
    handle("OnGameCoreChanged", [&] {
        if (!isInitialized()) {
            logEntry(1, "Heart::OnGameCoreChanged", 82, "Cannot process event",
                     "Not initialized yet");
            return;
        }
        const base::GameCoreRefHandle core = event.getGameCore();
        logEntry(3, "Heart", 55, "OnGameCoreChanged",
                 "Game core changed, is now " + (core.isNull() ? "null" : core->getName()));
        if (userInterface_) {
            userInterface_->getGameChoicePanel()->setGameCore(core);
            userInterface_->getBoardPanel()->GameCoreChanged(core);
        }
        untouchedGameStart_ = PositionValHandle();
        tolvenConnection_.setGameCore(core);
        dllConnection_.setGameCore(core);
        reconstructorConnection_.gameCoreChanged(core);
        if (userInterface_) {
            userInterface_->ScanReceived(PositionValHandle(), true);
        }
        goalPositionManager_.setGoalPosition();
        programMoveParser_.reset();
        tolvenConnection_.resendLastScan();
    });
}

// Called when the source id is the move-for-DLL id. The host's move-input callback gets the move,
// and the position after it becomes the output scan manager's key.
void Heart::OnMoveForDllReceived(MoveEvent& event) {
    handle("OnMoveForDllReceived", [&] {
        const base::MoveValHandle move = event.getMove();
        logEntry(4, "Heart", 63, "OnMoveForDllReceived",
                 "Processing MoveEvent, move is " + logTextOf(move));
        dllConnection_.notifyMoveInput(event.getFromPosition(), move, event.getToPosition());
        outputScanManager_.keyReceived(event.getToPosition());
    });
}

// Any move played ends the untouched start, so a later new-game scan of the begin position starts
// a fresh game.
void Heart::OnMovePlayed(MoveEvent& event) {
    handle("OnMovePlayed", [&] {
        const base::MoveValHandle move = event.getMove();
        logEntry(4, "Heart", 62, "OnMovePlayed", "Processing MoveEvent, move is " + logTextOf(move));
        untouchedGameStart_ = PositionValHandle();
        programMoveParser_.movePlayed(move);
        highGoalManager_.movePlayed(move);
    });
}

// A null move from the parser means it has no program move, so the high goal is cleared.
void Heart::OnProgramMoveReceived(MoveEvent& event) {
    handle("OnProgramMoveReceived", [&] {
        const base::MoveValHandle move = event.getMove();
        if (move.isNull()) {
            logEntry(4, "Heart", 62, "OnProgramMoveReceived", "Processing MoveEvent, data is null");
            highGoalManager_.clearHighGoal();
            return;
        }
        logEntry(4, "Heart", 62, "OnProgramMoveReceived",
                 (boost::format("Processing MoveEvent, currentPosition is %1% move is %2% "
                                "nextPosition is %3%. Is sent to HighGoalManager.") %
                  logTextOf(event.getFromPosition()) % logTextOf(move) % logTextOf(event.getToPosition()))
                     .str());
        highGoalManager_.highGoalReceived(event.getFromPosition(), move, event.getToPosition());
    });
}

// If any one of the three parts is null, the voice queue and the goal are both cleared, so nothing
// announced or shown is left from the old goal.
void Heart::OnLowGoalReceived(MoveEvent& event) {
    handle("OnLowGoalReceived", [&] {
        const PositionValHandle from = event.getFromPosition();
        const base::MoveValHandle move = event.getMove();
        const PositionValHandle to = event.getToPosition();
        if (move.isNull() || from.isNull() || to.isNull()) {
            logEntry(4, "Heart", 62, "OnLowGoalReceived",
                     "Processing LowGoalMoveEvent; data is null");
            synthesizer_.clearQueue();
            goalPositionManager_.setGoalPosition();
            return;
        }
        logEntry(4, "Heart", 62, "OnLowGoalReceived",
                 (boost::format("Processing MoveEvent, currentPosition is %1% move is %2% "
                                "nextPosition is %3%. Is sent to GoalPositionManager and "
                                "Synthesizer") %
                  logTextOf(from) % logTextOf(move) % logTextOf(to))
                     .str());
        synthesizer_.announce(from, move, to);
        goalPositionManager_.goalReceived(from, move, to);
    });
}

// Sending the last scan again runs the board's current position through the rotation manager with
// the new orientation.
void Heart::OnToggleRotated(wxCommandEvent&) {
    handle("OnToggleRotated", [&] {
        logEntry(3, "Heart::OnToggleRotated", 66, "Entry", "ToggleRotated");
        rotationManager_.flipRotated();
        tolvenConnection_.resendLastScan();
    });
}

void Heart::OnGameResult(GameResultEvent& event) {
    handle("OnGameResult", [&] {
        logEntry(3, "Heart::OnGameResult", 67, "Entry", "OnGameResult");
        dllConnection_.notifyGameResult(event.getGameResult());
    });
}

// For example, the start position is scanned unstable, then stable: the first new-game event
// stores it, and the second matches it and returns here. The game and the host's queued first move
// therefore stay as they are.
void Heart::OnNewGame(NewGameEvent& event) {
    handle("OnNewGame", [&] {
        if (untouchedGameStart_.isNotNull() && event.getPosition().isNotNull() &&
            event.getPosition().matches(untouchedGameStart_)) {
            logEntry(3, "Heart::OnNewGame", 91, "Entry",
                     "NewGame on the begin position of a game without moves; that game goes on.");
            return;
        }
        logEntry(3, "Heart::OnNewGame", 91, "Entry",
                 "NewGame; sending it to DllConnection, ReconstructorConnection, "
                 "GoalPositionManager.");
        // Stored before any component is told, so a repeated new-game event for this position is
        // recognised.
        untouchedGameStart_ = event.getPosition();
        dllConnection_.notifyNewGame(event.getPosition());
        reconstructorConnection_.startNewGame(event.getPosition(), false);
        highGoalManager_.reset(event.getPosition());
        goalPositionManager_.setGoalPosition();
        programMoveParser_.newGame(event.getPosition());
    });
}

// Clears the untouched start, so the same begin position after a set-up starts a new game.
void Heart::OnStartSetup(wxCommandEvent&) {
    handle("OnStartSetup", [&] {
        logEntry(3, "Heart::OnStartSetup", 92, "Entry",
                 "StartSetup; sending it to DllConnection and ReconstructorConnection.");
        untouchedGameStart_ = PositionValHandle();
        dllConnection_.notifyStartSetup();
        reconstructorConnection_.notifyStartSetup();
    });
}

// The same resets as OnNewGame, with true instead of false for the reconstructor. The untouched
// start stays cleared, so a later new-game event is never swallowed.
void Heart::OnStopSetup(NewGameEvent& event) {
    handle("OnStopSetup", [&] {
        logEntry(
            3, "Heart::OnStopSetup", 91, "Entry",
            (boost::format("StopSetup; player: %1%; startPosition: %2%; sending it to "
                           "DllConnection, ReconstructorConnection, GoalPositionManager.") %
             games::Colors::toString(event.getPlayerToMove(), true) % logTextOf(event.getPosition()))
                .str());
        untouchedGameStart_ = PositionValHandle();
        dllConnection_.notifyStopSetup(event.getPosition(), event.getPlayerToMove());
        reconstructorConnection_.startNewGame(event.getPosition(), true);
        highGoalManager_.reset(event.getPosition());
        goalPositionManager_.setGoalPosition();
        programMoveParser_.newGame(event.getPosition());
    });
}

// The event's integer carries the colour, both for the log text and for the host notification.
void Heart::OnMoveNow(wxCommandEvent& event) {
    handle("OnMoveNow", [&] {
        logEntry(3, "Heart::OnMoveNow", 93, "Entry",
                 "MoveNow: " + games::Colors::toString(event.GetInt(), true) +
                     "; sending it to DllConnection.");
        dllConnection_.notifyMoveNow(event.GetInt());
    });
}

// Reached from the window, the DLL connection and the hub itself (OnInit). Every component gets
// the same copy. The DLL connection also gets the source id, and the clock message is rebuilt only
// after the goal position manager holds the new settings.
void Heart::OnGameDataSettingsChanged(GameDataSettingsEvent& event) {
    handle("OnGameDataSettingsChanged", [&] {
        const base::GameDataSettings settings = event.getGameDataSettings();
        logEntry(3, "Heart::OnGameDataSettingsChanged", 94, "Entry",
                 "GameDataSettings: " + settings.toString() +
                     "; sending it to OutputScanManager, SpecialCommandManager, RotationManager, "
                     "ReconstructorConnection, TolvenConnection, DllConnection.");
        if (userInterface_) {
            userInterface_->setGameDataSettings(settings);
        }
        outputScanManager_.setGameDataSettings(settings);
        specialCommandManager_.setGameDataSettings(settings);
        rotationManager_.setGameDataSettings(settings);
        reconstructorConnection_.setGameDataSettings(settings);
        tolvenConnection_.setStableTime(settings);
        dllConnection_.gameDataSettingsChanged(settings, event.GetId());
        synthesizer_.setGameDataSettings(settings);
        goalPositionManager_.setGameDataSettings(settings);
        goalPositionManager_.updateClockMessage();
        pgnWriter_.setGameDataSettings(settings);
        highGoalManager_.setGameDataSettings(settings);
    });
}

// The host's move text and its colour go to the parser, which compares them with the goal received
// earlier.
void Heart::OnProgramMoveTextFromDllReceived(ProgramMoveTextEvent& event) {
    handle("OnProgramMoveTextFromDllReceived", [&] {
        logEntry(3, "Heart::OnProgramMoveTextFromDllReceived", 95, "Entry",
                 (boost::format("ProgramMove: %1% %2% ; sending it to ProgramMoveParser.") %
                  event.getMoveText() % (event.isWhite() ? "White" : "Black"))
                     .str());
        programMoveParser_.programMoveReceived(event.getMoveText(), event.isWhite());
    });
}

// The event's integer is the beep length in milliseconds.
void Heart::OnPlayClockBeepReceived(wxCommandEvent& event) {
    handle("OnPlayClockBeepReceived", [&] {
        logEntry(3, "Heart::OnPlayClockBeepReceived", 95, "Entry",
                 "PlayClockBeep for " + std::to_string(event.GetInt()) +
                     " ms; sending it to TolvenConnection.");
        tolvenConnection_.getController()->playClockBeep(
            boost::posix_time::milliseconds(event.GetInt()));
    });
}

// Lets the DLL connection run its pending tasks on the hub's thread, inside the catch frame.
void Heart::OnDllConnectionProcessTasksRequestReceived(wxCommandEvent&) {
    handle("OnDllConnectionProcessTasksRequestReceived", [&] {
        logEntry(3, "Heart::OnDllConnectionProcessTasksRequestReceived", 95, "Entry",
                 "DllConnection ProcessTasks");
        dllConnection_.processTasks();
    });
}

// The reconstructor's game list goes only to the PGN writer, for saving.
void Heart::OnGameDataListReceived(GameDataListEvent& event) {
    handle("OnGameDataListReceived", [&] {
        logEntry(3, "Heart::OnGameDataListReceived", 96, "Entry", "OnGameDataListReceived");
        pgnWriter_.setGameDataList(event.getGameDataList());
    });
}

// Forwarded to the host's magic-piece callback with no initialization check.
void Heart::OnMagicPieceReceived(MagicPieceEvent& event) {
    handle("OnMagicPieceReceived", [&] {
        const base::MagicPieceInfo piece = event.getMagicPieceInfo();
        logEntry(3, "Heart::OnMagicPieceReceived", 96, "Entry",
                 "OnMagicPieceReceived at " + piece.toString());
        dllConnection_.notifyMagicPiece(piece);
    });
}

// The event's text is shown on the autosave page as the failure report.
void Heart::OnAutosaveStatus(wxThreadEvent& event) {
    handle("OnAutosaveStatus", [&] {
        if (!isInitialized()) {
            return;
        }
        logEntry(4, "Heart", 61, "OnAutosaveStatus",
                 "Processing autosave status: " + event.GetString().utf8_string());
        if (userInterface_) {
            userInterface_->getAutosavePanel()->showSaveFailure(event.GetString());
        }
    });
}

// The board's port status is shown only in the window.
void Heart::OnPortStatusUpdated(PortStatusEvent& event) {
    handle("OnPortStatusUpdated", [&] {
        if (!isInitialized()) {
            return;
        }
        const tolven::PortStatus status = event.getPortStatus();
        logEntry(4, "Heart", 58, "OnPortStatusUpdated",
                 "Processing PortStatusEvent, status is " + status.toString());
        if (userInterface_) {
            userInterface_->UpdatePortStatus(status);
        }
    });
}

void Heart::OnBoardStatusUpdated(BoardStatusEvent& event) {
    handle("OnBoardStatusUpdated", [&] {
        if (!isInitialized()) {
            return;
        }
        const tolven::BoardStatus status = event.getBoardStatus();
        logEntry(4, "Heart", 59, "OnBoardStatusUpdated",
                 "Processing BoardStatusEvent, status is " + status.toString());
        if (userInterface_) {
            userInterface_->UpdateBoardStatus(status);
        }
    });
}

void Heart::OnReconstructorStatusUpdated(ReconstructorStatusEvent& event) {
    handle("OnReconstructorStatusUpdated", [&] {
        if (!isInitialized()) {
            return;
        }
        const reconstructor::ReconstructorStatus status = event.getReconstructorStatus();
        logEntry(4, "Heart", 60, "OnReconstructorStatusUpdated",
                 "Processing ReconstructorStatusEvent, status is " + status.toString());
        if (userInterface_) {
            userInterface_->UpdateReconstructorStatus(status);
        }
    });
}

// Keys from the reconstructor reach only the board panel, and only once the plug-in is
// Initialized.
void Heart::OnKeyReceived(PositionEvent& event) {
    handle("OnLastKeyReceived", [&] {
        if (!isInitialized()) {
            return;
        }
        logEntry(4, "Heart", 52, "OnKeyReceived", "Received key: " + logTextOf(event.getPosition()));
        if (userInterface_) {
            userInterface_->getBoardPanel()->KeyReceived(event.getPosition());
        }
    });
}

// Goal positions from the goal position manager are shown on the board panel and sent nowhere
// else.
void Heart::OnGoalFromManagerReceived(PositionEvent& event) {
    handle("OnGoalFromManagerReceived", [&] {
        if (!isInitialized()) {
            return;
        }
        logEntry(4, "Heart", 54, "OnGoalFromManagerReceived",
                 "Received goal from manager, position is " + logTextOf(event.getPosition()));
        if (userInterface_) {
            userInterface_->getBoardPanel()->GoalReceived(event.getPosition());
        }
    });
}
