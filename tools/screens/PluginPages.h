#pragma once

#include "tools/screens/ShotsApp.h"

// The plug-in window's board, connection, clock, sound and game pages, each in a frame of its
// own. The board and connection pages show what a simulated board on a pseudo-terminal reports,
// with a game in progress and the program's move shown as a goal.
const Shots& pluginPageShots();
