/*
 * Builds the plug-in page pictures, each as a parentless frame holding a notebook with one page.
 * For the board and connection pages, startScene plays the scene's moves with a ScriptedPlayer. It
 * then loads the last scan into a fresh BoardLinkHarness simulator and connects it.
 * letTheBoardReport then polls feedPages, which routes each report to whichever page pointer is
 * set. The four namespace-level globals are shared state: startScene must run before feedPages,
 * because feedPages dereferences boardLink without a check.
 */
#include "tools/screens/PluginPages.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <wx/frame.h>
#include <wx/notebook.h>

#include "base/ClockData.h"
#include "games/GameCoreMaker.h"
#include "plugin/window/pages/BoardPanel.h"
#include "plugin/window/pages/ConnectionPanel.h"
#include "plugin/window/pages/SoundPanel.h"
#include "plugin/window/pages/ZanthQuarnPanel.h"
#include "support/BoardLinkHarness.h"
#include "support/ScriptedPlayer.h"
#include "wxtools/GameChoicePanel_Plugin.h"

namespace {

using zanthmerlow::base::BwTimeClock;
using zanthmerlow::base::ClockData;
using zanthmerlow::base::GameCoreRefHandle;
using zanthmerlow::base::MxnSensorBoard;
using zanthmerlow::base::PositionValHandle;
using zanthmerlow::games::GameCoreMaker;
using zanthmerlow::testsupport::BoardLinkHarness;
using zanthmerlow::testsupport::ScriptedPlayer;
namespace pt = boost::posix_time;

// A game in progress on a simulated board: the moves played so far and the program's answer.
struct Scene {
    // Passed to makeGameCoreByGameType; the chess scene uses 0 and the draughts scene uses 20.
    int gameType;
    // Moves from the start position, in order and in the game's own notation, each handed to
    // ScriptedPlayer::play.
    std::vector<std::string> played;
    // Looked up with findMove in the position reached after the played moves, so it must be legal
    // there.
    std::string programMove;
};

const Scene CHESS_SCENE{0, {"e4", "e5"}, "Nf3"};
const Scene DRAUGHTS_SCENE{20, {"32-28", "19-23"}, "28x19"};

// The live parts of the one picture a run of the tool takes.
std::unique_ptr<BoardLinkHarness> boardLink;
// Both page pointers stay null unless their shot builds the page, and feedPages tests them. A
// report meant for a page that is not shown is therefore dropped.
BoardPanel* boardPage = nullptr;
ConnectionPanel* connectionPage = nullptr;
// The core that feedPages uses to turn a reported scan into a position for the board page.
GameCoreRefHandle shownGame;

// The board's codes of a scan; a square the scan leaves out (the light squares of a draughts
// scan) is empty on the board.
zanthmerlow::tolven::sim::Bytes codesOf(const MxnSensorBoard& scan) {
    zanthmerlow::tolven::sim::Bytes codes;
    const auto layout = scan.getLayout();
    for (int y = 0; y < layout.getHeight(); ++y) {
        for (int x = 0; x < layout.getWidth(); ++x) {
            // std::max raises any code below MxnSensorBoard::EMPTY to EMPTY before it is narrowed
            // to a byte. Codes are pushed row by row (y outer, x inner).
            codes.push_back(static_cast<std::uint8_t>(std::max(scan[x][y], MxnSensorBoard::EMPTY)));
        }
    }
    return codes;
}

// The position reached and the program's move to be made from it.
struct SceneState {
    PositionValHandle key;
    PositionValHandle goal;
};

// Sets the scene's position up on a simulated board and connects to it.
SceneState startScene(const Scene& scene, const GameCoreRefHandle& core) {
    ScriptedPlayer player(core);
    for (const std::string& move : scene.played) {
        player.play(move);
    }
    const auto layout = player.getStartScan().getLayout();
    // A new harness replaces and destroys any earlier one. The simulator is sized from the layout
    // of the start scan.
    boardLink = std::make_unique<BoardLinkHarness>(layout.getWidth(), layout.getHeight());
    boardLink->simulator().setSquares(codesOf(player.getScans().back().scan));
    // The squares are set before connecting, so the board's first answers already carry the
    // scene's pieces.
    boardLink->connect();
    SceneState state{player.getPosition(), player.getPosition()};
    // goal starts from the same position as key and then has the program's move performed on it.
    state.goal.performMove(player.findMove(scene.programMove));
    return state;
}

// Declared here because letTheBoardReport calls it; it is defined after pluginPageShots, in a
// second anonymous namespace.
void feedPages();

// Hands the simulated board's reports to the pages while it answers its first requests.
void letTheBoardReport() {
    // This blocks for about 4 seconds, in 50 ms steps, so there are roughly 80 deliveries. It runs
    // inside the shot builder, before ShotsApp shows the frame.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        feedPages();
    }
}

BwTimeClock side(int seconds) {
    return BwTimeClock(true, pt::seconds(seconds), 0, 0, 0, 0);
}

