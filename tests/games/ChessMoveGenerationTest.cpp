/*
 * Tests ChessPosition move generation at the two supported tolerances. Tolerance 3 gives a wider
 * set that includes pinned-piece moves and castlings through attacked squares, while tolerance 2
 * gives only legal moves. It also covers unknown and neutral turns, check and mate, the added
 * result and takeback moves, and agreement between the attack test and generated king captures on
 * random boards. Positions come from FEN on one of two fixture cores, and single squares can be
 * overwritten with piece masks before generating.
 */
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/InitialPositionTypes.h"
#include "base/ThrowsWithText.h"
#include "games/Chess960Core.h"
#include "games/ChessMoveGenerator.h"
#include "games/InternationalChessCore.h"
#include "games/SlideMove.h"
#include "support/ChessTestSupport.h"

namespace zanthmerlow::games {
namespace {

using base::GameCoreRefHandle;
using base::MoveSet;
using base::MoveValHandle;
using base::PositionValHandle;
using testsupport::asChess;
using testsupport::chessPosition;
using testsupport::square;
using Pieces = ChessPieceSet;

// Passes false and an empty handle, so no result or takeback moves are added;
// ResultMovesAndTakebackAreAdded covers the other case.
MoveSet generate(const PositionValHandle& position, int tolerance) {
    MoveSet moves;
    position->generateAvailableMoves(moves, tolerance, false, MoveValHandle());
    return moves;
}

// The moves in the host's notation (short algebraic, no check signs).
std::set<std::string> texts(const MoveSet& moves) {
    std::set<std::string> result;
    // The set drops duplicates, so moves with equal text count once; tests that compare counts use
    // the MoveSet itself.
    for (const MoveValHandle& move : moves) {
        result.insert(move->toMoveText(base::MoveTextFormat()));
    }
    return result;
}

bool hasMove(const MoveSet& moves, const std::string& text) {
    return texts(moves).count(text) > 0;
}

class ChessMoveGenerationTest : public ::testing::Test {
protected:
    PositionValHandle chess(const std::string& fen) { return chessPosition(chess_, fen); }
    PositionValHandle chess960(const std::string& fen) { return chessPosition(chess960_, fen); }
    // Writes a raw mask into one square, which may combine several piece ids so the square stands
    // for several possibilities.
    void setSquare(PositionValHandle& position, const std::string& name,
                   ChessPosition::Square mask) {
        const base::Point p = square(name);
        asChess(position).getBoardData().at(p.x, p.y) = mask;
    }

