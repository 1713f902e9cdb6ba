/*
 * Declares the en-passant pawn capture, a PawnCaptureSlideMove that also keeps the square of the
 * pawn it removes.
 */
#pragma once

#include "games/CaptureSlideMove.h"

namespace zanthmerlow::games {

// A pawn taking en passant: the captured pawn stands beside the destination.
template <typename T>
class EnPassantCaptureSlideMove : public PawnCaptureSlideMove<T> {
public:
    EnPassantCaptureSlideMove(const MxnGameCore<T>* gameCore, int player, T pieceId,
                              T capturedPiece, base::Point from, base::Point to,
                              base::Point enPassantSquare, bool firstFlag, bool undoable);

    bool isEnPassant() const override;
    base::Point getEnPassantSquare() const override;
    base::Move* clone() const override;
    std::string toString() const override;
    std::string toMoveText(const base::MoveTextFormat& format) const override;
    std::string toPluginText() const override;
    std::string toUndoPluginText() const override;

private:
    // The square of the captured pawn, which differs from the destination.
    base::Point enPassantSquare_;
};

extern template class EnPassantCaptureSlideMove<unsigned short>;

}  // namespace zanthmerlow::games
