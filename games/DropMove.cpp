/*
 * Implements drop moves for boards with unsigned char pieces: the base DropMove keeps the piece id
 * and target square and supplies equality, ordering and move text, while OrdinaryDropMove and
 * CaptureDropMove only switch on their kind flag, name themselves and, for captures, carry the
 * capture and co-attacker lists. Ordering ranks a drop against every other move class and throws
 * for classes it cannot place.
 */
#include "games/DropMove.h"

#include <cctype>

#include "base/ApplicationException.h"
#include "games/MxnGameCore.h"
#include "games/PieceSet.h"

namespace zanthmerlow::games {

using base::ApplicationException;
using base::Point;

namespace {

// Joins the points as "{p1, p2}"; an empty list gives "{}".
std::string squaresText(const std::vector<Point>& squares) {
    std::string text = "{";
    for (std::size_t i = 0; i < squares.size(); ++i) {
        text += (i == 0 ? "" : ", ") + squares[i].toString();
    }
    return text + "}";
}

}  // namespace

template <typename T>
DropMove<T>::DropMove(const MxnGameCore<T>* gameCore, int player, T pieceId, Point square,
                      bool undoable)
    : PlayMove<T>(gameCore, player, false, undoable), pieceId_(pieceId), square_(square) {}

template <typename T>
bool DropMove<T>::isDropMove() const {
    return true;
}

template <typename T>
const DropMove<T>& DropMove<T>::toDropMove() const {
    return *this;
}

template <typename T>
bool DropMove<T>::isSameKind(const DropMove<T>& other) const {
    // Two drops whose flags are both false also count as the same kind.
    return isOrdinaryDropMove() == other.isOrdinaryDropMove() &&
           isCaptureDropMove() == other.isCaptureDropMove();
}

template <typename T>
bool DropMove<T>::operator==(const base::Move& other) const {
    // Any move that is not a play move, or a play move of another kind, is never equal to a drop.
    const PlayMove<T>* play = PlayMove<T>::asPlayMove(other);
    if (play == nullptr || !play->isDropMove()) {
        return false;
    }
    const DropMove<T>& drop = play->toDropMove();
    // The capture and co-attacker lists take no part, so two capture drops on the same square by
    // the same player with the same piece compare equal.
    return isSameKind(drop) && pieceId_ == drop.pieceId_ && square_ == drop.square_ &&
           this->getPlayer() == drop.getPlayer();
}

template <typename T>
bool DropMove<T>::operator<(const base::Move& other) const {
    // A drop never sorts before a setup move.
    if (other.isSetupMove()) {
        return false;
    }
    const PlayMove<T>* play = PlayMove<T>::asPlayMove(other);
    if (play == nullptr) {
        // Game-end and takeback moves sort after every drop; any other non-play move class throws.
        if (other.isGameEndMove() || other.isTakebackMove()) {
            return true;
        }
        throw ApplicationException(kindName() + "::operator< : unknown other type!");
    }
    // Passes of both players form one class above every other play move.
    if (play->isPassMove()) {
        // A drop sorts before any pass, whichever player passes.
        return true;
    }
    if (this->getPlayer() != play->getPlayer()) {
        // The player decides before the move kind, so all of one player's drops and slides sit
        // together.
        return this->getPlayer() < play->getPlayer();
    }
    if (!play->isDropMove()) {
        // Among one player's moves, slides come after drops.
        if (play->isSlideMove()) {
            return true;
        }
        throw ApplicationException(kindName() + "::operator< : unknown other2 type!");
    }
    const DropMove<T>& drop = play->toDropMove();
    // A drop of neither kind cannot be ordered here and throws.
    if (!drop.isOrdinaryDropMove() && !drop.isCaptureDropMove()) {
        throw ApplicationException(kindName() + "::operator< : unknown other3 type!");
    }
    // Ordinary and capture drops are not ordered against each other; no game makes both.
    if (!isSameKind(drop)) {
        return false;
    }
    if (square_ != drop.square_) {
        // Within one kind the square decides first, then the piece id breaks ties on the same
        // square.
        return square_ < drop.square_;
    }
    return pieceId_ < drop.pieceId_;
}

template <typename T>
std::string DropMove<T>::toMoveText(const base::MoveTextFormat& format) const {
    // A pawn gets no letter, so its text is only prefix, square and postfix; another piece gets
    // its display letter, upper-cased when the piece says so, for example 'n' on an uppercase
    // piece gives "N" before the square.
    std::string text = format.prefix;
    const PieceInfo<T>& piece = this->getPieceInfo(pieceId_);
    if (!piece.isPawn()) {
        char letter = piece.getDisplayChar();
        text += piece.isUppercase()
                    ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))
                    : letter;
    }
    text += this->squareToString(square_, true, true, format);
    return text + format.postfix;
}

template <typename T>
bool DropMove<T>::isOrdinaryDropMove() const {
    return false;
}

template <typename T>
bool DropMove<T>::isCaptureDropMove() const {
    return false;
}

template <typename T>
std::vector<Point> DropMove<T>::getCaptures() const {
    // Only CaptureDropMove overrides this, so a caller checks isCaptureDropMove first.
    throw ApplicationException("This DropMove does not have captures!");
}

template <typename T>
std::vector<Point> DropMove<T>::getCoAttackers() const {
    throw ApplicationException("This DropMove does not have coAttackers!");
}

template <typename T>
std::string DropMove<T>::describe(const std::string& kind) const {
    // Gives for example "DropMove with piece X at " followed by the square's text.
    return kind + " with piece " + std::string(1, this->getPieceInfo(pieceId_).getDisplayChar()) +
           " at " + square_.toString();
}

template <typename T>
bool OrdinaryDropMove<T>::isOrdinaryDropMove() const {
    return true;
}

template <typename T>
base::Move* OrdinaryDropMove<T>::clone() const {
    return new OrdinaryDropMove<T>(*this);
}

template <typename T>
std::string OrdinaryDropMove<T>::toString() const {
    return this->describe("DropMove");
}

template <typename T>
std::string OrdinaryDropMove<T>::kindName() const {
    return "OrdinaryDropMove";
}

template <typename T>
CaptureDropMove<T>::CaptureDropMove(const MxnGameCore<T>* gameCore, int player, T pieceId,
                                    Point square, bool undoable, const std::vector<Point>& captures,
                                    const std::vector<Point>& coAttackers)
    : DropMove<T>(gameCore, player, pieceId, square, undoable),
      captures_(captures),
      coAttackers_(coAttackers) {}

template <typename T>
bool CaptureDropMove<T>::isCaptureDropMove() const {
    return true;
}

template <typename T>
std::vector<Point> CaptureDropMove<T>::getCaptures() const {
    return captures_;
}

template <typename T>
std::vector<Point> CaptureDropMove<T>::getCoAttackers() const {
    return coAttackers_;
}

template <typename T>
base::Move* CaptureDropMove<T>::clone() const {
    return new CaptureDropMove<T>(*this);
}

template <typename T>
std::string CaptureDropMove<T>::toString() const {
    // Adds both point lists to the shared description in the squaresText form.
    return this->describe("CaptureDropMove") + " Captures: " + squaresText(captures_) +
           " CoAttackers: " + squaresText(coAttackers_);
}

template <typename T>
std::string CaptureDropMove<T>::kindName() const {
    return "CaptureDropMove";
}

// Explicit instantiations that the header's extern declarations point to; no other element type is
// compiled here.
template class DropMove<unsigned char>;
template class OrdinaryDropMove<unsigned char>;
template class CaptureDropMove<unsigned char>;

}  // namespace zanthmerlow::games
