/*
 * Checks the hub's queue life cycle and the symbols the plugin library exports. CountingEvent
 * counts its destructions, so tests can show that events refused before start-up, or still queued
 * at shut-down, are freed. Another test queues host requests, then checks which ones shut-down
 * carries out and which it logs as dropped. The last one lists the library's dynamic symbols with
 * nm.
 */
#include "plugin/hub/Heart.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "plugin/common/EventSink.h"
#include "plugin/startup/HeartInitializer.h"
#include "support/LogCapture.h"
#include "support/host/PluginSandbox.h"

namespace {

using zanthmerlow::base::ArgumentException;

// Counts how many of its kind have been freed.
class CountingEvent : public wxThreadEvent {
public:
    // Each destruction adds one to the shared counter that SetUp sets back to zero.
    ~CountingEvent() override { ++freed; }
    static int freed;
};
int CountingEvent::freed = 0;

class HeartTest : public testing::Test {
protected:
    void SetUp() override { CountingEvent::freed = 0; }

    zanthmerlow::testsupport::PluginSandbox sandbox_;
};

// Both ways of queuing free a refused event: MyQueueEvent throws ArgumentException and postToHub
// stays silent, hence two frees.
TEST_F(HeartTest, EventsOutsideInitializedAreRefusedAndFreed) {
    ASSERT_EQ(HeartInitializer::getState(), InitializationState::Uninitialized);
    try {
        Heart::MyQueueEvent(new CountingEvent());
        // Reached only if MyQueueEvent accepted the event without throwing.
        ADD_FAILURE() << "queued without a hub";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.getMessage(), "Heart::MyQueueEvent : Heart is not initialized!");
    }
    postToHub(new CountingEvent());
    EXPECT_EQ(CountingEvent::freed, 2);
}

// While the hub runs, queued events are held unfreed; uninitialize then frees both without
// handling them.
TEST_F(HeartTest, EventsStillQueuedAtShutDownAreFreedUnhandled) {
    HeartInitializer::initialize(true);
    ASSERT_EQ(HeartInitializer::getState(), InitializationState::Initialized);
    Heart::MyQueueEvent(new CountingEvent());
    postToHub(new CountingEvent());
    EXPECT_EQ(CountingEvent::freed, 0);

    HeartInitializer::uninitialize(true);
    EXPECT_EQ(CountingEvent::freed, 2);
    EXPECT_EQ(HeartInitializer::getState(), InitializationState::Uninitialized);
}

// At shut-down the host's settings requests still waiting are carried out; every other request
// still waiting leaves one record that names its export.
TEST_F(HeartTest, RequestsStillWaitingAtShutDownAreNamedInTheLog) {
    zanthmerlow::testsupport::LogCapture::logFilePath();  // the log the hub writes to
    HeartInitializer::initialize(true);
    DllConnection& host = HeartInitializer::getHeart()->getDllConnection();
    host.setUseSan(true);
    // Each request is paired with the export its dropped record must name. An empty name marks a
    // settings request that is carried out instead; the two records for these are counted at the
    // end.
    const std::vector<std::pair<std::function<void()>, std::string>> requests = {
        {[&] { host.showDialog(); }, "_ZANTHDLL_ShowDialog"},
        {[&] { host.setAllowTakebacks(false); }, ""},
        {[&] { host.hideDialog(); }, "_ZANTHDLL_HideDialog"},
        {[&] { host.writeComPort(999); }, "_ZANTHDLL_WriteCOMPort or _ZANTHDLL_WriteCOMPortString"},
        {[&] { host.writePosition(""); }, "_ZANTHDLL_WritePosition"},
        {[&] { host.playWhiteMove("e4"); }, "_ZANTHDLL_PlayWhiteMove"},
        {[&] { host.playBlackMove("e5"); }, "_ZANTHDLL_PlayBlackMove"},
        {[&] { host.displayClockMessage("e2e4", 100); }, "_ZANTHDLL_DisplayClockMessage"},
        {[&] { host.setNRun("1:00:00", "1:00:00", 0); }, "_ZANTHDLL_SetNRun"},
        {[&] { host.setGameType(0); }, "_ZANTHDLL_SetGameType"},
        {[&] { host.setAutoRotation(true); }, ""},
        {[&] { host.registerStatusFunc(nullptr); },
         "the first call of the callback registered with _ZANTHDLL_RegisterStatusFunc, "
         "_ZANTHDLL_RegisterGameTypeChangedFunc or _ZANTHDLL_RegisterAllowTakebacksChangedFunc"},
    };
    std::vector<std::string> expected;
    // Expected texts are built in request order, so the dropped records must come in the same
    // order.
    for (const auto& [request, name] : requests) {
        request();
        if (!name.empty()) {
            expected.push_back("Host request still waiting at shut-down, dropped: " + name);
        }
    }
    // The capture starts after the requests, so only records written during shut-down are
    // compared.
    const zanthmerlow::testsupport::LogCapture log;
    HeartInitializer::uninitialize(true);

    std::vector<std::string> dropped;
    for (const auto& record : log.records()) {
        if (record.msgTypeName == "Dropped at shut-down") {
            dropped.push_back(record.msgText);
        }
    }
    EXPECT_EQ(dropped, expected);
    EXPECT_EQ(log.recordsWithText("Host request still waiting at shut-down, carried out: "
                                  "_ZANTHDLL_AllowTakebacks or _ZANTHDLL_SetAutoRotation")
                  .size(),
              2u);
}

TEST(PluginExportsTest, TheLibraryExportsOnlyItsInterface) {
    // pclose is the deleter, so the nm pipe is closed on every way out; nm must be on the PATH.
    std::unique_ptr<FILE, int (*)(FILE*)> symbols(
        popen("nm -D --defined-only " ZM_PLUGIN_LIBRARY, "r"), &pclose);
    ASSERT_NE(symbols, nullptr);
    int exported = 0;
    char line[512];
    while (fgets(line, sizeof line, symbols.get()) != nullptr) {
        const std::string text(line);
        // Every defined dynamic symbol must carry the interface prefix.
        EXPECT_NE(text.find(" _ZANTHDLL_"), std::string::npos) << text;
        ++exported;
    }
    // At least one export must exist, so an empty nm listing cannot pass.
    EXPECT_GT(exported, 0);
}

}  // namespace
