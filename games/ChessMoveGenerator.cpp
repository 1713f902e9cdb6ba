/*
 * Generates the chess moves of a position in which each square holds a bitmask of the pieces that
 * may stand there, and answers attack questions by the same rules. generateMovesForPlayer scans
 * the board row by row. For each own piece bit on a square, it calls the pawn, stepping or sliding
 * generator, and it adds castlings last. Every move is a shared handle built by add. The step
 * tables are built once per process and shared by reference among all generators, which also keep
 * a raw pointer to the position's square array.
 */
#include "games/ChessMoveGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "base/ApplicationException.h"
#include "games/BaseChessCore.h"
#include "games/CaptureSlideMove.h"
#include "games/CastlingMove.h"
#include "games/DirectionsManager.h"
#include "games/EnPassantCaptureSlideMove.h"
#include "games/OrdinarySlideMove.h"
#include "games/PromotionSlideMove.h"

namespace zanthmerlow::games {

using base::MoveValHandle;
using base::Point;
using Pieces = ChessPieceSet;

namespace {

// The kinds of a player's pieces in generation order.
unsigned short (*const KINDS[])(int) = {&Pieces::pawn, &Pieces::knight, &Pieces::bishop,
                                        &Pieces::rook, &Pieces::queen,  &Pieces::king};

// The steps of the chess pieces in the order of the squares they lead to, row by row, so that
// the moves come out nearly in the order of a move set. Made once per process.
struct PieceSteps {
    const std::vector<Point> knight;
    const std::vector<Point> diagonal;
    const std::vector<Point> orthogonal;
    const std::vector<Point> all;
};

// Takes the directions from DirectionsManager and sorts them by Point's ordering, which alone
// decides the move order within one distance.
std::vector<Point> inSquareOrder(bool knight, bool diagonal, bool orthogonal) {
    std::vector<Point> steps = DirectionsManager::getPieceDirections(knight, diagonal, orthogonal);
    std::sort(steps.begin(), steps.end());
    return steps;
}

const PieceSteps& pieceSteps() {
    // A function-local static is built once, on the first call, and lives until the process ends,
    // so the references that generators keep into it never dangle.
    static const PieceSteps steps{
        inSquareOrder(true, false, false), inSquareOrder(false, true, false),
        inSquareOrder(false, false, true), inSquareOrder(false, true, true)};
    return steps;
}

// Same values as CastlingMove's KING_SIDE and QUEEN_SIDE, to which they are passed as plain ints.
constexpr int KING_SIDE = 0;
constexpr int QUEEN_SIDE = 1;

// One allocation for the move and its handle's count.
template <class M, class... Args>
void add(ChessMoveGenerator::MoveList& moves, Args&&... args) {
    moves.emplace_back(std::make_shared<const M>(std::forward<Args>(args)...));
}

}  // namespace

// Reads the board's square pointer, stride and size once, so the board must not be resized or
// reallocated while the generator is in use.
ChessMoveGenerator::ChessMoveGenerator(const ChessPosition& position)
    : position_(position),
      squares_(position.getBoardData().getSquares()),
      stride_(position.getBoardData().getStride()),
      core_(&position.getChessCore()),
      width_(position.getBoardData().getWidth()),
      height_(position.getBoardData().getHeight()),
      knightSteps_(pieceSteps().knight),
      diagonalSteps_(pieceSteps().diagonal),
      orthogonalSteps_(pieceSteps().orthogonal),
      allSteps_(pieceSteps().all) {}

template <typename F>
void ChessMoveGenerator::forEachOpponentPiece(int player, Point square, F f) const {
    const Square mask = at(square);
    // A square with no opponent bit returns at once. Otherwise f runs once per opponent kind bit,
    // in KINDS order. Example: EMPTY | BLACK_PAWN | BLACK_KNIGHT, for a mover whose opponent is
    // black, calls f twice, pawn first, then knight.
    if ((mask & Pieces::allPieces(Colors::otherColor(player))) == 0) {
        return;
    }
    for (auto kind : KINDS) {
        const Square piece = kind(Colors::otherColor(player));
        if (mask & piece) {
            f(piece);
        }
    }
}

void ChessMoveGenerator::generateMovesForPlayer(MoveList& moves, int player) const {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Point square(x, y);
            const Square mask = at(square);
            // A square with several own kind bits gets moves for each of them, because the tests
            // below are separate ifs, not an else chain.
            if ((mask & Pieces::allPieces(player)) == 0) {
                continue;
            }
            if (mask & Pieces::pawn(player)) {
                generatePawnMoves(moves, player, square);
            }
            if (mask & Pieces::knight(player)) {
                generatePieceMoves(moves, player, square, Pieces::knight(player), knightSteps_,
                                   false);
            }
            if (mask & Pieces::bishop(player)) {
                generatePieceMoves(moves, player, square, Pieces::bishop(player), diagonalSteps_,
                                   true);
            }
            if (mask & Pieces::rook(player)) {
                generatePieceMoves(moves, player, square, Pieces::rook(player), orthogonalSteps_,
                                   true);
            }
            if (mask & Pieces::queen(player)) {
                generatePieceMoves(moves, player, square, Pieces::queen(player), allSteps_, true);
            }
            if (mask & Pieces::king(player)) {
                generateKingMoves(moves, player, square);
            }
        }
    }
    // Castlings come after the moves of every square, so they end the list.
    generateCastlings(moves, player);
}

