/*
 * Tests that the hub sends each queued event to the handler that fits its type and sender id. Each
 * check queues an event, runs the application's pending events, and reads back which handler's
 * entry record appeared in the captured log. The fixture starts the hub in SetUp and stops it in
 * TearDown, so each test gets a hub of its own. handlerFor maps log records through
 * kHandlerRecords and skips records of worker-posted handlers unless that handler is the one
 * expected. Further tests check that a failing handler is logged once while routing goes on, and
 * that the autosave writer, driven through a failure hook, shows and hides the autosave page's
 * failure note.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "base/AutosaveSettings.h"
#include "base/Colors.h"
#include "base/GameDataList.h"
#include "base/GameDataSettings.h"
#include "base/MovePlusTextList.h"
#include "base/MovePlusTextListValHandle.h"
#include "games/GameCoreMaker.h"
#include "plugin/autosave/SafeFileWriter.h"
#include "plugin/hub/Heart.h"
#include "plugin/startup/HeartInitializer.h"
#include "plugin/window/pages/AutosavePanel.h"
#include "support/LogCapture.h"
#include "support/Patience.h"
#include "support/TempDirectory.h"
#include "support/host/PluginSandbox.h"
#include "wxtools/HubEvents.h"

namespace {

using namespace zanthmerlow;
using namespace zanthmerlow::wxtools;
using base::PositionValHandle;
using testsupport::LogCapture;

// Each handler's entry record, by sender name and message type: which handler ran.
const std::map<std::string, std::string> kHandlerRecords{
    {"Heart|OnDisplayClockMessage(...)", "OnDisplayClockMessage"},
    {"Heart|OnEndDisplay(...)", "OnEndDisplay"},
    {"Heart::OnOriginalSetNRunReceived|Entry", "OnOriginalSetNRunReceived"},
    {"Heart::OnAdjustedSetNRunReceived|Entry", "OnAdjustedSetNRunReceived"},
    {"Heart|OnWriteComPortEvent", "OnWriteComPortEvent"},
    {"Heart::OnOriginalScanReceived|Scan received", "OnOriginalScanReceived"},
    {"Heart::OnLedEventMessage|Entry", "OnLedEventMessage"},
    {"Heart::OnOriginalClockDataReceived|Entry", "OnOriginalClockDataReceived"},
    {"Heart::OnToggleRotated|Entry", "OnToggleRotated"},
    {"Heart::OnPlayClockBeepReceived|Entry", "OnPlayClockBeepReceived"},
    {"Heart|OnShowDialogEvent", "OnShowDialogEvent"},
    {"Heart|OnHideDialogEvent", "OnHideDialogEvent"},
    {"Heart::OnCorrectedScanReceived|Corrected scan received", "OnCorrectedScanReceived"},
    {"Heart::OnScanForOutputReceived|Scan for output received", "OnScanForOutputReceived"},
    {"Heart::OnCorrectedClockDataReceived|Entry", "OnCorrectedClockDataReceived"},
    {"Heart|OnGameCoreChanged", "OnGameCoreChanged"},
    {"Heart|OnMoveForDllReceived", "OnMoveForDllReceived"},
    {"Heart|OnLowGoalReceived", "OnLowGoalReceived"},
    {"Heart|OnMovePlayed", "OnMovePlayed"},
    {"Heart|OnProgramMoveReceived", "OnProgramMoveReceived"},
    {"Heart|OnGoalFromDllReceived", "OnGoalFromDllReceived"},
    {"Heart::OnProgramMoveTextFromDllReceived|Entry", "OnProgramMoveTextFromDllReceived"},
    {"Heart::OnGameDataListReceived|Entry", "OnGameDataListReceived"},
    {"Heart::OnGameResult|Entry", "OnGameResult"},
    {"Heart::OnNewGame|Entry", "OnNewGame"},
    {"Heart::OnStartSetup|Entry", "OnStartSetup"},
    {"Heart::OnStopSetup|Entry", "OnStopSetup"},
    {"Heart::OnMoveNow|Entry", "OnMoveNow"},
    {"Heart::OnGameDataSettingsChanged|Entry", "OnGameDataSettingsChanged"},
    {"Heart::OnDllConnectionProcessTasksRequestReceived|Entry",
     "OnDllConnectionProcessTasksRequestReceived"},
    {"Heart::OnMagicPieceReceived|Entry", "OnMagicPieceReceived"},
    {"Heart|OnAutosaveStatus", "OnAutosaveStatus"},
};

// Handlers of what the reconstruction worker posts on its own after a scan or a new game; their
// records count only for the rows that expect them.
const std::set<std::string> kWorkerHandlers{"OnGameDataListReceived"};

// The hub of this test program (not the built library), running on a toolkit it started.
class HeartRoutingTest : public testing::Test {
protected:
    // Pending events are run right after start-up, so anything the hub queues while starting is
    // handled before a test captures the log; otherwise those records could be taken as the first
    // match in handlerFor.
    void SetUp() override {
        LogCapture::logFilePath();  // the test's log stays the one the hub writes to
        HeartInitializer::initialize(true);
        dispatch();
    }
    // Shuts the hub down with the same flag SetUp passed to initialize, which also frees events
    // still queued.
    void TearDown() override { HeartInitializer::uninitialize(true); }

    // Runs the application's pending events on the calling thread, so queued hub events are
    // handled before the next line of the test.
    static void dispatch() { wxTheApp->ProcessPendingEvents(); }

    // The first handler that ran for the event (later ones ran for the events it posted), or
    // the empty text.
    static std::string handlerFor(wxEvent* event, const std::string& expected) {
        // The capture is made before queuing so it holds every record the handler writes.
        LogCapture capture;
        // The event pointer is handed to the hub, which deletes it; HeartTest checks that events
        // are freed even when refused or left unhandled.
        Heart::MyQueueEvent(event);
        dispatch();
        // Records are scanned in log order, and the first match wins, so handlers run later for
        // events the first one posted are ignored.
        for (const auto& record : capture.records()) {
            // The lookup key joins sender name and message type with "|"; for example
            // "Heart::OnNewGame" and "Entry" give "Heart::OnNewGame|Entry", which maps to
            // OnNewGame.
            const auto found = kHandlerRecords.find(record.senderName + "|" + record.msgTypeName);
            // Only records with this sender id count. A worker handler such as
            // OnGameDataListReceived counts only when it is the expected one, so a game list
            // posted by the worker after a scan cannot be mistaken for the handler of that scan.
            if (record.senderId == "522" && found != kHandlerRecords.end() &&
                (found->second == expected || kWorkerHandlers.count(found->second) == 0)) {
                return found->second;
            }
        }
        // No match gives the empty text, which is what rows with an empty handler expect for
        // senders the hub does not route.
        return "";
    }

    // As a member, the sandbox is built before SetUp runs and destroyed only after TearDown.
    testsupport::PluginSandbox sandbox_;
};

// Builds a heap command event for the hub to own. The value goes in the integer slot: the beep
// rows pass 200 and the move-now rows pass a player.
wxCommandEvent* commandEvent(wxEventType type, int id, int value = 0) {
    auto* event = new wxCommandEvent(type, id);
    event->SetInt(value);
    return event;
}

TEST_F(HeartRoutingTest, EachTypeAndSourceReachesItsHandler) {
    // The game core from type 0, its initial position, the first move generated there and the
    // position after it supply the payloads of the move and position rows.
    const base::GameCoreRefHandle chess = games::GameCoreMaker::makeGameCoreByGameType(0);
    const PositionValHandle start = chess.createInitialPosition(0);
    base::MovePlusTextListValHandle moves = start.generateMovePlusTextList(
        start.getLowestSupportedGenerateMovesTolerance(), false, base::MoveValHandle());
    // std::as_const picks the const getMoves; dereferencing begin() needs the generated list to
    // hold at least one move.
    const base::MoveValHandle move = *std::as_const(moves)->getMoves().begin();
    const PositionValHandle after = start.copyAndPerformMove(move);

    // make is a factory, so each event is built only when its row is run and is owned by the hub
    // from that point.
    struct Row {
        const char* what;
        std::function<wxEvent*()> make;
        const char* handler;  // empty: no entry matches
    };
    // Built once and captured by reference by the three set-and-run rows.
    const tolven::SetNRun setNRun(boost::posix_time::minutes(5), boost::posix_time::minutes(5),
                                  false, false, true, true);
    // All rows share one hub within this test, so earlier rows set up state for later ones: the
    // end-of-set-up row comes before the move rows that need a known game. Rows with an empty
    // handler check that the hub drops that type from that sender.
    const std::vector<Row> rows{
        {"clock text from the host",
         [] { return new DisplayClockMessageEvent(ID_DLL_CONNECTION, "e2e4"); },
         "OnDisplayClockMessage"},
        {"clock text of a goal",
         [] { return new DisplayClockMessageEvent(ID_GOAL_POSITION_MANAGER, "e2e4"); },
         "OnDisplayClockMessage"},
        {"clock text from the tray",
         [] { return new DisplayClockMessageEvent(ID_TASKBAR_ICON, "e2e4"); }, ""},
        {"end of display from the host",
         [] { return new wxThreadEvent(END_DISPLAY_EVENT, ID_DLL_CONNECTION); }, "OnEndDisplay"},
        {"end of display of a goal",
         [] { return new wxThreadEvent(END_DISPLAY_EVENT, ID_GOAL_POSITION_MANAGER); },
         "OnEndDisplay"},
        {"set-and-run from the host", [&] { return new SetNRunEvent(ID_DLL_CONNECTION, setNRun); },
         "OnOriginalSetNRunReceived"},
        {"set-and-run turned", [&] { return new SetNRunEvent(ID_ROTATION_MANAGER, setNRun); },
         "OnAdjustedSetNRunReceived"},
        {"set-and-run from the board",
         [&] { return new SetNRunEvent(ID_TOLVEN_CONNECTION, setNRun); }, ""},
        {"port from the host",
         [] { return new WriteComPortEvent(ID_DLL_CONNECTION, tolven::PortDescriptor::STOP); },
         "OnWriteComPortEvent"},
        {"port from the connection page",
         [] { return new WriteComPortEvent(ID_CONNECTION_PANEL, tolven::PortDescriptor::STOP); },
         "OnWriteComPortEvent"},
        {"port from the window",
         [] { return new WriteComPortEvent(ID_USER_INTERFACE, tolven::PortDescriptor::STOP); }, ""},
        {"scan from the board",
         [&] { return new PositionEvent(ID_TOLVEN_CONNECTION, start, true); },
         "OnOriginalScanReceived"},
        {"LEDs from the host",
         [] { return new LedEvent(ID_DLL_CONNECTION, tolven::LedLumira(1, 2, 3)); },
         "OnLedEventMessage"},
        {"LEDs of a goal",
         [] { return new LedEvent(ID_GOAL_POSITION_MANAGER, tolven::LedLumira(1, 2, 3)); },
         "OnLedEventMessage"},
        {"clock from the board",
         [] { return new ClockDataEvent(ID_TOLVEN_CONNECTION, base::ClockData()); },
         "OnOriginalClockDataReceived"},
        {"clock from the host",
         [] { return new ClockDataEvent(ID_DLL_CONNECTION, base::ClockData()); }, ""},
        {"board turned on the board page",
         [] { return commandEvent(TOGGLE_ROTATED_EVENT, ID_USER_INTERFACE); }, "OnToggleRotated"},
        {"board turned by the host",
         [] { return commandEvent(TOGGLE_ROTATED_EVENT, ID_DLL_CONNECTION); }, ""},
        {"beep of a goal",
         [] { return commandEvent(PLAY_CLOCK_BEEP_EVENT, ID_GOAL_POSITION_MANAGER, 200); },
         "OnPlayClockBeepReceived"},
        {"beep from the host",
         [] { return commandEvent(PLAY_CLOCK_BEEP_EVENT, ID_DLL_CONNECTION, 200); }, ""},
        {"show from the host",
         [] { return new wxThreadEvent(SHOW_DIALOG_EVENT, ID_DLL_CONNECTION); },
         "OnShowDialogEvent"},
        {"show from the tray", [] { return new wxThreadEvent(SHOW_DIALOG_EVENT, ID_TASKBAR_ICON); },
         "OnShowDialogEvent"},
        {"hide from the host",
         [] { return new wxThreadEvent(HIDE_DIALOG_EVENT, ID_DLL_CONNECTION); },
         "OnHideDialogEvent"},
        {"hide from the tray", [] { return new wxThreadEvent(HIDE_DIALOG_EVENT, ID_TASKBAR_ICON); },
         ""},
        {"game from the host", [&] { return new GameCoreEvent(ID_DLL_CONNECTION, chess); },
         "OnGameCoreChanged"},
        {"game from the game page", [&] { return new GameCoreEvent(10007, chess); },
         "OnGameCoreChanged"},
        {"corrected scan", [&] { return new PositionEvent(ID_ROTATION_MANAGER, start, true); },
         "OnCorrectedScanReceived"},
        {"scan for output", [&] { return new PositionEvent(ID_OUTPUT_SCAN_MANAGER, start, false); },
         "OnScanForOutputReceived"},
        {"position from the hub", [&] { return new PositionEvent(ID_HEART, start, true); }, ""},
        {"corrected clock",
         [] { return new ClockDataEvent(ID_ROTATION_MANAGER, base::ClockData()); },
         "OnCorrectedClockDataReceived"},
        {"move for the host", [&] { return new MoveEvent(ID_MOVE_FOR_DLL, start, move, after); },
         "OnMoveForDllReceived"},
        {"move from the hub", [&] { return new MoveEvent(ID_HEART, start, move, after); }, ""},
        {"low goal", [&] { return new MoveEvent(ID_LOW_GOAL, start, move, after); },
         "OnLowGoalReceived"},
        {"no low goal",
         [] {
             // Empty position and move handles stand for the case with no goal, which must still
             // reach the same handler as a real one.
             return new MoveEvent(ID_LOW_GOAL, PositionValHandle(), base::MoveValHandle(),
                                  PositionValHandle());
         },
         "OnLowGoalReceived"},
        {"game list",
         [] {
             // A default, empty game-list handle is enough to check the routing.
             return new GameDataListEvent(ID_RECONSTRUCTOR_CONNECTION,
                                          base::GameDataListValHandle());
         },
         "OnGameDataListReceived"},
        {"game list from the host",
         [] { return new GameDataListEvent(ID_DLL_CONNECTION, base::GameDataListValHandle()); },
         ""},
        {"result",
         [] { return new GameResultEvent(ID_RECONSTRUCTOR_CONNECTION, base::GameResult::Draw); },
         "OnGameResult"},
        {"result from the host",
         [] { return new GameResultEvent(ID_DLL_CONNECTION, base::GameResult::Draw); }, ""},
        {"new game",
         [&] { return new NewGameEvent(ID_SPECIAL_COMMAND_MANAGER, start, false, games::NEUTRAL); },
         "OnNewGame"},
        {"start of set-up",
         [] { return commandEvent(START_SETUP_EVENT, ID_SPECIAL_COMMAND_MANAGER); },
         "OnStartSetup"},
        {"end of set-up",
         [&] { return new NewGameEvent(ID_SPECIAL_COMMAND_MANAGER, start, true, games::WHITE); },
         "OnStopSetup"},
        // The game is known from here on: the goal components take moves of it.
        {"move from the board",
         [&] { return new MoveEvent(ID_RECONSTRUCTOR_CONNECTION, start, move, after); },
         "OnMovePlayed"},
        {"host move matched",
         [&] { return new MoveEvent(ID_PROGRAM_MOVE_PARSER, start, move, after); },
         "OnProgramMoveReceived"},
        {"host move not matched",
         [] {
             // An unmatched host move is carried as empty handles and still goes to
             // OnProgramMoveReceived.
             return new MoveEvent(ID_PROGRAM_MOVE_PARSER, PositionValHandle(),
                                  base::MoveValHandle(), PositionValHandle());
         },
         "OnProgramMoveReceived"},
        {"goal from the host", [&] { return new PositionEvent(ID_DLL_CONNECTION, after, true); },
         "OnGoalFromDllReceived"},
        {"no goal from the host",
         [] { return new PositionEvent(ID_DLL_CONNECTION, PositionValHandle(), true); },
         "OnGoalFromDllReceived"},
        {"host move text",
         [] { return new ProgramMoveTextEvent(ID_DLL_CONNECTION, "e4", true, true); },
         "OnProgramMoveTextFromDllReceived"},
        {"host move text from the window",
         [] { return new ProgramMoveTextEvent(ID_USER_INTERFACE, "e4", true, true); }, ""},
        {"move now",
         [] { return commandEvent(MOVE_NOW_EVENT, ID_SPECIAL_COMMAND_MANAGER, games::WHITE); },
         "OnMoveNow"},
        {"settings from the window",
         [] { return new GameDataSettingsEvent(ID_USER_INTERFACE, base::GameDataSettings()); },
         "OnGameDataSettingsChanged"},
        {"settings from the host",
         [] { return new GameDataSettingsEvent(ID_DLL_CONNECTION, base::GameDataSettings()); },
         "OnGameDataSettingsChanged"},
        {"settings from the hub",
         [] { return new GameDataSettingsEvent(ID_HEART, base::GameDataSettings()); },
         "OnGameDataSettingsChanged"},
        {"settings from a manager",
         [] {
             // Settings are taken from the window, the host and the hub, but not from a manager,
             // so this row expects no handler.
             return new GameDataSettingsEvent(ID_SPECIAL_COMMAND_MANAGER, base::GameDataSettings());
         },
         ""},
        {"tasks of the host connection",
         [] { return commandEvent(PROCESS_TASKS_EVENT, ID_DLL_CONNECTION); },
         "OnDllConnectionProcessTasksRequestReceived"},
        {"magic piece",
         [] {
             // The magic piece carries the point (3, 4) and a colour; only its routing is checked.
             return new MagicPieceEvent(ID_SPECIAL_COMMAND_MANAGER,
                                        base::MagicPieceInfo(base::Point(3, 4), games::WHITE));
         },
         "OnMagicPieceReceived"},
        {"autosave state", [] { return new wxThreadEvent(AUTOSAVE_STATUS_EVENT, ID_PGN_WRITER); },
         "OnAutosaveStatus"},
        {"autosave state from the host",
         [] { return new wxThreadEvent(AUTOSAVE_STATUS_EVENT, ID_DLL_CONNECTION); }, ""},
        {"LEDs from the tray",
         [] { return new LedEvent(ID_TASKBAR_ICON, tolven::LedLumira(1, 2, 3)); }, ""},
    };
    // Every row runs even after a mismatch because EXPECT_EQ does not stop the loop, and row.what
    // names the row in the failure message.
    for (const Row& row : rows) {
        EXPECT_EQ(handlerFor(row.make(), row.handler), row.handler) << row.what;
    }
}

// A handler that fails leaves a record and no box, which would stop the host's thread while the
// board goes on; the next event is handled as usual.
TEST_F(HeartRoutingTest, AFailingHandlerIsLoggedAndTheHubGoesOn) {
    // The log is captured before queuing so the failure record of this handler is included.
    LogCapture capture;
    // The value 7 is not a valid player, so the host connection refuses it with the message
    // checked below.
    Heart::MyQueueEvent(commandEvent(MOVE_NOW_EVENT, ID_SPECIAL_COMMAND_MANAGER, 7));
    dispatch();
    std::vector<std::string> failures;
    for (const auto& record : capture.records()) {
        // A failing handler is known by its record's message type, not by its sender.
        if (record.msgTypeName == "handleApplicationException") {
            failures.push_back(record.msgText);
        }
    }
    // Exactly one failure record is allowed; more would mean the failure was reported more than
    // once or spread to other events.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("DllConnection::notifyMoveNow : invalid playerToMove!"),
              std::string::npos);
    // The same event type with a valid player still reaches OnMoveNow, so the hub kept dispatching
    // after the failure.
    EXPECT_EQ(handlerFor(commandEvent(MOVE_NOW_EVENT, ID_SPECIAL_COMMAND_MANAGER, games::WHITE),
                         "OnMoveNow"),
              "OnMoveNow");
}

// The hub's own autosave writer on a full disk: the autosave page says why until a save works.
TEST_F(HeartRoutingTest, AFailedAutosaveShowsOnTheAutosavePageUntilASaveWorks) {
    const testsupport::TempDirectory folder;
    // Atomic, so the hook sees the later change of this flag without a data race, whatever thread
    // the writer calls it from.
    std::atomic<bool> full{true};
    // While the flag is set, only the Write step fails, with no_space_on_device; every other step
    // returns an empty error_code, meaning success.
    SafeFileWriter::setFailureHook([&full](SafeFileWriter::Step step, const std::string&) {
        return full && step == SafeFileWriter::Step::Write
                   ? std::make_error_code(std::errc::no_space_on_device)
                   : std::error_code();
    });
    // The destructor clears the hook even when an ASSERT leaves the test early, so later tests
    // write files for real.
    struct HookReset {
        ~HookReset() { SafeFileWriter::setFailureHook(nullptr); }
    } hookReset;
    // Keeps running pending events and testing the condition until eventually gives up, and
    // returns its verdict, so the test waits on work the writer finishes later.
    const auto dispatchUntil = [](const std::function<bool()>& condition) {
        return testsupport::eventually([&condition] {
            dispatch();
            return condition();
        });
    };
    // Autosave is turned on into the temporary folder through a settings event from the window,
    // one of the senders the routing rows accept.
    base::GameDataSettings settings;
    settings.setAutosaveSettings(base::AutosaveSettings(true, folder.path().string()));
    Heart::MyQueueEvent(new GameDataSettingsEvent(ID_USER_INTERFACE, settings));
    const base::GameDataListValHandle list(new base::GameDataList());
    // A game list from the reconstructor connection starts the autosave that the hook makes fail.
    Heart::MyQueueEvent(new GameDataListEvent(ID_RECONSTRUCTOR_CONNECTION, list));
    // The failure note is found by its id, so the autosave page must exist once the hub has
    // started.
    wxWindow* note = wxWindow::FindWindowById(AutosavePanel::ID_SAVE_FAILURE);
    ASSERT_NE(note, nullptr);

    ASSERT_TRUE(dispatchUntil([note] { return note->IsShown(); }));
    // The label carries the error text of no_space_on_device; the label itself is printed when the
    // check fails.
    EXPECT_NE(note->GetLabel().find("No space left on device"), wxString::npos)
        << note->GetLabel();
    // The failed write left no file behind in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    // From here on, Write succeeds, so resending the same list must save a file and hide the note.
    full = false;
    Heart::MyQueueEvent(new GameDataListEvent(ID_RECONSTRUCTOR_CONNECTION, list));
    EXPECT_TRUE(dispatchUntil([note] { return !note->IsShown(); }));
    EXPECT_FALSE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
