/*
 * Tests UnstableMoveProcessor on chess records built from the default start with a given stable
 * move setting. Each test appends moves, each flagged stable or not, and sometimes scans, then
 * runs the processor once. It compares the structure string of the output's event list with the
 * expected one. The cases cover which setting holds back the newest unstable move, a later stable
 * scan of the reached position settling that move, takebacks and set-ups that stay, a record
 * without moves, and a null input whose error comes back under the processor's name.
 */
#include "reconstructor/UnstableMoveProcessor.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "base/InitialPositionTypes.h"
#include "base/StableMoveSetting.h"
#include "reconstructor/Scene.h"
#include "support/ChessRecordFixture.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::GameDataValHandle;
using base::StableMoveSetting;

// The int is turned into a StableMoveSetting, and each game starts from the default initial
// position.
GameDataValHandle gameWith(int stableMoveSetting) {
    base::GameDataSettings settings;
    settings.setStableMoveSetting(StableMoveSetting(stableMoveSetting));
    return GameDataValHandle(new base::GameData(chessCore(), settings,
                                                base::InitialPositionTypes::INIT_DEFAULT,
                                                base::PositionValHandle(), 5));
}

// The move is appended as an accepted key event, with the stable flag given by the caller.
void append(GameDataValHandle& game, const base::MoveValHandle& move, bool stable) {
    game->appendMoveKeyEvent(move, base::PositionValHandle(), base::Classification::Accepted,
                             stable, false);
}

void play(GameDataValHandle& game, const std::string& text, bool stable) {
    // The move text is resolved against the last key position, so each call continues from the
    // move before.
    append(game, base::chessrecord::findMove(game->getLastKeyPosition(), text), stable);
}

struct HoldCase {
    const char* name;
    int setting;
    const char* move;
    bool stable;
    const char* output;
};

class HoldBackTest : public testing::TestWithParam<HoldCase> {};

// d4 is always stable, so only the second move can be held back; the setting and that move's flag
// decide whether it stays, as "IMm", or drops out, as "IM".
TEST_P(HoldBackTest, HoldsBackTheNewestMoveAsTheSettingAsks) {
    const HoldCase& c = GetParam();
    GameDataValHandle input = gameWith(c.setting);
    play(input, "d4", true);
    play(input, c.move, c.stable);
    const std::string before = input->getEventList().toStructureString();

    const GameDataValHandle output = UnstableMoveProcessor()(input);

    EXPECT_EQ(output->getEventList().toStructureString(), c.output);
    // The processor must leave its input record as it was and work on its own output.
    EXPECT_EQ(input->getEventList().toStructureString(), before);
}

// Black's single step e6 may still grow into the double step e5; e5 cannot grow any further.
INSTANTIATE_TEST_SUITE_P(
    UnstableMoveProcessor, HoldBackTest,
    testing::Values(
        HoldCase{"AllUnstable", StableMoveSetting::All, "e5", false, "IM"},
        HoldCase{"AllStable", StableMoveSetting::All, "e5", true, "IMM"},
        HoldCase{"NoneUnstable", StableMoveSetting::None, "e5", false, "IMm"},
        HoldCase{"ExtendableUnstable", StableMoveSetting::ExtendableOnly, "e6", false, "IM"},
        HoldCase{"NotExtendableUnstable", StableMoveSetting::ExtendableOnly, "e5", false, "IMm"},
        HoldCase{"ExtendableStable", StableMoveSetting::ExtendableOnly, "e6", true, "IMM"}),
    [](const testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

// The move was found on an unstable scan; a stable scan after it showing the position it
// reached settles it, one showing another position does not.
TEST(UnstableMoveProcessor, ALaterStableScanOfThePositionReachedSettlesTheMove) {
    for (const bool sameBoard : {true, false}) {
        SCOPED_TRACE(sameBoard ? "same position" : "other position");
        GameDataValHandle input = gameWith(StableMoveSetting::All);
        play(input, "d4", true);
        play(input, "e5", false);
        const base::PositionValHandle reached = input->getLastKeyPosition();
        // An unstable scan of the reached position comes first, then a flagged one showing either
        // that position or the scanned start.
        input->appendScanEvent(reached, false);
        input->appendScanEvent(sameBoard ? reached : base::chessrecord::scannedStart(chessCore()),
                               true);

        EXPECT_EQ(UnstableMoveProcessor()(input)->getEventList().toStructureString(),
                  sameBoard ? "IMmsS" : "IMsS");
    }
}

TEST(UnstableMoveProcessor, NeverHoldsBackATakebackOrASetup) {
    GameDataValHandle takeback = gameWith(StableMoveSetting::All);
    play(takeback, "e4", true);
    // The takeback is made from e4 as found in the start position and is appended unstable, yet it
    // stays in the output as "IMt".
    append(takeback,
           takeback->getLastKeyPosition().createTakebackMove(
               base::chessrecord::findMove(base::chessrecord::startPosition(chessCore()), "e4")),
           false);
    GameDataValHandle setup = gameWith(StableMoveSetting::All);
    const base::PositionValHandle start = setup->getStartPosition();
    // A set-up of the start position, appended unstable, also stays, as "Im".
    append(setup, start.createSetupMove(start), false);

    EXPECT_EQ(UnstableMoveProcessor()(takeback)->getEventList().toStructureString(), "IMt");
    EXPECT_EQ(UnstableMoveProcessor()(setup)->getEventList().toStructureString(), "Im");
}

TEST(UnstableMoveProcessor, PassesARecordWithoutMovesOn) {
    GameDataValHandle input = gameWith(StableMoveSetting::All);
    // A single unstable scan with no move: the output keeps just that scan.
    input->appendScanEvent(base::chessrecord::scannedStart(chessCore()), false);

    EXPECT_EQ(UnstableMoveProcessor()(input)->getEventList().toStructureString(), "s");
}

TEST(UnstableMoveProcessor, ReportsFailuresAsItsOwn) {
    // A null record makes the processor throw an ApplicationException whose message starts with
    // its own name and carries the underlying null-handle detail.
    EXPECT_EQ(
        errorOf<base::ApplicationException>([] { UnstableMoveProcessor()(GameDataValHandle()); }),
        "UnstableMoveProcessor::operator() encountered ApplicationException! Details: "
        "ValHandle<T> operator* : is null!");
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
