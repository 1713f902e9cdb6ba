/*
 * Provides the shared move routing for positions on rectangular boards. Play moves are sorted into
 * slide, drop or pass and sent to a per-family virtual, whether the move is being performed,
 * having its intermediates included or being undone. Each per-family default throws
 * InvalidMoveException, so a game position overrides only the families its game uses. Setup moves
 * replace the whole position through the virtual assignment, and takeback and game-end moves are
 * built around the position's core. The board size is read from the core once, at construction.
 */
#include "games/MxnPosition.h"

#include "base/ApplicationException.h"
#include "games/GameEndMove.h"
#include "games/MxnGameCore.h"
#include "games/SetupMove.h"
#include "games/TakebackMove.h"

namespace zanthmerlow::games {

using base::InvalidMoveException;

template <typename T>
MxnPosition<T>::MxnPosition(base::GameCoreRefHandle core) : base::Position(std::move(core)) {
    // A reference dynamic_cast throws std::bad_cast when the core is not an MxnGameCore<T>, for
    // example a core of the other mask width.
    const auto& mxnCore = dynamic_cast<const MxnGameCore<T>&>(*getGameCore());
    width_ = mxnCore.getLayout().getWidth();
    height_ = mxnCore.getLayout().getHeight();
}

template <typename T>
const PlayMove<T>& MxnPosition<T>::asPlayMove(const base::Move& move) {
    // A move that is not a PlayMove<T> leaves here with std::bad_cast, never with the
    // InvalidMoveException that the dispatchers throw for unknown play moves.
    const PlayMove<T>* play = PlayMove<T>::asPlayMove(move);
    // Anything else fails the cast as it always did, with std::bad_cast.
    return play != nullptr ? *play : dynamic_cast<const PlayMove<T>&>(move);
}

template <typename T>
void MxnPosition<T>::performPlayMove(const base::Move& move) {
    const PlayMove<T>& play = asPlayMove(move);
    // Families are tested in the order slide, drop, pass, so a move claiming more than one goes to
    // the first. A play move claiming none throws with its toString text.
    if (play.isSlideMove()) {
        performSlideMove(play.toSlideMove());
    } else if (play.isDropMove()) {
        performDropMove(play.toDropMove());
    } else if (play.isPassMove()) {
        performPassMove(play.toPassMove());
    } else {
        throw InvalidMoveException("MxnPosition::performPlayMove: Unknown move! Move is: " +
                                   move.toString());
    }
}

template <typename T>
void MxnPosition<T>::includeIntermediatesPlayMove(const base::Move& move, int tolerance) {
    // Routed the same way as performPlayMove, with the tolerance passed through unchanged.
    const PlayMove<T>& play = asPlayMove(move);
    if (play.isSlideMove()) {
        includeIntermediatesSlideMove(play.toSlideMove(), tolerance);
    } else if (play.isDropMove()) {
        includeIntermediatesDropMove(play.toDropMove(), tolerance);
    } else if (play.isPassMove()) {
        includeIntermediatesPassMove(play.toPassMove(), tolerance);
    } else {
        throw InvalidMoveException(
            "MxnPosition::includeIntermediatesPlayMove: Unknown move! Move is: " + move.toString());
    }
}

template <typename T>
void MxnPosition<T>::undoPlayMove(const base::Move& move) {
    // Routed the same way as performPlayMove, to the family's undo.
    const PlayMove<T>& play = asPlayMove(move);
    if (play.isSlideMove()) {
        undoSlideMove(play.toSlideMove());
    } else if (play.isDropMove()) {
        undoDropMove(play.toDropMove());
    } else if (play.isPassMove()) {
        undoPassMove(play.toPassMove());
    } else {
        throw InvalidMoveException("MxnPosition::undoPlayMove: Unknown move! Move is: " +
                                   move.toString());
    }
}

template <typename T>
void MxnPosition<T>::performSetupMove(const base::Move& move) {
    // The local handle keeps the setup position alive until the assignment has copied it. The
    // assignment is the virtual operator=, so it only works in positions that override it.
    base::PositionValHandle position = move.toSetupMove().getPosition();
    *this = *position;
}

template <typename T>
base::Position& MxnPosition<T>::operator=(const base::Position&) {
    // Refusing here makes performSetupMove throw NotSupportedException for any position that keeps
    // this default.
    throw base::NotSupportedException("MxnPosition<T>::operator= : operation not supported!");
}

template <typename T>
void MxnPosition<T>::assignMxnPosition(const MxnPosition& other) {
    // Copies the base Position part and the board size; copying the concrete board is left to the
    // overriding assignment.
    base::Position::operator=(other);
    width_ = other.width_;
    height_ = other.height_;
}

template <typename T>
base::MoveValHandle MxnPosition<T>::createTakebackMove(base::MoveValHandle move) const {
    // The takeback wraps the given move and shares this position's core handle.
    return base::MoveValHandle(new TakebackMove(std::move(move), getGameCore()));
}

template <typename T>
base::MoveValHandle MxnPosition<T>::createResultMove(const base::GameResult& result) const {
    return base::MoveValHandle(new GameEndMove(getGameCore(), result));
}

template <typename T>
void MxnPosition<T>::performDropMove(const DropMove<T>&) {
    // This default and the eight below it all throw InvalidMoveException, so a family that a game
    // position does not override is refused for performing, including intermediates and undoing.
    throw InvalidMoveException("This game cannot play drop moves!");
}

template <typename T>
void MxnPosition<T>::performSlideMove(const SlideMove<T>&) {
    throw InvalidMoveException("This game cannot play slide moves!");
}

template <typename T>
void MxnPosition<T>::performPassMove(const PassMove<T>&) {
    throw InvalidMoveException("This game cannot play pass moves!");
}

template <typename T>
void MxnPosition<T>::includeIntermediatesDropMove(const DropMove<T>&, int) {
    throw InvalidMoveException("This game cannot play/include intermediates of drop moves!");
}

template <typename T>
void MxnPosition<T>::includeIntermediatesSlideMove(const SlideMove<T>&, int) {
    throw InvalidMoveException("This game cannot play/include intermediates of slide moves!");
}

template <typename T>
void MxnPosition<T>::includeIntermediatesPassMove(const PassMove<T>&, int) {
    throw InvalidMoveException("This game cannot play/include intermediates of pass moves!");
}

template <typename T>
void MxnPosition<T>::undoDropMove(const DropMove<T>&) {
    throw InvalidMoveException("This game cannot undo drop moves!");
}

template <typename T>
void MxnPosition<T>::undoSlideMove(const SlideMove<T>&) {
    throw InvalidMoveException("This game cannot undo slide moves!");
}

template <typename T>
void MxnPosition<T>::undoPassMove(const PassMove<T>&) {
    throw InvalidMoveException("This game cannot undo pass moves!");
}

template class MxnPosition<unsigned char>;
template class MxnPosition<unsigned short>;

}  // namespace zanthmerlow::games