void ChessMoveGenerator::generatePieceMoves(MoveList& moves, int player, Point square, Square piece,
                                            const std::vector<Point>& directions,
                                            bool sliding) const {
    // The rays together, nearest squares first, and the captures before the plain move.
    std::uint32_t open = (std::uint32_t{1} << directions.size()) - 1;
    // open holds one bit per direction, so directions.size() must stay below 32. Each pass of the
    // outer loop moves every open ray one square further, which gives nearest targets first. The
    // loop ends when all rays are closed.
    for (int distance = 1; open != 0; ++distance) {
        for (std::size_t i = 0; i < directions.size(); ++i) {
            const std::uint32_t ray = std::uint32_t{1} << i;
            if ((open & ray) == 0) {
                continue;
            }
            const Point target = square + directions[i] * distance;
            if (!contains(target)) {
                open &= ~ray;
                continue;
            }
            forEachOpponentPiece(player, target, [&](Square captured) {
                add<CaptureSlideMove<Square>>(moves, core_, player, piece, captured, square, target,
                                              captured == Pieces::king(Colors::otherColor(player)),
                                              true);
            });
            // A target that may hold an opponent piece and may also be empty yields both the
            // captures and this plain move.
            if (mayBeEmpty(target)) {
                add<OrdinarySlideMove<Square>>(moves, core_, player, piece, square, target, false,
                                               true, false);
            }
            // A sliding ray goes on only past a target that may be empty; a stepping piece's ray
            // closes after distance 1. Example: a rook ray that meets EMPTY plus an opponent pawn
            // bit adds a capture and a move and goes on; one that meets the pawn bit alone stops.
            if (!mayBeEmpty(target) || !sliding) {
                open &= ~ray;
            }
        }
    }
}

