/*
 * Exercises ChessPosition through PositionValHandle on the international and Chess960 cores. A
 * square holds a bitmask of possible contents, so positions built from a FEN, from a sensor scan
 * or by combining masks can be ambiguous. Each test builds a position and drives one operation:
 * perform and undo, intermediates, elimination of ambiguities, ghosts, rotation, or union and
 * intersection. It then reads the result back through the board masks, toString or the handle's
 * queries. The fixture's helpers find squares by name and moves by their text in one shared
 * default move format, so the tests are written in chess notation.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/InitialPositionTypes.h"
#include "base/MxnSensorBoard.h"
#include "base/ThrowsWithText.h"
#include "games/Chess960Core.h"
#include "games/InternationalChessCore.h"
#include "games/PassMove.h"
#include "games/SlideMove.h"
#include "support/ChessTestSupport.h"

namespace zanthmerlow::games {
namespace {

using base::GameCoreRefHandle;
using base::GameResult;
using base::MoveSet;
using base::MoveValHandle;
using base::Point;
using base::PositionValHandle;
using testsupport::asChess;
using testsupport::chessPosition;
using testsupport::square;
using Square = ChessPosition::Square;
using Pieces = ChessPieceSet;

// Default-constructed text format shared by move() and the change strings; every expected move
// text such as "Nc3" or "O-O" is written in it.
const base::MoveTextFormat FORMAT;

class ChessPositionTest : public ::testing::Test {
protected:
    // Builds a position on the international core from a full FEN string, with turn and rights
    // included.
    PositionValHandle chess(const std::string& fen) { return chessPosition(chess_, fen); }
    // Reads the raw mask of an algebraic square, which may combine several Pieces values when the
    // square is ambiguous.
    static Square at(const PositionValHandle& position, const std::string& name) {
        const Point p = square(name);
        return asChess(position).getBoardData().at(p.x, p.y);
    }
    // Overwrites a square's mask in place to make it ambiguous on purpose; the handle is taken
    // non-const because the board data is changed through asChess.
    static void set(PositionValHandle& position, const std::string& name, Square mask) {
        const Point p = square(name);
        asChess(position).getBoardData().at(p.x, p.y) = mask;
    }
    // Finds a generated move by comparing each move's text in FORMAT with the wanted text; the
    // first match wins.
    static MoveValHandle move(const PositionValHandle& position, const std::string& text) {
        MoveSet moves;
        position->generateAvailableMoves(moves, 3, false, MoveValHandle());
        for (const MoveValHandle& m : moves) {
            if (m->toMoveText(FORMAT) == text) {
                return m;
            }
        }
        // On a miss the test is marked failed but keeps running, and the empty handle returned
        // then goes on into performMove or includeIntermediates.
        ADD_FAILURE() << "no move " << text << " in " << position.toString();
        return MoveValHandle();
    }

    // Both cores live in the fixture, so every test gets fresh ones; chess() uses the
    // international core, and the Chess960 test passes chess960_ itself.
    GameCoreRefHandle chess_{new InternationalChessCore()};
    GameCoreRefHandle chess960_{new Chess960Core()};
};

// A sensor board only sees pieces, so the start read from it keeps the placement but prints the
// turn and en passant as '?'. The castling letters print as KQkq while the castling table still
// reports itself ambiguous, and the position still counts as the initial one.
TEST_F(ChessPositionTest, ScanGivesAnUnknownTurnEnPassantAndCastling) {
    base::MxnSensorBoard scan(base::MxnLayout(8, 8));
    scan.setToBeginPosition();
    const PositionValHandle position = chess_.createPositionFromSensorBoard(scan);
    EXPECT_EQ(position.toString(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR ? KQkq ? 0 0");
    EXPECT_TRUE(asChess(position).getCastlingAvailability().isAmbiguous());
    EXPECT_TRUE(position.isAmbiguous());
    EXPECT_TRUE(position.isInitialPosition());
}

// Undo cannot know the rights and the en-passant file before the move, so it leaves them
// open; everything else comes back.
TEST_F(ChessPositionTest, PerformThenUndoRestoresThePosition) {
    // The three positions offer castling on both wings, a pawn on d7 that can promote by
    // capturing, and a black en passant capture onto d3.
    for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
                            "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1"}) {
        const PositionValHandle original = chess(fen);
        MoveSet moves;
        // Each move is tried from the original again, so one move's undo cannot hide the damage of
        // another.
        original->generateAvailableMoves(moves, 2, false, MoveValHandle());
        for (const MoveValHandle& m : moves) {
            PositionValHandle position = original;
            position.performMove(m);
            // Performing must hand the turn to the other colour before undo hands it back.
            EXPECT_EQ(position.getTurn(), Colors::otherColor(original.getTurn()));
            position.undoMove(m);
            EXPECT_TRUE(asChess(position).getBoardData() == asChess(original).getBoardData())
                << m->toString();
            EXPECT_EQ(position.getTurn(), original.getTurn());
            // matches is checked on top of the exact board comparison, because the en passant file
            // is left UNKNOWN after undo.
            EXPECT_TRUE(position.matches(original)) << m->toString();
            EXPECT_EQ(asChess(position).getEnPassantFile().getValue(), EnPassantFile::UNKNOWN);
        }
    }
}

// Each move rewrites the rights: the double step sets en passant to e3 behind the pawn, moving
// black's h8 rook drops k, and moving the white king drops both K and Q, while a quiet move clears
// en passant again.
TEST_F(ChessPositionTest, PerformingSetsEnPassantAndCastlingRights) {
    PositionValHandle position = chess("r3k2r/8/8/8/8/8/4P3/R3K2R w KQkq - 0 1");
    position.performMove(move(position, "e4"));
    EXPECT_EQ(position.toString(), "r3k2r/8/8/8/4P3/8/8/R3K2R b KQkq e3 0 0");
    position.performMove(move(position, "rh7"));
    EXPECT_EQ(position.toString(), "r3k3/7r/8/8/4P3/8/8/R3K2R w KQq - 0 0");
    position.performMove(move(position, "Kd1"));
    EXPECT_EQ(position.toString(), "r3k3/7r/8/8/4P3/8/8/R2K3R b q - 0 0");
}

// The king on f1 castles short onto g1, the rook's own square, and the rook goes to f1, the king's
// square, so perform and undo must move both pieces without one overwriting the other.
TEST_F(ChessPositionTest, Chess960CastlingOntoTheRookSquareUndoesCleanly) {
    PositionValHandle position = chessPosition(chess960_, "4k3/8/8/8/8/8/8/5KR1 w G - 0 1");
    const PositionValHandle original = position;
    const MoveValHandle castling = move(position, "O-O");
    position.performMove(castling);
    EXPECT_EQ(at(position, "g1"), Pieces::WHITE_KING);
    EXPECT_EQ(at(position, "f1"), Pieces::WHITE_ROOK);
    position.undoMove(castling);
    EXPECT_TRUE(asChess(position).getBoardData() == asChess(original).getBoardData());
}

TEST_F(ChessPositionTest, PassMoveNeedsTheSideToMove) {
    PositionValHandle position = chess("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    // The pass is built for BLACK while the FEN has white to move, so performing it must throw.
    const PassMove<Square> blackPass(&asChess(position).getChessCore(), BLACK, true);
    EXPECT_TRUE(throwsWithText<base::InvalidMoveException>(
        [&] { position->performMove(blackPass); },
        "ChessPosition::performPassMove: move not played by the correct color!"));
    // With the turn UNKNOWN the same black pass is accepted and hands the move to WHITE.
    position.setTurn(UNKNOWN);
    position.getMutablePosition().performMove(blackPass);
    EXPECT_EQ(position.getTurn(), WHITE);
}

TEST_F(ChessPositionTest, IntermediatesOfAKnightWidenItsRectangleWhereEmptyIsPossible) {
    PositionValHandle position = chess("4k3/8/8/8/8/8/2P5/1N2K3 w - - 0 1");
    // A knight's path is taken as the rectangle from b1 to c3. Every square of it that could be
    // empty (b1, c1, b2, b3, c3) gets EMPTY or WHITE_KNIGHT, c2, held by a pawn, keeps its mask,
    // and d3 outside the rectangle stays EMPTY. Turn and en passant become UNKNOWN.
    position.includeIntermediates(move(position, "Nc3"), 3);
    const Square knight = Pieces::EMPTY | Pieces::WHITE_KNIGHT;
    EXPECT_EQ(at(position, "b1"), knight);
    EXPECT_EQ(at(position, "c3"), knight);
    EXPECT_EQ(at(position, "c1"), knight);
    EXPECT_EQ(at(position, "b2"), knight);
    EXPECT_EQ(at(position, "b3"), knight);
    EXPECT_EQ(at(position, "c2"), Pieces::WHITE_PAWN);
    EXPECT_EQ(at(position, "d3"), Pieces::EMPTY);
    EXPECT_EQ(position.getTurn(), UNKNOWN);
    EXPECT_EQ(asChess(position).getEnPassantFile().getValue(), EnPassantFile::UNKNOWN);
}

TEST_F(ChessPositionTest, IntermediatesOfCastlingAndSlides) {
    PositionValHandle castled = chess("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
    // Long castling moves the king from e1 to c1 and the rook from a1 to d1, so every square from
    // a1 to e1 may hold either piece or nothing, while f1, beyond the king's start, is untouched.
    castled.includeIntermediates(move(castled, "O-O-O"), 3);
    const Square row = Pieces::EMPTY | Pieces::WHITE_ROOK | Pieces::WHITE_KING;
    for (const char* name : {"a1", "b1", "c1", "d1"}) {
        EXPECT_EQ(at(castled, name), row) << name;
    }
    EXPECT_EQ(at(castled, "e1"), row);
    EXPECT_EQ(at(castled, "f1"), Pieces::EMPTY);

    PositionValHandle bishop = chess("4k3/8/8/8/8/8/8/2B1K3 w - - 0 1");
    // A slide marks only the diagonal it crosses, c1 to f4; d1 is next to the start but off the
    // path, so it stays EMPTY.
    bishop.includeIntermediates(move(bishop, "Bf4"), 3);
    for (const char* name : {"c1", "d2", "e3", "f4"}) {
        EXPECT_EQ(at(bishop, name), Pieces::EMPTY | Pieces::WHITE_BISHOP) << name;
    }
    EXPECT_EQ(at(bishop, "d1"), Pieces::EMPTY);
}

TEST_F(ChessPositionTest, EliminatingAmbiguitiesKeepsTheLowestPossibility) {
    PositionValHandle position = chess_.createPositionFromFen("4k3/8/8/8/8/8/4P3/4K3", false);
    set(position, "e2", Pieces::EMPTY | Pieces::WHITE_PAWN);
    set(position, "d2", Pieces::WHITE_KNIGHT | Pieces::BLACK_ROOK);
    // Each ambiguous square keeps its lowest possibility: EMPTY|WHITE_PAWN becomes EMPTY and
    // WHITE_KNIGHT|BLACK_ROOK becomes WHITE_KNIGHT. The open turn, en passant file and castling
    // entry of this placement-only position are settled to WHITE, NONE and ALLOWED.
    position.eliminateAmbiguities();
    EXPECT_EQ(at(position, "e2"), Pieces::EMPTY);
    EXPECT_EQ(at(position, "d2"), Pieces::WHITE_KNIGHT);
    EXPECT_EQ(position.getTurn(), WHITE);
    EXPECT_EQ(asChess(position).getEnPassantFile().getValue(), EnPassantFile::NONE);
    EXPECT_EQ(asChess(position).getCastlingAvailability().mayCastle(BLACK, 0),
              CastlingAvailability::ALLOWED);
    EXPECT_TRUE(position.isDetermined());

    // With this turn mask, elimination cannot settle the turn and throws with the quoted text.
    position.setTurn(8 | 16);
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { position.eliminateAmbiguities(); },
        "ChessPosition::eliminateAmbiguities : could not disambigufy the turn_!"));
}

TEST_F(ChessPositionTest, LegalKeyPositions) {
    struct Case {
        const char* placement;
        bool legal;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/4K3", true},   {"P3k3/8/8/8/8/8/8/4K3", false},  // a pawn on the last row
        {"4k3/8/8/8/8/8/8/3pK3", false},  // a pawn on the first row
        {"8/8/8/8/8/8/3k4/4K3", false},   // neighbouring kings
        {"8/8/8/8/8/8/8/4K3", false},     // no black king
        {"4k3/8/8/8/8/8/8/K3K3", false},  // two white kings
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chess_.createPositionFromFen(c.placement, false).isLegalKey(), c.legal)
            << c.placement;
    }
}

TEST_F(ChessPositionTest, ResultFromThePiecesOnTheCentreSquares) {
    struct Case {
        const char* placement;
        GameResult result;
    };
    // The cases map centre placements to results. Kings on the light squares e4 and d5 give a
    // white win whichever colour stands where, and kings on the dark squares d4 and e5 give a
    // black win. Kings on e5 and e4 give a draw. The magic pieces y and x give Unknown, z alone on
    // d4 gives a black win, and kings on e8 and e4 leave the game Unfinished.
    const Case cases[] = {
        {"8/8/8/3k4/4K3/8/8/8", GameResult::WhiteWins},  // e4 and d5, light squares
        {"8/8/8/3K4/4k3/8/8/8", GameResult::WhiteWins},
        {"8/8/8/4k3/3K4/8/8/8", GameResult::BlackWins},  // d4 and e5, dark squares
        {"8/8/8/4k3/4K3/8/8/8", GameResult::Draw},
        {"8/8/8/4y3/3x4/8/8/8", GameResult::Unknown},
        {"8/8/8/8/3z4/8/8/8", GameResult::BlackWins},
        {"4k3/8/8/8/4K3/8/8/8", GameResult::Unfinished},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chess_.createPositionFromFen(c.placement, false).detectGameResult(), c.result)
            << c.placement;
    }
}

// An unchanged position gives an empty string. After e4 each changed square is listed with its new
// content, '.' marking one that became empty. With the flag false, the turn and en passant changes
// follow after two spaces.
TEST_F(ChessPositionTest, ChangesBetweenPositions) {
    const PositionValHandle before = chess("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    EXPECT_EQ(before.getChangesString(before, false, FORMAT), "");
    PositionValHandle after = before;
    after.performMove(move(before, "e4"));
    EXPECT_EQ(after.getChangesString(before, true, FORMAT), "Pe4 .e2");
    EXPECT_EQ(after.getChangesString(before, false, FORMAT), "Pe4 .e2  turn:b en-passant:e3");
}

TEST_F(ChessPositionTest, GhostKeepsWhatTheOtherCannotHold) {
    PositionValHandle scanned = chess("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    const PositionValHandle expected = chess("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    // The ghost keeps, element by element, what the scanned position allows and the expected one
    // does not. Only the pawn on e2 remains; the shared king on e1 and the shared turn come out 0,
    // and en passant and castling come out impossible, which leaves one possible element.
    const PositionValHandle ghost = scanned.makeGhost(expected);
    EXPECT_EQ(at(ghost, "e2"), Pieces::WHITE_PAWN);
    EXPECT_EQ(at(ghost, "e1"), 0);
    EXPECT_EQ(ghost.getTurn(), 0);
    EXPECT_EQ(asChess(ghost).getEnPassantFile().getValue(), EnPassantFile::IMPOSSIBLE);
    EXPECT_FALSE(asChess(ghost).getCastlingAvailability().isPossible());
    EXPECT_EQ(ghost.getPossibleElementCount(), 1);
    EXPECT_TRUE(ghost.isGoodGhost());
    // Swapping the roles gives a ghost that is not good.
    EXPECT_FALSE(expected.makeGhost(scanned).isGoodGhost());
    EXPECT_EQ(expected.getPossibleElementCount(), 67);
}

TEST_F(ChessPositionTest, MagicPiecesAreCountedFromTheBottomRow) {
    // x stands on a8, y on e4 and z on h1. The pieces come back in placement order, with y counted
    // from the bottom row, unlike the board data: a8 is (0, 7) and h1 is (7, 0).
    const PositionValHandle position = chess_.createPositionFromFen("x7/8/8/8/4y3/8/8/7z", false);
    const std::vector<base::MagicPieceInfo> pieces = position.getMagicPieces();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].getSquare(), Point(0, 7));
    EXPECT_EQ(pieces[0].getColor(), NEUTRAL);
    EXPECT_EQ(pieces[1].getSquare(), Point(4, 3));
    EXPECT_EQ(pieces[1].getColor(), WHITE);
    EXPECT_EQ(pieces[2].getSquare(), Point(7, 0));
    EXPECT_EQ(pieces[2].getColor(), BLACK);
}

TEST_F(ChessPositionTest, KingCountsAndLocations) {
    PositionValHandle position = chess("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    set(position, "a1", Pieces::EMPTY | Pieces::WHITE_KING);
    // Making a1 possibly a white king leaves white one certain king on e1 and a possible second,
    // so the minimum is 1 and the maximum 2. With two candidate squares the location is
    // INVALID_POINT, black's single king is found on e8, and the handle's count agrees with the
    // minimum. UNKNOWN and NEUTRAL throw.
    const ChessPosition& chess = asChess(position);
    EXPECT_EQ(chess.getMinKingCount(WHITE), 1);
    EXPECT_EQ(chess.getMaxKingCount(WHITE), 2);
    EXPECT_EQ(chess.getKingLocation(WHITE), base::INVALID_POINT);
    EXPECT_EQ(chess.getKingLocation(BLACK), square("e8"));
    EXPECT_EQ(position.getKingCount(WHITE), 1);
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { chess.getKingLocation(UNKNOWN); },
        "ChessPosition::getKingLocation(color) : invalid color!"));
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { chess.getMinKingCount(NEUTRAL); },
        "ChessPosition::getMinKingCount(color) : invalid color!"));
}

TEST_F(ChessPositionTest, RotationLeavesEnPassantAndCastlingOpen) {
    PositionValHandle position = chess("R3k3/8/8/8/8/8/8/4K2r w - - 0 1");
    // Rotation turns the board half a turn and keeps the colours: the rook on a8 lands on h1 and
    // the king on e8 on d1. Castling prints as Kq and en passant as '?', and black's entry for
    // file 0 becomes UNKNOWN while file 7 is NOT_ALLOWED.
    position.rotate();
    EXPECT_EQ(position.toString(), "r2K4/8/8/8/8/8/8/3k3R w Kq ? 0 0");
    EXPECT_EQ(asChess(position).getCastlingAvailability().mayCastle(BLACK, 0),
              CastlingAvailability::UNKNOWN);
    EXPECT_EQ(asChess(position).getCastlingAvailability().mayCastle(BLACK, 7),
              CastlingAvailability::NOT_ALLOWED);
}

TEST_F(ChessPositionTest, IntersectionUnionAndMatching) {
    const PositionValHandle white = chess("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    const PositionValHandle black = chess("4k3/8/8/8/8/8/8/4K3 b - - 0 1");
    // | unions the possibilities of two positions and & intersects them. The turns WHITE and BLACK
    // combine into WHITE|BLACK, which still matches the white position, and intersect into 0,
    // which makes the position impossible; == tells the two apart.
    const PositionValHandle either = white | black;
    EXPECT_EQ(either.getTurn(), WHITE | BLACK);
    EXPECT_TRUE(either.matches(white));
    EXPECT_FALSE(white.matches(black));
    const PositionValHandle neither = white & black;
    EXPECT_EQ(neither.getTurn(), 0);
    EXPECT_FALSE(neither.isPossible());
    EXPECT_TRUE(white == chess("4k3/8/8/8/8/8/8/4K3 w - - 0 1"));
    EXPECT_FALSE(white == black);
}

}  // namespace
}  // namespace zanthmerlow::games
