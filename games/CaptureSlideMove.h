#pragma once

#include "games/SlideMove.h"

namespace zanthmerlow::games {

// A piece taking the piece on its destination square.
template <typename T>
class CaptureSlideMove : public SlideMove<T> {
public:
    CaptureSlideMove(const MxnGameCore<T>* gameCore, int player, T pieceId, T capturedPiece,
                     base::Point from, base::Point to, bool firstFlag, bool undoable);

    bool isCapture() const override;
    T getCapturedPiece() const override;
    base::Move* clone() const override;
    std::string toString() const override;
    std::string toMoveText(const base::MoveTextFormat& format) const override;
    std::string toPluginText() const override;
    std::string toUndoPluginText() const override;
    void callMoveHandler(base::MoveHandler& handler) const override;

protected:
    // The capture text; a pawn's capture always names the source file.
    std::string captureText(const base::MoveTextFormat& format, bool pawnCapture) const;

private:
    T capturedPiece_;
};

// A pawn's capture: the same data, written with the source file in short notation.
template <typename T>
class PawnCaptureSlideMove : public CaptureSlideMove<T> {
public:
    using CaptureSlideMove<T>::CaptureSlideMove;

    base::Move* clone() const override;
    std::string toString() const override;
    std::string toMoveText(const base::MoveTextFormat& format) const override;
    void callMoveHandler(base::MoveHandler& handler) const override;
};

extern template class CaptureSlideMove<unsigned short>;
extern template class PawnCaptureSlideMove<unsigned short>;

}  // namespace zanthmerlow::games
