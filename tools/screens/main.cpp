// Saves pictures of the shared panels: the diagram with a goal for chess and international
// draughts, the about and log pages, and the tester's main window, about and log dialogs.
// "zm_screens [folder]"; see ShotsApp.h.
#include <string>

#include <wx/frame.h>

#include "games/GameCoreMaker.h"
#include "tester/AboutDialog.h"
#include "tester/LogDialog.h"
#include "tester/MainWindow.h"
#include "tools/screens/GoalScenes.h"
#include "tools/screens/ShotsApp.h"
#include "wxtools/SharedPanelNames.h"

// These are the three shared panel classes this program creates directly: the diagram, the about
// page and the log page.
ZM_REGISTER_SHARED_PANELS("FontDiagram_Dll", "AboutPanel_Plugin", "LogTab_Plugin")

namespace {

using zanthmerlow::base::FontDiagramSettings;
using zanthmerlow::base::PositionValHandle;
using zanthmerlow::games::GameCoreMaker;
using namespace zanthmerlow::wxtools;

// This style is shared by both dialogs: a caption, system menu and close box, resizable, with tab
// traversal.
constexpr long DIALOG_STYLE =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

wxTopLevelWindow* diagram(const GoalScene& scene, FontDiagramSettings settings) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Diagram", wxDefaultPosition, wxSize(420, 420));
    auto* panel = new FontDiagram_Dll(frame, 10048);
    const auto core = GameCoreMaker::makeGameCoreByGameType(scene.gameType);
    // The font's height is FontDiagram_Dll::FIT_HEIGHT and its face is the game core's font, so
    // each game draws with its own pieces.
    panel->setDiagramFont(wxFont(wxSize(0, FontDiagram_Dll::FIT_HEIGHT), wxFONTFAMILY_DEFAULT,
                                 wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                                 core->getFontName()));
    const PositionValHandle key = core.createPositionFromFen(scene.keyFen, true);
    // The key position is passed twice, after the goal.
    panel->showGoal(core.createPositionFromFen(scene.goalFen, true), key, key, settings);
    return frame;
}

wxTopLevelWindow* aboutPage() {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "About", wxDefaultPosition, wxSize(450, 250));
    auto* page = new AboutPanel_Plugin(frame, 10008);
    // __DATE__ is this file's compile date, so the build line in the picture changes with each
    // build.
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
    dialog->setInfo("MerlowConnect", "Zanth", "1.2", __DATE__);
    return dialog;
}

wxTopLevelWindow* logDialog() {
    auto* dialog = new LogDialog(nullptr, 20111, "Logging", wxDefaultPosition, wxSize(400, 300),
                                 DIALOG_STYLE);
    dialog->setLoggingSettings(LoggingSettings(0, ""));
    return dialog;
}

// QueueEvent takes ownership of the heap event. Events are handled later by the event loop, in the
// order they were queued, after the window is shown.
void queueOnWindow(MainWindow* window, wxEventType type, const std::string& text, int value) {
    auto* event = new wxThreadEvent(type, MainWindow::ID_WINDOW);
    event->SetString(text);
    event->SetInt(value);
    window->GetEventHandler()->QueueEvent(event);
}

// The tester's window as the plug-in fills it: a chess game of a few moves, in the host's
// texts. It binds no plug-in: the application drops the window's start event.
wxTopLevelWindow* testerWindow() {
    auto* window = new MainWindow("");
    window->Create();
    queueOnWindow(window, DLL_GAME_TYPE_CHANGED_EVENT, "", chessGoal().gameType);
    queueOnWindow(window, DLL_NEW_GAME_EVENT,
                  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0);
    const int white = 4;
    const int black = 2;
    int player = white;
    // The player codes alternate starting with white (4): e4, Nf3 and Bc4 go to 4, while e5, nc6
    // and bc5 go to 2. Black's moves are written in lower case.
    for (const char* move : {"e4", "e5", "Nf3", "nc6", "Bc4", "bc5"}) {
        queueOnWindow(window, DLL_MOVE_INPUT_EVENT, move, player);
        player = player == white ? black : white;
    }
    // This is the position after the six moves above, with white to move.
    queueOnWindow(window, DLL_SCAN_EVENT,
                  "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", 0);
    return window;
}

// The border variants differ from the plain ones only in the first FontDiagramSettings number: 1
// for chess, 2 for draughts.
const Shots SHOTS = {
    {"diagram_chess", [] { return diagram(chessGoal(), FontDiagramSettings(0, true)); }},
    {"diagram_chess_border", [] { return diagram(chessGoal(), FontDiagramSettings(1, true)); }},
    {"diagram_draughts", [] { return diagram(draughtsGoal(), FontDiagramSettings(0, true)); }},
    {"diagram_draughts_border",
     [] { return diagram(draughtsGoal(), FontDiagramSettings(2, true)); }},
    {"about_page", aboutPage},
    {"log_page", logPage},
    {"about_dialog", aboutDialog},
    {"log_dialog", logDialog},
    {"tester_window", testerWindow},
};

class ScreensApp : public ShotsApp {
public:
    // ShotsApp keeps a reference to SHOTS, which is fine because SHOTS is a namespace-scope object
    // that outlives the application.
    ScreensApp() : ShotsApp(SHOTS) {}

    // The tester's window binds no plug-in here: its start event is dropped.
    int FilterEvent(wxEvent& event) override {
        // Every event passes through here. Only the window's start event is ignored; Event_Skip
        // lets all other events be handled as usual.
        return event.GetEventType() == WINDOW_INITIALIZED_EVENT ? Event_Ignore : Event_Skip;
    }
};

}  // namespace

wxIMPLEMENT_APP(ScreensApp);
