/*
 * Declares the two promotion moves: PromotionSlideMove adds a promotion piece to a SlideMove, and
 * PromotionCaptureSlideMove adds a captured piece on top of it, reusing its forward plug-in text
 * and its item helper.
 */
#pragma once

#include "games/SlideMove.h"

namespace zanthmerlow::games {

// A pawn reaching the last row and becoming another piece.
template <typename T>
class PromotionSlideMove : public SlideMove<T> {
public:
    PromotionSlideMove(const MxnGameCore<T>* gameCore, int player, T pieceId, base::Point from,
                       base::Point to, T promotionPiece, bool firstFlag, bool undoable);

    bool isPromotion() const override;
    T getPromotionPiece() const override;
    base::Move* clone() const override;
    std::string toString() const override;
    std::string toMoveText(const base::MoveTextFormat& format) const override;
    std::string toPluginText() const override;
    std::string toUndoPluginText() const override;

protected:
    // Appends the promotion piece and destination as one item in plug-in format. It is protected
    // so the capture subclass reaches it through its inherited undo text.
    void appendPromotedItem(std::string& text) const;

private:
    // The piece the mover becomes; the only state this class adds to SlideMove.
    T promotionPiece_;
};

// A pawn capturing onto the last row and becoming another piece.
template <typename T>
class PromotionCaptureSlideMove : public PromotionSlideMove<T> {
public:
    // The captured piece comes before from and to in these arguments, unlike the order in which
    // the move text writes them.
    PromotionCaptureSlideMove(const MxnGameCore<T>* gameCore, int player, T pieceId,
                              T capturedPiece, base::Point from, base::Point to, T promotionPiece,
                              bool firstFlag, bool undoable);

    bool isCapture() const override;
    T getCapturedPiece() const override;
    base::Move* clone() const override;
    std::string toString() const override;
    std::string toMoveText(const base::MoveTextFormat& format) const override;
    std::string toUndoPluginText() const override;

private:
    T capturedPiece_;
};

// Only the unsigned short instantiation exists, and it is built in PromotionSlideMove.cpp.
extern template class PromotionSlideMove<unsigned short>;
extern template class PromotionCaptureSlideMove<unsigned short>;

}  // namespace zanthmerlow::games
