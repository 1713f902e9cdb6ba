#pragma once

#include <vector>

#include "games/SlideMove.h"

namespace zanthmerlow::games {

// A draughts capture, possibly of several pieces, landing on the temp squares between them.
template <typename T>
class JumpMove : public SlideMove<T> {
public:
    JumpMove(const MxnGameCore<T>* gameCore, int player, T pieceId, base::Point from,
             base::Point to, std::vector<base::Point> tempSquares,
             std::vector<Prisoner<T>> prisoners, bool promoted, T promotionPiece, bool firstFlag,
             bool undoable);

    bool isJump() const override;
    bool isPromotion() const override;
    T getPromotionPiece() const override;
    std::vector<Prisoner<T>> getPrisoners() const override;
    std::vector<base::Point> getTempSquares() const override;
    // Two routes of one capture that take the same pieces match.
    bool matches(const base::Move& other) const override;
    base::Move* clone() const override;
    std::string toString() const override;
    std::string toMoveText(const base::MoveTextFormat& format) const override;
    std::string toPluginText() const override;
    std::string toUndoPluginText() const override;

    // Every square the piece touches down on: the temp squares, then the destination.
    std::vector<base::Point> getLandingSquares() const;

private:
    std::vector<base::Point> tempSquares_;
    std::vector<Prisoner<T>> prisoners_;
    bool promoted_;
    T promotionPiece_;
};

extern template class JumpMove<unsigned short>;

}  // namespace zanthmerlow::games
