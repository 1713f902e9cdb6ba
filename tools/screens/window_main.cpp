// Saves a picture of each page of the plug-in's window, filled as in use: a connected board with
// its battery report, stored settings with a user guide and a log folder.
// "zm_window_screens [folder]"; see ShotsApp.h.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <wx/notebook.h>

#include "base/GameDataSettings.h"
#include "boardlink/values/BoardStatus.h"
#include "boardlink/values/PortStatus.h"
#include "plugin/window/UserInterface.h"
#include "tools/screens/ShotsApp.h"

namespace {

using boost::posix_time::hours;
using boost::posix_time::minutes;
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

wxTopLevelWindow* windowOnPage(int page) {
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
    window->getNotebook()->SetSelection(page);
    return window;
}

const Shots SHOTS = {
    {"window_0_game", [] { return windowOnPage(0); }},
    {"window_1_board", [] { return windowOnPage(1); }},
    {"window_2_connection", [] { return windowOnPage(2); }},
    {"window_3_extra", [] { return windowOnPage(3); }},
    {"window_4_clock", [] { return windowOnPage(4); }},
    {"window_5_sound", [] { return windowOnPage(5); }},
    {"window_6_battery", [] { return windowOnPage(6); }},
    {"window_7_autosave", [] { return windowOnPage(7); }},
    {"window_8_about", [] { return windowOnPage(8); }},
    {"window_9_help", [] { return windowOnPage(9); }},
    {"window_10_log", [] { return windowOnPage(10); }},
};

class WindowScreensApp : public ShotsApp {
public:
    WindowScreensApp() : ShotsApp(SHOTS) {}
};

}  // namespace

wxIMPLEMENT_APP(WindowScreensApp);
