#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "plugin/host/zanthebdll.h"
#include "support/Patience.h"

namespace zanthmerlow::testsupport {

// One callback the plug-in made: the name it was registered under, its arguments and the thread
// it arrived on.
struct CallbackRecord {
    std::string name;
    std::string text;
    int x = 0;
    int y = 0;
    std::thread::id thread;
};

// A host program for the plug-in, as a test drives it: loads zanthebdll64.so by its full path,
// resolves the exports by name, calls them and pumps the GLib main loop on the thread that made
// the harness (the host's message loop), and records every callback with its thread.
// Threading: one harness per process at a time, used on one thread; exports may also be called
// from other threads. The callbacks are plain C functions, so the record is process-wide.
class HostHarness {
public:
    using Clock = std::chrono::steady_clock;

    explicit HostHarness(const std::string& libraryPath);
    // Unloads the library (the plug-in keeps itself loaded until the process ends).
    ~HostHarness();
    HostHarness(const HostHarness&) = delete;
    HostHarness& operator=(const HostHarness&) = delete;

    // The export of that name; null when the library has none.
    void* resolve(const char* name) const;
    // Calls an export that takes these arguments; a missing export fails the test.
    template <class... Args>
    int call(const char* name, Args... args) const {
        auto* function = reinterpret_cast<int (*)(Args...)>(resolveOrThrow(name));
        return function(args...);
    }

    // Dispatches what the main loop has ready without blocking; returns whether it did anything.
    bool pumpOnce() const;
    // Pumps until the condition holds or the time is up; returns the condition's last answer.
    bool pumpUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = testsupport::kPatience) const;
    // Pumps until the main loop has nothing ready left (at most the time given).
    void pumpIdle(std::chrono::milliseconds timeout = testsupport::kPatience) const;

    // Host callbacks that record under the given name (a fixed pool per kind).
    static HostTextFunc textCallback(const std::string& name);
    static HostVoidFunc voidCallback(const std::string& name);
    static HostIntFunc intCallback(const std::string& name);
    static HostMagicPieceFunc magicPieceCallback(const std::string& name);

    static std::vector<CallbackRecord> callbacks();
    // The records of one name, oldest first.
    static std::vector<CallbackRecord> callbacks(const std::string& name);
    // The texts of the records of one name, oldest first.
    static std::vector<std::string> callbackTexts(const std::string& name);
    static void clearCallbacks();

    std::thread::id hostThread() const { return hostThread_; }

    // The toolkit's visible modal top-level windows (message boxes and dialogs), as the toolkit
    // lists them; hub thread only.
    int visibleModalWindows() const;

private:
    void* resolveOrThrow(const char* name) const;

    void* library_;
    int (*iterate_)(void* context, int mayBlock);
    std::thread::id hostThread_;
};

}  // namespace zanthmerlow::testsupport
