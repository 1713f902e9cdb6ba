#pragma once

#include "base/GameResult.h"
#include "base/Position.h"
#include "games/DropMove.h"
#include "games/PassMove.h"
#include "games/SlideMove.h"

namespace zanthmerlow::games {

// The common base of the positions of games on a rectangular board: it routes every play move
// to the operation of its family (slide, drop, pass), which the game's position implements, and
// makes takeback and game-end moves. The board itself belongs to the concrete positions.
template <typename T>
class MxnPosition : public base::Position {
public:
    // The core must be an MxnGameCore<T>.
    explicit MxnPosition(base::GameCoreRefHandle core);

    void performPlayMove(const base::Move& move) override;
    void performGameEndMove(const base::Move& move) override = 0;
    void performSetupMove(const base::Move& move) override;
    void includeIntermediatesPlayMove(const base::Move& move, int tolerance) override;
    void undoPlayMove(const base::Move& move) override;
    // Refused here; positions that can be assigned override it.
    base::Position& operator=(const base::Position& other) override;
    base::MoveValHandle createTakebackMove(base::MoveValHandle move) const override;
    base::MoveValHandle createResultMove(const base::GameResult& result) const override;

    virtual void performDropMove(const DropMove<T>& move);
    virtual void performSlideMove(const SlideMove<T>& move);
    virtual void performPassMove(const PassMove<T>& move);
    virtual void includeIntermediatesDropMove(const DropMove<T>& move, int tolerance);
    virtual void includeIntermediatesSlideMove(const SlideMove<T>& move, int tolerance);
    virtual void includeIntermediatesPassMove(const PassMove<T>& move, int tolerance);
    virtual void undoDropMove(const DropMove<T>& move);
    virtual void undoSlideMove(const SlideMove<T>& move);
    virtual void undoPassMove(const PassMove<T>& move);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

protected:
    MxnPosition(const MxnPosition&) = default;
    // For the positions' own assignment: the core handle and the board size.
    void assignMxnPosition(const MxnPosition& other);

private:
    static const PlayMove<T>& asPlayMove(const base::Move& move);

    int width_;
    int height_;
};

extern template class MxnPosition<unsigned char>;
extern template class MxnPosition<unsigned short>;

}  // namespace zanthmerlow::games
