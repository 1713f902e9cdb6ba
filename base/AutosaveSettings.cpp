/*
 * Builds autosave settings and prints them with the flag as 0 or 1 and the directory quoted, e.g.
 * active=1 directory="saves".
 */
#include "base/AutosaveSettings.h"

#include <utility>

#include <boost/format.hpp>

namespace zanthmerlow::base {

AutosaveSettings::AutosaveSettings(bool active, std::string directory)
    : active_(active), directory_(std::move(directory)) {}

std::string AutosaveSettings::toString() const {
    return (boost::format("active=%1% directory=\"%2%\"") % int(active_) % directory_).str();
}

}  // namespace zanthmerlow::base
