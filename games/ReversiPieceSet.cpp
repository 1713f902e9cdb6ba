#include "games/ReversiPieceSet.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::games {

ReversiPieceSet::ReversiPieceSet() : PieceSet<unsigned char>(true) {
    // id, colour, display character, name, sensor code, alias, pawn, uppercase, glyph on a
    // light square, glyph on a dark square, crown
    addPieces({
        {UNKNOWN, 7, '?', "Unknown", NO_SENSOR_CODE, NO_ALIAS, 0, 1, u' ', u' ', 0},
        {EMPTY, 1, '.', "Empty", 0, NO_ALIAS, 0, 1, u' ', u' ', 0},
        {WHITE_OR_BLACK, 1, 'S', "White or Black", NO_SENSOR_CODE, NO_ALIAS, 0, 1, u' ', u' ', 0},
        {WHITE, 4, 'W', "White", NO_SENSOR_CODE, NO_ALIAS, 1, 1, u' ', u' ', 0},
        {BLACK, 2, 'B', "Black", NO_SENSOR_CODE, NO_ALIAS, 1, 1, u' ', u' ', 0},
        {10, 1, '1', "Physical White", 1, WHITE_OR_BLACK, 0, 1, u' ', u' ', 0},
        {12, 1, '7', "Physical Black", 7, WHITE_OR_BLACK, 0, 1, u' ', u' ', 0},
    });
}

unsigned char ReversiPieceSet::getStone(int color) const {
    switch (color) {
        case 1:
            return WHITE_OR_BLACK;
        case 2:
            return BLACK;
        case 4:
            return WHITE;
        default:
            throw base::ArgumentException("ReversiPieceSet::getStone(color): Invalid color!");
    }
}

}  // namespace zanthmerlow::games
