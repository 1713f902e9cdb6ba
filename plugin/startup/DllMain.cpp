/*
 * Does the library's attach and detach work. Attach pins the module holding the given address and
 * logs. Detach runs at most once; if the hub is still initialized, it shuts the hub down
 * implicitly. Detach can come from the library's static object being destroyed or from the exit
 * hook, which is registered after the first successful start; whichever comes first does the work.
 * Every path is wrapped in a catch-all and returns true.
 */
#include "plugin/startup/DllMain.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "platform/ModulePin.h"
#include "plugin/startup/HeartInitializer.h"
#include "plugin/startup/ProcessEndHook.h"

using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;

namespace {

const char* const kDetachSender = "DllMain case DLL_PROCESS_DETACH";

// Detach runs once, from the exit hook or from the library's own end, whichever comes first.
std::atomic<bool> detached{false};

void processAttach(const void* module) {
    zanthmerlow::platform::pinModuleContaining(module);
    SimpleLog::writeLevel3(
        LogMessage("DLL_PROCESS_ATTACH", 66, "DllMain", 5, "DLL_PROCESS_ATTACH"));
}

void processDetach() {
    // The first caller flips the flag and goes on; any later caller, on any thread, returns at
    // once.
    if (detached.exchange(true)) {
        return;
    }
    SimpleLog::writeLevel3(LogMessage("DLL_PROCESS_DETACH", 66, kDetachSender, 5, "Entry"));
    if (HeartInitializer::getState() == InitializationState::Initialized) {
        SimpleLog::writeAlways(LogMessage(
            "Warning: DLL not yet uninitialized! Please call _ZANTHDLL_Exit() before closing the "
            "DLL. Now uninitializing...",
            103, kDetachSender, 74, "DLL not yet uninitialized"));
        // uninitialize throws if detach runs on a thread other than the hub's or while a hub
        // handler is running; DllMain's catch-all logs that case at level 1.
        HeartInitializer::uninitialize(false);
        SimpleLog::writeAlways(
            LogMessage("DLL uninitialized.", 103, kDetachSender, 75, "DLL now uninitialized."));
    } else if (HeartInitializer::wasInitialized()) {
        SimpleLog::writeAlways(LogMessage("DLL already uninitialized. Nothing to do here.", 104,
                                          kDetachSender, 74, "DLL already uninitialized"));
    }
}

void onProcessEnd() {
    // The module argument is not used on detach, so null is passed.
    DllMain(nullptr, DllReason::ProcessDetach);
}

}  // namespace

bool DllMain(const void* module, DllReason reason) {
    // Nothing may leave the entry point: the process is loading or ending.
    try {
        if (reason == DllReason::ProcessAttach) {
            processAttach(module);
        } else {
            processDetach();
        }
    } catch (...) {
        SimpleLog::writeLevel1(
            LogMessage("DllMain caught an exception", 66, "DllMain", 15, "Error"));
    }
    return true;
}

void registerProcessEndHook() {
    static std::once_flag once;
    // The hook is registered only once even if starts repeat. Since it is registered after the
    // library's static object was built, the standard runs it before that object's destructor, so
    // detach then comes from the hook.
    std::call_once(once, [] { std::atexit(&onProcessEnd); });
}
