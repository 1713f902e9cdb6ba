#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zanthmerlow::tolven {

// A firmware version of the board or the clock; -1.-1 means unknown.
class Version {
public:
    Version() = default;
    Version(int major, int minor) : major_(major), minor_(minor) {}
    // From the two bytes of a version message, each taken as a signed byte.
    explicit Version(const std::vector<std::uint8_t>& bytes);

    int getMajor() const { return major_; }
    int getMinor() const { return minor_; }

    bool operator==(const Version& other) const;
    bool operator!=(const Version& other) const { return !(*this == other); }

    std::string toString() const;

private:
    int major_ = -1;
    int minor_ = -1;
};

}  // namespace zanthmerlow::tolven