wxFrame* pageFrame(const char* title, wxSize size) {
    return new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, size);
}

wxTopLevelWindow* boardShot(const Scene& scene) {
    auto* frame = pageFrame("Board", wxSize(560, 460));
    auto* notebook = new wxNotebook(frame, wxID_ANY);
    boardPage = new BoardPanel(notebook);
    notebook->AddPage(boardPage, "Board");
    shownGame = GameCoreMaker::makeGameCoreByGameType(scene.gameType);
    const SceneState state = startScene(scene, shownGame);
    // Controls are filled first; the key, goal and clock then arrive as they would from the
    // running plug-in.
    boardPage->TransferDataToWindow();
    boardPage->KeyReceived(state.key);
    boardPage->GoalReceived(state.goal);
    // 283 s and 296 s are 4:43 and 4:56 on the two sides.
    boardPage->ClockDataUpdated(
        ClockData(side(283), side(296), true, true, true, false, true, false, true));
    letTheBoardReport();
    return frame;
}

wxTopLevelWindow* connectionShot() {
    auto* frame = pageFrame("Connection", wxSize(620, 420));
    auto* notebook = new wxNotebook(frame, wxID_ANY);
    connectionPage = new ConnectionPanel(notebook);
    notebook->AddPage(connectionPage, "Connection");
    shownGame = GameCoreMaker::makeGameCoreByGameType(0);
    // Only the connected board matters here; the returned positions are not used.
    startScene(CHESS_SCENE, shownGame);
    connectionPage->SetPortDescriptor(boardLink->port());
    letTheBoardReport();
    return frame;
}

wxTopLevelWindow* clockShot() {
    auto* frame = pageFrame("Zanth Clocks", wxSize(620, 640));
    auto* notebook = new wxNotebook(frame, wxID_ANY);
    auto* page = new ZanthQuarnPanel(notebook);
    notebook->AddPage(page, "Zanth Clocks");
    page->setZanthQuarnSettings(zanthmerlow::base::ZanthQuarnSettings(
        true, true, zanthmerlow::base::NotationFormat::Short,
        zanthmerlow::base::CoordinateFormat::AlgebraicBottomUp, false, true, true, true, false,
        pt::milliseconds(200), pt::milliseconds(100), pt::milliseconds(1000), pt::milliseconds(50),
        {{'N', "S"}, {'B', "L"}, {'Q', "D"}}));
    page->setCurrentClockText("Nf3", pt::seconds(3));
    return frame;
}

wxTopLevelWindow* soundShot() {
    // The machine-wide settings of the build name its voice files.
    setenv("XDG_CONFIG_DIRS", ZM_BUILD_SETTINGS_DIR, 1);
    auto* frame = pageFrame("Sound", wxSize(520, 400));
    auto* notebook = new wxNotebook(frame, wxID_ANY);
    auto* page = new SoundPanel(notebook);
    notebook->AddPage(page, "Sound");
    page->setVoiceSettings(zanthmerlow::base::VoiceSettings(
        true, "English", zanthmerlow::base::NotationFormat::Default,
        zanthmerlow::base::CoordinateFormat::Default, false, true, true, true, true));
    return frame;
}

wxTopLevelWindow* gameShot() {
    auto* frame = pageFrame("Game", wxSize(520, 400));
    auto* notebook = new wxNotebook(frame, wxID_ANY);
    auto* page = new zanthmerlow::wxtools::GameChoicePanel_Plugin(notebook, 10007);
    notebook->AddPage(page, "Game");
    // The game page is shown with the draughts core, game type 20 as in DRAUGHTS_SCENE.
    page->setGameCore(GameCoreMaker::makeGameCoreByGameType(20));
    return frame;
}

}  // namespace

// Keys are the picture names that ShotsApp matches against its second argument. Both board
// pictures share boardShot and differ only in their scene.
const Shots& pluginPageShots() {
    static const Shots shots = {
        {"page_board_chess", [] { return boardShot(CHESS_SCENE); }},
        {"page_board_draughts", [] { return boardShot(DRAUGHTS_SCENE); }},
        {"page_connection", connectionShot},
        {"page_clock", clockShot},
        {"page_sound", soundShot},
        {"page_game", gameShot},
    };
    return shots;
}

namespace {

void feedPages() {
    // Each part of a report (port, board, scan) is tested and used on its own, so one report can
    // update both pages.
    boardLink->deliver([](const BoardLinkHarness::Report& report) {
        if (report.port && connectionPage != nullptr) {
            connectionPage->UpdatePortStatus(*report.port);
        }
        if (report.board && connectionPage != nullptr) {
            connectionPage->UpdateBoardStatus(*report.board);
        }
        if (report.scan && boardPage != nullptr) {
            boardPage->ScanReceived(shownGame.createPositionFromSensorBoard(*report.scan), true);
        }
    });
}

}  // namespace
