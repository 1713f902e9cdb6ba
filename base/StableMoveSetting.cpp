/*
 * Turns the three setting values into their names; any other stored value, possible through the
 * int constructor, throws.
 */
#include "base/StableMoveSetting.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

std::string StableMoveSetting::toString() const {
    switch (value_) {
        case All:
            return "All";
        case ExtendableOnly:
            return "ExtendableOnly";
        case None:
            return "None";
        default:
            throw ApplicationException("StableMoveSetting::toString : unknown case!");
    }
}

}  // namespace zanthmerlow::base