void ChessMoveGenerator::generatePawnMoves(MoveList& moves, int player, Point square) const {
    const Square pawn = Pieces::pawn(player);
    if ((at(square) & pawn) == 0) {
        throw base::ArgumentException("generatePawnMoves: square does not contain a pawn!");
    }
    // A pawn on the first or last row returns with no moves rather than throwing.
    if (square.y == 0 || square.y == height_ - 1) {
        return;
    }
    if (player != WHITE && player != BLACK) {
        throw base::ArgumentException("generatePawnMoves: invalid player!");
    }
    const bool white = player == WHITE;
    // White moves toward row 0 and black toward the last row. On 8 rows, white double-steps from
    // row 6, promotes from row 1 and takes en passant from row 3; black uses rows 1, 6 and 4.
    const int forward = white ? -1 : 1;
    const bool onDoubleStepRow = square.y == (white ? height_ - 2 : 1);
    const bool onPromotionRow = square.y == (white ? 1 : height_ - 2);
    const bool onEnPassantRow = square.y == (white ? 3 : height_ - 4);

    const Point ahead = square + Point(0, forward);
    // An unknown en passant file allows the capture on either side; a known file allows it only
    // onto that file.
    const int enPassantFile = position_.getEnPassantFile().getValue();
    const Square opponentPawn = Pieces::pawn(Colors::otherColor(player));
    // The squares in their order on the board: beside ahead to the left, ahead, to the right,
    // then two ahead.
    auto addCaptures = [&](int dx) {
        const Point target = ahead + Point(dx, 0);
        if (!contains(target)) {
            return;
        }
        forEachOpponentPiece(player, target, [&](Square captured) {
            const bool kingCapture = captured == Pieces::king(Colors::otherColor(player));
            if (onPromotionRow) {
                addPromotionCaptureMoves(moves, player, square, target, captured);
            } else {
                add<PawnCaptureSlideMove<Square>>(moves, core_, player, pawn, captured, square,
                                                  target, kingCapture, true);
            }
        });
        const Point beside = square + Point(dx, 0);
        // beside is the square of the pawn that would be taken. The target must be able to be
        // empty, and beside must be able to hold an opponent pawn.
        if (onEnPassantRow &&
            (enPassantFile == EnPassantFile::UNKNOWN || enPassantFile == target.x) &&
            mayBeEmpty(target) && (at(beside) & opponentPawn) != 0) {
            add<EnPassantCaptureSlideMove<Square>>(moves, core_, player, pawn, opponentPawn, square,
                                                   target, beside, false, true);
        }
    };
    addCaptures(-1);
    if (mayBeEmpty(ahead)) {
        if (onPromotionRow) {
            addPromotionMoves(moves, player, square, ahead);
        } else {
            add<OrdinarySlideMove<Square>>(moves, core_, player, pawn, square, ahead, false, true,
                                           false);
        }
    }
    addCaptures(1);
    const Point twoAhead = ahead + Point(0, forward);
    // The double step needs both squares it crosses or lands on to be able to be empty. Excluding
    // the promotion row matters only where that row is also the double-step row, as on a board of
    // three rows.
    if (!onPromotionRow && onDoubleStepRow && mayBeEmpty(ahead) && mayBeEmpty(twoAhead)) {
        add<OrdinarySlideMove<Square>>(moves, core_, player, pawn, square, twoAhead, false, true,
                                       true);
    }
}

void ChessMoveGenerator::addPromotionMoves(MoveList& moves, int player, Point source,
                                           Point destination) const {
    // Adds four moves per destination, in the order knight, bishop, rook, queen.
    for (auto kind : {&Pieces::knight, &Pieces::bishop, &Pieces::rook, &Pieces::queen}) {
        add<PromotionSlideMove<Square>>(moves, core_, player, Pieces::pawn(player), source,
                                        destination, kind(player), false, true);
    }
}

void ChessMoveGenerator::addPromotionCaptureMoves(MoveList& moves, int player, Point source,
                                                  Point destination, Square captured) const {
    const bool kingCapture = captured == Pieces::king(Colors::otherColor(player));
    for (auto kind : {&Pieces::knight, &Pieces::bishop, &Pieces::rook, &Pieces::queen}) {
        add<PromotionCaptureSlideMove<Square>>(moves, core_, player, Pieces::pawn(player), captured,
                                               source, destination, kind(player), kingCapture,
                                               true);
    }
}

void ChessMoveGenerator::generateKingMoves(MoveList& moves, int player, Point square) const {
    generatePieceMoves(moves, player, square, Pieces::king(player), allSteps_, false);
}

void ChessMoveGenerator::generateCastlings(MoveList& moves, int player) const {
    // White's home row is the last row, black's is row 0. Every column is scanned, and each king
    // bit found tries both directions.
    const int homeRow = player == WHITE ? height_ - 1 : 0;
    for (int x = 0; x < width_; ++x) {
        const Point king(x, homeRow);
        if (at(king) & Pieces::king(player)) {
            addCastlings(moves, player, king, -1);
            addCastlings(moves, player, king, 1);
        }
    }
}

