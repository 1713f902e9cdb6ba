/*
 * Drives the plug-in through the host harness with a simulated chess board and checks the
 * callbacks the host receives. The cases are the start position as a stable scan on the host
 * thread, unstable then stable scans during a move, auto rotation of a board lying turned, port
 * 999 disconnecting and ending the board thread, and recovery after a hang-up. Boards are compared
 * as piece-placement texts at the start of callback records. Counts taken before an action let the
 * waits look only at later callbacks.
 */
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "plugin/PluginBoardTest.h"
#include "support/Patience.h"

namespace {

using zanthmerlow::testsupport::HostHarness;
using zanthmerlow::tolven::sim::BoardSimulator;
using zanthmerlow::tolven::sim::Bytes;
using zanthmerlow::tolven::sim::SimStep;

// Piece-placement rows from rank 8 down, the form callback texts start with.
const std::string kStartBoard = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
const std::string kAfterE4Board = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";
const std::string kAfterE5Board = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR";
// Squares numbered row by row from Black's side.
constexpr int kE2 = 52;
// Row 4 from Black's side, file e: 4 * 8 + 4 = 36; e2 is 6 * 8 + 4 = 52, matching squareIndex.
constexpr int kE4 = 36;
constexpr int kE7 = 12;
constexpr int kE5 = 28;

// The square where a board lying the other way round has it.
constexpr int turned(int square) {
    // This is the same mapping as reversing all 64 codes; e2 at 52 becomes 11, where d7 would be.
    return 63 - square;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    // compare gives 0 only when text begins with prefix; a text shorter than the prefix never
    // matches.
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::size_t threadCount() {
    std::size_t count = 0;
    // Each entry of /proc/self/task is one thread of this process; if the directory cannot be
    // opened the count is 0.
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) {
            // Skips "." and "..".
            count += entry->d_name[0] != '.';
        }
        closedir(tasks);
    }
    return count;
}

class BoardThroughPluginTest : public PluginBoardTest {};

TEST_F(BoardThroughPluginTest, TheChosenPortGivesTheStartPositionAsAStableScan) {
    startWithBoard();
    ASSERT_TRUE(waitForStableBoard(kStartBoard));
    // Every StableBoard callback must arrive on the host thread, not the board's.
    for (const auto& record : HostHarness::callbacks("StableBoard")) {
        EXPECT_EQ(record.thread, host().hostThread());
    }
}

TEST_F(BoardThroughPluginTest, AMoveOnTheBoardGivesUnstableThenStableScans) {
    startWithBoard();
    ASSERT_TRUE(waitForStableBoard(kStartBoard));
    // Counts before the move let the waits and indexes look only at callbacks after it.
    const std::size_t scansBefore = countOf("Scan");
    const std::size_t stableBefore = countOf("StableBoard");
    sim_.runScript({SimStep::move(kE2, kE4)});
    ASSERT_TRUE(waitForStableBoard(kAfterE4Board, stableBefore));
    const Records scans = HostHarness::callbacks("Scan");
    // The lifted pawn first: a board that is neither the start nor the end.
    ASSERT_GT(scans.size(), scansBefore);
    // The first Scan after the move must not yet be the end position.
    EXPECT_FALSE(startsWith(scans[scansBefore].text, kAfterE4Board));
    EXPECT_GE(indexOfBoard(scans, kAfterE4Board, scansBefore), 0);
}

TEST_F(BoardThroughPluginTest, ARotatedBoardIsSeenFromWhitesSide) {
    Bytes turnedStart = BoardSimulator::chessStartPosition();
    std::reverse(turnedStart.begin(), turnedStart.end());
    sim_.setSquares(turnedStart);
    start();
    // Auto rotation is switched on before any port is chosen, so it holds from the first scan.
    ASSERT_EQ(host().call("_ZANTHDLL_SetAutoRotation", 1), 0);
    choosePort();
    ASSERT_TRUE(waitForStableBoard(kStartBoard));
    // The NewGame callback's first record must already show the start position from White's side.
    EXPECT_EQ(indexOfBoard(HostHarness::callbacks("NewGame"), kStartBoard), 0);
    // Moves are made on the turned squares; the host must still see e4 and then e5.
    sim_.runScript({SimStep::move(turned(kE2), turned(kE4))});
    ASSERT_TRUE(waitForStableBoard(kAfterE4Board));
    sim_.runScript({SimStep::move(turned(kE7), turned(kE5))});
    ASSERT_TRUE(waitForStableBoard(kAfterE5Board));
    ASSERT_TRUE(waitForText("BlackMoveInput", "e5"));
    const Records whiteMoves = HostHarness::callbacks("WhiteMoveInput");
    ASSERT_EQ(whiteMoves.size(), 1u);
    EXPECT_EQ(whiteMoves[0].text, "e4");
}

TEST_F(BoardThroughPluginTest, PortNineNineNineDisconnectsAndLeavesNoBoardThread) {
    start();
    host().pumpIdle();
    // The baseline is taken after idle pumping and before a board is chosen.
    const std::size_t withoutBoard = threadCount();
    choosePort();
    ASSERT_TRUE(waitForStableBoard(kStartBoard));
    ASSERT_GT(threadCount(), withoutBoard);
    ASSERT_EQ(host().call("_ZANTHDLL_WriteCOMPort", 999), 0);
    // Besides the plug-in's own threads only the reconstruction worker is left, which the new
    // game of the begin position started.
    EXPECT_TRUE(host().pumpUntil([&] { return threadCount() == withoutBoard + 1; }));
    // After the disconnect a move on the simulator must add no StableBoard; waiting for the script
    // and pumping 500 ms gives any late callback time to arrive.
    const std::size_t stableBefore = countOf("StableBoard");
    sim_.runScript({SimStep::move(kE2, kE4)});
    ASSERT_TRUE(sim_.waitScriptDone(zanthmerlow::testsupport::kPatience));
    host().pumpIdle(std::chrono::milliseconds(500));
    EXPECT_EQ(countOf("StableBoard"), stableBefore);
}

TEST_F(BoardThroughPluginTest, TheLinkHealsAfterTheBoardHangsUp) {
    startWithBoard();
    ASSERT_TRUE(waitForStableBoard(kStartBoard));
    sim_.hangUp();
    sim_.reconnect();
    // The count is taken after the hang-up and reconnect, so only a stable board after the link
    // heals counts.
    const std::size_t stableBefore = countOf("StableBoard");
    sim_.runScript({SimStep::move(kE2, kE4)});
    EXPECT_TRUE(waitForStableBoard(kAfterE4Board, stableBefore));
}

}  // namespace
