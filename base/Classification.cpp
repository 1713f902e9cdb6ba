/*
 * Maps the four sureness values to the letters a, d, r and ?. Any other value, which the public
 * int constructor allows, throws an ApplicationException.
 */
#include "base/Classification.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

char Classification::toChar() const {
    switch (value_) {
        case ACCEPTED:
            return 'a';
        case DUBIOUS:
            return 'd';
        case REJECTED:
            return 'r';
        case UNDETERMINED:
            return '?';
        default:
            throw ApplicationException("Classification::toChar : unknown case!");
    }
}

}  // namespace zanthmerlow::base
