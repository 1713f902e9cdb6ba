/*
 * Formats the worker state for display, choosing the prefix by threadOk_ and putting the message
 * in place of %1%.
 */
#include "reconstructor/ReconstructorStatus.h"

#include <utility>

#include <boost/format.hpp>

namespace zanthmerlow::reconstructor {

ReconstructorStatus::ReconstructorStatus(bool threadOk, std::string text)
    : threadOk_(threadOk), text_(std::move(text)) {}

std::string ReconstructorStatus::toString() const {
    const char* format = threadOk_ ? "Thread OK: %1%" : "Thread crashed: %1%";
    return (boost::format(format) % text_).str();
}

}  // namespace zanthmerlow::reconstructor
