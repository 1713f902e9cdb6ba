// Saves a picture of each page of the plug-in's window, filled as in use, for chess and for
// international draughts: a connected board with its battery report, the position with the
// program's move shown on the board page and the clock, both clocks, stored settings with a user
// guide and a log folder.
// "zm_window_screens [folder]"; see ShotsApp.h.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <wx/bookctrl.h>

#include "base/GameDataSettings.h"
#include "boardlink/values/BoardStatus.h"
#include "boardlink/values/PortStatus.h"
#include "games/GameCoreMaker.h"
#include "plugin/window/UserInterface.h"
#include "plugin/window/pages/BoardPanel.h"
#include "tools/screens/GoalScenes.h"
#include "tools/screens/ShotsApp.h"
#include "wxtools/GameChoicePanel_Plugin.h"

namespace {

using boost::posix_time::hours;
using boost::posix_time::milliseconds;
using boost::posix_time::minutes;
using boost::posix_time::seconds;
using zanthmerlow::base::BwTimeClock;
using zanthmerlow::base::ClockData;
using zanthmerlow::base::PositionValHandle;
using zanthmerlow::games::GameCoreMaker;
using zanthmerlow::base::AutosaveSettings;
using zanthmerlow::base::GameDataSettings;
using zanthmerlow::tolven::BatteryStatus;
using zanthmerlow::tolven::BoardStatus;
using zanthmerlow::tolven::PortDescriptor;
using zanthmerlow::tolven::PortStatus;
using zanthmerlow::tolven::Version;

// The window reads and writes its settings here, never in the user's own.
void useOwnSettings() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "zm_window_screens";
    std::filesystem::create_directories(folder / "Zanth");
    std::ofstream(folder / "Zanth" / "MerlowPlugin.conf")
        << "UserManualPath=/usr/share/doc/zanthmerlow/MerlowPlugin_UserManual.pdf\n"
        << "[logging]\nlevel=3\ndirectory=/tmp\n";
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
}

BwTimeClock side(int secondsLeft) {
    return BwTimeClock(true, seconds(secondsLeft), 0, 0, 0, 0);
}

// The game as the hub hands it to the window: the board shows the position before the
// program's move, which the board page marks and the clock displays.
void showGame(UserInterface& window, const GoalScene& scene) {
    const auto core = GameCoreMaker::makeGameCoreByGameType(scene.gameType);
    window.getGameChoicePanel()->setGameCore(core);
    window.getBoardPanel()->GameCoreChanged(core);
    const PositionValHandle key = core.createPositionFromFen(scene.keyFen, true);
    window.ScanReceived(key, true);
    window.getBoardPanel()->KeyReceived(key);
    window.getBoardPanel()->GoalReceived(core.createPositionFromFen(scene.goalFen, true));
    window.ClockDataUpdated(
        ClockData(side(283), side(296), true, true, true, false, true, false, true));
    window.DisplayClockMessage(scene.programMove, milliseconds(0));
}

wxTopLevelWindow* windowOnPage(int page, const GoalScene& scene) {
    useOwnSettings();
    auto* window = new UserInterface(nullptr, "Zanth MerlowPlugin", wxDefaultPosition,
                                     wxSize(500, 400), [](wxEvent* event) { delete event; });
    GameDataSettings settings = GameDataSettings::getDefault();
    settings.setAutosaveSettings(AutosaveSettings(true, "/tmp"));
    window->setGameDataSettings(settings);
    const PortDescriptor port("/dev/ttyUSB0", "USB serial", 0);
    window->UpdatePortStatus(PortStatus(port, true, "Connecting succeeded"));
    const BatteryStatus battery(0.73f, hours(2) + minutes(15), hours(5), minutes(40), 1, 0);
    window->UpdateBoardStatus(BoardStatus(1, true, true, "Board alive", Version(2, 4), "4711",
                                          "", "Zanth", battery, true, Version(1, 2)));
    showGame(*window, scene);
    window->getNotebook()->SetSelection(page);
    return window;
}

const char* const PAGE_NAMES[] = {"game",  "board",   "connection", "extra", "clock", "sound",
                                  "battery", "autosave", "about",      "help",  "log"};

// window_<page number>_<page>_<game> for every page and both games.
Shots everyPage() {
    Shots shots;
    int page = 0;
    for (const char* name : PAGE_NAMES) {
        const std::string prefix = "window_" + std::to_string(page) + "_" + name;
        shots[prefix + "_chess"] = [page] { return windowOnPage(page, chessGoal()); };
        shots[prefix + "_draughts"] = [page] { return windowOnPage(page, draughtsGoal()); };
        ++page;
    }
    return shots;
}

const Shots SHOTS = everyPage();

class WindowScreensApp : public ShotsApp {
public:
    WindowScreensApp() : ShotsApp(SHOTS) {}
};

}  // namespace

wxIMPLEMENT_APP(WindowScreensApp);
