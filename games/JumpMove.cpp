/*
 * Implements the draughts capture: a slide from source to destination that also carries the
 * squares it touches down on along the way, the pieces it takes and an optional promotion.
 * Matching compares captures by what they do (player, piece, endpoints, the set of prisoners, the
 * promotion), not by the route they take. The move writes itself as move text, adding turning
 * squares and capture marks when the format asks. It also writes plug-in text that changes squares
 * for playing the move and restores them for undoing it. Only the unsigned short instantiation is
 * built.
 */
#include "games/JumpMove.h"

#include <set>

#include "base/ApplicationException.h"

namespace zanthmerlow::games {

namespace {

// Any player value other than 1, 2 or 4 writes '?' instead of failing.
std::string playerLetter(int player) {
    switch (player) {
        case 1:
            return "-";
        case 2:
            return "b";
        case 4:
            return "w";
        default:
            return "?";
    }
}

}  // namespace

template <typename T>
JumpMove<T>::JumpMove(const MxnGameCore<T>* gameCore, int player, T pieceId, base::Point from,
                      base::Point to, std::vector<base::Point> tempSquares,
                      std::vector<Prisoner<T>> prisoners, bool promoted, T promotionPiece,
                      bool firstFlag, bool undoable)
    : SlideMove<T>(gameCore, player, pieceId, from, to, firstFlag, undoable),
      tempSquares_(std::move(tempSquares)),
      prisoners_(std::move(prisoners)),
      promoted_(promoted),
      promotionPiece_(promotionPiece) {}

template <typename T>
bool JumpMove<T>::isJump() const {
    return true;
}

template <typename T>
bool JumpMove<T>::isPromotion() const {
    return promoted_;
}

template <typename T>
T JumpMove<T>::getPromotionPiece() const {
    // Asking a non-promoting capture for its promotion piece throws NotSupportedException, so
    // callers test isPromotion first.
    if (!promoted_) {
        throw base::NotSupportedException("JumpMove<T>::getPromotionPiece : is not a promotion!");
    }
    return promotionPiece_;
}

template <typename T>
std::vector<Prisoner<T>> JumpMove<T>::getPrisoners() const {
    return prisoners_;
}

template <typename T>
std::vector<base::Point> JumpMove<T>::getTempSquares() const {
    return tempSquares_;
}

template <typename T>
std::vector<base::Point> JumpMove<T>::getLandingSquares() const {
    // The stored list is copied, so appending the destination leaves tempSquares_ alone. For
    // example, temp squares A and B with destination C give A, B, C.
    std::vector<base::Point> squares = tempSquares_;
    squares.push_back(this->getDest());
    return squares;
}

template <typename T>
bool JumpMove<T>::matches(const base::Move& other) const {
    const PlayMove<T>* play = PlayMove<T>::asPlayMove(other);
    // A plain slide never matches a capture, even one with the same source and destination.
    if (play == nullptr || !play->isSlideMove() || !play->toSlideMove().isJump()) {
        return false;
    }
    const SlideMove<T>& jump = play->toSlideMove();
    if (jump.getPlayer() != this->getPlayer() || jump.getPieceId() != this->getPieceId() ||
        jump.getSource() != this->getSource() || jump.getDest() != this->getDest()) {
        return false;
    }
    std::vector<Prisoner<T>> others = jump.getPrisoners();
    // Prisoners are compared as sets, so capture order does not matter and duplicates collapse.
    // For example, {p1, p2} matches {p2, p1}. The std::set comparison needs an ordering for
    // Prisoner<T>.
    if (std::set<Prisoner<T>>(prisoners_.begin(), prisoners_.end()) !=
        std::set<Prisoner<T>>(others.begin(), others.end())) {
        return false;
    }
    if (promoted_ != jump.isPromotion()) {
        return false;
    }
    // The promotion piece only counts when both moves promote. Two non-promoting captures match
    // whatever promotionPiece_ holds.
    return !promoted_ || promotionPiece_ == jump.getPromotionPiece();
}

template <typename T>
base::Move* JumpMove<T>::clone() const {
    // The clone is copy-constructed, so it keeps the same temp squares, prisoners and promotion
    // data.
    return new JumpMove<T>(*this);
}

template <typename T>
std::string JumpMove<T>::toString() const {
    return "Jump move from " + this->getSource().toString() + " to " + this->getDest().toString();
}

template <typename T>
std::string JumpMove<T>::toMoveText(const base::MoveTextFormat& format) const {
    std::string text;
    if (format.forcePlayerColor) {
        text += playerLetter(this->getPlayer());
    }
    if (format.explicitPawn) {
        this->appendPiece(text, format, this->getPieceId());
    }
    this->appendSource(text, format, true);
    if (format.includeTurningSquares) {
        // Each turning square is written with its own capture text after it. Two turning squares
        // therefore add two coordinate-and-mark pairs before the destination.
        for (const base::Point& square : tempSquares_) {
            this->appendCoordinates(text, format, square);
            text += this->getCaptureText(format);
        }
    }
    text += this->tab(format);
    this->appendCoordinates(text, format, this->getDest());
    return text;
}

template <typename T>
std::string JumpMove<T>::toPluginText() const {
    std::string text;
    // Each appendPluginItem call pairs a piece with a square. The order is: the moving piece at
    // the source, the moving piece at the destination, then, for each prisoner, its piece and then
    // the empty piece on its square.
    this->appendPluginItem(text, this->getPieceId(), this->getSource());
    this->appendPluginItem(text, this->getPieceId(), this->getDest());
    for (const Prisoner<T>& prisoner : prisoners_) {
        this->appendPluginItem(text, prisoner.piece, prisoner.square);
        this->appendPluginItem(text, this->emptyPiece(), prisoner.square);
    }
    return text;
}

template <typename T>
std::string JumpMove<T>::toUndoPluginText() const {
    std::string text;
    // Mirrors toPluginText with each pair swapped: destination before source, and for each
    // prisoner the empty piece before the prisoner's own piece.
    this->appendPluginItem(text, this->getPieceId(), this->getDest());
    this->appendPluginItem(text, this->getPieceId(), this->getSource());
    for (const Prisoner<T>& prisoner : prisoners_) {
        this->appendPluginItem(text, this->emptyPiece(), prisoner.square);
        this->appendPluginItem(text, prisoner.piece, prisoner.square);
    }
    return text;
}

// Only unsigned short is instantiated here. A capture on an unsigned char board would need its own
// explicit instantiation.
template class JumpMove<unsigned short>;

}  // namespace zanthmerlow::games
