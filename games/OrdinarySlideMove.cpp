/*
 * Implements a slide move to an empty square that also records whether it was a two-square pawn
 * step. The constructor passes every other field to SlideMove and keeps only the double-step flag.
 * The text methods build on SlideMove helpers for piece, source and destination, and
 * callMoveHandler double-dispatches to the handler's ordinary-slide visitor.
 */
#include "games/OrdinarySlideMove.h"

namespace zanthmerlow::games {

template <typename T>
OrdinarySlideMove<T>::OrdinarySlideMove(const MxnGameCore<T>* gameCore, int player, T pieceId,
                                        base::Point from, base::Point to, bool firstFlag,
                                        bool undoable, bool doubleStep)
    : SlideMove<T>(gameCore, player, pieceId, from, to, firstFlag, undoable),
      doubleStep_(doubleStep) {}

template <typename T>
bool OrdinarySlideMove<T>::isDoubleStep() const {
    return doubleStep_;
}

template <typename T>
base::Move* OrdinarySlideMove<T>::clone() const {
    return new OrdinarySlideMove<T>(*this);
}

template <typename T>
std::string OrdinarySlideMove<T>::toString() const {
    return this->describe("OrdinarySlideMove");
}

template <typename T>
std::string OrdinarySlideMove<T>::toMoveText(const base::MoveTextFormat& format) const {
    std::string text = format.prefix;
    // Move text is built in a fixed order: prefix, piece, source, separator, destination, check
    // sign, postfix. Each helper appends to text in place.
    this->appendPiece(text, format, this->getPieceId());
    this->appendSource(text, format, false);
    text += this->tab(format);
    this->appendCoordinates(text, format, this->getDest());
    text += this->checkSign(format) + format.postfix;
    this->logMoveText("MoveText: ", text, " and format ", "OrdinarySlideMove", format);
    return text;
}

template <typename T>
std::string OrdinarySlideMove<T>::toPluginText() const {
    std::string text;
    // The plugin text lists the piece at the source and then at the destination. toUndoPluginText
    // writes the same two items in reverse, so replaying it moves the piece back.
    this->appendPluginItem(text, this->getPieceId(), this->getSource());
    this->appendPluginItem(text, this->getPieceId(), this->getDest());
    return text;
}

template <typename T>
std::string OrdinarySlideMove<T>::toUndoPluginText() const {
    std::string text;
    this->appendPluginItem(text, this->getPieceId(), this->getDest());
    this->appendPluginItem(text, this->getPieceId(), this->getSource());
    return text;
}

template <typename T>
void OrdinarySlideMove<T>::callMoveHandler(base::MoveHandler& handler) const {
    handler.visitOrdinarySlideMove(*this);
}

// Only the unsigned short width is instantiated in this file.
template class OrdinarySlideMove<unsigned short>;

}  // namespace zanthmerlow::games
