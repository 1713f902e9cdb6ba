#include "games/GoPieceSet.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::games {

GoPieceSet::GoPieceSet() : PieceSet<unsigned char>(true) {
    // id, colour, display character, name, sensor code, alias, pawn, uppercase, glyph on a
    // light square, glyph on a dark square, crown
    addPieces({
        {UNKNOWN, 7, '?', "Unknown", NO_SENSOR_CODE, NO_ALIAS, 0, 1, u' ', u' ', 0},
        {EMPTY, 1, '.', "Empty", 0, NO_ALIAS, 0, 1, u' ', u' ', 0},
        {WHITE_STONE, 4, 'X', "X (White)", 1, NO_ALIAS, 1, 1, u' ', u' ', 0},
        {BLACK_STONE, 2, 'O', "O (Black)", 4, NO_ALIAS, 1, 1, u' ', u' ', 0},
    });
}

unsigned char GoPieceSet::getStone(int color) const {
    switch (color) {
        case 4:
            return WHITE_STONE;
        case 2:
            return BLACK_STONE;
        default:
            throw base::ArgumentException("GoPieceSet::getStone(color): invalid color!");
    }
}

}  // namespace zanthmerlow::games
