/*
 * Builds the piece tables for draughts. The constructor picks one of three tables from the two
 * board flags and fills it through addPiece and addPieces, with shared helpers for the men and
 * kings, for the prisoner, unknown and nonempty rows, and for the result pieces. Only the 8x8 and
 * Turkish tables get result pieces, and only they map their spare chess codes to question-mark
 * rows. Border glyphs come from one small table indexed by direction. The result pieces are the
 * magic pieces, each with a fixed colour number.
 */
#include "games/DraughtsPieceSet.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::games {

namespace {

// Border glyphs by dx - 3 * dy + 4, the same for both border widths.
constexpr char16_t BORDER[] = u"5164 3728";

}  // namespace

// Table rows: id, colour, display character, name, sensor code, alias, pawn, uppercase, glyph
// on a light square, glyph on a dark square, crown.

DraughtsPieceSet::DraughtsPieceSet(bool onTenByTenBoard, bool hasInaccessibleSquares)
    : PieceSet<unsigned short>(true) {
    // The 10x10 test must come first: the next branch looks only at hasInaccessibleSquares and
    // would take a 10x10 board as an 8x8 one.
    if (onTenByTenBoard && hasInaccessibleSquares) {
        addTenByTenPieces();
    } else if (hasInaccessibleSquares) {
        addEightByEightPieces();
    } else if (!onTenByTenBoard) {
        addTurkishPieces();
    } else {
        throw base::ArgumentException(
            "DraughtsPieceSet constructor: invalid parameter combination!");
    }
}

void DraughtsPieceSet::addTenByTenPieces() {
    // The 10x10 and 8x8 tables share these two rows and differ in the sensor codes passed to
    // addMenAndKings; the 10x10 table adds no result pieces and no spare codes.
    addPiece({INACCESSIBLE, 1, ' ', "Inaccessible", -1, NO_ALIAS, 0, 0, u' ', u'i', 0});
    addPiece({EMPTY, 1, '.', "Empty", 0, NO_ALIAS, 0, 0, u' ', u'i', 0});
    addMenAndKings(1, 7, 4, 10);
    addCommonPieces();
}

void DraughtsPieceSet::addEightByEightPieces() {
    addPiece({INACCESSIBLE, 1, ' ', "Inaccessible", -1, NO_ALIAS, 0, 0, u' ', u'i', 0});
    addPiece({EMPTY, 1, '.', "Empty", 0, NO_ALIAS, 0, 0, u' ', u'i', 0});
    addMenAndKings(3, 9, 2, 8);
    addCommonPieces();
    addResultPieces();
    // Codes of chess pieces that stand for no draughts piece: read as Unknown.
    const int unusedCodes[] = {1, 4, 5, 6, 7, 10, 11, 12};
    // Each spare code gets its own id, counting up from 0x800F, and a numbered name; for i = 2 the
    // id is 0x8011 and the code 5.
    for (int i = 0; i < 8; ++i) {
        addPiece({static_cast<unsigned short>(0x800F + i), 7, '?', "Not used " + std::to_string(i),
                  unusedCodes[i], 0, 0, 0, u'i', u' ', 0});
    }
}

void DraughtsPieceSet::addTurkishPieces() {
    // The queen-king and rook-king rows carry WHITE_KING or BLACK_KING as their alias and have the
    // same look as the plain king, so each side has three codes that name a king.
    addPieces({
        {EMPTY, 1, '.', "Empty", 0, NO_ALIAS, 0, 0, u' ', u'i', 0},
        {WHITE_MAN, 4, 'M', "White Man", 1, NO_ALIAS, 1, 0, u'h', u'f', 0},
        {WHITE_KING, 4, 'K', "White King", 5, NO_ALIAS, 1, 0, u'd', u'c', 1},
        {0x8000, 4, 'K', "White Queen-King", 6, WHITE_KING, 1, 0, u'd', u'c', 1},
        {0x8002, 4, 'K', "White Rook-King", 2, WHITE_KING, 1, 0, u'd', u'c', 1},
        {BLACK_MAN, 2, 'm', "Black Man", 7, NO_ALIAS, 1, 0, u'g', u'e', 0},
        {BLACK_KING, 2, 'k', "Black King", 11, NO_ALIAS, 1, 0, u'b', u'a', 1},
        {0x8001, 2, 'k', "Black Queen-King", 12, BLACK_KING, 1, 0, u'b', u'a', 1},
        {0x8003, 2, 'k', "Black Rook-King", 8, BLACK_KING, 1, 0, u'b', u'a', 1},
    });
    addCommonPieces();
    addResultPieces();
    // Knights and bishops stand for no draughts piece: read as Unknown.
    addPieces({
        {0x800A, 7, '?', "White Knight", 3, 0, 0, 0, u'i', u' ', 0},
        {0x800B, 7, '?', "White Bishop", 4, 0, 0, 0, u'i', u' ', 0},
        {0x800D, 7, '?', "Black Knight", 9, 0, 0, 0, u'i', u' ', 0},
        {0x800E, 7, '?', "Black Bishop", 10, 0, 0, 0, u'i', u' ', 0},
    });
}

