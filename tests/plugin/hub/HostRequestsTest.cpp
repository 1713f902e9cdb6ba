/*
 * Checks the queue that carries host requests to the hub. A wake callback signals that requests
 * are waiting. A newer clock text or end-of-display request displaces the display request already
 * waiting. A full queue refuses further requests, writes one record for the refusals, and hands
 * what it holds to the hub in batches of at most kBatch.
 */
#include "plugin/hub/HostRequests.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/LevelGuard.h"
#include "support/LogCapture.h"
#include "wxtools/HubEvents.h"

namespace {

using namespace zanthmerlow;

wxEvent* clockText(const std::string& text) {
    return new wxtools::DisplayClockMessageEvent(wxtools::ID_DLL_CONNECTION, text);
}

wxEvent* otherRequest() {
    return new wxThreadEvent(wxtools::SHOW_DIALOG_EVENT, wxtools::ID_DLL_CONNECTION);
}

std::vector<wxEventType> typesOf(const HostRequests::Batch& batch) {
    std::vector<wxEventType> types;
    for (const auto& request : batch.requests) {
        types.push_back(request->GetEventType());
    }
    return types;
}

class HostRequestsTest : public testing::Test {
protected:
    int wakes_ = 0;
    // The wake callback only counts, so each test can see how often the queue asked for the hub.
    HostRequests requests_{[this] { ++wakes_; }};
};

TEST_F(HostRequestsTest, OneWakeUntilTheHubHasTakenWhatWaits) {
    EXPECT_TRUE(requests_.push(otherRequest()));
    EXPECT_TRUE(requests_.push(otherRequest()));
    // The second push causes no wake, because the first request has not been taken yet.
    EXPECT_EQ(wakes_, 1);
    const HostRequests::Batch batch = requests_.takeBatch();
    EXPECT_EQ(batch.requests.size(), 2u);
    EXPECT_FALSE(batch.more);
    requests_.push(otherRequest());
    // takeBatch emptied the queue, so the next push wakes the hub again.
    EXPECT_EQ(wakes_, 2);
}

TEST_F(HostRequestsTest, ANewerClockTextOrEndReplacesTheOneWaiting) {
    requests_.push(clockText("1"));
    requests_.push(otherRequest());
    requests_.push(clockText("2"));
    requests_.push(new wxThreadEvent(wxtools::END_DISPLAY_EVENT, wxtools::ID_DLL_CONNECTION));
    requests_.push(clockText("3"));
    const HostRequests::Batch batch = requests_.takeBatch();
    // Trace: "1" waits, the dialog request follows, "2" displaces "1", the end request displaces
    // "2", and "3" displaces the end request. The survivor sits behind the dialog request, so a
    // displacing request goes to the back of the queue rather than into the old one's place.
    ASSERT_EQ(typesOf(batch),
              (std::vector<wxEventType>{wxtools::SHOW_DIALOG_EVENT,
                                        wxtools::DISPLAY_CLOCK_MESSAGE_EVENT}));
    EXPECT_EQ(static_cast<const wxtools::DisplayClockMessageEvent&>(*batch.requests[1]).getText(),
              "3");
}

TEST_F(HostRequestsTest, AFullQueueDropsWithOneRecordAndTheHubTakesItInBatches) {
    const base::LevelGuard level(5);
    const testsupport::LogCapture log;
    int dropped = 0;
    // The first kLimit pushes fit and each of the last 5 returns false.
    for (std::size_t i = 0; i < HostRequests::kLimit + 5; ++i) {
        dropped += requests_.push(otherRequest()) ? 0 : 1;
    }
    EXPECT_EQ(dropped, 5);
    // The record is written once for the whole run of refusals, not once per refused request.
    EXPECT_EQ(log.recordsWithText("The host sends requests faster than the plug-in handles them: "
                                  "256 wait, further ones are dropped until there is room.")
                  .size(),
              1u);
    HostRequests::Batch batch = requests_.takeBatch();
    // More than kBatch requests wait, so the batch is capped and more tells the hub to take again.
    EXPECT_EQ(batch.requests.size(), HostRequests::kBatch);
    EXPECT_TRUE(batch.more);
    EXPECT_TRUE(requests_.push(otherRequest()));
    // The first accepted push after the refusals writes their count in a single record.
    EXPECT_EQ(log.recordsWithText("5 host requests were dropped.").size(), 1u);
    EXPECT_EQ(wakes_, 1) << "the hub takes the rest without a wake";
}

}  // namespace
