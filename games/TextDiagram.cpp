// The text pictures of board data: the framed board text and the font diagrams.
#include <iomanip>
#include <sstream>

#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "games/ColorSpanTag.h"
#include "games/MxnBoardData.h"

namespace zanthmerlow::games {

namespace {

// How one square of a font diagram is drawn: as a plain glyph, or wrapped in the added or removed
// colour span.
enum class Mark { NONE, ADDED, REMOVED };

// The piece of a mask; a failed lookup ends the diagram with the set's list of pieces.
template <typename T>
const PieceInfo<T>& diagramPiece(const PieceSet<T>& pieceSet, T mask, bool withPieceList) {
    try {
        return pieceSet.getPiece(mask);
    } catch (const base::ArgumentException& e) {
        std::ostringstream text;
        text << "BoardData pieces.getPieceById(): piece not found! "
             << "Piece is: " << static_cast<unsigned>(mask) << " Error: " << e.what() << '\n';
        // The full list can be long, so it is written only when asked for: font diagrams ask from
        // debug level 4 up, and the board text always does.
        if (withPieceList) {
            text << "Piece list is: ";
            pieceSet.writePieces(text);
        }
        text << '\n';
        throw base::ApplicationException(text.str());
    }
}

// Column c counted from 1: "a" to "z", then "A" to "Z".
char columnLetter(int c) {
    // Example: c = 3 gives 'c', c = 28 gives 'B', and any c above 52 gives '?'.
    if (c <= 26) {
        return static_cast<char>('a' + c - 1);
    }
    return c <= 52 ? static_cast<char>('A' + c - 27) : '?';
}

// Draws the board from the top row down, with each line wrapped in the frame's colour span and
// optional border strings on all four sides. markOf(x, y) decides, square by square, whether a
// glyph gets the added or the removed span. Without markup all three spans are default-built, so
// the same code gives the plain diagram.
template <typename T, typename MarkOf>
std::string fontDiagram(const MxnBoardData<T>& board, const base::FontDiagramSettings& settings,
                        MarkOf markOf) {
    const bool markup = settings.hasMarkup();
    const ColorSpanTag frame =
        markup ? ColorSpanTag(settings.getTextColour(), settings.getBackgroundColour())
               : ColorSpanTag();
    const ColorSpanTag added = markup ? ColorSpanTag(settings.getAddedColour()) : ColorSpanTag();
    const ColorSpanTag removed =
        markup ? ColorSpanTag(settings.getRemovedColour()) : ColorSpanTag();
    const auto pieceSet = board.getPieceSet();
    const bool withPieceList = base::Debug::getLevel() >= 4;

    std::string text;
    const auto addLine = [&](const std::string& content) {
        text += frame.getOpenTag() + content + frame.getCloseTag() + '\n';
    };
    if (settings.hasBorder()) {
        addLine(board.topBorderString(settings));
    }
    for (int r = 0; r < board.getHeight(); ++r) {
        // r counts display rows from the top; toDataRow maps it to the board's own row, so at() is
        // always read in data coordinates.
        const int y = board.toDataRow(r);
        std::string row = settings.hasBorder() ? board.leftBorderString(settings) : "";
        for (int x = 0; x < board.getWidth(); ++x) {
            const PieceInfo<T>& piece = diagramPiece(*pieceSet, board.at(x, y), withPieceList);
            // An even r + x takes the light glyph, so the top-left square always uses the light
            // glyph.
            const char glyph =
                static_cast<char>((r + x) % 2 == 0 ? piece.getLightGlyph() : piece.getDarkGlyph());
            const Mark mark = markOf(x, y);
            if (mark == Mark::NONE) {
                row += glyph;
            } else {
                const ColorSpanTag& tag = mark == Mark::ADDED ? added : removed;
                row += tag.getOpenTag() + glyph + tag.getCloseTag();
            }
        }
        if (settings.hasBorder()) {
            row += board.rightBorderString(settings);
        }
        addLine(row);
    }
    if (settings.hasBorder()) {
        addLine(board.bottomBorderString(settings));
    }
    return text;
}

}  // namespace

template <typename T>
std::string MxnBoardData<T>::toBoardString() const {
    const auto pieceSet = getPieceSet();
    // The margin makes room for wider row numbers. Height 8 gives margin 0 and labels of width 1,
    // height 12 gives margin 1 and width 2, and height 100 or more gives width 3.
    const int margin = height_ >= 100 ? 2 : (height_ >= 10 ? 1 : 0);
    std::ostringstream text;
    // Each square takes a character and a space, so the dashes span 2 * width + 1: 17 for width 8.
    text << std::string(margin, ' ') << '+' << std::string(2 * width_ + 1, '-') << "+\n";
    for (int r = 0; r < height_; ++r) {
        // Rows are numbered down from height_, so the bottom row is 1.
        text << std::setw(margin + 1) << height_ - r << ' ';
        const int y = toDataRow(r);
        for (int x = 0; x < width_; ++x) {
            const char displayChar = diagramPiece(*pieceSet, at(x, y), true).getDisplayChar();
            // Only printable ASCII is allowed; any other display character aborts the whole text.
            if (displayChar < 32 || displayChar > 126) {
                throw base::ApplicationException("Character is not printable!");
            }
            text << displayChar << ' ';
        }
        text << "|\n";
    }
    text << std::string(margin, ' ') << "+-";
    for (int c = 1; c <= width_; ++c) {
        text << columnLetter(c) << '-';
    }
    text << "+\n";
    return text.str();
}

template <typename T>
std::string MxnBoardData<T>::toFontDiagram(base::FontDiagramSettings settings) const {
    // With no reference board, every square is drawn plain.
    return fontDiagram(*this, settings, [](int, int) { return Mark::NONE; });
}

template <typename T>
std::string MxnBoardData<T>::toFontDiagram(base::FontDiagramSettings settings,
                                           const MxnBoardData& reference, bool added) const {
    requireSameLayout(reference, "MxnBoardData<T>::toFontDiagram");
    const Mark differs = added ? Mark::ADDED : Mark::REMOVED;
    return fontDiagram(*this, settings, [&](int x, int y) {
        // A square is marked when the two boards' masks there share no bit, which includes a mask
        // of 0 on either side.
        return (at(x, y) & reference.at(x, y)) == 0 ? differs : Mark::NONE;
    });
}

template <typename T>
std::string MxnBoardData<T>::toFontDiagram(base::FontDiagramSettings settings,
                                           const MxnBoardData& firstReference,
                                           const MxnBoardData& secondReference) const {
    requireSameLayout(firstReference, "MxnBoardData<T>::toFontDiagram");
    requireSameLayout(secondReference, "MxnBoardData<T>::toFontDiagram");
    return fontDiagram(*this, settings, [&](int x, int y) {
        // The first reference is tested first, so a square that differs from both boards is marked
        // removed, not added.
        if ((at(x, y) & firstReference.at(x, y)) == 0) {
            return Mark::REMOVED;
        }
        return (at(x, y) & secondReference.at(x, y)) == 0 ? Mark::ADDED : Mark::NONE;
    });
}

// Board text is built for both mask widths.
template std::string MxnBoardData<unsigned char>::toBoardString() const;
template std::string MxnBoardData<unsigned short>::toBoardString() const;
// Only the 16-bit games have diagram fonts.
template std::string MxnBoardData<unsigned short>::toFontDiagram(base::FontDiagramSettings) const;
template std::string MxnBoardData<unsigned short>::toFontDiagram(base::FontDiagramSettings,
                                                                 const MxnBoardData&, bool) const;
template std::string MxnBoardData<unsigned short>::toFontDiagram(base::FontDiagramSettings,
                                                                 const MxnBoardData&,
                                                                 const MxnBoardData&) const;

}  // namespace zanthmerlow::games
