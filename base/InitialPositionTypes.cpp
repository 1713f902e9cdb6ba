/*
 * Gives the display name of each start-position type constant, so that a startType int can be
 * logged or shown.
 */
#include "base/InitialPositionTypes.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

std::string InitialPositionTypes::typeToString(int type) {
    switch (type) {
        case INIT_DEFAULT:
            return "Default";
        case INIT_DETECT:
            return "Detect";
        case INIT_RANDOM:
            return "Random";
        case INIT_SETUP:
            return "Setup";
        default:
            // Any int outside 0 to 3, such as -1 or 4, is refused here.
            throw ArgumentException("InitialPositionTypes::typeToString : Invalid value!");
    }
}

}  // namespace zanthmerlow::base
