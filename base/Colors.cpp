/*
 * Converts colour bit values to texts, to numbers and to the opposite colour. nrToColor and
 * colorTnNr are each other's inverse for neutral, white and black; any other number or colour,
 * such as UNKNOWN, throws an ArgumentException.
 */
#include "base/Colors.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::games {

using base::ApplicationException;
using base::ArgumentException;

std::string Colors::toString(Color color, bool flag) {
    if (!flag) {
        throw base::NotImplementedException(
            "Colors::toString(Color, bool) is not yet implemented for non-white/black colors!");
    }
    // A combination without a name of its own, such as WHITE | BLACK (6), prints as "?", while
    // UNKNOWN (7) prints "Unknown".
    switch (color) {
        case NEUTRAL:
            return "Neutral";
        case BLACK:
            return "Black";
        case WHITE:
            return "White";
        case UNKNOWN:
            return "Unknown";
        default:
            return "?";
    }
}

Color Colors::nrToColor(int nr) {
    switch (nr) {
        case -1:
            return NEUTRAL;
        case 0:
            return WHITE;
        case 1:
            return BLACK;
        default:
            throw ArgumentException("Colors::nrToColor: Invalid color!");
    }
}

int Colors::colorTnNr(Color color) {
    switch (color) {
        case NEUTRAL:
            return -1;
        case BLACK:
            return 1;
        case WHITE:
            return 0;
        default:
            throw ArgumentException("Colors::colorTnNr: Invalid color!");
    }
}

Color Colors::otherColor(Color color) {
    // Only the two players have an opposite; NEUTRAL or a combination throws.
    switch (color) {
        case BLACK:
            return WHITE;
        case WHITE:
            return BLACK;
        default:
            throw ApplicationException("Colors::otherColor(Color): invalid color!");
    }
}

}  // namespace zanthmerlow::games