    GameCoreRefHandle chess_{new InternationalChessCore()};
    GameCoreRefHandle chess960_{new Chess960Core()};
};

TEST_F(ChessMoveGenerationTest, StartPositionHasTwentyMovesAtBothTolerances) {
    const PositionValHandle start =
        chess_.createInitialPosition(base::InitialPositionTypes::INIT_DEFAULT);
    // Both tolerances give 20 here, since no pin, check or castling applies in the start position.
    EXPECT_EQ(generate(start, 3).size(), 20u);
    EXPECT_EQ(generate(start, 2).size(), 20u);
    EXPECT_EQ(start.getLowestSupportedGenerateMovesTolerance(), 2);
}

TEST_F(ChessMoveGenerationTest, OnlyTolerancesTwoAndThreeAreSupported) {
    const PositionValHandle start = chess("8/8/8/8/8/8/8/K6k w - - 0 1");
    // 0, 1 and 4 are each refused, and the message text is compared exactly as written.
    for (int tolerance : {0, 1, 4}) {
        EXPECT_TRUE(throwsWithText<base::ArgumentException>(
            [&] { generate(start, tolerance); },
            "ChessPosition::generateAvailableMoves: Invalid tolerance! Please check "
            "supportsGeneateMovesTolerance first."));
    }
}

TEST_F(ChessMoveGenerationTest, PinnedPieceMovesOnlyAtTolerance3) {
    // The bishop on e2 is pinned against the king on e1 by the rook on e4. Tolerance 3 still lets
    // it leave the file, while tolerance 2 leaves only the king's steps to d1, d2, f1 and f2.
    const PositionValHandle pinned = chess("4k3/8/8/8/4r3/8/4B3/4K3 w - - 0 1");
    const MoveSet loose = generate(pinned, 3);
    const MoveSet legal = generate(pinned, 2);
    EXPECT_GT(loose.size(), legal.size());
    EXPECT_TRUE(hasMove(loose, "Bd3"));
    EXPECT_FALSE(hasMove(legal, "Bd3"));
    EXPECT_EQ(texts(legal), (std::set<std::string>{"Kd1", "Kd2", "Kf1", "Kf2"}));
}

TEST_F(ChessMoveGenerationTest, RayThroughAMaybeEmptySquareCapturesAndGoesOn) {
    PositionValHandle position = chess("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    // a4 may be empty or may hold a black bishop, so the rook both moves there, captures there,
    // and continues past it to a8.
    setSquare(position, "a4", Pieces::EMPTY | Pieces::BLACK_BISHOP);
    const MoveSet moves = generate(position, 3);
    EXPECT_TRUE(hasMove(moves, "Ra4"));
    EXPECT_TRUE(hasMove(moves, "Rxa4"));
    EXPECT_TRUE(hasMove(moves, "Ra8"));
}

TEST_F(ChessMoveGenerationTest, PawnOnTheSeventhRowPromotesOnly) {
    // A pawn on e7 with e8 free gives only promotions, one per piece kind.
    const PositionValHandle position = chess("7k/4P3/8/8/8/8/8/K7 w - - 0 1");
    std::set<std::string> pawnMoves;
    for (const std::string& text : texts(generate(position, 2))) {
        // The other pieces here are kings, whose moves start with K, so texts starting with e are
        // the pawn's.
        if (text[0] == 'e') {
            pawnMoves.insert(text);
        }
    }
    EXPECT_EQ(pawnMoves, (std::set<std::string>{"e8=N", "e8=B", "e8=R", "e8=Q"}));
}

TEST_F(ChessMoveGenerationTest, EnPassantFollowsTheFile) {
    struct Case {
        const char* enPassant;
        bool capture;
    };
    // The black pawn on e4 can take the d4 pawn en passant when the field names d3 or is unknown,
    // but not with - or another square such as c3.
    for (const Case& c : {Case{"d3", true}, Case{"-", false}, Case{"?", true}, Case{"c3", false}}) {
        const PositionValHandle position =
            chess(std::string("4k3/8/8/8/3Pp3/8/8/4K3 b - ") + c.enPassant + " 0 1");
        EXPECT_EQ(hasMove(generate(position, 2), "exd3"), c.capture) << c.enPassant;
    }
}

TEST_F(ChessMoveGenerationTest, BothCastlingsWhenTheWayIsFree) {
    // With rights KQ and nothing between king and rooks both castlings are offered; the bishop on
    // f1 blocks only the king side, even at tolerance 3.
    const PositionValHandle free = chess("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
    EXPECT_TRUE(hasMove(generate(free, 2), "O-O"));
    EXPECT_TRUE(hasMove(generate(free, 2), "O-O-O"));
    const PositionValHandle blocked = chess("4k3/8/8/8/8/8/8/R3KB1R w KQ - 0 1");
    EXPECT_FALSE(hasMove(generate(blocked, 3), "O-O"));
    EXPECT_TRUE(hasMove(generate(blocked, 3), "O-O-O"));
}

TEST_F(ChessMoveGenerationTest, KingOffItsHomeRowNeverCastles) {
    // The king stands on e2 while the rights still say KQ, and not one generated move, even at
    // tolerance 3, is a castling.
    PositionValHandle position = chess("4k3/8/8/8/8/8/4K3/R6R w KQ - 0 1");
    for (const MoveValHandle& move : generate(position, 3)) {
        EXPECT_FALSE(
            PlayMove<ChessPosition::Square>::asPlayMove(*move)->toSlideMove().isCastling());
    }
}

TEST_F(ChessMoveGenerationTest, Chess960QueenSideCastlingWithTheKingOnB1) {
    // In Chess960 with right A, the rook on a1 and the king on b1, queen-side castling still puts
    // the king on c1 and the rook on d1, so the king moves toward the centre.
    const PositionValHandle free = chess960("4k3/8/8/8/8/8/8/RK6 w A - 0 1");
    const MoveSet moves = generate(free, 2);
    const auto castling = std::find_if(moves.begin(), moves.end(), [](const MoveValHandle& m) {
        return m->toMoveText(base::MoveTextFormat()) == "O-O-O";
    });
    ASSERT_NE(castling, moves.end());
    const auto& slide = PlayMove<ChessPosition::Square>::asPlayMove(**castling)->toSlideMove();
    EXPECT_EQ(slide.getDest(), square("c1"));
    EXPECT_EQ(slide.getRookSrc(), square("a1"));
    EXPECT_EQ(slide.getRookDst(), square("d1"));
    // A knight on d1 stands on the rook's destination, so this castling is refused even at
    // tolerance 3.
    EXPECT_FALSE(hasMove(generate(chess960("4k3/8/8/8/8/8/8/RK1N4 w A - 0 1"), 3), "O-O-O"));
}

// At tolerance 2 the set holds exactly the legal moves, so a castling through an attacked
// square, out of check, or by pieces that are not on their castling squares is not offered.
TEST_F(ChessMoveGenerationTest, Tolerance2OffersOnlyLegalCastlings) {
    struct Case {
        const char* name;
        bool chess960;
        const char* fen;
        const char* castling;
        bool atTolerance3;
    };
    // Each case is offered at tolerance 3 and refused at tolerance 2. In the last one the black
    // rook on a1 stands behind the castling rook, so the king on c1 is attacked only once that
    // rook has gone to d1.
    const Case cases[] = {
        {"through an attacked square", false, "5r1k/8/8/8/8/8/8/R3K2R w KQ - 0 1", "O-O", true},
        {"out of check", false, "4r2k/8/8/8/8/8/8/R3K2R w KQ - 0 1", "O-O-O", true},
        {"king off its start file", false, "4k3/8/8/8/8/8/8/R2K3R w KQ - 0 1", "O-O", true},
        {"rook off its corner", false, "4k3/8/8/8/8/8/8/4KR2 w F - 0 1", "O-O", true},
        {"over pieces beyond the rook", true, "1k6/8/8/8/8/8/8/1KRNN3 w C - 0 1", "O-O", true},
        {"king path seen through its rook", true, "6k1/8/8/8/8/8/8/rR4K1 w B - 0 1", "O-O-O", true},
    };
    for (const Case& c : cases) {
        const PositionValHandle position = c.chess960 ? chess960(c.fen) : chess(c.fen);
        EXPECT_EQ(hasMove(generate(position, 3), c.castling), c.atTolerance3) << c.name;
        EXPECT_FALSE(hasMove(generate(position, 2), c.castling)) << c.name;
    }
    // The rights alone decide nothing: the other wing stays open.
    EXPECT_TRUE(hasMove(generate(chess("5r1k/8/8/8/8/8/8/R3K2R w KQ - 0 1"), 2), "O-O-O"));
}

// A position read without its extra fields has an unknown turn; tolerance 2 must still test
// the king's path, against the king's opponent.
TEST_F(ChessMoveGenerationTest, CastlingTestWorksWithAnUnknownTurn) {
    // Without extra fields the turn is unknown and both sides' moves are generated. The black rook
    // on f2 covers f1, which the white king must cross for O-O, and kd8 shows that black king
    // moves appear with a lowercase letter.
    const PositionValHandle position =
        chess_.createPositionFromFen("4k3/8/8/8/8/8/5r2/R3K2R", false);
    ASSERT_EQ(position.getTurn(), UNKNOWN);
    const MoveSet moves = generate(position, 2);
    EXPECT_FALSE(hasMove(moves, "O-O"));
    EXPECT_TRUE(hasMove(moves, "O-O-O"));
    EXPECT_TRUE(hasMove(moves, "kd8"));
}

TEST_F(ChessMoveGenerationTest, UnknownTurnGeneratesBothSides) {
    const PositionValHandle position = chess_.createPositionFromFen("4k3/8/8/8/8/8/8/4K3", false);
    // With an unknown turn both kings are moved: five steps each for kings on e1 and e8 on an
    // otherwise empty board, 10 in all.
    EXPECT_EQ(generate(position, 3).size(), 10u);
}

TEST_F(ChessMoveGenerationTest, NobodyToMoveHasNoMovesAndNoCheck) {
    // Turn n means neither side moves, so the set is empty and neither check nor mate is reported,
    // although the rook on h1 faces the white king.
    const PositionValHandle position = chess("4k3/8/8/8/8/8/8/4K2r n - - 0 1");
    EXPECT_TRUE(generate(position, 2).empty());
    EXPECT_FALSE(position.isCheck());
    EXPECT_FALSE(position.isCheckMate());
}

TEST_F(ChessMoveGenerationTest, CheckMateAndStalemate) {
    const PositionValHandle mate =
        chess("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
    EXPECT_TRUE(mate.isCheck());
    EXPECT_TRUE(mate.isCheckMate());
    // isCheckMate is also true for this stalemate, so it reports that the side to move has no move
    // whether or not it is in check.
    const PositionValHandle stalemate = chess("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    EXPECT_FALSE(stalemate.isCheck());
    EXPECT_TRUE(stalemate.isCheckMate());
    const PositionValHandle check = chess("4k3/8/8/8/8/8/8/4K2r w - - 0 1");
    EXPECT_TRUE(check.isCheck());
    EXPECT_FALSE(check.isCheckMate());
}

TEST_F(ChessMoveGenerationTest, CheckTestNeedsAKnownTurn) {
    // isCheck needs one known colour: an unknown turn fails when the opposing colour is looked up,
    // and turn 0 fails when a pass move is played for the wrong colour.
    PositionValHandle position = chess("4k3/8/8/8/8/8/8/4K2r w - - 0 1");
    position.setTurn(UNKNOWN);
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { position.isCheck(); }, "Colors::otherColor(Color): invalid color!"));
    position.setTurn(0);
    EXPECT_TRUE(throwsWithText<base::InvalidMoveException>(
        [&] { position.isCheck(); },
        "ChessPosition::performPassMove: move not played by the correct color!"));
}

TEST_F(ChessMoveGenerationTest, ResultMovesAndTakebackAreAdded) {
    const PositionValHandle start =
        chess_.createInitialPosition(base::InitialPositionTypes::INIT_DEFAULT);
    // Any generated move can serve as the move to take back, so the first is used.
    const MoveValHandle first = *generate(start, 2).begin();
    MoveSet moves;
    // With true and a move to take back, 24 moves come back instead of 20; the last is the
    // takeback and the one before it a game-end move.
    start->generateAvailableMoves(moves, 2, true, first);
    EXPECT_EQ(moves.size(), 24u);
    EXPECT_TRUE(std::prev(moves.end())->operator*().isTakebackMove());
    EXPECT_TRUE(std::prev(moves.end(), 2)->operator*().isGameEndMove());

    // A result move is not undoable, so naming it as the move to take back is refused even with
    // the result flag false.
    const MoveValHandle resultMove = start.createResultMove(base::GameResult::Draw);
    EXPECT_TRUE(throwsWithText<base::ArgumentException>(
        [&] { start->generateAvailableMoves(moves, 2, false, resultMove); },
        "ChessPosition::generateAvailableMoves: moveToTakeBack not undoable!"));
}

TEST_F(ChessMoveGenerationTest, PawnGeneratorRefusesASquareWithoutItsPawn) {
    const PositionValHandle position = chess("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    ChessMoveGenerator::MoveList moves;
    EXPECT_TRUE(throwsWithText<base::ArgumentException>(
        [&] {
            // e2 is empty in this position, so the pawn generator refuses the square.
            ChessMoveGenerator(asChess(position)).generatePawnMoves(moves, WHITE, square("e2"));
        },
        "generatePawnMoves: square does not contain a pawn!"));
}

// The attack test stands in for generating every move and looking for a king capture; both
// must agree on any board of possibilities.
TEST_F(ChessMoveGenerationTest, AttackTestAgreesWithGeneratedKingCaptures) {
    const ChessPosition::Square kinds[] = {
        Pieces::EMPTY,        Pieces::WHITE_PAWN,   Pieces::WHITE_KNIGHT, Pieces::WHITE_BISHOP,
        Pieces::WHITE_ROOK,   Pieces::WHITE_QUEEN,  Pieces::WHITE_KING,   Pieces::BLACK_PAWN,
        Pieces::BLACK_KNIGHT, Pieces::BLACK_BISHOP, Pieces::BLACK_ROOK,   Pieces::BLACK_QUEEN,
        Pieces::BLACK_KING};
    // The fixed seed makes the 2000 boards the same on every run, so a failure can be reproduced
    // from the printed FEN.
    std::mt19937 random(12345);
    PositionValHandle position = chess("8/8/8/8/8/8/8/8 w - - 0 1");
    for (int round = 0; round < 2000; ++round) {
        ChessPosition& chess = asChess(position);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                ChessPosition::Square mask = 0;
                // Six draws in ten give a square one pick and the rest one to three picks. Each
                // pick adds a random kind with chance one in three and otherwise only EMPTY, so
                // most squares may stay empty.
                const int count = random() % 10 < 6 ? 1 : 1 + random() % 3;
                for (int i = 0; i < count; ++i) {
                    mask |= random() % 3 == 0 ? kinds[random() % 13] : Pieces::EMPTY;
                }
                chess.getBoardData().at(x, y) = mask;
            }
        }
        // The turn is either white alone or both colours, so moves for one or both players are
        // generated below.
        chess.setTurn(random() % 2 == 0 ? WHITE : BLACK | WHITE);
        MoveSet moves;
        for (int player : {WHITE, BLACK}) {
            if (chess.getTurn() & player) {
                chess.generateMovesForPlayer(moves, player);
            }
        }
        // A move with its first flag set counts as a king capture; canCaptureKing must agree with
        // whether any such move exists.
        const bool kingCapture = std::any_of(
            moves.begin(), moves.end(), [](const MoveValHandle& m) { return m->getFirstFlag(); });
        ASSERT_EQ(chess.canCaptureKing(), kingCapture) << position.toString();
    }
}

}  // namespace
}  // namespace zanthmerlow::games
