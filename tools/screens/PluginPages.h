#pragma once

#include <functional>
#include <map>
#include <string>

#include <wx/toplevel.h>

// The plug-in window's board, connection, clock, sound and game pages, each in a frame of its
// own. The board and connection pages follow a simulated board on a pseudo-terminal with a game
// in progress and the program's move shown as a goal.
struct PageShot {
    std::function<wxTopLevelWindow*()> make;
    // How long the picture waits for the simulated board to report.
    int delayMs;
};

const std::map<std::string, PageShot>& pluginPageShots();

// Lets the simulated boards' reports reach the pages; called from a timer of the tool.
void feedPluginPages();

// Disconnects the simulated board; before the toolkit ends.
void endPluginPages();
