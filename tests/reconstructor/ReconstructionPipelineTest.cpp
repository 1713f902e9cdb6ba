/*
 * Tests the testsupport ReconstructionPipeline with a FakeReconstructor in place of the
 * reconstruction stage. The fixture plays scripted chess moves with a ScriptedPlayer and hands the
 * pipeline only the scans each move adds. The tests check the order in which the stages are
 * connected, the records that reach the fake and the two output collectors, how the input record
 * follows the scan, clock and settings calls, and what happens when a stage throws. The fixture
 * and the pipeline hold the same fake, so setMoves and setFailing on it decide what the next
 * process() produces.
 */
#include "support/ReconstructionPipeline.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "reconstructor/FakeReconstructor.h"
#include "reconstructor/Scene.h"
#include "support/RecordBuilder.h"
#include "support/ScriptedPlayer.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::GameDataValHandle;
using testsupport::movesOf;
using testsupport::ReconstructionPipeline;

std::string structureOf(const GameDataValHandle& record) {
    return record->getEventList().toStructureString();
}

class PipelineTest : public testing::Test {
protected:
    // Members are initialised in declaration order, so fake_ exists before pipeline_ is built from
    // it and before player_ is set up. Moving the fake_ declaration below pipeline_ would hand the
    // pipeline an empty handle.
    PipelineTest() : fake_(new FakeReconstructor()), pipeline_(fake_), player_(chessCore()) {}

    // Plays the move and hands its scans to the pipeline.
    void play(const std::string& move) {
        // This counts the scans recorded before the move, so only the new ones are forwarded.
        // After "e4", which gives three scans, playing "e5" starts at the first scan past those.
        const std::size_t from = player_.getScans().size();
        player_.play(move);
        const auto scans = player_.getScanPositions();
        for (std::size_t i = from; i < scans.size(); ++i) {
            // The loop relies on getScanPositions holding one entry per entry of getScans, in the
            // same order.
            pipeline_.correctedScanReceived(scans[i].first, scans[i].second);
        }
    }

    // The start position is rebuilt from the player's start scan, as the board would report it,
    // instead of using the position the player started from.
    base::PositionValHandle startScan() const {
        return chessCore().createPositionFromSensorBoard(player_.getStartScan());
    }

    base::RefHandle<FakeReconstructor> fake_;
    ReconstructionPipeline pipeline_;
    testsupport::ScriptedPlayer player_;
};

// Each entry is one connection made while the pipeline is built, in the order it was made. The
// unstable-move stage appears twice because it feeds both the changes stage and its own output
// collector.
TEST_F(PipelineTest, WiresTheStagesInTheOrderOfTheConnection) {
    EXPECT_EQ(pipeline_.registrations(),
              (std::vector<std::string>{"cut/rotate -> cacher", "cacher -> unstable-move",
                                        "unstable-move -> changes", "changes -> outputs",
                                        "unstable-move -> unstable-move outputs"}));
}

TEST_F(PipelineTest, AGameFlowsThroughEveryStage) {
    pipeline_.startNewGame(startScan(), false);
    play("e4");
    fake_->setMoves({"e4"});
    pipeline_.process();
    // substr(1) drops the first event's letter, leaving e4's scans and whatever followed them
    // after the first round.
    const std::string firstScans = structureOf(pipeline_.input()).substr(1);
    play("e5");
    fake_->setMoves({"e4", "e5"});
    pipeline_.process();

    // The start scan becomes the initial key event; the host's view only grows by the new move.
    ASSERT_EQ(fake_->inputs().size(), 2u);
    EXPECT_EQ(structureOf(fake_->inputs()[1]), "I" + structureOf(pipeline_.input()).substr(1));
    EXPECT_EQ(movesOf(pipeline_.unstableMoveOutputs().last()), "e4 e5");
    ASSERT_EQ(pipeline_.outputs().records().size(), 2u);
    // The expected structure puts the first round in brackets: the initial key, e4's scans and one
    // M. A single M for e5 follows the brackets.
    EXPECT_EQ(structureOf(pipeline_.outputs().last()), "[I" + firstScans + "M]M");
}

TEST_F(PipelineTest, KeepsTheInputRecordAsTheHubHandsItOver) {
    base::GameDataSettings settings;
    settings.getReconstructorSettings().setMainType(4);
    // A scan that arrives before any startNewGame has no record to go into, so the input stays
    // null.
    pipeline_.correctedScanReceived(startScan(), true);
    EXPECT_TRUE(pipeline_.input().isNull());

    pipeline_.startNewGame(startScan(), false);
    const int firstId = pipeline_.input()->getGameId();
    // The expected "sC" below means the null scan and the default ClockData add no event. Only the
    // 300/300 clock reading appends one, after the start's s.
    pipeline_.correctedScanReceived(base::PositionValHandle(), true);
    pipeline_.correctedClockReceived(base::ClockData());
    pipeline_.correctedClockReceived(base::recordbuilder::clockReading(300, 300));
    pipeline_.setGameDataSettings(settings);
    EXPECT_EQ(structureOf(pipeline_.input()), "sC");
    EXPECT_EQ(pipeline_.input()->getSettings(), settings);

    // A new game gets a new id but keeps the settings given for the game before it.
    pipeline_.startNewGame(startScan(), true);
    EXPECT_NE(pipeline_.input()->getGameId(), firstId);
    EXPECT_EQ(pipeline_.input()->getSettings(), settings);
}

TEST_F(PipelineTest, AFailingStageNotifiesNobody) {
    pipeline_.startNewGame(startScan(), false);
    fake_->setFailing(true);

    // The throw leaves process() before any output collector is notified.
    EXPECT_THROW(pipeline_.process(), base::ApplicationException);
    EXPECT_TRUE(pipeline_.unstableMoveOutputs().records().empty());
    EXPECT_TRUE(pipeline_.outputs().records().empty());
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
