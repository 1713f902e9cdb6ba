#pragma once

#include <string>

#include "base/Move.h"
#include "base/MoveTextFormat.h"
#include "base/Point.h"

namespace zanthmerlow::games {

template <typename T>
class MxnGameCore;
template <typename T>
class PieceInfo;
template <typename T>
class SlideMove;
template <typename T>
class DropMove;
template <typename T>
class PassMove;

// A move a player makes on the board: a slide, a drop or a pass. T is the piece-mask type of
// the game. Immutable; the core outlives the move because whoever holds the move holds the
// core's handle too.
template <typename T>
class PlayMove : public base::Move {
public:
    PlayMove(const MxnGameCore<T>* gameCore, int player, bool firstFlag, bool undoable);

    bool isPlayMove() const override;
    int getPieceMaskSize() const override { return sizeof(T); }
    // Final, so that comparisons of play moves read it without a virtual call.
    int getPlayer() const final { return player_; }
    const SetupMove& toSetupMove() const override;
    void callMoveHandler(base::MoveHandler& handler) const override;

    virtual bool isSlideMove() const;
    virtual bool isDropMove() const;
    virtual bool isPassMove() const;
    virtual const SlideMove<T>& toSlideMove() const;
    virtual const DropMove<T>& toDropMove() const;
    virtual const PassMove<T>& toPassMove() const;

    std::string squareToString(base::Point square, bool withFile, bool withRank,
                               const base::MoveTextFormat& format) const;

    // The move as a play move of this piece type, or null for any other move.
    static const PlayMove<T>* asPlayMove(const base::Move& move);

protected:
    PlayMove(const PlayMove&) = default;

    const MxnGameCore<T>& getCore() const { return *gameCore_; }
    const PieceInfo<T>& getPieceInfo(T piece) const;

private:
    const MxnGameCore<T>* gameCore_;
    int player_;
};

extern template class PlayMove<unsigned char>;
extern template class PlayMove<unsigned short>;

}  // namespace zanthmerlow::games
