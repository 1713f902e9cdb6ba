#pragma once

// Makes the process-end detach of the library's entry point (DllMain.cpp, which defines this)
// run at exit before the objects the plug-in uses are torn down. Called by the start-up after
// each completed start, so that it runs before the exit handlers the toolkit registered; registers
// once.
void registerProcessEndHook();