void ChessMoveGenerator::addCastlings(MoveList& moves, int player, Point king,
                                      int direction) const {
    const bool kingSide = direction > 0;
    // Targets depend only on the side, not on the king's column. On 8 columns the king goes to
    // column 6 and the rook to 5 toward higher columns, and to 2 and 3 toward lower ones.
    const int kingTo = kingSide ? width_ - 2 : 2;
    const int rookTo = kingSide ? width_ - 3 : 3;
    const CastlingAvailability& castling = position_.getCastlingAvailability();
    const Square rook = Pieces::rook(player);
    auto mayLand = [&](int column, int rookFrom) {
        // A landing square passes if it is the castling rook's own column, the king's own column,
        // or a square that may be empty.
        return column == rookFrom || column == king.x || mayBeEmpty(Point(column, king.y));
    };
    for (int column = king.x + direction; column >= 0 && column < width_; column += direction) {
        const Point rookFrom(column, king.y);
        // Availability is looked up by the rook's column, and only its ALLOWED bit counts.
        if ((at(rookFrom) & rook) != 0 &&
            (castling.mayCastle(player, column) & CastlingAvailability::ALLOWED) != 0 &&
            mayLand(kingTo, column) && mayLand(rookTo, column)) {
            add<CastlingMove<Square>>(
                moves, core_, player, Pieces::king(player), rook, kingSide ? KING_SIDE : QUEEN_SIDE,
                king, Point(kingTo, king.y), rookFrom, Point(rookTo, king.y), false, true);
        }
        // The walk stops at the first square that surely holds a piece, after trying that square
        // as the rook, so rooks farther out are never offered.
        if (!mayBeEmpty(rookFrom)) {
            break;
        }
    }
}

bool ChessMoveGenerator::slidingAttack(Point square, const std::vector<Point>& steps,
                                       Square pieces) const {
    // Each ray is walked until it leaves the board or meets a square that surely holds a piece. A
    // square that may hold one of the pieces counts even if it may also be empty.
    for (const Point& step : steps) {
        for (Point from = square + step; contains(from); from = from + step) {
            if (at(from) & pieces) {
                return true;
            }
            if (!mayBeEmpty(from)) {
                break;
            }
        }
    }
    return false;
}

bool ChessMoveGenerator::attacksThroughOpened(int attacker, Point square, Point opened,
                                              Point alsoOpened, Point closed) const {
    const Point offset = opened - square;
    const bool orthogonal = offset.x == 0 || offset.y == 0;
    // Only lines count: orthogonal offsets, and diagonals whose components have equal absolute
    // values. Example: an opened square two columns and two rows away looks for bishops and
    // queens, while an offset of (1, 2) returns false.
    if (offset == Point(0, 0) || (!orthogonal && std::abs(offset.x) != std::abs(offset.y))) {
        return false;
    }
    const Square pieces =
        (orthogonal ? Pieces::rook(attacker) : Pieces::bishop(attacker)) | Pieces::queen(attacker);
    const Point step = offset.toDirection();
    for (Point from = square + step; contains(from); from = from + step) {
        // The moved piece on closed blocks the ray, and both opened squares are treated as empty
        // whatever their masks say.
        if (from == closed) {
            return false;
        }
        if (from == opened || from == alsoOpened) {
            continue;
        }
        if (at(from) & pieces) {
            return true;
        }
        if (!mayBeEmpty(from)) {
            return false;
        }
    }
    return false;
}

bool ChessMoveGenerator::attacks(int attacker, Point square) const {
    // A pawn on the first or last row makes no move.
    const int pawnRow = square.y - (attacker == WHITE ? -1 : 1);
    if (pawnRow > 0 && pawnRow < height_ - 1) {
        for (int dx : {-1, 1}) {
            const Point from(square.x + dx, pawnRow);
            if (contains(from) && (at(from) & Pieces::pawn(attacker)) != 0) {
                return true;
            }
        }
    }
    auto stepAttack = [&](const std::vector<Point>& steps, Square piece) {
        for (const Point& step : steps) {
            const Point from = square + step;
            if (contains(from) && (at(from) & piece) != 0) {
                return true;
            }
        }
        return false;
    };
    return stepAttack(knightSteps_, Pieces::knight(attacker)) ||
           stepAttack(allSteps_, Pieces::king(attacker)) ||
           slidingAttack(square, diagonalSteps_,
                         Pieces::bishop(attacker) | Pieces::queen(attacker)) ||
           slidingAttack(square, orthogonalSteps_,
                         Pieces::rook(attacker) | Pieces::queen(attacker));
}

bool ChessMoveGenerator::canCaptureKing() const {
    const int turn = position_.getTurn();
    for (int player : {WHITE, BLACK}) {
        // turn is treated as a bit set of players, so both sides are tested when both may be to
        // move.
        if ((turn & player) == 0) {
            continue;
        }
        const Square king = Pieces::king(Colors::otherColor(player));
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                // Every square that may hold an enemy king is checked, so several kings, or kings
                // on uncertain squares, are all covered.
                if ((at(Point(x, y)) & king) != 0 && attacks(player, Point(x, y))) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace zanthmerlow::games
