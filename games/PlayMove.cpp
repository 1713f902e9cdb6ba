/*
 * Implements the base of board moves. It stores the game core and the player, answers every
 * subtype query with false, and throws from every conversion and from the handler visit. Each
 * concrete move therefore overrides only the query and conversion that match it. Square names and
 * piece lookups are delegated to the core and its piece set.
 */
#include "games/PlayMove.h"

#include "base/ApplicationException.h"
#include "games/MxnGameCore.h"
#include "games/PieceSet.h"

namespace zanthmerlow::games {

template <typename T>
PlayMove<T>::PlayMove(const MxnGameCore<T>* gameCore, int player, bool firstFlag, bool undoable)
    : base::Move(firstFlag, undoable), gameCore_(gameCore), player_(player) {}

template <typename T>
bool PlayMove<T>::isPlayMove() const {
    return true;
}

template <typename T>
const SetupMove& PlayMove<T>::toSetupMove() const {
    // A play move is never a setup move, so this conversion always throws ClassCastException.
    throw base::ClassCastException("PlayMove<T>::toSetupMove : is not a SetupMove!");
}

template <typename T>
void PlayMove<T>::callMoveHandler(base::MoveHandler&) const {
    // Moves that accept handlers, such as OrdinarySlideMove, override this; the base refuses.
    throw base::ApplicationException("This PlayMove cannot visit a move handler!");
}

template <typename T>
bool PlayMove<T>::isSlideMove() const {
    return false;
}

template <typename T>
bool PlayMove<T>::isDropMove() const {
    return false;
}

template <typename T>
bool PlayMove<T>::isPassMove() const {
    return false;
}

template <typename T>
const SlideMove<T>& PlayMove<T>::toSlideMove() const {
    throw base::ApplicationException("This PlayMove cannot be converted to a SlideMove!");
}

template <typename T>
const DropMove<T>& PlayMove<T>::toDropMove() const {
    throw base::ApplicationException("This PlayMove cannot be converted to a DropMove!");
}

template <typename T>
const PassMove<T>& PlayMove<T>::toPassMove() const {
    throw base::ApplicationException("This PlayMove cannot be converted to a PassMove!");
}

template <typename T>
std::string PlayMove<T>::squareToString(base::Point square, bool withFile, bool withRank,
                                        const base::MoveTextFormat& format) const {
    return gameCore_->squareToString(square, withFile, withRank, format);
}

// PlayMove<unsigned char> answers 1 and PlayMove<unsigned short> answers 2. A byte-mask move asked
// for as the 16-bit type therefore yields null, as does any move whose answer differs from
// sizeof(T).
template <typename T>
const PlayMove<T>* PlayMove<T>::asPlayMove(const base::Move& move) {
    // Only PlayMove<T> answers sizeof(T); this is on the path of every move comparison.
    return move.getPieceMaskSize() == int(sizeof(T)) ? static_cast<const PlayMove<T>*>(&move)
                                                     : nullptr;
}

template <typename T>
const PieceInfo<T>& PlayMove<T>::getPieceInfo(T piece) const {
    // Resolution follows PieceSet::getPiece: aliases are followed, unknown masks fall back to the
    // Unknown entry, and an ArgumentException is thrown when neither is found.
    return gameCore_->getPieceSet()->getPiece(piece);
}

template class PlayMove<unsigned char>;
template class PlayMove<unsigned short>;

}  // namespace zanthmerlow::games
