/*
 * Represents a castling as a king slide that also carries the rook's piece, the rook's squares and
 * the castled side, and turns it into display text, move notation and item strings for doing and
 * undoing it. The king's squares sit in the SlideMove base, so getSource and getDest are the
 * king's. Only the unsigned short instantiation is built here.
 */
#include "games/CastlingMove.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::games {

// The king's from and to squares become SlideMove's source and destination; firstFlag and undoable
// pass through unchanged.
template <typename T>
CastlingMove<T>::CastlingMove(const MxnGameCore<T>* gameCore, int player, T pieceId, T rookPiece,
                              int castlingSide, base::Point kingFrom, base::Point kingTo,
                              base::Point rookFrom, base::Point rookTo, bool firstFlag,
                              bool undoable)
    : SlideMove<T>(gameCore, player, pieceId, kingFrom, kingTo, firstFlag, undoable),
      castlingSide_(castlingSide),
      rookPiece_(rookPiece),
      rookSrc_(rookFrom),
      rookDst_(rookTo) {}

template <typename T>
bool CastlingMove<T>::isCastling() const {
    return true;
}

template <typename T>
T CastlingMove<T>::getRookPiece() const {
    return rookPiece_;
}

template <typename T>
base::Point CastlingMove<T>::getRookSrc() const {
    return rookSrc_;
}

template <typename T>
base::Point CastlingMove<T>::getRookDst() const {
    return rookDst_;
}

template <typename T>
base::Move* CastlingMove<T>::clone() const {
    return new CastlingMove<T>(*this);
}

template <typename T>
std::string CastlingMove<T>::sideText() const {
    if (castlingSide_ == KING_SIDE) {
        return "O-O";
    }
    if (castlingSide_ == QUEEN_SIDE) {
        return "O-O-O";
    }
    throw base::ApplicationException("Invalid castling move!");
}

template <typename T>
std::string CastlingMove<T>::toString() const {
    return "Castling move: " + sideText() + " King: " + this->getSource().toString() + "-" +
           this->getDest().toString() + " Rook: " + rookSrc_.toString() + "-" + rookDst_.toString();
}

template <typename T>
std::string CastlingMove<T>::toMoveText(const base::MoveTextFormat& format) const {
    std::string text;
    // Squares are written only when the format asks for a source coordinate, each with both
    // coordinates: K, the king's from and to, R, the rook's from and to, then a colon before the
    // side text.
    if (format.sourceX || format.sourceY) {
        auto square = [&](base::Point p) { return this->squareToString(p, true, true, format); };
        text = "K" + square(this->getSource()) + square(this->getDest()) + "R" + square(rookSrc_) +
               square(rookDst_) + ":";
    }
    return text + sideText();
}

template <typename T>
std::string CastlingMove<T>::toPluginText() const {
    std::string text;
    this->appendPluginItem(text, this->getPieceId(), this->getSource());
    this->appendPluginItem(text, this->getPieceId(), this->getDest());
    this->appendPluginItem(text, rookPiece_, rookSrc_);
    this->appendPluginItem(text, this->emptyPiece(), rookDst_);
    this->appendPluginItem(text, rookPiece_, rookDst_);
    return text;
}

template <typename T>
std::string CastlingMove<T>::toUndoPluginText() const {
    std::string text;
    this->appendPluginItem(text, this->getPieceId(), this->getDest());
    this->appendPluginItem(text, this->getPieceId(), this->getSource());
    this->appendPluginItem(text, rookPiece_, rookDst_);
    this->appendPluginItem(text, this->emptyPiece(), rookSrc_);
    this->appendPluginItem(text, rookPiece_, rookSrc_);
    return text;
}

template class CastlingMove<unsigned short>;

}  // namespace zanthmerlow::games