void DraughtsPieceSet::addMenAndKings(int whiteMan, int whiteKing, int blackMan, int blackKing) {
    addPieces({
        {WHITE_MAN, 4, 'M', "White Stone", whiteMan, NO_ALIAS, 1, 0, u'h', u'f', 0},
        {WHITE_KING, 4, 'K', "White Crown", whiteKing, NO_ALIAS, 1, 0, u'd', u'c', 1},
        {BLACK_MAN, 2, 'm', "Black Stone", blackMan, NO_ALIAS, 1, 0, u'g', u'e', 0},
        {BLACK_KING, 2, 'k', "Black Crown", blackKing, NO_ALIAS, 1, 0, u'b', u'a', 1},
    });
}

void DraughtsPieceSet::addCommonPieces() {
    addPieces({
        {PRISONER, 1, 'p', "Prisoner", NO_SENSOR_CODE, NO_ALIAS, 0, 0, u'f', u'h', 0},
        {UNKNOWN, 7, '?', "Unknown", NO_SENSOR_CODE, NO_ALIAS, 0, 0, u'c', u'd', 0},
        {NONEMPTY, 7, '*', "Nonempty", -3, NO_ALIAS, 0, 0, u'.', u':', 0},
    });
}

void DraughtsPieceSet::addResultPieces() {
    addPieces({
        {DRAW, 1, 'x', "Draw", 13, NO_ALIAS, 0, 1, 194, 226, 0},
        {WHITE_WIN, 1, 'y', "White Win", 14, NO_ALIAS, 0, 1, 192, 224, 0},
        {BLACK_WIN, 1, 'z', "Black Win", 15, NO_ALIAS, 0, 1, 193, 225, 0},
    });
}

char16_t DraughtsPieceSet::getFontBorderChar(base::Point direction,
                                             base::FontDiagramSettings settings) const {
    if (!settings.hasBorder()) {
        throw base::ArgumentException("DraughtsPieceSet::getFontBorderChar : no border requested!");
    }
    if (direction.x < -1 || direction.x > 1 || direction.y < -1 || direction.y > 1) {
        throw base::ArgumentException("DraughtsPieceSet::getFontBorderChar : invalid direction!");
    }
    if (settings.getBorderWidth() != 1 && settings.getBorderWidth() != 2) {
        throw base::ArgumentException(
            "DraughtsPieceSet::getFontBorderChar : invalid border width!");
    }
    // By now dx and dy are each -1, 0 or 1, so dx - 3 * dy + 4 spans 0 to 8. For example, dx = 1,
    // dy = -1 gives index 8, and (0, 0) gives index 4.
    return BORDER[direction.x - 3 * direction.y + 4];
}

bool DraughtsPieceSet::isMagicPiece(unsigned short id) const {
    // This is an exact comparison, so a mask that joins a result piece with any other bit is not
    // magic.
    return id == WHITE_WIN || id == BLACK_WIN || id == DRAW;
}

int DraughtsPieceSet::getMagicPieceColor(unsigned short id) const {
    switch (id) {
        case WHITE_WIN:
            return 4;
        case BLACK_WIN:
            return 2;
        case DRAW:
            return 1;
        default:
            throw base::ArgumentException(
                "DraughtsPieceSet::getMagicPieceColor : is not a magic piece!");
    }
}

}  // namespace zanthmerlow::games
