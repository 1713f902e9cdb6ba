/*
 * Drives the board listener directly, as the board's callbacks would, and checks the hub events it
 * posts: board statuses, positions converted from raw scans with the current game core, and clock
 * data. The listener posts through a HubPoster built from a recorder's sink and a predicate that
 * reads initialized_, so a test can switch the hub off and on. The tests show that a repeated
 * status is not posted again and that the size counts as compatible only once a scan has
 * converted. A game's refusal to convert becomes the status message. The last scan and status are
 * kept for resendLastScan.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardScans.h"
#include "HubEventTexts.h"
#include "base/ScanOrClockItem.h"
#include "games/GameCoreMaker.h"
#include "plugin/board/PluginBoardListener.h"
#include "wxtools/HubEvents.h"

namespace zanthmerlow::plugintest {
namespace {

using Summaries = std::vector<std::string>;
using tolven::BoardStatus;

// Statuses of one board that differ only in their message (a battery status carries the time it
// was made, so the board's statuses share one).
BoardStatus boardStatus(const std::string& message) {
    static const tolven::BatteryStatus battery;
    return BoardStatus(1, true, false, message, tolven::Version(1, 4), "00042", "", "", battery,
                       true, tolven::Version(2, 1));
}

// The listener as the board calls it, on the test's thread.
class PluginBoardListenerTest : public ::testing::Test {
protected:
    // Scans convert with the current game core, so a chess core is set up front. The test that
    // needs none resets it itself.
    PluginBoardListenerTest() { listener_.setGameCore(chessCore()); }

    // Walks the posted events from newest to oldest and returns the first board status. If there
    // is none, it records a failure and returns a default status so the test can go on.
    BoardStatus lastBoardStatus() {
        const auto events = eventsIn(posted_);
        for (auto event = events.rbegin(); event != events.rend(); ++event) {
            if ((*event)->GetEventType() == wxtools::BOARD_STATUS_EVENT) {
                return static_cast<const wxtools::BoardStatusEvent*>(*event)->getBoardStatus();
            }
        }
        ADD_FAILURE() << "no board status";
        return BoardStatus();
    }

    testsupport::EventRecorder posted_;
    bool initialized_ = true;
    // The lambda captures this and is evaluated on each post, so changing initialized_ in the
    // middle of a test changes what gets through.
    PluginBoardListener listener_{HubPoster(posted_.sink(), [this] { return initialized_; })};
};

TEST_F(PluginBoardListenerTest, ScansBecomePositionsAndTheBoardFitsOnlyAfterOneConverted) {
    listener_.boardStatusChanged(boardStatus("Board alive"));
    // An identical second status is not posted, which is why the expected summaries show "Board
    // alive" only once.
    listener_.boardStatusChanged(boardStatus("Board alive"));
    // No scan has converted yet, so the status does not claim a compatible size.
    EXPECT_FALSE(lastBoardStatus().isSizeCompatible());
    listener_.boardUpdated(ChessBoardScan().scan());
    listener_.boardStable();
    // Converting the scan posts the unstable position and then a status whose message is "Ok".
    // boardStable then posts the same position again as stable.
    EXPECT_EQ(summariesIn(posted_),
              (Summaries{"BOARD_STATUS 902 Board alive", "POSITION 902 unstable",
                         "BOARD_STATUS 902 Ok", "POSITION 902 stable"}));
    EXPECT_TRUE(lastBoardStatus().isSizeCompatible());
    EXPECT_TRUE(static_cast<const wxtools::PositionEvent&>(*eventsIn(posted_).at(3))
                    .getPosition()
                    .isInitialPosition());

    // This equals the last posted status, so nothing is posted and the count stays at four.
    listener_.boardStatusChanged(boardStatus("Ok"));
    EXPECT_EQ(eventsIn(posted_).size(), 4u) << "the same status again";
    listener_.boardStatusChanged(boardStatus("Board dead"));
    EXPECT_EQ(summariesIn(posted_).back(), "BOARD_STATUS 902 Board dead");
    // A new message does not reset compatibility; the flag from the last successful conversion
    // stays.
    EXPECT_TRUE(lastBoardStatus().isSizeCompatible()) << "kept from the last conversion";
}

TEST_F(PluginBoardListenerTest, AScanOfTheWrongSizeReportsTheGamesErrorUntilTheGameFits) {
    const base::MxnSensorBoard scan = draughtsBeginScan();
    std::string refusal;
    // Reads the chess core's own refusal for the draughts scan first, so the listener's status
    // message can be compared with it exactly.
    try {
        chessCore().createPositionFromSensorBoard(scan);
    } catch (const base::ArgumentException& e) {
        refusal = e.getMessage();
    }
    ASSERT_FALSE(refusal.empty());

    listener_.boardStatusChanged(boardStatus("Board alive"));
    listener_.boardUpdated(scan);
    // The failed conversion still posts an unstable position, but a null one.
    EXPECT_EQ(summariesIn(posted_).at(1), "POSITION 902 unstable null");
    const BoardStatus refused = lastBoardStatus();
    EXPECT_FALSE(refused.isSizeCompatible());
    EXPECT_EQ(refused.getMessage(), refusal);
    EXPECT_NE(refused.toString().find(" Incompatible size"), std::string::npos);

    // With the type-20 core, which the draughts begin scan converts with, the kept scan converts
    // on resend. The position is posted at index 3 and the status message becomes "Ok".
    listener_.setGameCore(games::GameCoreMaker::makeGameCoreByGameType(20));
    listener_.resendLastScan();
    EXPECT_EQ(summariesIn(posted_).at(3), "POSITION 902 unstable");
    EXPECT_EQ(lastBoardStatus().getMessage(), "Ok");
}

TEST_F(PluginBoardListenerTest, ScanListItemsGoOutInTheirOrder) {
    tolven::ScanOrClockItemList items;
    items.emplace_back(new base::ClockItem(base::ClockData()));
    items.emplace_back(new base::ScanItem(ChessBoardScan().scan()));
    items.emplace_back(new base::ClockItem(base::ClockData()));
    // Items go out in list order. The scan item posts an unstable position followed by the "Ok"
    // status from its conversion, between the two clock events.
    listener_.scanListUpdated(items);
    EXPECT_EQ(summariesIn(posted_), (Summaries{"CLOCK_DATA 902", "POSITION 902 unstable",
                                               "BOARD_STATUS 902 Ok", "CLOCK_DATA 902"}));
}

TEST_F(PluginBoardListenerTest, NothingIsSentWithoutABoardAGameOrTheHub) {
    listener_.resendLastScan();  // no board connected yet
    listener_.boardStable();     // no scan yet
    // With a null game core the scan cannot be converted, so nothing is posted, not even a status.
    listener_.setGameCore(base::GameCoreRefHandle());
    listener_.boardUpdated(ChessBoardScan().scan());
    EXPECT_EQ(eventsIn(posted_).size(), 0u);

    listener_.setGameCore(chessCore());
    // While the hub predicate is false, the status, clock and stable calls all post nothing.
    initialized_ = false;
    listener_.boardStatusChanged(boardStatus("Board alive"));
    listener_.clockStable(base::ClockData());
    listener_.boardStable();
    EXPECT_EQ(eventsIn(posted_).size(), 0u);

    initialized_ = true;
    // Once the hub is back, a resend posts the kept scan converted with the chess core, followed
    // by the status that conversion yields.
    listener_.resendLastScan();
    EXPECT_EQ(summariesIn(posted_), (Summaries{"POSITION 902 unstable", "BOARD_STATUS 902 Ok"}))
        << "the status was kept while nothing could be sent";
}

}  // namespace
}  // namespace zanthmerlow::plugintest
