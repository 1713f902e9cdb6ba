#include "plugin/hub/Heart.h"

#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "plugin/common/EventSink.h"
#include "plugin/startup/HeartInitializer.h"
#include "support/host/PluginSandbox.h"

namespace {

using zanthmerlow::base::ArgumentException;

// Counts how many of its kind have been freed.
class CountingEvent : public wxThreadEvent {
public:
    ~CountingEvent() override { ++freed; }
    static int freed;
};
int CountingEvent::freed = 0;

class HeartTest : public testing::Test {
protected:
    void SetUp() override { CountingEvent::freed = 0; }

    zanthmerlow::testsupport::PluginSandbox sandbox_;
};

TEST_F(HeartTest, EventsOutsideInitializedAreRefusedAndFreed) {
    ASSERT_EQ(HeartInitializer::getState(), InitializationState::Uninitialized);
    try {
        Heart::MyQueueEvent(new CountingEvent());
        ADD_FAILURE() << "queued without a hub";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.getMessage(), "Heart::MyQueueEvent : Heart is not initialized!");
    }
    postToHub(new CountingEvent());
    EXPECT_EQ(CountingEvent::freed, 2);
}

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

TEST(PluginExportsTest, TheLibraryExportsOnlyItsInterface) {
    std::unique_ptr<FILE, int (*)(FILE*)> symbols(
        popen("nm -D --defined-only " ZM_PLUGIN_LIBRARY, "r"), &pclose);
    ASSERT_NE(symbols, nullptr);
    int exported = 0;
    char line[512];
    while (fgets(line, sizeof line, symbols.get()) != nullptr) {
        const std::string text(line);
        EXPECT_NE(text.find(" _ZANTHDLL_"), std::string::npos) << text;
        ++exported;
    }
    EXPECT_GT(exported, 0);
}

}  // namespace
