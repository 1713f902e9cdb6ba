// A stand-in for the plug-in library: records which exports the tester calls, in order, and
// keeps the callbacks it registers so that a test can play the plug-in's side.
// STANDIN_VERSION is what _ZANTHDLL_GetVersion answers; STANDIN_WITHOUT_WHITE_MOVES leaves
// out the optional registration of white's moves.
#include <map>
#include <string>

#include "plugin/host/zanthebdll.h"

// Exports each function with C linkage and default visibility, so the loader finds it by its
// unmangled name even where other symbols are hidden.
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Log of every recorded export, each entry followed by ';', for example "GetVersion;Init;UseSAN
// 1;".
std::string calls;
// Registered callbacks keyed by short name; registering again under the same name replaces the
// earlier pointer.
std::map<std::string, void*> callbacks;

int record(const std::string& call) {
    calls += call + ";";
    return 0;
}

template <class Function>
int keep(const char* name, Function function) {
    // The pointer is stored as void* so that callbacks of different signatures share one map;
    // whoever reads it through standin_callback must cast it back to the registered type.
    callbacks[name] = reinterpret_cast<void*>(function);
    return record(name);
}

}  // namespace

// The returned pointer points into calls and stays valid only until the next recorded call or
// reset.
STANDIN_EXPORT const char* standin_calls() {
    return calls.c_str();
}

STANDIN_EXPORT void* standin_callback(const char* name) {
    const auto found = callbacks.find(name);
    return found == callbacks.end() ? nullptr : found->second;
}

// Empties the log and the kept callbacks, after which standin_callback answers null for every
// name.
STANDIN_EXPORT void standin_reset() {
    calls.clear();
    callbacks.clear();
}

STANDIN_EXPORT int _ZANTHDLL_GetVersion(void) {
    record("GetVersion");
    // Records the call, then answers the compiled-in STANDIN_VERSION instead of the 0 that record
    // returns.
    return STANDIN_VERSION;
}
STANDIN_EXPORT int _ZANTHDLL_Init(void) {
    return record("Init");
}
STANDIN_EXPORT int _ZANTHDLL_Exit(void) {
    return record("Exit");
}
STANDIN_EXPORT int _ZANTHDLL_ShowDialog(void) {
    return record("ShowDialog");
}
STANDIN_EXPORT int _ZANTHDLL_UseFEN(int on) {
    return record("UseFEN " + std::to_string(on));
}
STANDIN_EXPORT int _ZANTHDLL_UseSAN(int on) {
    return record("UseSAN " + std::to_string(on));
}
STANDIN_EXPORT int _ZANTHDLL_EndDisplay(void) {
    return record("EndDisplay");
}
STANDIN_EXPORT int _ZANTHDLL_DisplayClockMessage(const char* message, int milliseconds) {
    return record("DisplayClockMessage " + std::string(message) + " " +
                  std::to_string(milliseconds));
}
STANDIN_EXPORT int _ZANTHDLL_RegisterStatusFunc(HostTextFunc f) {
    return keep("Status", f);
}
STANDIN_EXPORT int _ZANTHDLL_RegisterScanFunc(HostTextFunc f) {
    return keep("Scan", f);
}
#ifndef STANDIN_WITHOUT_WHITE_MOVES
STANDIN_EXPORT int _ZANTHDLL_RegisterWhiteMoveInputFunc(HostTextFunc f) {
    return keep("WhiteMove", f);
}
#endif
STANDIN_EXPORT int _ZANTHDLL_RegisterBlackMoveInputFunc(HostTextFunc f) {
    return keep("BlackMove", f);
}
STANDIN_EXPORT int _ZANTHDLL_RegisterWhiteTakebackFunc(HostVoidFunc f) {
    return keep("WhiteTakeback", f);
}
STANDIN_EXPORT int _ZANTHDLL_RegisterBlackTakebackFunc(HostVoidFunc f) {
    return keep("BlackTakeback", f);
}
STANDIN_EXPORT int _ZANTHDLL_RegisterNewGameFunc(HostTextFunc f) {
    return keep("NewGame", f);
}
STANDIN_EXPORT int _ZANTHDLL_RegisterGameTypeChangedFunc(HostIntFunc f) {
    return keep("GameType", f);
}
