/*
 * Casts to int so that the int8_t values print as numbers, not as characters.
 */
#include "boardlink/values/LedLumira.h"

#include <boost/format.hpp>

namespace zanthmerlow::tolven {

std::string LedLumira::toString() const {
    return (boost::format("Pattern: %1%; start: %2%; end: %3%") % static_cast<int>(pattern_) %
            static_cast<int>(start_) % static_cast<int>(end_))
        .str();
}

}  // namespace zanthmerlow::tolven
