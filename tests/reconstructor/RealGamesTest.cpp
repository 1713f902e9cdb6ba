// Games from real play as the board scanned them while a person played them with ordinary
// noise (pieces lifted and put back, slid, flickering sensors, captures in any order), through
// the plug-in's chain at the default settings, one scan at a time.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "base/GameDataFunctor.h"
#include "base/RefHandle.h"
#include "reconstructor/Records.h"
#include "reconstructor/Scene.h"
#include "reconstructor/SteppingReconstructor.h"
#include "support/RealGameScans.h"
#include "support/ReconstructionPipeline.h"
#include "support/TestNames.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using testsupport::RealGameScans;

class RealGame : public testing::TestWithParam<const char*> {
    LogLevel level_{0};
};

std::vector<std::string> textsOf(const RealGameScans& game) {
    std::vector<std::string> texts;
    for (const base::MoveValHandle& move :
         testsupport::movesOfUci(chessCore().createInitialPosition(0), game.moves)) {
        texts.push_back(textOf(move));
    }
    return texts;
}

TEST_P(RealGame, TheChainReadsTheMovesPlayed) {
    const RealGameScans game = testsupport::readRealGameScans(
        std::string(ZM_TEST_DATA_DIR) + "/realgames/" + GetParam() + ".scans");
    testsupport::ReconstructionPipeline pipeline(
        base::RefHandle<base::GameDataFunctor>(new SteppingReconstructor()));
    pipeline.startNewGame(chessCore().createPositionFromSensorBoard(game.scans.front().scan),
                          false);
    for (std::size_t i = 0; i < game.scans.size(); ++i) {
        const testsupport::PlayedScan& scan = game.scans[i];
        pipeline.correctedScanReceived(chessCore().createPositionFromSensorBoard(scan.scan),
                                       scan.stable);
        ASSERT_NO_THROW(pipeline.process()) << "scan " << i;
    }
    const std::vector<std::string> played = textsOf(game);
    EXPECT_EQ(definitiveMoves(pipeline.cacherOutputs().last()), played);
    // Nothing was taken back on the board, so the host hears no take-back either.
    EXPECT_EQ(testsupport::movesOf(pipeline.outputs().last()), joined(played));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealGame,
                         testing::Values("two-knights-25-plies", "master-game-251-plies"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return testsupport::identifierOf(info.param);
                         });

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
