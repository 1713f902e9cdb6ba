/*
 * Fills the chess piece table once, in the constructor: one row per single-bit piece, plus
 * IMPOSSIBLE, NONEMPTY and UNKNOWN. Construction and destruction are logged. The other methods
 * answer per id or per direction: the font glyph for a board border, whether an id is one of the
 * three result pieces, and the colour that piece carries.
 */
#include "games/ChessPieceSet.h"

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::games {

namespace {

constexpr int SENDER_ID = 68;
constexpr const char* SENDER_NAME = "ChessPieceSet";

// Border glyphs by dx + 3 * dy + 4, for border widths 1 and 2.
constexpr char16_t THIN_BORDER[] = u"1234 5789";
constexpr char16_t THICK_BORDER[] = u"!\"#$ %/()";

}  // namespace

// Only the two pawn rows set the pawn column. Only the three result rows set the uppercase column,
// and they give their glyphs as numbers. No row sets a crown.
ChessPieceSet::ChessPieceSet() : PieceSet<unsigned short>(true) {
    // id, colour, display character, name, sensor code, alias, pawn, uppercase, glyph on a
    // light square, glyph on a dark square, crown
    addPieces({
        {IMPOSSIBLE, 1, '!', "Impossible", NO_SENSOR_CODE, NO_ALIAS, 0, 0, u'X', u'x', 0},
        {EMPTY, 1, '.', "Empty", 0, NO_ALIAS, 0, 0, u'*', u'+', 0},
        {WHITE_PAWN, 4, 'P', "White Pawn", 1, NO_ALIAS, 1, 0, u'p', u'P', 0},
        {WHITE_ROOK, 4, 'R', "White Rook", 2, NO_ALIAS, 0, 0, u'r', u'R', 0},
        {WHITE_KNIGHT, 4, 'N', "White Knight", 3, NO_ALIAS, 0, 0, u'n', u'N', 0},
        {WHITE_BISHOP, 4, 'B', "White Bishop", 4, NO_ALIAS, 0, 0, u'b', u'B', 0},
        {WHITE_QUEEN, 4, 'Q', "White Queen", 6, NO_ALIAS, 0, 0, u'q', u'Q', 0},
        {WHITE_KING, 4, 'K', "White King", 5, NO_ALIAS, 0, 0, u'k', u'K', 0},
        {BLACK_PAWN, 2, 'p', "Black Pawn", 7, NO_ALIAS, 1, 0, u'o', u'O', 0},
        {BLACK_ROOK, 2, 'r', "Black Rook", 8, NO_ALIAS, 0, 0, u't', u'T', 0},
        {BLACK_KNIGHT, 2, 'n', "Black Knight", 9, NO_ALIAS, 0, 0, u'm', u'M', 0},
        {BLACK_BISHOP, 2, 'b', "Black Bishop", 10, NO_ALIAS, 0, 0, u'v', u'V', 0},
        {BLACK_KING, 2, 'k', "Black King", 11, NO_ALIAS, 0, 0, u'l', u'L', 0},
        {BLACK_QUEEN, 2, 'q', "Black Queen", 12, NO_ALIAS, 0, 0, u'w', u'W', 0},
        {DRAW, 1, 'x', "Draw", 13, NO_ALIAS, 0, 1, 194, 226, 0},
        {WHITE_WIN, 1, 'y', "White Win", 14, NO_ALIAS, 0, 1, 192, 224, 0},
        {BLACK_WIN, 1, 'z', "Black Win", 15, NO_ALIAS, 0, 1, 193, 225, 0},
        {UNKNOWN, 7, '?', "Unknown", NO_SENSOR_CODE, NO_ALIAS, 0, 0, u'x', u'X', 0},
        {NONEMPTY, 7, '*', "Nonempty", -3, NO_ALIAS, 0, 0, u'.', u':', 0},
    });
    // Construction and destruction both log at level 6 under the same sender, with message numbers
    // 10 and 11.
    base::SimpleLog::writeLevel6(
        base::LogMessage("ChessPieceSet constructed", SENDER_ID, SENDER_NAME, 10, "Constructor"));
}

ChessPieceSet::~ChessPieceSet() {
    base::SimpleLog::writeLevel6(
        base::LogMessage("ChessPieceSet freed", SENDER_ID, SENDER_NAME, 11, "Destructor"));
}

char16_t ChessPieceSet::getFontBorderChar(base::Point direction,
                                          base::FontDiagramSettings settings) const {
    // Checks run in order: a border must be requested, both direction components must lie in -1 to
    // 1, and the width must be 1 or 2. Each failure throws ArgumentException.
    if (!settings.hasBorder()) {
        throw base::ArgumentException("ChessPieceSet::getFontBorderChar : no border requested!");
    }
    if (direction.x < -1 || direction.x > 1 || direction.y < -1 || direction.y > 1) {
        throw base::ArgumentException("ChessPieceSet::getFontBorderChar : invalid direction!");
    }
    const int index = direction.x + 3 * direction.y + 4;
    switch (settings.getBorderWidth()) {
        case 1:
            return THIN_BORDER[index];
        case 2:
            return THICK_BORDER[index];
        default:
            throw base::ArgumentException(
                "ChessPieceSet::getFontBorderChar : invalid border width!");
    }
}

bool ChessPieceSet::isMagicPiece(unsigned short id) const {
    // Only the exact ids of the three result pieces count; a mask that combines them with other
    // bits does not.
    return id == WHITE_WIN || id == BLACK_WIN || id == DRAW;
}

int ChessPieceSet::getMagicPieceColor(unsigned short id) const {
    // Returns the same colour values that the table gives these rows: 4 for a white win, 2 for a
    // black win, 1 for a draw.
    switch (id) {
        case WHITE_WIN:
            return 4;
        case BLACK_WIN:
            return 2;
        case DRAW:
            return 1;
        default:
            throw base::ArgumentException(
                "ChessPieceSet::getMagicPieceColor : is not a magic piece!");
    }
}

}  // namespace zanthmerlow::games
