/*
 * A move of one piece between two squares, the base of the chess and draughts move kinds. This
 * base answers false to every kind test and throws from every kind getter, so each kind overrides
 * those it has. operator< places every move relative to a slide, comparing slides by player,
 * castling, squares, piece, kind flags and kind details, and equality is read from that order. The
 * protected helpers write the parts of move text that the kinds join, sending symbols through the
 * game core's character translation.
 */
#include "games/SlideMove.h"

#include <cctype>

#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "games/MxnGameCore.h"
#include "games/PieceSet.h"

namespace zanthmerlow::games {

using base::ApplicationException;
using base::CoordinateFormat;
using base::MoveTextFormat;
using base::NotationFormat;
using base::Point;

namespace {

// -1, 0 or 1: the shorter sequence first, then the first element that differs.
template <typename C>
int compareSequences(const C& a, const C& b) {
    // Needs only operator< of the elements; for example {(1,1)} comes before {(0,0),(0,0)} because
    // length decides first.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] < b[i]) {
            return -1;
        }
        if (b[i] < a[i]) {
            return 1;
        }
    }
    return 0;
}

bool isLong(const MoveTextFormat& format) {
    return format.notationFormat == NotationFormat::Long;
}

// NumericAuto is not among these, so appendSource treats it as unnumbered.
bool isNumbered(const CoordinateFormat& format) {
    return format == CoordinateFormat::NumericAll || format == CoordinateFormat::NumericWhite ||
           format == CoordinateFormat::NumericBlack ||
           format == CoordinateFormat::NumericBlackBottomRightUp;
}

constexpr int NEUTRAL = 1;
constexpr int UNKNOWN = 7;

}  // namespace

template <typename T>
bool Prisoner<T>::operator<(const Prisoner& other) const {
    // Prisoners order by square first, then by piece; compareSequences relies on this for jump
    // moves.
    if (square != other.square) {
        return square < other.square;
    }
    return piece < other.piece;
}

template <typename T>
bool Prisoner<T>::operator==(const Prisoner& other) const {
    return square == other.square && piece == other.piece;
}

template <typename T>
SlideMove<T>::SlideMove(const MxnGameCore<T>* gameCore, int player, T pieceId, Point from, Point to,
                        bool firstFlag, bool undoable)
    : PlayMove<T>(gameCore, player, firstFlag, undoable), pieceId_(pieceId), from_(from), to_(to) {
    // A slide moves exactly one piece, so a pieceId for which hasSeveralPieces is true is refused.
    if (hasSeveralPieces(pieceId)) {
        throw base::ArgumentException("SlideMove constructor: pieceId_ is ambiguous!");
    }
    // Only a real side can slide: UNKNOWN and NEUTRAL are refused.
    if (player == UNKNOWN || player == NEUTRAL) {
        throw base::ArgumentException("SlideMove constructor: player color is invalid!");
    }
}

template <typename T>
bool SlideMove<T>::isSlideMove() const {
    return true;
}

template <typename T>
const SlideMove<T>& SlideMove<T>::toSlideMove() const {
    return *this;
}

template <typename T>
Point SlideMove<T>::getSource() const {
    return from_;
}

template <typename T>
Point SlideMove<T>::getDest() const {
    return to_;
}

template <typename T>
bool SlideMove<T>::operator<(const base::Move& other) const {
    const PlayMove<T>* play = PlayMove<T>::asPlayMove(other);
    // Slide against slide first, the comparison of every move set of the board games.
    if (play != nullptr && play->isSlideMove()) {
        const auto& slide = static_cast<const SlideMove<T>&>(*play);
        if (this->getPlayer() != slide.getPlayer()) {
            return this->getPlayer() < slide.getPlayer();
        }
        return isLessThanSlide(slide);
    }
    // Setup moves sort before every slide, the mirror of SetupMove::operator<.
    if (other.isSetupMove()) {
        return false;
    }
    // Of the moves that are not play moves, a slide sorts before results and takebacks; any other
    // kind is an error.
    if (play == nullptr) {
        if (other.isGameEndMove() || other.isTakebackMove()) {
            return true;
        }
        throw ApplicationException("SlideMove::operator< : could not determine type of other!");
    }
    // Passes of both players form one class above every other play move.
    if (play->isPassMove()) {
        return true;
    }
    // Against a drop the lower player sorts first; for the same player the drop comes before the
    // slide.
    if (this->getPlayer() != play->getPlayer()) {
        return this->getPlayer() < play->getPlayer();
    }
    if (play->isDropMove()) {
        return false;
    }
    // A play move of any other kind has no place in this order and is refused.
    if (!play->isSlideMove()) {
        throw ApplicationException("SlideMove::operator< : could not determine type of other2!");
    }
    return isLessThanSlide(play->toSlideMove());
}

