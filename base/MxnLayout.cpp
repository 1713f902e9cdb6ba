/*
 * Gives the base layout's failing conversion, the size-checking rectangular constructor and the
 * "width x height" text form.
 */
#include "base/MxnLayout.h"

#include <boost/format.hpp>

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

// Base version for any layout that is not rectangular; MxnLayout overrides it to return itself.
const MxnLayout& Layout::toMxnLayout() const {
    throw ApplicationException("Layout::toMxnLayout : This is not a MxnLayout!");
}

// A width or height of zero or below throws ArgumentException, so only the default constructor
// yields 0 x 0.
MxnLayout::MxnLayout(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        throw ArgumentException(
            "MxnLayout constructor : Incorrect size! Width and height_ must be at least 0.");
    }
}

std::string MxnLayout::toString() const {
    // Example: width 8 and height 8 give "8 x 8".
    return (boost::format("%1% x %2%") % width_ % height_).str();
}

}  // namespace zanthmerlow::base
