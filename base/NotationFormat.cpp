/*
 * Converts a notation choice between its internal code, its position in the settings list and its
 * text. The list and the internal codes order Short and Long differently (Short is index 1 but
 * code 2), so fromIndex and toIndex both go through the named values rather than a cast. toString
 * writes exactly the texts that the text constructor reads back.
 */
#include "base/NotationFormat.h"

#include <boost/format.hpp>

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

const NotationFormat NotationFormat::Default{NotationFormat::DEFAULT};
const NotationFormat NotationFormat::Long{NotationFormat::LONG};
const NotationFormat NotationFormat::Short{NotationFormat::SHORT};

NotationFormat::NotationFormat(const std::string& text) : notationFormat_(DEFAULT) {
    if (text == "Long") {
        notationFormat_ = LONG;
    } else if (text == "Short") {
        notationFormat_ = SHORT;
    }
}

NotationFormat NotationFormat::fromIndex(int index) {
    // An unknown index throws, while unknown text falls back to Default.
    switch (index) {
        case 0:
            return Default;
        case 1:
            return Short;
        case 2:
            return Long;
        default:
            throw ArgumentException(
                (boost::format("NotationFormat::fromIndex : unknown index: %1%") % index).str());
    }
}

unsigned NotationFormat::toIndex() const {
    switch (notationFormat_) {
        case SHORT:
            return 1;
        case LONG:
            return 2;
        default:
            return 0;
    }
}

std::string NotationFormat::toString() const {
    switch (notationFormat_) {
        case LONG:
            return "Long";
        case SHORT:
            return "Short";
        default:
            return "Default";
    }
}

}  // namespace zanthmerlow::base
