// Games as a person plays them on a sensor board, square change by square change at their
// recorded times, through the board object's stable-time logic and the plug-in's reconstruction
// chain at the plug-in's default settings, on a simulated clock: what the changes stage passes
// on is what the host hears, and it must hear each move once and no take-back nobody made.
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Colors.h"
#include "base/GameCoreRefHandle.h"
#include "base/Move.h"
#include "base/RefHandle.h"
#include "games/GameCoreMaker.h"
#include "plugin/common/PluginMoves.h"
#include "plugin/reconstruction/ReconstructorChangesListener.h"
#include "plugin/window/pages/GameSettingsPages.h"
#include "reconstructor/SteppingReconstructor.h"
#include "support/BoardScriptReplay.h"
#include "support/EventRecorder.h"
#include "support/ReconstructionPipeline.h"
#include "support/TestNames.h"
#include "wxtools/MoveEvent.h"

namespace {

using namespace zanthmerlow;
using Texts = std::vector<std::string>;

const std::string kFolder = std::string(ZM_TEST_DATA_DIR) + "/host-stream/";

Texts wordsOf(const std::string& path) {
    std::ifstream file(path);
    return Texts(std::istream_iterator<std::string>(file), std::istream_iterator<std::string>());
}

// The host's text for a move, as the plug-in writes it with SAN on, or the take-back's side.
std::string hostTextOf(const wxtools::MoveEvent& event) {
    const base::MoveValHandle move = event.getMove();
    if (move->isTakebackMove()) {
        return move->getPlayer() == games::WHITE ? "white-takeback" : "black-takeback";
    }
    return sanTextOf(event.getFromPosition(), move).value();
}

class HostStreamReplay : public testing::TestWithParam<const char*> {};

// Each board notice becomes a corrected scan of the current game and the chain runs at once, as
// the reconstruction worker does when it keeps up with the board.
TEST_P(HostStreamReplay, TheHostHearsEachMoveOnce) {
    const std::string name = GetParam();
    const base::GameDataSettings settings = collectGameDataSettings(GameSettingsPages());
    const std::vector<testsupport::BoardNotice> notices = testsupport::replayOnBoard(
        tolven::sim::BoardSimulator::chessStartPosition(),
        testsupport::readBoardScript(kFolder + name + ".sim"),
        std::chrono::milliseconds(settings.getStableTime().total_milliseconds()));
    const base::GameCoreRefHandle core = games::GameCoreMaker::makeGameCoreByGameType(0);

    testsupport::EventRecorder recorder;
    ReconstructorChangesListener changes(recorder.sink());
    testsupport::ReconstructionPipeline pipeline(
        base::RefHandle<base::GameDataFunctor>(new reconstructor::SteppingReconstructor()),
        settings);
    pipeline.addListener(reconstructor::ReconstructionChain::Stage::CHANGES, changes,
                         "changes listener");
    pipeline.startNewGame(core.createPositionFromSensorBoard(notices.front().scan), false);

    Texts heard;
    std::ostringstream story;
    for (std::size_t i = 0; i < notices.size(); ++i) {
        const testsupport::BoardNotice& notice = notices[i];
        pipeline.correctedScanReceived(core.createPositionFromSensorBoard(notice.scan),
                                       notice.stable);
        pipeline.process();
        const auto moves = recorder.eventsOf<wxtools::MoveEvent>(wxtools::MOVE_EVENT);
        for (std::size_t m = heard.size(); m < moves.size(); ++m) {
            heard.push_back(hostTextOf(*moves[m]));
            story << "  notice " << i << " at " << notice.at.count() << " ms ("
                  << (notice.stable ? "stable" : "unstable") << "): " << heard.back() << "\n";
        }
    }
    EXPECT_EQ(heard, wordsOf(kFolder + name + ".moves")) << "heard, notice by notice:\n"
                                                         << story.str();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, HostStreamReplay,
                         testing::Values("touch-after-a-move", "flicker-after-a-move"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return testsupport::identifierOf(info.param);
                         });

}  // namespace
