// Saves pictures of the shared panels: the diagram with a goal for chess and international
// draughts, the about and log pages, and the tester's main window, about and log dialogs.
// "zm_screens [folder]"; see ShotsApp.h.
#include <string>

#include <wx/frame.h>

#include "games/GameCoreMaker.h"
#include "tester/AboutDialog.h"
#include "tester/LogDialog.h"
#include "tester/MainWindow.h"
#include "tools/screens/ShotsApp.h"
#include "wxtools/SharedPanelNames.h"

ZM_REGISTER_SHARED_PANELS("FontDiagram_Dll", "AboutPanel_Plugin", "LogTab_Plugin")

namespace {

using zanthmerlow::base::FontDiagramSettings;
using zanthmerlow::base::PositionValHandle;
using zanthmerlow::games::GameCoreMaker;
using namespace zanthmerlow::wxtools;

constexpr int CHESS = 0;
constexpr int INTERNATIONAL_DRAUGHTS = 20;
constexpr long DIALOG_STYLE =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

// The program's move to be made on the board: the goal marked against the position before it.
struct GoalScene {
    int gameType;
    std::string keyFen;
    std::string goalFen;
};

const GoalScene CHESS_GOAL{CHESS, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
                           "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"};
// Squares first to last as a draughts FEN piece list, leaving one out.
std::string squares(int first, int last, int without = 0) {
    std::string list;
    for (int square = first; square <= last; ++square) {
        if (square != without) {
            list += (list.empty() ? "" : ",") + std::to_string(square);
        }
    }
    return list;
}

const GoalScene DRAUGHTS_GOAL{INTERNATIONAL_DRAUGHTS,
                              "W:W" + squares(31, 50) + ":B" + squares(1, 20),
                              "B:W28," + squares(31, 50, 32) + ":B" + squares(1, 20)};

wxTopLevelWindow* diagram(const GoalScene& scene, FontDiagramSettings settings) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Diagram", wxDefaultPosition, wxSize(420, 420));
    auto* panel = new FontDiagram_Dll(frame, 10048);
    const auto core = GameCoreMaker::makeGameCoreByGameType(scene.gameType);
    panel->setDiagramFont(wxFont(wxSize(0, FontDiagram_Dll::FIT_HEIGHT), wxFONTFAMILY_DEFAULT,
                                 wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                                 core->getFontName()));
    const PositionValHandle key = core.createPositionFromFen(scene.keyFen, true);
    panel->showGoal(core.createPositionFromFen(scene.goalFen, true), key, key, settings);
    return frame;
}

wxTopLevelWindow* aboutPage() {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "About", wxDefaultPosition, wxSize(450, 250));
    auto* page = new AboutPanel_Plugin(frame, 10008);
    page->setInfo("MerlowPlugin", "Zanth", "2.0.24_Release", __DATE__);
    page->TransferDataToWindow();
    return frame;
}

wxTopLevelWindow* logPage() {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Log", wxDefaultPosition, wxSize(500, 400));
    auto* page =
        new LogTab_Plugin(frame, 10016, wxDefaultPosition, wxSize(100, 100), wxBORDER_SIMPLE);
    page->setLoggingSettings(LoggingSettings(3, "/tmp"));
    page->TransferDataToWindow();
    return frame;
}

wxTopLevelWindow* aboutDialog() {
    auto* dialog = new AboutDialog(nullptr, wxID_ANY, "About", wxDefaultPosition, wxSize(450, 250),
                                   DIALOG_STYLE);
    dialog->setInfo("MerlowConnect", "Zanth", "1.2", "Jul 28 2014");
    return dialog;
}

wxTopLevelWindow* logDialog() {
    auto* dialog = new LogDialog(nullptr, 20111, "LogDialog", wxDefaultPosition, wxSize(400, 300),
                                 DIALOG_STYLE);
    dialog->setLoggingSettings(LoggingSettings(0, ""));
    return dialog;
}

void queueOnWindow(MainWindow* window, wxEventType type, const std::string& text, int value) {
    auto* event = new wxThreadEvent(type, MainWindow::ID_WINDOW);
    event->SetString(text);
    event->SetInt(value);
    window->GetEventHandler()->QueueEvent(event);
}

// The tester's window as the plug-in fills it: a chess game of a few moves. It binds no
// plug-in: the application drops the window's start event.
wxTopLevelWindow* testerWindow() {
    auto* window = new MainWindow("");
    window->Create();
    const int white = 4;
    const int black = 2;
    queueOnWindow(window, DLL_GAME_TYPE_CHANGED_EVENT, "", CHESS);
    queueOnWindow(window, DLL_SCAN_EVENT, CHESS_GOAL.goalFen, 0);
    queueOnWindow(window, DLL_MOVE_INPUT_EVENT, "e4", white);
    queueOnWindow(window, DLL_MOVE_INPUT_EVENT, "e5", black);
    queueOnWindow(window, DLL_MOVE_INPUT_EVENT, "Nf3", white);
    return window;
}

const Shots SHOTS = {
    {"diagram_chess", [] { return diagram(CHESS_GOAL, FontDiagramSettings(0, true)); }},
    {"diagram_chess_border", [] { return diagram(CHESS_GOAL, FontDiagramSettings(1, true)); }},
    {"diagram_draughts", [] { return diagram(DRAUGHTS_GOAL, FontDiagramSettings(0, true)); }},
    {"diagram_draughts_border",
     [] { return diagram(DRAUGHTS_GOAL, FontDiagramSettings(2, true)); }},
    {"about_page", aboutPage},
    {"log_page", logPage},
    {"about_dialog", aboutDialog},
    {"log_dialog", logDialog},
    {"tester_window", testerWindow},
};

class ScreensApp : public ShotsApp {
public:
    ScreensApp() : ShotsApp(SHOTS) {}

    // The tester's window binds no plug-in here: its start event is dropped.
    int FilterEvent(wxEvent& event) override {
        return event.GetEventType() == WINDOW_INITIALIZED_EVENT ? Event_Ignore : Event_Skip;
    }
};

}  // namespace

wxIMPLEMENT_APP(ScreensApp);
