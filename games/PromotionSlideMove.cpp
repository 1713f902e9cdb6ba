/*
 * Promotion slide moves, plain and capturing, extend SlideMove with the piece the mover becomes
 * and, for the capture, the piece it removes. Each move renders itself three ways: a debug string,
 * a move text shaped by a MoveTextFormat, and plug-in texts built from items of piece and square.
 * The undo plug-in text gives the same items as the forward text in the opposite order. The
 * capturing form keeps the plain form's forward plug-in text and adds two items to its undo text.
 * Both templates are instantiated here for unsigned short pieces.
 */
#include "games/PromotionSlideMove.h"

namespace zanthmerlow::games {

// firstFlag and undoable go to SlideMove unchanged; only the promotion piece is kept at this
// level.
template <typename T>
PromotionSlideMove<T>::PromotionSlideMove(const MxnGameCore<T>* gameCore, int player, T pieceId,
                                          base::Point from, base::Point to, T promotionPiece,
                                          bool firstFlag, bool undoable)
    : SlideMove<T>(gameCore, player, pieceId, from, to, firstFlag, undoable),
      promotionPiece_(promotionPiece) {}

template <typename T>
bool PromotionSlideMove<T>::isPromotion() const {
    return true;
}

template <typename T>
T PromotionSlideMove<T>::getPromotionPiece() const {
    return promotionPiece_;
}

template <typename T>
base::Move* PromotionSlideMove<T>::clone() const {
    // Copies the whole object, promotion piece included, so the clone keeps its dynamic type
    // behind the base::Move pointer.
    return new PromotionSlideMove<T>(*this);
}

template <typename T>
std::string PromotionSlideMove<T>::toString() const {
    return this->describe("PromotionSlideMove") + " promoted to " +
           this->pieceLetter(promotionPiece_);
}

// Appends piece, source, destination and promotion piece in that order, framed by the format's
// prefix, check sign and postfix. The source is appended with false here, while the capture form
// passes true.
template <typename T>
std::string PromotionSlideMove<T>::toMoveText(const base::MoveTextFormat& format) const {
    std::string text = format.prefix;
    this->appendPiece(text, format, this->getPieceId());
    this->appendSource(text, format, false);
    this->appendCoordinates(text, format, this->getDest());
    this->appendPromotionPiece(text, format, promotionPiece_, true);
    text += this->checkSign(format) + format.postfix;
    this->logMoveText("PromotionSlideMove moveText: ", text, " and format ", "PromotionSlideMove",
                      format);
    return text;
}

// Always uses the plug-in format, whatever format toMoveText received, and writes the promotion
// piece before the destination square. The forward text, the undo text and the capture's undo text
// all call this.
template <typename T>
void PromotionSlideMove<T>::appendPromotedItem(std::string& text) const {
    const base::MoveTextFormat& format = base::MoveTextFormat::getPluginFormat();
    this->appendPromotionPiece(text, format, promotionPiece_, false);
    this->appendCoordinates(text, format, this->getDest());
}

// First the moving piece at its source, then the promotion piece at the destination.
template <typename T>
std::string PromotionSlideMove<T>::toPluginText() const {
    std::string text;
    this->appendPluginItem(text, this->getPieceId(), this->getSource());
    appendPromotedItem(text);
    return text;
}

// The same two items as toPluginText, in the opposite order.
template <typename T>
std::string PromotionSlideMove<T>::toUndoPluginText() const {
    std::string text;
    appendPromotedItem(text);
    this->appendPluginItem(text, this->getPieceId(), this->getSource());
    return text;
}

// capturedPiece comes before the squares in this signature and is stored only here; it is not
// passed on to the plain promotion.
template <typename T>
PromotionCaptureSlideMove<T>::PromotionCaptureSlideMove(const MxnGameCore<T>* gameCore, int player,
                                                        T pieceId, T capturedPiece,
                                                        base::Point from, base::Point to,
                                                        T promotionPiece, bool firstFlag,
                                                        bool undoable)
    : PromotionSlideMove<T>(gameCore, player, pieceId, from, to, promotionPiece, firstFlag,
                            undoable),
      capturedPiece_(capturedPiece) {}

template <typename T>
bool PromotionCaptureSlideMove<T>::isCapture() const {
    return true;
}

template <typename T>
T PromotionCaptureSlideMove<T>::getCapturedPiece() const {
    return capturedPiece_;
}

template <typename T>
base::Move* PromotionCaptureSlideMove<T>::clone() const {
    return new PromotionCaptureSlideMove<T>(*this);
}

template <typename T>
std::string PromotionCaptureSlideMove<T>::toString() const {
    return this->describe("PromotionCaptureSlideMove") + " captured piece " +
           this->pieceLetter(capturedPiece_) + " promoted to " +
           this->pieceLetter(this->getPromotionPiece());
}

// Works on a copy of the format with sourceX forced on, so the caller's format is left untouched.
// The log still records the format as it was given.
template <typename T>
std::string PromotionCaptureSlideMove<T>::toMoveText(const base::MoveTextFormat& format) const {
    base::MoveTextFormat used = format;
    used.sourceX = true;
    std::string text = used.prefix;
    this->appendPiece(text, used, this->getPieceId());
    this->appendSource(text, used, true);
    // The captured piece's letter goes between source and destination only when the format asks
    // for it.
    if (used.forceCapturedPiece) {
        this->appendPiece(text, used, capturedPiece_);
    }
    this->appendCoordinates(text, used, this->getDest());
    this->appendPromotionPiece(text, used, this->getPromotionPiece(), true);
    text += this->checkSign(used) + used.postfix;
    this->logMoveText("PromotionCaptureSlideMove moveText: ", text, " and ourFormat ",
                      "PromotionCaptureSlideMove", format);
    return text;
}

// After the plain undo items, the destination gets an empty item and then the captured piece, so
// the captured piece is the last item written for that square.
template <typename T>
std::string PromotionCaptureSlideMove<T>::toUndoPluginText() const {
    std::string text = PromotionSlideMove<T>::toUndoPluginText();
    this->appendPluginItem(text, this->emptyPiece(), this->getDest());
    this->appendPluginItem(text, capturedPiece_, this->getDest());
    return text;
}

// These are the only instantiations; the header's extern declarations stop other files from
// instantiating the templates themselves.
template class PromotionSlideMove<unsigned short>;
template class PromotionCaptureSlideMove<unsigned short>;

}  // namespace zanthmerlow::games
