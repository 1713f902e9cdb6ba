/*
 * Checks the start positions that the international, Chess960 and test cores build for each start
 * type. Home rows are read back as display characters and the castling table as one digit per
 * file. Standard starts are compared with fixed strings, random starts are checked against the
 * Chess960 rules over many draws, and detect starts with their open home rows. Refused start types
 * must throw with exact messages.
 */
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/InitialPositionTypes.h"
#include "base/ThrowsWithText.h"
#include "games/Chess960Core.h"
#include "games/InternationalChessCore.h"
#include "support/ChessTestSupport.h"

namespace zanthmerlow::games {
namespace {

using base::ArgumentException;
using base::GameCoreRefHandle;
using base::InitialPositionTypes;
using testsupport::asChess;
using testsupport::TestChessCore;
using testsupport::TestChessPosition;
using Pieces = ChessPieceSet;

// The home row of a side as display characters, file a first.
std::string homeRow(const ChessPosition& position, int color) {
    const MxnBoardData<ChessPosition::Square>& board = position.getBoardData();
    // White's home row is the last board row, height - 1, and black's is row 0, because the board
    // data keeps the top row first.
    const int row = color == WHITE ? board.getHeight() - 1 : 0;
    const auto pieces = board.getPieceSet();
    std::string text;
    for (int x = 0; x < board.getWidth(); ++x) {
        text += pieces->getPiece(board.at(x, row)).getDisplayChar();
    }
    return text;
}

// The castling entries of a side, one digit per file.
std::string castlingRow(const ChessPosition& position, int color) {
    std::string text;
    for (int x = 0; x < position.getCastlingAvailability().getWidth(); ++x) {
        // mayCastle values are appended as decimal digits: the tests expect 1 on rook files and 2
        // elsewhere for a fixed start, and 3 on every file for a detect start.
        text += std::to_string(position.getCastlingAvailability().mayCastle(color, x));
    }
    return text;
}

TEST(ChessStartPositionTest, InternationalDefaultAndDetectGiveTheStandardStart) {
    const GameCoreRefHandle core(new InternationalChessCore());
    // DEFAULT and DETECT must give the same standard start on the international core, with digit 1
    // on the rook files a and h.
    for (int type : {InitialPositionTypes::INIT_DEFAULT, InitialPositionTypes::INIT_DETECT}) {
        const auto position = core.createInitialPosition(type);
        EXPECT_EQ(position.toString(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0");
        EXPECT_EQ(castlingRow(asChess(position), WHITE), "12222221");
        EXPECT_EQ(castlingRow(asChess(position), BLACK), "12222221");
        EXPECT_TRUE(position.isDetermined());
    }
}

// Each core refuses the start type it cannot make, and neither makes INIT_SETUP, which must come
// from a scan.
TEST(ChessStartPositionTest, RefusedStartTypes) {
    const GameCoreRefHandle chess(new InternationalChessCore());
    const GameCoreRefHandle chess960(new Chess960Core());
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { chess.createInitialPosition(InitialPositionTypes::INIT_RANDOM); },
        "INIT_RANDOM not possible in non-random chess game!"));
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { chess960.createInitialPosition(InitialPositionTypes::INIT_DEFAULT); },
        "Random chess does not have a default initial position!"));
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { chess.createInitialPosition(InitialPositionTypes::INIT_SETUP); },
        "InternationalChessCore::createInitialPosition : startType cannot be INIT_SETUP. Use a "
        "scan position instead."));
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { chess960.createInitialPosition(InitialPositionTypes::INIT_SETUP); },
        "Chess960Core::createInitialPosition : startType cannot be INIT_SETUP. Use a scan "
        "position instead."));
}

TEST(ChessStartPositionTest, Chess960DetectLeavesTheHomeRowsOpen) {
    const GameCoreRefHandle core(new Chess960Core());
    const auto position = core.createInitialPosition(InitialPositionTypes::INIT_DETECT);
    const ChessPosition& chess = asChess(position);
    for (int x = 0; x < 8; ++x) {
        // Each file holds one fixed mask on row 0 and another on row 7, so both home rows stay
        // open while the pawn rows are plain.
        EXPECT_EQ(chess.getBoardData().at(x, 0), 7936);
        EXPECT_EQ(chess.getBoardData().at(x, 7), 124);
    }
    EXPECT_EQ(castlingRow(chess, WHITE), "33333333");
    EXPECT_EQ(castlingRow(chess, BLACK), "33333333");
    // No side has one certain king, so no castling letter can be written.
    // (The placement is split so that no trigraph is formed.)
    EXPECT_EQ(position.toString(),
              "????????"
              "/pppppppp/8/8/8/8/PPPPPPPP/???????? w - - 0 0");
    EXPECT_TRUE(position.isAmbiguous());
}

