#pragma once

#include "plugin/common/InitializationState.h"

class Heart;

// What the hub and the components below it ask of the plug-in's start-up (startup/), which
// starts and ends the hub: they reach it only through these functions, defined there, and never
// include it.

// The plug-in's current state. Any thread.
InitializationState pluginState();

// Told by the hub's destructor before anything else. Hub thread.
void hubDestroyed(const Heart* hub);
