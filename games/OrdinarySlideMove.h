#pragma once

#include "games/SlideMove.h"

namespace zanthmerlow::games {

// A piece moving to an empty square; a pawn's two-square step opens an en-passant square.
template <typename T>
class OrdinarySlideMove : public SlideMove<T> {
public:
    OrdinarySlideMove(const MxnGameCore<T>* gameCore, int player, T pieceId, base::Point from,
                      base::Point to, bool firstFlag, bool undoable, bool doubleStep);

    bool isDoubleStep() const override;
    base::Move* clone() const override;
    std::string toString() const override;
    std::string toMoveText(const base::MoveTextFormat& format) const override;
    std::string toPluginText() const override;
    std::string toUndoPluginText() const override;
    void callMoveHandler(base::MoveHandler& handler) const override;

private:
    bool doubleStep_;
};

extern template class OrdinarySlideMove<unsigned short>;

}  // namespace zanthmerlow::games
