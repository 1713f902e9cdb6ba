/*
 * Runs perft, which counts the move sequences to each depth, on standard and Chess960 positions at
 * tolerance 2, where only legal moves are generated, and compares the counts with published
 * figures. Each case becomes its own test instance, named after the case, and builds a new core of
 * the matching kind. The node list holds the expected count for depth 1 upward, so its length sets
 * the deepest depth tried.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/Chess960Core.h"
#include "games/InternationalChessCore.h"
#include "support/ChessTestSupport.h"

namespace zanthmerlow::games {
namespace {

using base::GameCoreRefHandle;
using testsupport::chessPosition;
using testsupport::perft;

struct PerftCase {
    const char* name;
    bool chess960;
    const char* fen;
    // One count per depth, starting at depth 1.
    std::vector<long> nodes;  // for depth 1, 2, ...
};

// Published figures; the castling field gives the rights, which the system never reads itself.
const PerftCase PERFT_CASES[] = {
    {"Start",
     false,
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     {20, 400, 8902, 197281}},
    {"Kiwipete",
     false,
     "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
     {48, 2039, 97862}},
    {"PinsAndEnPassant",
     false,
     "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
     {14, 191, 2812, 43238}},
    {"PromotionsAndChecks",
     false,
     "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
     {6, 264, 9467}},
    {"PromotionWithCheck",
     false,
     "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
     {44, 1486, 62379}},
    {"CastlingOnly", false, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {26, 568, 13744}},
    {"CastlingThroughCheck", false, "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", {26, 1141, 27826}},
    {"CastlingUnderAttackBlack",
     false,
     "r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1",
     {44, 1494, 50509}},
    {"EnPassantDiscoversCheck",
     false,
     "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1",
     {15, 126, 1928, 13931}},
    {"Chess960StartBBQNNRKR",
     true,
     "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1",
     {20, 400, 9006, 201143}},
    {"Chess960StartRKRBBQNN",
     true,
     "rkrbbqnn/pppppppp/8/8/8/8/PPPPPPPP/RKRBBQNN w CAca - 0 1",
     {19, 361, 7718, 164609}},
    {"Chess960KingBetweenRooks",
     true,
     "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9",
     {21, 528, 12189}},
    {"Chess960RookBesideKing",
     true,
     "2nnrbkr/p1qppppp/8/1ppb4/6PP/3PP3/PPP2P2/BQNNRBKR w HEhe - 1 9",
     {21, 807, 18002}},
};

// Lets googletest print a failing case by its name instead of dumping the raw bytes of the struct.
void PrintTo(const PerftCase& c, std::ostream* out) {
    *out << c.name;
}

class ChessPerftTest : public ::testing::TestWithParam<PerftCase> {};

TEST_P(ChessPerftTest, MatchesPublishedCountsAtTolerance2) {
    const PerftCase& c = GetParam();
    // Both branches of the conditional need a common type, hence the cast of one branch to
    // GameCore*.
    const GameCoreRefHandle core(c.chess960 ? static_cast<base::GameCore*>(new Chess960Core())
                                            : new InternationalChessCore());
    const base::PositionValHandle position = chessPosition(core, c.fen);
    for (size_t depth = 1; depth <= c.nodes.size(); ++depth) {
        // depth counts from 1 while the vector is indexed from 0, hence depth - 1.
        EXPECT_EQ(perft(*position, static_cast<int>(depth), 2), c.nodes[depth - 1])
            << c.fen << " depth " << depth;
    }
}

// The name generator uses each case's name as the instance name, so these names must stay unique
// and be valid test names.
INSTANTIATE_TEST_SUITE_P(PublishedPositions, ChessPerftTest, ::testing::ValuesIn(PERFT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zanthmerlow::games