template <typename T>
bool SlideMove<T>::isLessThanSlide(const SlideMove<T>& other) const {
    // Among slides of one player, non-castling moves come first, then the lower source square.
    if (isCastling() != other.isCastling()) {
        return !isCastling();
    }
    if (from_ != other.from_) {
        return from_ < other.from_;
    }
    // With one source and different targets, the shorter step by chebyshevLength of to - from
    // sorts first, and steps of equal length sort by target square.
    if (to_ != other.to_) {
        int length = (to_ - from_).chebyshevLength();
        int otherLength = (other.to_ - other.from_).chebyshevLength();
        return length != otherLength ? length < otherLength : to_ < other.to_;
    }
    // Same squares: lower piece id first, then captures before quiet moves, plain moves before en
    // passant, promotions before non-promotions and jumps before non-jumps.
    if (pieceId_ != other.pieceId_) {
        return pieceId_ < other.pieceId_;
    }
    if (isCapture() != other.isCapture()) {
        return isCapture();
    }
    if (isEnPassant() != other.isEnPassant()) {
        return !isEnPassant();
    }
    if (isPromotion() != other.isPromotion()) {
        return isPromotion();
    }
    if (isJump() != other.isJump()) {
        return isJump();
    }
    return isLessByKindDetails(other);
}

// Both moves agree in every kind test here.
template <typename T>
bool SlideMove<T>::isLessByKindDetails(const SlideMove<T>& other) const {
    // Each getter is called only when its kind test is true, so a kind that answers true must
    // override the matching getter or the order throws.
    if (isCapture() && getCapturedPiece() != other.getCapturedPiece()) {
        return getCapturedPiece() < other.getCapturedPiece();
    }
    if (isEnPassant() && getEnPassantSquare() != other.getEnPassantSquare()) {
        return getEnPassantSquare() < other.getEnPassantSquare();
    }
    if (isPromotion() && getPromotionPiece() != other.getPromotionPiece()) {
        return getPromotionPiece() < other.getPromotionPiece();
    }
    // Castling ends the comparison with its rook squares and piece, so jump details are never
    // compared for a castling move.
    if (isCastling()) {
        if (getRookSrc() != other.getRookSrc()) {
            return getRookSrc() < other.getRookSrc();
        }
        if (getRookDst() != other.getRookDst()) {
            return getRookDst() < other.getRookDst();
        }
        return getRookPiece() < other.getRookPiece();
    }
    // Jumps compare their prisoners as sequences, shorter first, then their temp squares the same
    // way.
    if (isJump()) {
        int prisoners = compareSequences(getPrisoners(), other.getPrisoners());
        if (prisoners != 0) {
            return prisoners < 0;
        }
        return compareSequences(getTempSquares(), other.getTempSquares()) < 0;
    }
    return false;
}

template <typename T>
bool SlideMove<T>::operator==(const base::Move& other) const {
    // Equal when neither sorts before the other, so player, squares, piece and kind must agree;
    // firstFlag and undoable are not compared.
    return !(*this < other) && !(other < *this);
}

template <typename T>
bool SlideMove<T>::isCapture() const {
    // The base kind is none of these; each kind overrides the tests that hold for it.
    return false;
}

template <typename T>
bool SlideMove<T>::isEnPassant() const {
    return false;
}

template <typename T>
bool SlideMove<T>::isDoubleStep() const {
    return false;
}

template <typename T>
bool SlideMove<T>::isPromotion() const {
    return false;
}

template <typename T>
bool SlideMove<T>::isCastling() const {
    return false;
}

template <typename T>
bool SlideMove<T>::isJump() const {
    return false;
}

template <typename T>
T SlideMove<T>::getCapturedPiece() const {
    // The base kind has no kind details; callers ask the matching kind test first.
    throw ApplicationException("This SlideMove does not have a CapturedPiece!");
}

template <typename T>
T SlideMove<T>::getPromotionPiece() const {
    throw ApplicationException("This SlideMove does not have a PromotionPiece!");
}

template <typename T>
T SlideMove<T>::getRookPiece() const {
    throw ApplicationException("This SlideMove does not have a RookPiece!");
}

template <typename T>
Point SlideMove<T>::getEnPassantSquare() const {
    throw ApplicationException("This SlideMove does not have an EnPassantSquare!");
}

template <typename T>
Point SlideMove<T>::getRookSrc() const {
    throw ApplicationException("This SlideMove does not have an RookSrc!");
}

template <typename T>
Point SlideMove<T>::getRookDst() const {
    throw ApplicationException("This SlideMove does not have an RookDst!");
}

template <typename T>
std::vector<Prisoner<T>> SlideMove<T>::getPrisoners() const {
    throw ApplicationException("This SlideMove does not have prisoners!");
}

template <typename T>
std::vector<Point> SlideMove<T>::getTempSquares() const {
    throw ApplicationException("This SlideMove does not have temp squares!");
}

