#pragma once

#include <vector>

#include "base/MoveValHandle.h"
#include "base/Point.h"
#include "games/ChessPosition.h"

namespace zanthmerlow::games {

// The chess moves of a position of possibilities, at tolerance 3: a move for every piece that
// may stand on a square and for every opponent piece that may stand on its target; a ray goes
// on past a target that may be empty. The king is not checked. The attack tests follow exactly
// the same rules, so that a square is attacked when some generated move would capture there.
// Reads the position it was made for, which must outlive it.
class ChessMoveGenerator {
public:
    using Square = ChessPosition::Square;
    // Moves in the order generated, which is nearly that of a move set.
    using MoveList = std::vector<base::MoveValHandle>;

    explicit ChessMoveGenerator(const ChessPosition& position);

    void generateMovesForPlayer(MoveList& moves, int player) const;
    void generatePawnMoves(MoveList& moves, int player, base::Point square) const;
    void generatePieceMoves(MoveList& moves, int player, base::Point square, Square piece,
                            const std::vector<base::Point>& directions, bool sliding) const;
    // The king's steps; its castlings come last of all the player's moves, as they are ordered.
    void generateKingMoves(MoveList& moves, int player, base::Point square) const;
    void addPromotionMoves(MoveList& moves, int player, base::Point source,
                           base::Point destination) const;
    void addPromotionCaptureMoves(MoveList& moves, int player, base::Point source,
                                  base::Point destination, Square captured) const;

    // Whether a piece of attacker could capture on the square.
    bool attacks(int attacker, base::Point square) const;
    // Whether a piece of attacker could capture on the square along the ray from it through
    // `opened` once a move has emptied `opened` and `alsoOpened` and put a piece of its own on
    // `closed`; false where square and opened share no line.
    bool attacksThroughOpened(int attacker, base::Point square, base::Point opened,
                              base::Point alsoOpened, base::Point closed) const;
    // Whether a side that may be to move could capture a king of the other side.
    bool canCaptureKing() const;

private:
    Square at(base::Point square) const { return squares_[square.x + square.y * stride_]; }
    bool contains(base::Point square) const {
        return square.x >= 0 && square.x < width_ && square.y >= 0 && square.y < height_;
    }
    bool mayBeEmpty(base::Point square) const { return (at(square) & ChessPieceSet::EMPTY) != 0; }
    // Calls f(kind) for every kind of opponent piece that may stand on the square, pawn first.
    template <typename F>
    void forEachOpponentPiece(int player, base::Point square, F f) const;
    void generateCastlings(MoveList& moves, int player) const;
    void addCastlings(MoveList& moves, int player, base::Point king, int direction) const;
    // Whether one of the pieces may reach the square along one of the rays.
    bool slidingAttack(base::Point square, const std::vector<base::Point>& steps,
                       Square pieces) const;

    const ChessPosition& position_;
    // The board's squares, read directly: move generation reads little else.
    const Square* squares_;
    int stride_;
    const BaseChessCore* core_;
    int width_;
    int height_;
    const std::vector<base::Point>& knightSteps_;
    const std::vector<base::Point>& diagonalSteps_;
    const std::vector<base::Point>& orthogonalSteps_;
    const std::vector<base::Point>& allSteps_;
};

}  // namespace zanthmerlow::games
