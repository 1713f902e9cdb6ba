#pragma once

// The library's entry point, the stand-in for the system's load and unload notifications: the
// library calls it when it is loaded (module: any address inside the library) and when the
// process ends. Never throws.
enum class DllReason { ProcessAttach, ProcessDetach };
bool DllMain(const void* module, DllReason reason);