// Bishops on squares of both colours, the king between the rooks, both sides alike.
void expectLegalChess960Array(const ChessPosition& position) {
    // The black row must be the white row in lower case, file for file.
    const std::string white = homeRow(position, WHITE);
    std::string lowered;
    for (char c : white) {
        lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    ASSERT_EQ(homeRow(position, BLACK), lowered);
    std::multiset<char> pieces(white.begin(), white.end());
    EXPECT_EQ(pieces, (std::multiset<char>{'R', 'R', 'N', 'N', 'B', 'B', 'Q', 'K'})) << white;
    // Bishops on indices of different parity stand on squares of different colour; RNBQKBNR has
    // them at 2 and 5.
    const size_t firstBishop = white.find('B');
    const size_t secondBishop = white.rfind('B');
    EXPECT_NE(firstBishop % 2, secondBishop % 2) << white;
    const size_t king = white.find('K');
    // The first rook before the king and the last rook after it put the king between the rooks; in
    // RNBQKBNR the rooks are at 0 and 7 and the king at 4.
    EXPECT_LT(white.find('R'), king) << white;
    EXPECT_GT(white.rfind('R'), king) << white;
    std::string rooks;
    for (char c : white) {
        rooks += c == 'R' ? '1' : '2';
    }
    // The castling rows must mark exactly the rook files, so RNBQKBNR gives 12222221.
    EXPECT_EQ(castlingRow(position, WHITE), rooks);
    EXPECT_EQ(castlingRow(position, BLACK), rooks);
}

TEST(ChessStartPositionTest, EveryRandomStartIsALegalChess960Array) {
    const GameCoreRefHandle core(new Chess960Core());
    std::set<std::string> arrays;
    // Every one of 300 draws must be legal, with white to move and no en passant, and more than
    // 100 distinct arrays must appear, so a generator stuck on a few arrays fails.
    for (int i = 0; i < 300; ++i) {
        const auto position = core.createInitialPosition(InitialPositionTypes::INIT_RANDOM);
        expectLegalChess960Array(asChess(position));
        EXPECT_EQ(asChess(position).getTurn(), WHITE);
        EXPECT_EQ(asChess(position).getEnPassantFile().getValue(), EnPassantFile::NONE);
        arrays.insert(homeRow(asChess(position), WHITE));
    }
    EXPECT_GT(arrays.size(), 100u);
}

TEST(ChessStartPositionTest, RandomStartsDependOnlyOnTheLibraryGenerator) {
    const GameCoreRefHandle core(new Chess960Core());
    auto draw = [&] {
        std::string rows;
        for (int i = 0; i < 5; ++i) {
            rows += homeRow(asChess(core.createInitialPosition(InitialPositionTypes::INIT_RANDOM)),
                            WHITE);
        }
        return rows;
    };
    // Reseeding std::srand with the same seed must reproduce the same five arrays.
    std::srand(7);
    const std::string first = draw();
    std::srand(7);
    EXPECT_EQ(draw(), first);
}

TEST(ChessStartPositionTest, StandardArrayForOtherWidths) {
    // Cores of width 4, 5 and 10 each have their own standard array, checked on the white or black
    // home row.
    const GameCoreRefHandle four(new TestChessCore(4, 8, false));
    const GameCoreRefHandle five(new TestChessCore(5, 6, false));
    const GameCoreRefHandle ten(new TestChessCore(10, 8, false));
    const TestChessPosition<4> fourWide(four, InitialPositionTypes::INIT_DEFAULT);
    const TestChessPosition<5> fiveWide(five, InitialPositionTypes::INIT_DEFAULT);
    const TestChessPosition<10> tenWide(ten, InitialPositionTypes::INIT_DEFAULT);
    EXPECT_EQ(homeRow(fourWide, WHITE), "RQKR");
    EXPECT_EQ(homeRow(fiveWide, BLACK), "rqknr");
    EXPECT_EQ(homeRow(tenWide, WHITE), "RNBBQKNNBR");
    // On the six-row board white pawns stand on row 4, one above white's home row 5, and black
    // pawns stand on row 1.
    EXPECT_EQ(fiveWide.getBoardData().at(2, 4), Pieces::WHITE_PAWN);
    EXPECT_EQ(fiveWide.getBoardData().at(2, 1), Pieces::BLACK_PAWN);
    EXPECT_EQ(castlingRow(tenWide, BLACK), "1222222221");
}

TEST(ChessStartPositionTest, RandomAndDetectArraysForOtherWidths) {
    const GameCoreRefHandle ten(new TestChessCore(10, 8, true));
    for (int i = 0; i < 50; ++i) {
        const TestChessPosition<10> position(ten, InitialPositionTypes::INIT_RANDOM);
        const std::string white = homeRow(position, WHITE);
        std::multiset<char> pieces(white.begin(), white.end());
        // The same pieces as the standard array RNBBQKNNBR.
        EXPECT_EQ(pieces.count('B'), 3u) << white;
        EXPECT_EQ(pieces.count('N'), 3u) << white;
        // Counts bishops on even indices: 1 or 2 of the three means they are not all on one square
        // colour.
        int evenBishops = 0;
        for (size_t x = 0; x < white.size(); ++x) {
            evenBishops += white[x] == 'B' && x % 2 == 0;
        }
        EXPECT_TRUE(evenBishops == 1 || evenBishops == 2) << white;
        EXPECT_LT(white.find('R'), white.find('K'));
        EXPECT_GT(white.rfind('R'), white.find('K'));
    }
    // A detect start leaves all ten home squares '?' and every castling entry 3.
    const TestChessPosition<10> detect(ten, InitialPositionTypes::INIT_DETECT);
    EXPECT_EQ(homeRow(detect, WHITE), "??????????");
    EXPECT_EQ(castlingRow(detect, WHITE), "3333333333");
}

}  // namespace
}  // namespace zanthmerlow::games
