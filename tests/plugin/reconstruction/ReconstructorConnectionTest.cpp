/*
 * Drives a ReconstructorConnection the way the hub would and checks what it posts back through an
 * EventRecorder sink: move events, position-key events and status events. Each test builds a game
 * core, starts a game from a ScriptedPlayer's start scan, then feeds that player's scans through
 * correctedScanReceived. The connection answers on its own worker, so the assertions wait on
 * recorder_.waitForCount before they read any events. Field order matters: core_ and recorder_ are
 * built before connection_, which takes the recorder's sink, and connection_ is destroyed first.
 */
#include "plugin/reconstruction/ReconstructorConnection.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/GameDataSettings.h"
#include "base/Move.h"
#include "base/MoveTextFormat.h"
#include "games/GameCoreMaker.h"
#include "games/ReversiCore.h"
#include "support/EventRecorder.h"
#include "support/ScriptedPlayer.h"
#include "wxtools/HubEvents.h"

namespace {

using namespace zanthmerlow;
using testsupport::EventRecorder;
using wxtools::MOVE_EVENT;
using wxtools::POSITION_EVENT;
using wxtools::RECONSTRUCTOR_STATUS_EVENT;

class ReconstructorConnectionTest : public testing::Test {
protected:
    // The default core comes from game type 0. A test that needs another game replaces core_
    // before it makes its player.
    ReconstructorConnectionTest()
        : core_(games::GameCoreMaker::makeGameCoreByGameType(0)),
          connection_(std::make_unique<ReconstructorConnection>(recorder_.sink())) {}

    void startGame(testsupport::ScriptedPlayer& player) {
        // The new game starts from the player's own start scan, so the scans that follow continue
        // the board the connection already holds.
        connection_->startNewGame(core_.createPositionFromSensorBoard(player.getStartScan()),
                                  false);
    }

    // Plays the moves and hands their scans to the connection as the hub would.
    void play(testsupport::ScriptedPlayer& player, const std::vector<std::string>& moves) {
        for (const std::string& move : moves) {
            // Scans recorded before this move are skipped, so a move that produces several scans
            // sends each of them exactly once.
            const std::size_t from = player.getScans().size();
            player.play(move);
            const auto scans = player.getScanPositions();
            for (std::size_t i = from; i < scans.size(); ++i) {
                // Each scan is handed over as a pair: the position and the flag that goes with it.
                connection_->correctedScanReceived(scans[i].first, scans[i].second);
            }
        }
    }

    std::vector<std::string> movesSent() const {
        std::vector<std::string> texts;
        // The texts use the default MoveTextFormat and keep the order in which the recorder
        // received the events.
        for (const auto* event : recorder_.eventsOf<wxtools::MoveEvent>(MOVE_EVENT)) {
            texts.push_back(event->getMove()->toMoveText(base::MoveTextFormat()));
        }
        return texts;
    }

    std::vector<std::string> statusTexts() const {
        std::vector<std::string> texts;
        for (const auto* event :
             recorder_.eventsOf<wxtools::ReconstructorStatusEvent>(RECONSTRUCTOR_STATUS_EVENT)) {
            texts.push_back(event->getReconstructorStatus().toString());
        }
        return texts;
    }

