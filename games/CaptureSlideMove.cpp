/*
 * Captures made by sliding onto an occupied square: the move keeps the slide's piece, source and
 * destination and adds the piece that stood on the destination. Its move text always goes through
 * the source, can name the captured piece, and its undo plugin text puts that piece back. The pawn
 * subclass shares all data and differs only in forcing the source into short notation and in its
 * handler dispatch. The explicit instantiations at the end are the only ones, for unsigned short
 * pieces.
 */
#include "games/CaptureSlideMove.h"

namespace zanthmerlow::games {

template <typename T>
CaptureSlideMove<T>::CaptureSlideMove(const MxnGameCore<T>* gameCore, int player, T pieceId,
                                      T capturedPiece, base::Point from, base::Point to,
                                      bool firstFlag, bool undoable)
    : SlideMove<T>(gameCore, player, pieceId, from, to, firstFlag, undoable),
      capturedPiece_(capturedPiece) {}

template <typename T>
bool CaptureSlideMove<T>::isCapture() const {
    return true;
}

template <typename T>
T CaptureSlideMove<T>::getCapturedPiece() const {
    return capturedPiece_;
}

template <typename T>
base::Move* CaptureSlideMove<T>::clone() const {
    return new CaptureSlideMove<T>(*this);
}

template <typename T>
std::string CaptureSlideMove<T>::toString() const {
    return this->describe("CaptureSlideMove") + " captured piece " +
           this->pieceLetter(capturedPiece_);
}

template <typename T>
std::string CaptureSlideMove<T>::captureText(const base::MoveTextFormat& format,
                                             bool pawnCapture) const {
    base::MoveTextFormat used = format;
    // A pawn capture must show where it came from even when the format leaves the source out;
    // other pieces follow the format.
    used.sourceX = used.sourceX || pawnCapture;
    std::string text = used.prefix;
    this->appendPiece(text, used, this->getPieceId());
    this->appendSource(text, used, true);
    // The captured piece's letter sits between the source and the destination.
    if (used.forceCapturedPiece) {
        this->appendPiece(text, used, capturedPiece_);
    }
    text += this->tab(used);
    this->appendCoordinates(text, used, this->getDest());
    return text + this->checkSign(used) + used.postfix;
}

template <typename T>
std::string CaptureSlideMove<T>::toMoveText(const base::MoveTextFormat& format) const {
    std::string text = captureText(format, false);
    this->logMoveText("CaptureSlideMove moveText: ", text, " and format ", "CaptureSlideMove",
                      format);
    return text;
}

template <typename T>
std::string CaptureSlideMove<T>::toPluginText() const {
    std::string text;
    this->appendPluginItem(text, this->getPieceId(), this->getSource());
    this->appendPluginItem(text, this->getPieceId(), this->getDest());
    return text;
}

template <typename T>
std::string CaptureSlideMove<T>::toUndoPluginText() const {
    std::string text;
    // The undo text lists the piece at the destination, then at its source, then the empty piece
    // and the captured piece at the destination, so the captured piece ends back on its square.
    this->appendPluginItem(text, this->getPieceId(), this->getDest());
    this->appendPluginItem(text, this->getPieceId(), this->getSource());
    this->appendPluginItem(text, this->emptyPiece(), this->getDest());
    this->appendPluginItem(text, capturedPiece_, this->getDest());
    return text;
}

template <typename T>
void CaptureSlideMove<T>::callMoveHandler(base::MoveHandler& handler) const {
    handler.visitCaptureSlideMove(*this);
}

template <typename T>
base::Move* PawnCaptureSlideMove<T>::clone() const {
    return new PawnCaptureSlideMove<T>(*this);
}

template <typename T>
std::string PawnCaptureSlideMove<T>::toString() const {
    return this->describe("PawnCaptureSlideMove") + " captured piece " +
           this->pieceLetter(this->getCapturedPiece());
}

template <typename T>
std::string PawnCaptureSlideMove<T>::toMoveText(const base::MoveTextFormat& format) const {
    // The true forces the source into the text.
    std::string text = this->captureText(format, true);
    this->logMoveText("PawnCaptureSlideMove moveText: ", text, " and format ", "CaptureSlideMove",
                      format);
    return text;
}

template <typename T>
void PawnCaptureSlideMove<T>::callMoveHandler(base::MoveHandler& handler) const {
    // This skips visitCaptureSlideMove and dispatches the way PlayMove does, so handlers see a
    // pawn capture through PlayMove's visit.
    PlayMove<T>::callMoveHandler(handler);
}

// The header declares these extern, so other files use these instantiations instead of making
// their own.
template class CaptureSlideMove<unsigned short>;
template class PawnCaptureSlideMove<unsigned short>;

}  // namespace zanthmerlow::games
