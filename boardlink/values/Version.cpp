/*
 * Builds a firmware version from a two-byte message, compares versions field by field and renders
 * them as major.minor or N/A.
 */
#include "boardlink/values/Version.h"

#include "boardlink/values/BoardLinkExceptions.h"

namespace zanthmerlow::tolven {

Version::Version(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() != 2) {
        throw InvalidBodyException("Version constructor: invalid size!");
    }
    // Each byte is read as signed, so a byte of 255 gives -1 and the bytes 255, 255 read as the
    // unknown version.
    major_ = static_cast<std::int8_t>(bytes[0]);
    minor_ = static_cast<std::int8_t>(bytes[1]);
}

bool Version::operator==(const Version& other) const {
    return major_ == other.major_ && minor_ == other.minor_;
}

std::string Version::toString() const {
    if (major_ == -1 && minor_ == -1) {
        return "N/A";
    }
    return std::to_string(major_) + "." + std::to_string(minor_);
}

}  // namespace zanthmerlow::tolven
