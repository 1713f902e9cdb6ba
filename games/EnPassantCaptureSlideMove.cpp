/*
 * Implements the en-passant capture, which differs from a plain pawn capture only in that the
 * captured pawn stands on a separate square, not on the destination. It keeps that square, gives
 * capture-style move text, and builds plugin texts of four piece-and-square items for the move and
 * for its undo. Instantiated for unsigned short pieces.
 */
#include "games/EnPassantCaptureSlideMove.h"

namespace zanthmerlow::games {

template <typename T>
EnPassantCaptureSlideMove<T>::EnPassantCaptureSlideMove(const MxnGameCore<T>* gameCore, int player,
                                                        T pieceId, T capturedPiece,
                                                        base::Point from, base::Point to,
                                                        base::Point enPassantSquare, bool firstFlag,
                                                        bool undoable)
    : PawnCaptureSlideMove<T>(gameCore, player, pieceId, capturedPiece, from, to, firstFlag,
                              undoable),
      enPassantSquare_(enPassantSquare) {}

template <typename T>
bool EnPassantCaptureSlideMove<T>::isEnPassant() const {
    return true;
}

template <typename T>
base::Point EnPassantCaptureSlideMove<T>::getEnPassantSquare() const {
    return enPassantSquare_;
}

template <typename T>
base::Move* EnPassantCaptureSlideMove<T>::clone() const {
    return new EnPassantCaptureSlideMove<T>(*this);
}

template <typename T>
std::string EnPassantCaptureSlideMove<T>::toString() const {
    // The capture is reported at the en-passant square, not at the destination.
    return this->describe("EnPassantCaptureSlideMove") + " captured piece " +
           this->pieceLetter(this->getCapturedPiece()) + " at " + enPassantSquare_.toString();
}

template <typename T>
std::string EnPassantCaptureSlideMove<T>::toMoveText(const base::MoveTextFormat& format) const {
    // The true flag asks captureText for its en-passant form.
    std::string text = this->captureText(format, true);
    this->logMoveText("EnPassantCaptureSlideMove moveText: ", text, " and format ",
                      "EnPassantCaptureSlideMove", format);
    return text;
}

template <typename T>
std::string EnPassantCaptureSlideMove<T>::toPluginText() const {
    std::string text;
    // The mover appears at its source and then at its destination; the captured piece appears at
    // the en-passant square, followed by the empty piece there.
    this->appendPluginItem(text, this->getPieceId(), this->getSource());
    this->appendPluginItem(text, this->getPieceId(), this->getDest());
    this->appendPluginItem(text, this->getCapturedPiece(), enPassantSquare_);
    this->appendPluginItem(text, this->emptyPiece(), enPassantSquare_);
    return text;
}

template <typename T>
std::string EnPassantCaptureSlideMove<T>::toUndoPluginText() const {
    std::string text;
    // Each pair is reversed compared with toPluginText: the mover goes from destination back to
    // source, and the en-passant square goes from empty back to the captured piece.
    this->appendPluginItem(text, this->getPieceId(), this->getDest());
    this->appendPluginItem(text, this->getPieceId(), this->getSource());
    this->appendPluginItem(text, this->emptyPiece(), enPassantSquare_);
    this->appendPluginItem(text, this->getCapturedPiece(), enPassantSquare_);
    return text;
}

// The only instantiation, matching the header's extern declaration.
template class EnPassantCaptureSlideMove<unsigned short>;

}  // namespace zanthmerlow::games
