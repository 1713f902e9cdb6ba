/*
 * Declares the castling move, a SlideMove of the king that also keeps the rook's piece and squares
 * and a side code.
 */
#pragma once

#include "games/SlideMove.h"

namespace zanthmerlow::games {

// Castling; the slide fields are the king's, the rook's move is kept beside them.
template <typename T>
class CastlingMove : public SlideMove<T> {
public:
    // Side codes for castlingSide_. ChessMoveGenerator passes its own constants 0 and 1 as plain
    // ints, so the two sets must stay equal.
    static constexpr int KING_SIDE = 0;
    static constexpr int QUEEN_SIDE = 1;

    CastlingMove(const MxnGameCore<T>* gameCore, int player, T pieceId, T rookPiece,
                 int castlingSide, base::Point kingFrom, base::Point kingTo, base::Point rookFrom,
                 base::Point rookTo, bool firstFlag, bool undoable);

    bool isCastling() const override;
    T getRookPiece() const override;
    base::Point getRookSrc() const override;
    base::Point getRookDst() const override;
    base::Move* clone() const override;
    std::string toString() const override;
    std::string toMoveText(const base::MoveTextFormat& format) const override;
    std::string toPluginText() const override;
    std::string toUndoPluginText() const override;

private:
    std::string sideText() const;

    // Must be KING_SIDE or QUEEN_SIDE, or sideText throws.
    int castlingSide_;
    T rookPiece_;
    base::Point rookSrc_;
    base::Point rookDst_;
};

// Keeps other units from instantiating the template; the one instantiation lives in
// CastlingMove.cpp.
extern template class CastlingMove<unsigned short>;

}  // namespace zanthmerlow::games
