/*
 * Implements the rectangular-board operations that every board data type shares. These are
 * comparing two boards square by square, classifying the board by the values on its squares, FEN
 * and diagram border texts, and mapping rows counted from the top to data rows. Square reads go
 * through the subclass's at(), and piece characters and coordinates through the bound core. The
 * orientation is asked of the core on every call and not stored. Both mask widths are instantiated
 * at the end.
 */
#include "games/MxnBoardData.h"

#include <utility>

#include "base/ApplicationException.h"
#include "base/FenUtils.h"
#include "games/PositionTexts.h"

namespace zanthmerlow::games {

template <typename T>
MxnBoardData<T>::MxnBoardData(const MxnGameCore<T>& core)
    : layout_(core.getLayout()),
      width_(layout_.getWidth()),
      height_(layout_.getHeight()),
      core_(&core) {}

template <typename T>
std::string MxnBoardData<T>::getChangesString(const MxnBoardData<T>& other,
                                              base::MoveTextFormat format) const {
    // A layout mismatch throws ArgumentException before any square is read, because the same x and
    // y would name different squares on different layouts.
    requireSameLayout(other, "MxnBoardData<T>::getChangesString");
    const auto pieceSet = getPieceSet();
    std::string received;
    std::string emptied;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const T mask = at(x, y);
            if (mask == other.at(x, y)) {
                continue;
            }
            const std::string entry = MxnGameCore<T>::translatePieceChar(
                                          pieceSet->getPiece(mask).getDisplayChar(), format) +
                                      core_->squareToString(base::Point(x, y), true, true, format) +
                                      " ";
            (mask == pieceSet->getEmptyPiece() ? emptied : received) += entry;
        }
    }
    return received + emptied;
}

template <typename T>
bool MxnBoardData<T>::isPossible() const {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // One zero square makes the board impossible, whatever the other squares hold.
            if (at(x, y) == 0) {
                return false;
            }
        }
    }
    return true;
}

template <typename T>
bool MxnBoardData<T>::isDetermined() const {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!hasOnePiece(at(x, y))) {
                return false;
            }
        }
    }
    return true;
}

template <typename T>
bool MxnBoardData<T>::isAmbiguous() const {
    // An impossible board is never reported as ambiguous, even when other squares hold several
    // pieces.
    if (!isPossible()) {
        return false;
    }
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (hasSeveralPieces(at(x, y))) {
                return true;
            }
        }
    }
    return false;
}

template <typename T>
std::string MxnBoardData<T>::toFenString() const {
    const auto pieceSet = getPieceSet();
    std::string placement;
    // Rows are written top row first whatever the origin. For example, on a 10-row board with a
    // bottom-left origin, the first row written is data row 9.
    for (int row = 0; row < height_; ++row) {
        if (row > 0) {
            placement += '/';
        }
        const int y = toDataRow(row);
        for (int x = 0; x < width_; ++x) {
            // The placement has one character per square and a '/' between rows until compress
            // rewrites it.
            placement += pieceSet->getPiece(at(x, y)).getDisplayChar();
        }
    }
    return base::FenUtils::compress(placement);
}

template <typename T>
std::string MxnBoardData<T>::toPluginFenString() const {
    return PositionTexts::toPluginFenString(*this);
}

template <typename T>
std::string MxnBoardData<T>::toDraughtsPiecesString(base::MoveTextFormat format) const {
    return PositionTexts::toDraughtsPiecesString(*this, format);
}

template <typename T>
bool MxnBoardData<T>::contains(const base::Point& square) const {
    return square.x >= 0 && square.x < width_ && square.y >= 0 && square.y < height_;
}

template <typename T>
int MxnBoardData<T>::toDataRow(int rowFromTop) const {
    // An up step of -1 (top-left origin) keeps the row index; otherwise the index is flipped. For
    // example, with height 8, row 0 from the top is data row 7.
    return getUpStep() < 0 ? rowFromTop : height_ - 1 - rowFromTop;
}

template <typename T>
int MxnBoardData<T>::getUpStep() const {
    // Top-left is tested first, so a core that answers true to both origins counts as top-left. A
    // core that answers neither makes this throw, which also stops toDataRow, toFenString and both
    // horizontal borders.
    if (core_->hasTopLeftOrigin()) {
        return -1;
    }
    if (core_->hasBottomLeftOrigin()) {
        return 1;
    }
    throw base::ApplicationException("MxnBoardData<T> : neither top-left nor bottom-left origin!");
}

template <typename T>
std::string MxnBoardData<T>::topBorderString(base::FontDiagramSettings settings) const {
    // The top border passes the up step as its dy and the bottom border the down step, so the y
    // direction given to getFontBorderChar follows the core's origin.
    return borderString(std::move(settings), getUpStep());
}

template <typename T>
std::string MxnBoardData<T>::bottomBorderString(base::FontDiagramSettings settings) const {
    return borderString(std::move(settings), getDownStep());
}

template <typename T>
std::string MxnBoardData<T>::leftBorderString(base::FontDiagramSettings settings) const {
    // Each side border is a single glyph with dy 0 and dx -1 or 1, narrowed to an 8-bit char.
    return std::string(
        1, static_cast<char>(getPieceSet()->getFontBorderChar(base::Point(-1, 0), settings)));
}

template <typename T>
std::string MxnBoardData<T>::rightBorderString(base::FontDiagramSettings settings) const {
    return std::string(
        1, static_cast<char>(getPieceSet()->getFontBorderChar(base::Point(1, 0), settings)));
}

template <typename T>
std::string MxnBoardData<T>::borderString(base::FontDiagramSettings settings, int dy) const {
    const auto pieceSet = getPieceSet();
    const auto glyph = [&](int dx) {
        return static_cast<char>(pieceSet->getFontBorderChar(base::Point(dx, dy), settings));
    };
    // The corner glyphs at dx -1 and 1 frame width_ copies of the edge glyph. For example, width
    // 10 gives a 12-character string.
    return glyph(-1) + std::string(width_, glyph(0)) + glyph(1);
}

template <typename T>
void MxnBoardData<T>::requireSameLayout(const MxnBoardData& other, std::string_view who,
                                        std::string_view operation) const {
    if (layout_ != other.layout_) {
        throw base::ArgumentException(std::string(who) + std::string(operation) +
                                      " : layout mismatch!");
    }
}

// Both mask widths are built here; the extern declarations in the header keep other files from
// instantiating their own copies.
template class MxnBoardData<unsigned char>;
template class MxnBoardData<unsigned short>;

}  // namespace zanthmerlow::games
