/*
 * Checks how the output scan manager forwards positions to its sink under the setting that treats
 * keys as stable scans. A recorder's sink captures each posted event, and the tests compare the
 * events' summaries. A refusing sink shows how a failed post is wrapped in the manager's exception
 * messages. With the setting off, scans pass with their flag and keys are dropped. With it on,
 * scans are dropped and each key is posted twice.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardScans.h"
#include "HubEventTexts.h"
#include "base/ApplicationException.h"
#include "plugin/board/OutputScanManager.h"
#include "wxtools/HubEvents.h"

namespace zanthmerlow::plugintest {
namespace {

using Summaries = std::vector<std::string>;

// Starts from the default settings, so the keys-as-stable-scans flag is the only difference
// between cases.
base::GameDataSettings keysAsStableScans(bool on) {
    base::GameDataSettings settings = base::GameDataSettings::getDefault();
    settings.setOutputKeysAsStableScans(on);
    return settings;
}

class OutputScanManagerTest : public ::testing::Test {
protected:
    // One begin-position chess position, reused for every call, so only the call and the flag
    // change what is posted.
    base::PositionValHandle position_ = ChessBoardScan().position(chessCore());
    testsupport::EventRecorder posted_;
    // Declared after posted_, because members are initialized in declaration order and the
    // recorder must exist before its sink is handed over.
    OutputScanManager manager_{posted_.sink()};
};

TEST_F(OutputScanManagerTest, ScansPassAsTheyComeAndKeysAreDropped) {
    manager_.scanReceived(position_, 0);
    manager_.scanReceived(position_, 1);
    manager_.keyReceived(position_);
    // The second argument of scanReceived sets the stability word: 0 gives unstable and 1 gives
    // stable. The key adds nothing.
    EXPECT_EQ(summariesIn(posted_), (Summaries{"POSITION 911 unstable", "POSITION 911 stable"}));
}

TEST_F(OutputScanManagerTest, WithKeysAsStableScansEachKeyPassesTwiceAndScansAreDropped) {
    manager_.setGameDataSettings(keysAsStableScans(true));
    manager_.scanReceived(position_, 1);
    manager_.keyReceived(position_);
    // The scan is dropped, and the one key yields an unstable event and then a stable one, both
    // carrying the key's position.
    EXPECT_EQ(summariesIn(posted_), (Summaries{"POSITION 911 unstable", "POSITION 911 stable"}));
    EXPECT_EQ(static_cast<const wxtools::PositionEvent&>(*eventsIn(posted_).at(1)).getPosition(),
              position_);

    manager_.setGameDataSettings(keysAsStableScans(false));
    manager_.scanReceived(position_, 0);
    // The two earlier events plus this scan make three, so switching the setting off takes effect
    // on the very next scan.
    EXPECT_EQ(eventsIn(posted_).size(), 3u) << "a settings change holds from the next scan";
}

TEST(OutputScanManagerFailureTest, RefusedPostsNameTheOperation) {
    OutputScanManager manager(refusingSink());
    const std::string refusal = "Heart::MyQueueEvent : Heart is not initialized!";
    try {
        // scanReceived wraps the notify's refusal in its own prefix, so the text names two
        // operations before the sink's refusal. keyReceived below passes the notify's message on
        // unwrapped.
        manager.scanReceived(base::PositionValHandle(), 0);
        FAIL() << "no exception";
    } catch (const base::ApplicationException& e) {
        EXPECT_EQ(e.getMessage(),
                  "OutputScanManager::scanReceived : exception: "
                  "OutputScanManager::notifyScanForOutput : " +
                      refusal);
    }
    // Without this setting keys are dropped, so nothing would be posted and nothing refused.
    manager.setGameDataSettings(keysAsStableScans(true));
    try {
        manager.keyReceived(base::PositionValHandle());
        FAIL() << "no exception";
    } catch (const base::ApplicationException& e) {
        EXPECT_EQ(e.getMessage(), "OutputScanManager::notifyScanForOutput : " + refusal);
    }
}

}  // namespace
}  // namespace zanthmerlow::plugintest
