/*
 * Loads the plug-in through a host harness and calls its exported C functions. The steps share the
 * plug-in's state from one call to the next. The tests cover results before, during and after a
 * run, and implicit starts by exports other than Init. They also cover position texts read in the
 * current game type, and callbacks that are called on the host's thread and follow their latest
 * registration. The last tests check that Exit is refused from a second host thread and from
 * inside a callback.
 */
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/version.h>

#include "plugin/HarnessTest.h"

namespace {

using zanthmerlow::testsupport::CallbackRecord;
using zanthmerlow::testsupport::HostHarness;

using HostInterfaceTest = HarnessTest;

// Each expected value depends on the steps before it, since all steps work on one plug-in. For
// example, Init returns 1 only because RegisterScanFunc had already started the plug-in
// implicitly. The UseFEN call near the end starts a second run, which is why the implicit start is
// logged twice.
TEST_F(HostInterfaceTest, ExportResults) {
    HostHarness& h = host();
    // The typed null lets the harness pass the argument as a text callback pointer rather than as
    // a plain null.
    const auto noCallback = static_cast<HostTextFunc>(nullptr);
    struct Step {
        const char* what;
        std::function<int()> call;
        int expected;
    };
    const std::vector<Step> steps{
        {"version", [&] { return h.call("_ZANTHDLL_GetVersion"); }, 20024},
        {"toolkit version", [&] { return h.call("_ZANTHDLL_GetWxWidgetsVersion"); },
         wxMAJOR_VERSION * 1000 + wxMINOR_VERSION * 100 + wxRELEASE_NUMBER},
        {"clock mode before start", [&] { return h.call("_ZANTHDLL_ClockMode"); }, 23},
        {"handshake A", [&] { return h.call("_ZANTHDLL_HostHandshakeA"); },
         ZANTHDLL_HOST_HANDSHAKE_A},
        {"handshake B", [&] { return h.call("_ZANTHDLL_HostHandshakeB"); },
         ZANTHDLL_HOST_HANDSHAKE_B},
        {"none of them started it", [&] { return h.call("_ZANTHDLL_Exit"); }, 1},
        {"implicit start", [&] { return h.call("_ZANTHDLL_RegisterScanFunc", noCallback); }, 0},
        {"Init after an implicit start", [&] { return h.call("_ZANTHDLL_Init"); }, 1},
        {"move before UseSAN", [&] { return h.call("_ZANTHDLL_PlayWhiteMove", "e4"); }, 1},
        {"flag 256 is false", [&] { return h.call("_ZANTHDLL_UseSAN", 256); }, 0},
        {"still no SAN", [&] { return h.call("_ZANTHDLL_PlayWhiteMove", "e4"); }, 1},
        {"flag 2 is true", [&] { return h.call("_ZANTHDLL_UseSAN", 2); }, 0},
        {"move with SAN", [&] { return h.call("_ZANTHDLL_PlayWhiteMove", "e4"); }, 0},
        {"null move text", [&] { return h.call("_ZANTHDLL_PlayBlackMove", nullptr); }, 0},
        {"unknown game type", [&] { return h.call("_ZANTHDLL_SetGameType", 12345); }, 1},
        {"chess", [&] { return h.call("_ZANTHDLL_SetGameType", 0); }, 0},
        {"no port", [&] { return h.call("_ZANTHDLL_WriteCOMPort", 999); }, 0},
        {"null port text", [&] { return h.call("_ZANTHDLL_WriteCOMPortString", nullptr); }, 0},
        {"null position", [&] { return h.call("_ZANTHDLL_WritePosition", nullptr); }, 0},
        {"null clock message",
         [&] { return h.call("_ZANTHDLL_DisplayClockMessage", nullptr, 1000); }, 0},
        {"null white clock", [&] { return h.call("_ZANTHDLL_SetNRun", nullptr, "1:00:00", 1); }, 1},
        {"White down and up", [&] { return h.call("_ZANTHDLL_SetNRun", "1:00:00", "1:00:00", 5); },
         1},
        {"White from zero", [&] { return h.call("_ZANTHDLL_SetNRun", "-", "1:00:00", 1); }, 0},
        {"clock mode running", [&] { return h.call("_ZANTHDLL_ClockMode"); }, 23},
        {"debug off", [&] { return h.call("_ZANTHDLL_WriteDebug", 0); }, 0},
        {"exit", [&] { return h.call("_ZANTHDLL_Exit"); }, 0},
        {"exit twice", [&] { return h.call("_ZANTHDLL_Exit"); }, 1},
        {"implicit start again", [&] { return h.call("_ZANTHDLL_UseFEN", 1); }, 0},
        {"final exit", [&] { return h.call("_ZANTHDLL_Exit"); }, 0},
    };
    // pumpIdle after each call lets requests queued for the hub run before the next export.
    for (const Step& step : steps) {
        EXPECT_EQ(step.call(), step.expected) << step.what;
        h.pumpIdle();
    }
    // The game type reached the connection before the position: the host's text is read.
    EXPECT_EQ(sandbox_.countLogText(
                  "Performing implicit initialization; _ZANTHDLL_Init() was not called."),
              2u);
}

// Before the game type changes, the position text is read as chess, the stored game. After game
// type 20 and a pump, a draughts-style position is accepted, and text that is no position is still
// refused with 1.
TEST_F(HostInterfaceTest, PositionTextsFromTheHostAreReadInTheCurrentGame) {
    HostHarness& h = host();
    ASSERT_EQ(h.call("_ZANTHDLL_Init"), 0);
    // The stored game, chess without one, is known from the start.
    EXPECT_EQ(h.call("_ZANTHDLL_WritePosition", "no position"), 1);
    ASSERT_EQ(h.call("_ZANTHDLL_SetGameType", 20), 0);
    // The pump lets the new game type reach the connection before the position text is written.
    h.pumpIdle();
    EXPECT_EQ(h.call("_ZANTHDLL_UseFEN", 1), 0);
    EXPECT_EQ(h.call("_ZANTHDLL_WritePosition", "W:W31,32,33:B1,2,3"), 0);
    EXPECT_EQ(h.call("_ZANTHDLL_WritePosition", "no position"), 1);
    EXPECT_EQ(h.call("_ZANTHDLL_Exit"), 0);
}

// Each registration calls its callback once with the current value, delivered while the host
// pumps. A new status registration takes the place of the old one, so statusA keeps only its first
// text. A null registration stops status calls altogether.
TEST_F(HostInterfaceTest, CallbacksFollowTheirRegistrations) {
    HostHarness& h = host();
    ASSERT_EQ(h.call("_ZANTHDLL_Init"), 0);
    h.pumpIdle();
    ASSERT_EQ(h.call("_ZANTHDLL_RegisterStatusFunc", HostHarness::textCallback("statusA")), 0);
    ASSERT_EQ(h.call("_ZANTHDLL_RegisterGameTypeChangedFunc", HostHarness::intCallback("type")), 0);
    ASSERT_EQ(h.call("_ZANTHDLL_RegisterAllowTakebacksChangedFunc",
                     HostHarness::intCallback("takebacks")),
              0);
    // The callbacks arrive through the host's loop, so the test pumps until the last one
    // registered has been called.
    ASSERT_TRUE(h.pumpUntil([] { return !HostHarness::callbacks("takebacks").empty(); }));
    EXPECT_EQ(HostHarness::callbackTexts("statusA"), std::vector<std::string>{""});
    // The window's game choice page made the stored game (chess without one) current.
    EXPECT_EQ(HostHarness::callbackTexts("type"), std::vector<std::string>{"0"});
    EXPECT_EQ(HostHarness::callbackTexts("takebacks"), std::vector<std::string>{"1"});

    ASSERT_EQ(h.call("_ZANTHDLL_SetGameType", 25), 0);
    ASSERT_EQ(h.call("_ZANTHDLL_AllowTakebacks", 0), 0);
    ASSERT_EQ(h.call("_ZANTHDLL_RegisterStatusFunc", HostHarness::textCallback("statusB")), 0);
    ASSERT_EQ(h.call("_ZANTHDLL_ShowDialog"), 0);
    ASSERT_TRUE(h.pumpUntil([] { return HostHarness::callbackTexts("statusB").size() == 2; }));
    // Once at the registration, once with the change of game.
    EXPECT_EQ(HostHarness::callbackTexts("type"), (std::vector<std::string>{"0", "25"}));
    EXPECT_EQ(HostHarness::callbackTexts("takebacks"), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(HostHarness::callbackTexts("statusB"),
              (std::vector<std::string>{"", "Dialog shown."}));
    EXPECT_EQ(HostHarness::callbackTexts("statusA"), std::vector<std::string>{""});

    // Once the status callback is null, hiding the dialog adds no callback records.
    const std::size_t before = HostHarness::callbacks().size();
    ASSERT_EQ(h.call("_ZANTHDLL_RegisterStatusFunc", static_cast<HostTextFunc>(nullptr)), 0);
    ASSERT_EQ(h.call("_ZANTHDLL_HideDialog"), 0);
    h.pumpIdle();
    EXPECT_EQ(HostHarness::callbacks().size(), before);

    // Every callback recorded so far ran on the host's thread, whatever thread made the export
    // call.
    for (const CallbackRecord& record : HostHarness::callbacks()) {
        EXPECT_EQ(record.thread, h.hostThread()) << record.name;
    }
    EXPECT_EQ(h.call("_ZANTHDLL_Exit"), 0);
}

// From the second thread ShowDialog succeeds but Exit returns 1. The status texts arrive only
// after the host's own thread pumps: first the registration's empty text, then "Dialog shown.".
TEST_F(HostInterfaceTest, AnExportFromAnotherHostThreadWorks) {
    HostHarness& h = host();
    ASSERT_EQ(h.call("_ZANTHDLL_Init"), 0);
    ASSERT_EQ(h.call("_ZANTHDLL_RegisterStatusFunc", HostHarness::textCallback("status")), 0);
    int shown = -1;
    int exited = -1;
    std::thread other([&] {
        shown = h.call("_ZANTHDLL_ShowDialog");
        // The hub and its windows belong to the host's first thread.
        exited = h.call("_ZANTHDLL_Exit");
    });
    other.join();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(exited, 1);
    ASSERT_TRUE(h.pumpUntil([] { return HostHarness::callbackTexts("status").size() == 2; }));
    EXPECT_EQ(HostHarness::callbackTexts("status").back(), "Dialog shown.");
    EXPECT_EQ(HostHarness::callbacks("status").back().thread, h.hostThread());
    EXPECT_EQ(h.call("_ZANTHDLL_Exit"), 0);
}

// A host that shuts the plug-in down from inside one of its callbacks.
HostHarness* exitingHost = nullptr;
// It stays -1 until the callback has run, which the test's pumpUntil waits for.
int exitResult = -1;
int exitFromCallback(const char*) {
    exitResult = exitingHost->call("_ZANTHDLL_Exit");
    return 0;
}

// The status callback is called as a result of its registration and calls Exit from inside it,
// which returns 1. The later Exit from the host itself still ends the run with 0.
TEST_F(HostInterfaceTest, ShutDownFromInsideACallbackIsRefused) {
    exitingHost = &host();
    ASSERT_EQ(host().call("_ZANTHDLL_Init"), 0);
    ASSERT_EQ(host().call("_ZANTHDLL_RegisterStatusFunc", &exitFromCallback), 0);
    ASSERT_TRUE(host().pumpUntil([] { return exitResult != -1; }));
    EXPECT_EQ(exitResult, 1);
    EXPECT_EQ(host().call("_ZANTHDLL_Exit"), 0);
}

}  // namespace