template <typename T>
void SlideMove<T>::appendPiece(std::string& text, const MoveTextFormat& format, T piece) const {
    const PieceInfo<T>& info = this->getPieceInfo(piece);
    // Pawn letters are left out unless the format sets explicitPawn.
    if (info.isPawn() && !format.explicitPawn) {
        return;
    }
    char letter = info.getDisplayChar();
    // A piece marked uppercase is written in capitals unless the format keeps the original case;
    // the letter then goes through the core's translation.
    if (!format.originalCase && info.isUppercase()) {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    text += this->getCore().translatePieceChar(letter, format);
}

template <typename T>
void SlideMove<T>::appendPromotionPiece(std::string& text, const MoveTextFormat& format, T piece,
                                        bool withEquals) const {
    const PieceInfo<T>& info = this->getPieceInfo(piece);
    // A promotion to a pawn writes nothing, and the letter is capitalised for uppercase pieces
    // whatever originalCase says.
    if (info.isPawn()) {
        return;
    }
    char letter = info.getDisplayChar();
    if (info.isUppercase()) {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    if (withEquals) {
        text += "=";
    }
    text += this->getCore().translatePieceChar(letter, format);
}

template <typename T>
void SlideMove<T>::appendSource(std::string& text, const MoveTextFormat& format,
                                bool capture) const {
    // Long notation writes both source coordinates; short notation writes only those the format
    // asks for through sourceX and sourceY.
    bool longNotation = isLong(format);
    bool written = longNotation || format.sourceX || format.sourceY;
    if (written) {
        text += this->squareToString(from_, longNotation || format.sourceX,
                                     longNotation || format.sourceY, format);
    }
    // After the source comes the capture sign for a capture, else the separator when asked for or
    // in long notation, else still the separator after a written numbered source, so two square
    // numbers do not run together: 12 and 16 get the separator between them, not 1216.
    if (capture) {
        text += getCaptureText(format);
    } else if (format.separator || longNotation) {
        text += getSeparatorText(format);
    } else if (written && isNumbered(format.coordinateFormat)) {
        text += getSeparatorText(format);
    }
}

template <typename T>
void SlideMove<T>::appendCoordinates(std::string& text, const MoveTextFormat& format,
                                     Point square) const {
    if (!format.notationFormat.isDetermined() || !format.coordinateFormat.isDetermined()) {
        throw base::ArgumentException(
            "SlideMove<T>::appendCoordinates : coordinate or notation format is undetermined!");
    }
    text += this->squareToString(square, true, true, format);
}

template <typename T>
std::string SlideMove<T>::getSeparatorText(const MoveTextFormat& format) const {
    return this->getCore().translatePieceChar('-', format);
}

template <typename T>
std::string SlideMove<T>::getCaptureText(const MoveTextFormat& format) const {
    return this->getCore().translatePieceChar(format.captureSymbol, format);
}

template <typename T>
std::string SlideMove<T>::checkSign(const MoveTextFormat& format) {
    if (format.checkMate) {
        return "#";
    }
    return format.check ? "+" : "";
}

template <typename T>
std::string SlideMove<T>::tab(const MoveTextFormat& format) {
    return format.useTab ? "%128" : "";
}

template <typename T>
void SlideMove<T>::appendPluginItem(std::string& text, T piece, Point square) const {
    // The plug-in format is used whatever format the caller writes in, and appendCoordinates
    // throws if it is not determined.
    const MoveTextFormat& format = MoveTextFormat::getPluginFormat();
    appendPiece(text, format, piece);
    appendCoordinates(text, format, square);
}

template <typename T>
T SlideMove<T>::emptyPiece() const {
    return this->getCore().getPieceSet()->getEmptyPiece();
}

template <typename T>
std::string SlideMove<T>::pieceLetter(T piece) const {
    return std::string(1, this->getPieceInfo(piece).getDisplayChar());
}

template <typename T>
std::string SlideMove<T>::describe(const std::string& kind) const {
    // For example describe("Slide") gives "Slide <letter> from <from> to <to>" with the points'
    // own text.
    return kind + " " + pieceLetter(pieceId_) + " from " + from_.toString() + " to " +
           to_.toString();
}

template <typename T>
void SlideMove<T>::logMoveText(const std::string& beginning, const std::string& moveText,
                               const std::string& middle, const std::string& senderName,
                               const MoveTextFormat& format) const {
    // Nothing is built or written below debug level 6.
    if (base::Debug::getLevel() < 6) {
        return;
    }
    base::SimpleLog::writeAlways(base::LogMessage(
        beginning + moveText + " from move: " + this->toString() + middle + format.toString(), 84,
        senderName, 83, "toMoveText()"));
}

// The only instantiation here; the header's extern templates let other units use it, and any other
// T needs its own.
template struct Prisoner<unsigned short>;
template class SlideMove<unsigned short>;

}  // namespace zanthmerlow::games
