/*
 * Starts the hub inside the test program and checks how it routes events. Each event is queued to
 * the hub, pending events are processed, and the log records captured meanwhile are mapped to
 * handler names through the entry record each handler writes. A table of event types and sources
 * gives, for each, the one handler expected to run or none at all. This checks senders the hub
 * ignores as well as those it handles.
 */
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "base/Colors.h"
#include "base/MovePlusTextList.h"
#include "base/MovePlusTextListValHandle.h"
#include "games/GameCoreMaker.h"
#include "plugin/Heart.h"
#include "plugin/HeartInitializer.h"
#include "support/LogCapture.h"
#include "support/host/PluginSandbox.h"
#include "wxtools/HubEvents.h"

namespace {

using namespace zanthmerlow;
using namespace zanthmerlow::wxtools;
using base::PositionValHandle;
using testsupport::LogCapture;

// Each handler's entry record, by sender name and message type: which handler ran.
const std::map<std::string, std::string> kHandlerRecords{
    {"Heart|OnShowDialogEvent", "OnShowDialogEvent"},
    {"Heart|OnHideDialogEvent", "OnHideDialogEvent"},
    {"Heart::OnCorrectedScanReceived|Corrected scan received", "OnCorrectedScanReceived"},
    {"Heart::OnScanForOutputReceived|Scan for output received", "OnScanForOutputReceived"},
    {"Heart::OnCorrectedClockDataReceived|Entry", "OnCorrectedClockDataReceived"},
    {"Heart|OnGameCoreChanged", "OnGameCoreChanged"},
    {"Heart|OnMoveForDllReceived", "OnMoveForDllReceived"},
    {"Heart::OnGameResult|Entry", "OnGameResult"},
    {"Heart::OnNewGame|Entry", "OnNewGame"},
    {"Heart::OnStartSetup|Entry", "OnStartSetup"},
    {"Heart::OnStopSetup|Entry", "OnStopSetup"},
    {"Heart::OnMoveNow|Entry", "OnMoveNow"},
    {"Heart::OnGameDataSettingsChanged|Entry", "OnGameDataSettingsChanged"},
    {"Heart::OnDllConnectionProcessTasksRequestReceived|Entry",
     "OnDllConnectionProcessTasksRequestReceived"},
    {"Heart::OnMagicPieceReceived|Entry", "OnMagicPieceReceived"},
};

// The hub of this test program (not the built library), running on a toolkit it started.
class HeartRoutingTest : public testing::Test {
protected:
    void SetUp() override {
        LogCapture::logFilePath();  // the test's log stays the one the hub writes to
        HeartInitializer::initialize(true);
        // Processing pending events straight after start-up keeps anything queued during
        // initialization out of the first capture.
        dispatch();
    }
    // Paired with the initialize call in SetUp, so each test starts and stops the hub itself.
    void TearDown() override { HeartInitializer::uninitialize(true); }

    static void dispatch() { wxTheApp->ProcessPendingEvents(); }

    // The handlers that ran for the event.
    static std::set<std::string> handlersFor(wxEvent* event) {
        // The capture covers only this one event's queuing and dispatch.
        LogCapture capture;
        Heart::MyQueueEvent(event);
        // The queued event runs only when pending events are processed, so dispatch must come
        // before the capture is read.
        dispatch();
        std::set<std::string> ran;
        for (const auto& record : capture.records()) {
            const auto found = kHandlerRecords.find(record.senderName + "|" + record.msgTypeName);
            // A record counts only when it comes from sender id "522" and its sender and type form
            // a known key. A handler that logs twice still gives one name, and an event nobody
            // handles gives an empty set.
            if (record.senderId == "522" && found != kHandlerRecords.end()) {
                ran.insert(found->second);
            }
        }
        return ran;
    }

    testsupport::PluginSandbox sandbox_;
};

// The value travels in the event's integer field, which the move-now row uses to pass a colour.
wxCommandEvent* commandEvent(wxEventType type, int id, int value = 0) {
    auto* event = new wxCommandEvent(type, id);
    event->SetInt(value);
    return event;
}

TEST_F(HeartRoutingTest, EachTypeAndSourceReachesItsHandler) {
    const base::GameCoreRefHandle chess = games::GameCoreMaker::makeGameCoreByGameType(0);
    const PositionValHandle start = chess.createInitialPosition(0);
    base::MovePlusTextListValHandle moves = start.generateMovePlusTextList(
        start.getLowestSupportedGenerateMovesTolerance(), false, base::MoveValHandle());
    // as_const selects the const getMoves. The first move generated from the start position is
    // used, and it is dereferenced from begin, so the list must not be empty.
    const base::MoveValHandle move = *std::as_const(moves)->getMoves().begin();
    // The position after that move, which the move events carry alongside the start and the move.
    const PositionValHandle after = start.copyAndPerformMove(move);

    struct Row {
        const char* what;
        std::function<wxEvent*()> make;
        const char* handler;  // empty: no entry matches
    };
    // The source id matters as much as the type. A position or move sent by the hub itself reaches
    // no handler, while settings from the hub do. A NewGameEvent with its set-up flag true goes to
    // OnStopSetup instead of OnNewGame.
    const std::vector<Row> rows{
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
             // Settings from ID_SPECIAL_COMMAND_MANAGER reach no handler, unlike those from the
             // window, the host or the hub.
             return new GameDataSettingsEvent(ID_SPECIAL_COMMAND_MANAGER, base::GameDataSettings());
         },
         ""},
        {"tasks of the host connection",
         [] { return commandEvent(PROCESS_TASKS_EVENT, ID_DLL_CONNECTION); },
         "OnDllConnectionProcessTasksRequestReceived"},
        {"magic piece",
         [] {
             return new MagicPieceEvent(ID_SPECIAL_COMMAND_MANAGER,
                                        base::MagicPieceInfo(base::Point(3, 4), games::WHITE));
         },
         "OnMagicPieceReceived"},
        {"LEDs from the tray",
         [] { return new LedEvent(ID_TASKBAR_ICON, tolven::LedLumira(1, 2, 3)); }, ""},
    };
    for (const Row& row : rows) {
        // An empty handler name means the event must reach no handler at all.
        const std::set<std::string> expected =
            row.handler[0] == '\0' ? std::set<std::string>{} : std::set<std::string>{row.handler};
        // Each row builds a fresh event, and the row's label is printed when its check fails.
        EXPECT_EQ(handlersFor(row.make()), expected) << row.what;
    }
}

}  // namespace
