/*
 * Checks how the plug-in starts and shuts down across whole runs. It follows the export results
 * and the order of its log records, and it fails to start when there is no display. It covers a
 * process that ends with or without Exit, and hosts that are toolkit programs themselves. Those
 * hosts lend their application, and can destroy the hub's frame or the whole toolkit under the
 * plug-in. Tests that change the environment or the toolkit run in a child process and pack their
 * results into its exit status. The parent then reads the sandbox log.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "plugin/HarnessTest.h"
#include "support/ChildProcess.h"

namespace {

using zanthmerlow::testsupport::HostHarness;
using zanthmerlow::testsupport::runInChildProcess;

// Position of the first record with the text; the number of records when there is none.
std::size_t indexOf(const std::vector<std::string>& texts, const std::string& text) {
    // Returning the size for a missing text lets callers check presence with a plain less-than
    // against the size.
    std::size_t i = 0;
    while (i < texts.size() && texts[i] != text) {
        ++i;
    }
    return i;
}

using PluginLifecycleTest = HarnessTest;

// Exit before any Init and a second Init or Exit in a row all return 1. The two completed runs
// explain why each start and end record is counted twice.
TEST_F(PluginLifecycleTest, ExportResultsFollowTheInitializationState) {
    struct Step {
        const char* exportName;
        int expected;
    };
    const std::vector<Step> steps{
        {"_ZANTHDLL_GetVersion", 20024}, {"_ZANTHDLL_Exit", 1}, {"_ZANTHDLL_Init", 0},
        {"_ZANTHDLL_Init", 1},           {"_ZANTHDLL_Exit", 0}, {"_ZANTHDLL_Exit", 1},
        {"_ZANTHDLL_Init", 0},           {"_ZANTHDLL_Exit", 0},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(host().call(steps[i].exportName), steps[i].expected)
            << "step " << i << ": " << steps[i].exportName;
        host().pumpIdle();
    }
    EXPECT_EQ(sandbox_.countLogText("Heart instantiated; initialization completed."), 2u);
    EXPECT_EQ(sandbox_.countLogText("DummyApp constructed"), 2u);
    EXPECT_EQ(sandbox_.countLogText("Destroying DummyApp"), 2u);
}

TEST_F(PluginLifecycleTest, ShutDownFreesTheHubBeforeTheToolkit) {
    ASSERT_EQ(host().call("_ZANTHDLL_Init"), 0);
    host().pumpIdle();
    ASSERT_EQ(host().call("_ZANTHDLL_Exit"), 0);

    // Adjacent pairs must appear in order. A missing text gets index texts.size() and so fails its
    // pair, except the last text; the final check covers that one.
    const std::vector<std::string> texts = sandbox_.logTexts();
    const std::vector<std::string> order{
        "Heart constructed.",
        "Heart initialized",
        "Heart instantiated; initialization completed.",
        "Performing explicit uninitialization, thank you for calling _ZANTHDLL_Exit()!",
        "Calling app's ProcessIdle(), which must delete windows pending for deletion.",
        "Heart destructor: disconnecting TolvenConnection...",
        "Heart destructor: TolvenConnection disconnected.",
        "Destroying DummyApp",
        "Finished uninitialization."};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_LT(indexOf(texts, order[i]), indexOf(texts, order[i + 1]))
            << order[i] << " / " << order[i + 1];
    }
    EXPECT_LT(indexOf(texts, order.back()), texts.size());
}

TEST_F(PluginLifecycleTest, AStartWithoutDisplayFailsAndALaterOneWorks) {
    // getenv is read twice because a null result cannot build the string; an unset variable
    // becomes empty.
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    ASSERT_FALSE(display.empty()) << "needs a display (Xvfb)";
    // Unsetting DISPLAY happens in the child so the test runner's own environment is untouched.
    const int status = runInChildProcess([&] {
        HostHarness host(ZM_PLUGIN_LIBRARY);
        unsetenv("DISPLAY");
        const int failed = host.call("_ZANTHDLL_Init");
        // Nothing is left half started: there is nothing to shut down.
        const int exitAfterFailure = host.call("_ZANTHDLL_Exit");
        setenv("DISPLAY", display.c_str(), 1);
        const int started = host.call("_ZANTHDLL_Init");
        host.pumpIdle();
        const int stopped = host.call("_ZANTHDLL_Exit");
        // One bit per result: an exit status holds only 8 bits.
        return failed << 3 | exitAfterFailure << 2 | started << 1 | stopped;
    });
    // 0b1100 means Init failed with 1 (bit 3), the following Exit returned 1 (bit 2), and the
    // later Init and Exit both returned 0.
    EXPECT_EQ(status, 0b1100);
    EXPECT_EQ(sandbox_.countLogText("HeartInitializer::initialize : wxEntryStart returned false!"),
              1u);
    EXPECT_EQ(sandbox_.countLogText("Heart instantiated; initialization completed."), 1u);
}

// A host without a display learns why the start failed, on stderr and in the log.
TEST_F(PluginLifecycleTest, AStartWithoutDisplaySaysWhy) {
    // The child's stderr goes to this file so the parent can read what the plug-in wrote there.
    const std::filesystem::path errors = sandbox_.folder("stderr") / "child";
    const int status = runInChildProcess([&] {
        // After dup2, descriptor 2 keeps the file open, so closing the FILE leaves stderr writing
        // to it.
        FILE* file = std::fopen(errors.c_str(), "w");
        dup2(fileno(file), STDERR_FILENO);
        std::fclose(file);
        unsetenv("DISPLAY");
        // With both variables unset, no display of either kind is offered.
        unsetenv("WAYLAND_DISPLAY");
        HostHarness host(ZM_PLUGIN_LIBRARY);
        return host.call("_ZANTHDLL_Init");
    });
    // The status is Init's own return value.
    EXPECT_EQ(status, 1);
    const char* const why =
        "Zanth plug-in: no display: DISPLAY is not set and WAYLAND_DISPLAY neither; "
        "_ZANTHDLL_Init returns 1.";
    std::ifstream in(errors);
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // The message must be written to stderr as a whole line, ending in a newline.
    EXPECT_NE(written.find(std::string(why) + "\n"), std::string::npos) << written;
    EXPECT_EQ(sandbox_.countLogText(why), 1u);
}

// The child starts the plug-in and ends without Exit. The log must show the warning, then the
// finished shut-down, then "DLL uninitialized.", in that order.
TEST_F(PluginLifecycleTest, ProcessEndWithoutExitShutsDownWithAWarning) {
    EXPECT_EQ(runInChildProcess([] {
                  HostHarness host(ZM_PLUGIN_LIBRARY);
                  const int result = host.call("_ZANTHDLL_Init");
                  host.pumpIdle();
                  return result;
              }),
              0);
    const std::vector<std::string> texts = sandbox_.logTexts();
    const std::size_t warning = indexOf(
        texts,
        "Warning: DLL not yet uninitialized! Please call _ZANTHDLL_Exit() before closing the DLL. "
        "Now uninitializing...");
    ASSERT_LT(warning, texts.size());
    EXPECT_LT(warning, indexOf(texts, "Finished uninitialization."));
    EXPECT_LT(indexOf(texts, "Finished uninitialization."), indexOf(texts, "DLL uninitialized."));
    EXPECT_LT(indexOf(texts, "DLL uninitialized."), texts.size());
}

// The sum is 0 only if both Init and Exit returned 0. At process end the plug-in then only notes
// that there is nothing left to do.
TEST_F(PluginLifecycleTest, ProcessEndAfterExitHasNothingToDo) {
    EXPECT_EQ(runInChildProcess([] {
                  HostHarness host(ZM_PLUGIN_LIBRARY);
                  const int init = host.call("_ZANTHDLL_Init");
                  host.pumpIdle();
                  return init + host.call("_ZANTHDLL_Exit");
              }),
              0);
    EXPECT_EQ(sandbox_.countLogText("DLL already uninitialized. Nothing to do here."), 1u);
    EXPECT_EQ(sandbox_.countLogText("DLL uninitialized."), 0u);
}

// A host that is a toolkit program itself.
class HostApp : public wxApp {
public:
    // Counts OnExit calls so a test can require that it ran exactly once.
    int OnExit() override {
        ++exits;
        return 0;
    }
    int exits = 0;
};

// This test program registers the plug-in's panel classes under the plug-in's own names for its
// window tests, so the library's registration of the same names is expected here; a real host
// registers names of its own. Any other assertion fails the host.
void hostAssertHandler(const wxString&, int, const wxString&, const wxString&,
                       const wxString& message) {
    // Any other assertion aborts the child, which makes its status non-zero.
    if (!message.Contains("already in RTTI table")) {
        std::abort();
    }
}

// The host's own application is used: the plug-in logs that one already exists and constructs no
// DummyApp. Failures add distinct amounts: 10 when wxTheApp changed and 20 when OnExit did not run
// exactly once. The return 90 means the host's toolkit itself did not start.
TEST_F(PluginLifecycleTest, AToolkitHostLendsItsApplicationAndKeepsIt) {
    const int status = runInChildProcess([] {
        wxSetAssertHandler(&hostAssertHandler);
        auto* app = new HostApp();
        wxApp::SetInstance(app);
        int argc = 0;
        // No command-line arguments: argc 0 and a null argv.
        if (!wxEntryStart(argc, static_cast<wxChar**>(nullptr))) {
            return 90;
        }
        int failures = 0;
        {
            HostHarness host(ZM_PLUGIN_LIBRARY);
            failures += host.call("_ZANTHDLL_Init");
            host.pumpIdle();
            failures += host.call("_ZANTHDLL_Exit");
        }
        failures += wxTheApp == app ? 0 : 10;
        failures += app->exits == 1 ? 0 : 20;
        // The host's toolkit still works after the plug-in is gone.
        auto* frame = new wxFrame(nullptr, wxID_ANY, "host");
        frame->Destroy();
        app->ProcessIdle();
        wxEntryCleanup();
        return failures;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(sandbox_.countLogText("wxTheApp already instantiated (by parent application)"), 1u);
    EXPECT_EQ(sandbox_.countLogText("DummyApp constructed"), 0u);
    EXPECT_EQ(sandbox_.countLogText("Finished uninitialization."), 1u);
}

// Starts a toolkit host that lends its application to the plug-in; false when the toolkit
// does not start.
bool startToolkitHost(HostApp* app) {
    // The assert handler is set before the toolkit starts, so the name-registration assertions go
    // through it from the outset.
    wxSetAssertHandler(&hostAssertHandler);
    wxApp::SetInstance(app);
    int argc = 0;
    return wxEntryStart(argc, static_cast<wxChar**>(nullptr));
}

// The record written when the host destroys the hub's frame while the plug-in still runs.
const char* const kHubLost =
    "Heart destroyed by the host application; events are refused until _ZANTHDLL_Exit() ends "
    "the run.";

// wxEntryCleanup runs with the plug-in still started. The hub-lost record, the connection's
// disconnect and the final "DLL uninitialized." must each appear once.
TEST_F(PluginLifecycleTest, AToolkitHostEndingWithoutExitTakesTheHubAlong) {
    const int status = runInChildProcess([] {
        if (!startToolkitHost(new HostApp())) {
            return 90;
        }
        HostHarness host(ZM_PLUGIN_LIBRARY);
        const int init = host.call("_ZANTHDLL_Init");
        host.pumpIdle();
        // The host's toolkit deletes every top-level window, the hub's frame too, and its
        // application; the process then ends without _ZANTHDLL_Exit.
        wxEntryCleanup();
        return init;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(sandbox_.countLogText(kHubLost), 1u);
    EXPECT_EQ(sandbox_.countLogText("Heart destructor: TolvenConnection disconnected."), 1u);
    EXPECT_EQ(sandbox_.countLogText("DLL uninitialized."), 1u);
}

// Bits: Init 0, ShowDialog 1 on bit 1, Exit 0, OnExit run once, a second Init 0 and its Exit 0.
// This gives 0b10, and the second Init shows a new run can start after the lost hub.
TEST_F(PluginLifecycleTest, AfterAToolkitHostDestroyedTheHubExitEndsTheRunAndAStartWorks) {
    const int status = runInChildProcess([] {
        auto* app = new HostApp();
        if (!startToolkitHost(app)) {
            return 90;
        }
        int results = 0;
        {
            HostHarness host(ZM_PLUGIN_LIBRARY);
            results |= host.call("_ZANTHDLL_Init");
            host.pumpIdle();
            // The host closes all its windows, the hub's hidden frame included.
            for (wxWindow* window : wxTopLevelWindows) {
                window->Destroy();
            }
            // ProcessIdle deletes the windows whose Destroy was deferred, the hub's frame among
            // them.
            app->ProcessIdle();
            // One bit per result: an exit status holds only 8 bits.
            results |= host.call("_ZANTHDLL_ShowDialog") << 1;
            results |= host.call("_ZANTHDLL_Exit") << 2;
            // OnExit must have run exactly once by now, which puts a 1 on bit 3 otherwise.
            results |= (app->exits == 1 ? 0 : 1) << 3;
            results |= host.call("_ZANTHDLL_Init") << 4;
            host.pumpIdle();
            results |= host.call("_ZANTHDLL_Exit") << 5;
        }
        wxEntryCleanup();
        return results;
    });
    // Without the hub the window cannot be shown.
    EXPECT_EQ(status, 0b10);
    EXPECT_EQ(sandbox_.countLogText(kHubLost), 1u);
    EXPECT_EQ(sandbox_.countLogText("Heart instantiated; initialization completed."), 2u);
    EXPECT_EQ(sandbox_.countLogText("Finished uninitialization."), 2u);
}

}  // namespace
