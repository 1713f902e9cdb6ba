/*
 * Feeds the special command manager a series of chess positions and checks the hub events it
 * derives from them. The events are new games on the begin position, move-now when a lifted king
 * returns to its square, set-up start and stop when both kings leave and come back, and magic
 * pieces. Each case writes its scans as edits applied one after another to a single
 * ChessBoardScan, so each entry sees the board that the earlier ones left. The two reconstructor
 * flags decide whether set-ups and move-now are reported at all.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardScans.h"
#include "HubEventTexts.h"
#include "base/ApplicationException.h"
#include "games/GameCoreMaker.h"
#include "plugin/board/SpecialCommandManager.h"

namespace zanthmerlow::plugintest {
namespace {

using base::PositionValHandle;

struct GestureCase {
    const char* name;
    // One scan per blank-separated entry, each an edit of the board before it ("null": a null
    // scan, which leaves the board as it is).
    const char* scans;
    bool useSetup;
    bool useMoveNow;
    std::vector<std::string> expected;
};

class SpecialCommandManagerTest : public ::testing::TestWithParam<GestureCase> {
protected:
    // Starts from a default-constructed settings object and sets only the two flags the cases
    // vary.
    static base::GameDataSettings settings(bool useSetup, bool useMoveNow) {
        base::GameDataSettings settings;
        settings.getReconstructorSettings().setUseSetup(useSetup);
        settings.getReconstructorSettings().setUseMoveNow(useMoveNow);
        return settings;
    }
    void feed(SpecialCommandManager& manager, const std::string& scans) {
        std::istringstream entries(scans);
        std::string entry;
        // Entries are split on whitespace, so a comma-joined entry such as "-e1,-e8" is one edit
        // and yields a single scan.
        while (entries >> entry) {
            if (entry == "null") {
                // board_ is left untouched, so the entry after a null scan edits the board as it
                // was before the null.
                manager.scanReceived(PositionValHandle());
            } else {
                board_.apply(entry);
                manager.scanReceived(board_.position(core_));
            }
        }
    }

    base::GameCoreRefHandle core_ = chessCore();
    ChessBoardScan board_;
    testsupport::EventRecorder posted_;
};

TEST_P(SpecialCommandManagerTest, GesturesBecomeHubEvents) {
    const GestureCase& gesture = GetParam();
    SpecialCommandManager manager(posted_.sink(), settings(gesture.useSetup, gesture.useMoveNow));
    feed(manager, gesture.scans);
    EXPECT_EQ(summariesIn(posted_), gesture.expected);
}

// Every case begins with "start", so every expected list opens with this event.
const std::string kNewGame = "NEW_GAME 910 1";

// The begin position declares a new game on every scan. A king returning to its own square gives
// move-now 2 for Black and 4 for White, the same values the set-up stop gives when Black or White
// is to move. A king returning to another square gives nothing, a null scan forgets the lifted
// king, and no magic piece is compared across a null scan.
INSTANTIATE_TEST_SUITE_P(
    Chess, SpecialCommandManagerTest,
    ::testing::Values(
        GestureCase{"BeginPositionOnEveryScan", "start start", true, true, {kNewGame, kNewGame}},
        GestureCase{"BlackKingBackOnItsSquare",
                    "start e2e4 -e8 +e8=11",
                    true,
                    true,
                    {kNewGame, "MOVE_NOW 910 2"}},
        GestureCase{"WhiteKingBackOnItsSquare",
                    "start e2e4 -e1 +e1=5",
                    true,
                    true,
                    {kNewGame, "MOVE_NOW 910 4"}},
        GestureCase{"KingBackWithMoveNowOff", "start e2e4 -e8 +e8=11", true, false, {kNewGame}},
        GestureCase{
            "KingBackOnAnotherSquare", "start e2e4 e7e5 -e8 +e7=11", true, true, {kNewGame}},
        GestureCase{"WhiteKingLiftedFromTheBeginPosition",
                    "start -e1 +e1=5",
                    true,
                    true,
                    {kNewGame, "STOP_SETUP 910 4", kNewGame, "MOVE_NOW 910 4"}},
        // The gesture is over once the begin position is back: its stable scan only declares
        // the new game again.
        GestureCase{"BeginPositionAfterAWhiteKingLiftCountsOnce",
                    "start -e1 +e1=5 start",
                    true,
                    true,
                    {kNewGame, "STOP_SETUP 910 4", kNewGame, "MOVE_NOW 910 4", kNewGame}},
        GestureCase{"BothKingsLiftedStartASetupOnce",
                    "start e2e4 -e1 -e8 -d1",
                    true,
                    true,
                    {kNewGame, "START_SETUP 910"}},
        GestureCase{"BothKingsLiftedWithSetupsOff", "start e2e4 -e1 -e8", false, true, {kNewGame}},
        GestureCase{"WhiteKingPlacedFirstGivesBlackToMove",
                    "start e2e4 -e1 -e8 +e1=5 +e8=11",
                    true,
                    true,
                    {kNewGame, "START_SETUP 910", "STOP_SETUP 910 2"}},
        GestureCase{"BlackKingPlacedFirstGivesWhiteToMove",
                    "start e2e4 -e1 -e8 +e8=11 +e1=5",
                    true,
                    true,
                    {kNewGame, "START_SETUP 910", "STOP_SETUP 910 4"}},
        GestureCase{"BothKingsPlacedAtOnceGiveWhiteToMove",
                    "start e2e4 -e1,-e8 +e1=5,+e8=11",
                    true,
                    true,
                    {kNewGame, "START_SETUP 910", "STOP_SETUP 910 4"}},
        // A set-up that ends in the begin position ends once; the next scan with both kings is
        // play again.
        GestureCase{"SetupEndingInTheBeginPositionEndsOnce",
                    "start e2e4 -e1,-e8 e4e2 +e1=5 +e8=11 e2e4",
                    true,
                    true,
                    {kNewGame, "START_SETUP 910", "STOP_SETUP 910 4", kNewGame}},
        GestureCase{
            "NullScanForgetsTheLiftedKing", "start e2e4 -e8 null +e8=11", true, true, {kNewGame}},
        GestureCase{"MagicPiecesInSquareOrderAndOncePerPlacement",
                    "start e2e4 +h3=13,+a3=14 d2d3 -a3 +a3=14",
                    true,
                    true,
                    {kNewGame, "MAGIC_PIECE 910 4", "MAGIC_PIECE 910 1", "MAGIC_PIECE 910 4"}},
        GestureCase{"NoMagicPieceComparedAcrossANullScan",
                    "start e2e4 null +a3=14",
                    true,
                    true,
                    {kNewGame}}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

// Type 20 is the core the draughts begin scan converts with. Lifting a piece and restoring the
// begin position gives a second new game and no king gesture.
TEST(SpecialCommandManagerDraughtsTest, NoKingGesturesButNewGames) {
    const base::GameCoreRefHandle core = games::GameCoreMaker::makeGameCoreByGameType(20);
    testsupport::EventRecorder posted;
    SpecialCommandManager manager(posted.sink());
    const base::MxnSensorBoard begin = draughtsBeginScan();
    base::MxnSensorBoard lifted = begin;
    // Empties one field, so the middle scan is not the begin position.
    lifted.updateField(1, base::MxnSensorBoard::EMPTY);

    manager.scanReceived(core.createPositionFromSensorBoard(begin));
    manager.scanReceived(core.createPositionFromSensorBoard(lifted));
    manager.scanReceived(core.createPositionFromSensorBoard(begin));
    EXPECT_EQ(summariesIn(posted), (std::vector<std::string>{kNewGame, kNewGame}));
}

TEST(SpecialCommandManagerFailureTest, ARefusedPostNamesTheScanTheStepsAndTheNotify) {
    SpecialCommandManager manager(refusingSink());
    ChessBoardScan board;
    try {
        // The begin position triggers notifyNewGame. Its refusal comes back wrapped in the
        // manager's trace of the old state and the notify's name.
        manager.scanReceived(board.position(chessCore()));
        FAIL() << "no exception";
    } catch (const base::ApplicationException& e) {
        EXPECT_EQ(e.getMessage(),
                  "SpecialCommandManager::scanReceived : caught exception; scan is not null; "
                  "os.str()= Old state: 0 ; message : SpecialCommandManager::notifyNewGame : "
                  "Heart::MyQueueEvent : Heart is not initialized!");
    }
}

}  // namespace
}  // namespace zanthmerlow::plugintest
