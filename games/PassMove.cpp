/*
 * Implements the pass, a play move with no squares or piece. It always passes a first flag of
 * false, prints as "Pass" whatever the format, and yields empty plugin text. Equality and ordering
 * identify the other move through PlayMove::asPlayMove and the subtype queries.
 */
#include "games/PassMove.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::games {

template <typename T>
PassMove<T>::PassMove(const MxnGameCore<T>* gameCore, int player, bool undoable)
    : PlayMove<T>(gameCore, player, false, undoable) {}

template <typename T>
bool PassMove<T>::isPassMove() const {
    return true;
}

template <typename T>
const PassMove<T>& PassMove<T>::toPassMove() const {
    return *this;
}

template <typename T>
bool PassMove<T>::operator==(const base::Move& other) const {
    // The player is not compared, so a pass by either side equals any other pass of the same mask
    // width.
    const PlayMove<T>* play = PlayMove<T>::asPlayMove(other);
    return play != nullptr && play->isPassMove();
}

template <typename T>
bool PassMove<T>::operator<(const base::Move& other) const {
    // A pass is never before a setup move, and it is before game-end and takeback moves. It is
    // never before a drop, slide or pass, so pass < pass is false, which agrees with equality. Any
    // other kind of move throws.
    if (other.isSetupMove()) {
        return false;
    }
    const PlayMove<T>* play = PlayMove<T>::asPlayMove(other);
    if (play == nullptr) {
        if (other.isGameEndMove() || other.isTakebackMove()) {
            return true;
        }
        throw base::ApplicationException(
            "PassMove<T>::operator< : could not find subtype of other!");
    }
    if (play->isDropMove() || play->isSlideMove() || play->isPassMove()) {
        return false;
    }
    throw base::ApplicationException("PassMove<T>::operator< : could not find subtype of other2!");
}

template <typename T>
base::Move* PassMove<T>::clone() const {
    return new PassMove<T>(*this);
}

template <typename T>
std::string PassMove<T>::toString() const {
    return "Pass";
}

template <typename T>
std::string PassMove<T>::toMoveText(const base::MoveTextFormat&) const {
    return "Pass";
}

template <typename T>
std::string PassMove<T>::toPluginText() const {
    return "";
}

template class PassMove<unsigned char>;
template class PassMove<unsigned short>;

}  // namespace zanthmerlow::games
