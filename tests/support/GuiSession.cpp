/*
 * Starts the toolkit once per test program through a gtest global environment, which shuts it down
 * after the last test. dispatchUntil pumps the toolkit's event queue while it polls a condition,
 * and it needs startGui to have succeeded first because it uses wxTheApp.
 */
#include "support/GuiSession.h"

#include <chrono>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/window.h>

namespace zanthmerlow::testsupport {

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (started_) {
            wxEntryCleanup();
            started_ = false;
        }
    }

    // Only the first call tries the start, and later calls return its result, so a start that
    // failed for want of a display is not tried again. The argument array is kept static so that
    // it outlives this call.
    bool start() {
        if (!tried_) {
            tried_ = true;
            static int argc = 1;
            static char name[] = "test";
            static char* argv[] = {name, nullptr};
            wxApp::SetInstance(new wxApp);
            started_ = wxEntryStart(argc, argv);
            // Message boxes of the toolkit's log would wait for a click.
            delete wxLog::SetActiveTarget(new wxLogStderr);
        }
        return started_;
    }

private:
    bool tried_ = false;
    bool started_ = false;
};

// Registered during static initialisation, so gtest owns the environment and calls its TearDown
// after all tests. The cast holds because AddGlobalTestEnvironment returns the object passed to
// it.
GuiEnvironment* const environment =
    static_cast<GuiEnvironment*>(::testing::AddGlobalTestEnvironment(new GuiEnvironment));

}  // namespace

bool startGui() {
    return environment->start();
}

// The condition is checked before each round of event handling, so a condition that already holds
// returns true without dispatching. The deadline is only looked at after the condition fails, so a
// zero timeout still evaluates the condition once.
bool dispatchUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
    return true;
}

}  // namespace zanthmerlow::testsupport