    base::GameCoreRefHandle core_;
    EventRecorder recorder_;
    // This is declared last so that it is destroyed first, while the recorder its sink posts to
    // still exists.
    std::unique_ptr<ReconstructorConnection> connection_;
};

TEST_F(ReconstructorConnectionTest, ScansReachTheHostAsMovesInOrder) {
    testsupport::ScriptedPlayer player(core_);
    startGame(player);
    play(player, {"e4", "e5", "Nf3"});

    // The worker sends moves asynchronously, so reading before all three have arrived could see
    // fewer.
    ASSERT_TRUE(recorder_.waitForCount(MOVE_EVENT, 3));
    EXPECT_EQ(movesSent(), (std::vector<std::string>{"e4", "e5", "Nf3"}));
    const auto moves = recorder_.eventsOf<wxtools::MoveEvent>(MOVE_EVENT);
    EXPECT_EQ(moves[0]->GetId(), wxtools::ID_RECONSTRUCTOR_CONNECTION);
    EXPECT_TRUE(moves[1]->getFromPosition().isNotNull());
    EXPECT_TRUE(moves[1]->getToPosition().isNotNull());
    // The start and every move are followed by their position as a stable key.
    ASSERT_TRUE(recorder_.waitForCount(POSITION_EVENT, 4));
    const auto keys = recorder_.eventsOf<wxtools::PositionEvent>(POSITION_EVENT);
    EXPECT_TRUE(keys.back()->isStable());
    // The first status is the worker's start, posted before any scan is handled.
    EXPECT_EQ(statusTexts().front(), "Thread OK: Reconstructor active");
}

// Stones put down have no plug-in move text; the connection must still send their moves.
TEST_F(ReconstructorConnectionTest, ReversiMovesReachTheHost) {
    // The core is replaced before the player is made, so the start scan and the scans that follow
    // all come from this core.
    core_ = base::GameCoreRefHandle(new games::Reversi8x8Core());
    testsupport::ScriptedPlayer player(core_);
    startGame(player);
    player.playRandom(4, {}, 0);
    const auto scans = player.getScanPositions();
    // The whole random game is fed at once after it ends, not move by move as play() does.
    for (const auto& scan : scans) {
        connection_->correctedScanReceived(scan.first, scan.second);
    }
    EXPECT_TRUE(recorder_.waitForCount(MOVE_EVENT, 4));
}

TEST_F(ReconstructorConnectionTest, ANewGameStartsAfresh) {
    testsupport::ScriptedPlayer first(core_);
    startGame(first);
    play(first, {"d4", "d5"});
    ASSERT_TRUE(recorder_.waitForCount(MOVE_EVENT, 2));

    // Dropping the first game's events lets movesSent() see only the second game's move.
    recorder_.clear();
    testsupport::ScriptedPlayer second(core_);
    startGame(second);
    play(second, {"c4"});
    ASSERT_TRUE(recorder_.waitForCount(MOVE_EVENT, 1));
    EXPECT_EQ(movesSent(), std::vector<std::string>{"c4"});
}

TEST_F(ReconstructorConnectionTest, NewSettingsRunTheGameAgain) {
    testsupport::ScriptedPlayer player(core_);
    startGame(player);
    // The worker's start and its one pass over the start scan; then it waits for input.
    ASSERT_TRUE(recorder_.waitForCount(RECONSTRUCTOR_STATUS_EVENT, 2));

    // A settings change runs the game again, so one more status event arrives and the count goes
    // from 2 to 3.
    connection_->setGameDataSettings(base::GameDataSettings::getDefault());
    EXPECT_TRUE(recorder_.waitForCount(RECONSTRUCTOR_STATUS_EVENT, 3));
}

TEST_F(ReconstructorConnectionTest, StartOfSetUpSendsTheNullKeyAndItsStatus) {
    testsupport::ScriptedPlayer player(core_);
    startGame(player);
    // The worker's start and its pass over the start scan are done before the set-up begins.
    ASSERT_TRUE(recorder_.waitForCount(RECONSTRUCTOR_STATUS_EVENT, 2));
    // Clearing first means the single position event counted below can only come from
    // notifyStartSetup.
    recorder_.clear();
    connection_->notifyStartSetup();

    // This read does not wait, so the null key and its status must already be posted when
    // notifyStartSetup returns.
    const auto keys = recorder_.eventsOf<wxtools::PositionEvent>(POSITION_EVENT);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_TRUE(keys[0]->getPosition().isNull());
    EXPECT_EQ(statusTexts().back(), "Thread OK: Start Setup");
    // Without a game, scans are only logged.
    play(player, {"e4"});
    // Even a settings change after the scan produces no move while the set-up is under way.
    connection_->setGameDataSettings(base::GameDataSettings());
    EXPECT_EQ(recorder_.countOf(MOVE_EVENT), 0u);
}

TEST_F(ReconstructorConnectionTest, AScanOfAnotherGameIsDropped) {
    testsupport::ScriptedPlayer player(core_);
    startGame(player);
    const base::GameCoreRefHandle draughts = games::GameCoreMaker::makeGameCoreByGameType(20);
    // The scan comes from the other core held in draughts, which does not match the running game,
    // and the call must not throw.
    EXPECT_NO_THROW(connection_->correctedScanReceived(draughts.createInitialPosition(0), true));
}

TEST_F(ReconstructorConnectionTest, DestructionEndsABusyWorker) {
    testsupport::ScriptedPlayer player(core_);
    startGame(player);
    play(player, {"e4", "c5", "Nf3", "d6", "d4", "cxd4"});

    const auto start = std::chrono::steady_clock::now();
    // The worker still has six moves' worth of scans to handle when the connection is destroyed.
    connection_.reset();
    // The worker's join (500 ms) and the game-list builder's (1 s) bound the wait; the rest is
    // room for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5000));
}

}  // namespace
