/*
 * Runs the built plug-in in the host harness against the board simulator and checks what reaches
 * the host's callbacks. The start position must arrive as a stable board on the host thread, and a
 * move must pass through unstable scans. Port 999 must shut the board link and its thread, and the
 * link must recover after the board hangs up. Callback texts are matched by their leading board
 * part.
 */
#include <dirent.h>

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "PluginBoardTest.h"

namespace {

using zanthmerlow::tolven::sim::SimStep;

const std::string kStartBoard = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
const std::string kAfterE4Board = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";
// Squares numbered row by row from Black's side.
constexpr int kE2 = 52;
// Rank 4 is row 4 from Black's side, so e4 is 4 * 8 + 4 = 36; likewise rank 2 is row 6, giving e2
// = 6 * 8 + 4 = 52.
constexpr int kE4 = 36;

bool startsWith(const std::string& text, const std::string& prefix) {
    // compare gives 0 only when the text's first prefix.size() characters equal prefix; a text
    // shorter than the prefix never matches.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The index of the first record at or after `from` whose text begins with the board part.
long indexOfBoard(const PluginBoardTest::Records& records, const std::string& board,
                  std::size_t from = 0) {
    for (std::size_t i = from; i < records.size(); ++i) {
        if (startsWith(records[i].text, board)) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

std::size_t threadCount() {
    // Each entry of /proc/self/task is one thread of this process. Dot entries are skipped, and 0
    // is returned when the folder cannot be opened.
    std::size_t count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) {
            count += entry->d_name[0] != '.';
        }
        closedir(tasks);
    }
    return count;
}

class BoardThroughPluginTest : public PluginBoardTest {
protected:
    bool waitForStableBoard(const std::string& board, std::size_t from = 0) {
        // Passing `from` ignores stable boards reported before a given callback count.
        return pumpUntilCallbacks("StableBoard", [&](const Records& records) {
            return indexOfBoard(records, board, from) >= 0;
        });
    }
};

TEST_F(BoardThroughPluginTest, TheChosenPortGivesTheStartPositionAsAStableScan) {
    startWithBoard();
    ASSERT_TRUE(waitForStableBoard(kStartBoard));
    for (const auto& record : zanthmerlow::testsupport::HostHarness::callbacks("StableBoard")) {
        // Every stable board must be delivered on the host's own thread.
        EXPECT_EQ(record.thread, host().hostThread());
    }
}

TEST_F(BoardThroughPluginTest, AMoveOnTheBoardGivesUnstableThenStableScans) {
    startWithBoard();
    ASSERT_TRUE(waitForStableBoard(kStartBoard));
    const std::size_t scansBefore = countOf("Scan");
    const std::size_t stableBefore = countOf("StableBoard");
    sim_.runScript({SimStep::move(kE2, kE4)});
    ASSERT_TRUE(waitForStableBoard(kAfterE4Board, stableBefore));
    const Records scans = zanthmerlow::testsupport::HostHarness::callbacks("Scan");
    // The lifted pawn first: a board that is neither the start nor the end.
    ASSERT_GT(scans.size(), scansBefore);
    EXPECT_FALSE(startsWith(scans[scansBefore].text, kAfterE4Board));
    EXPECT_GE(indexOfBoard(scans, kAfterE4Board, scansBefore), 0);
}

TEST_F(BoardThroughPluginTest, PortNineNineNineDisconnectsAndLeavesNoBoardThread) {
    start();
    host().pumpIdle();
    // Counted before any port is chosen, as the baseline without a board thread.
    const std::size_t withoutBoard = threadCount();
    choosePort();
    ASSERT_TRUE(waitForStableBoard(kStartBoard));
    ASSERT_GT(threadCount(), withoutBoard);
    ASSERT_EQ(host().call("_ZANTHDLL_WriteCOMPort", 999), 0);
    // Besides the plug-in's own threads only the reconstruction worker is left, which the new
    // game of the begin position started.
    EXPECT_TRUE(host().pumpUntil([&] { return threadCount() == withoutBoard + 1; }));
    const std::size_t stableBefore = countOf("StableBoard");
    sim_.runScript({SimStep::move(kE2, kE4)});
    ASSERT_TRUE(sim_.waitScriptDone(std::chrono::seconds(5)));
    host().pumpIdle(std::chrono::milliseconds(500));
    // After the script finishes and 500 ms of idle pumping, no new stable board may have arrived,
    // since the link is closed.
    EXPECT_EQ(countOf("StableBoard"), stableBefore);
}

TEST_F(BoardThroughPluginTest, TheLinkHealsAfterTheBoardHangsUp) {
    startWithBoard();
    ASSERT_TRUE(waitForStableBoard(kStartBoard));
    sim_.hangUp();
    sim_.reconnect();
    // Counted after the reconnect, so only a stable board from the renewed link satisfies the
    // wait.
    const std::size_t stableBefore = countOf("StableBoard");
    sim_.runScript({SimStep::move(kE2, kE4)});
    EXPECT_TRUE(waitForStableBoard(kAfterE4Board, stableBefore));
}

}  // namespace
