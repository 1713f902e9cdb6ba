#pragma once

#include <string>

namespace zanthmerlow::base {

// Which reconstructed moves are held back while the last scan is not yet stable.
class StableMoveSetting {
public:
    static constexpr int All = 0;
    static constexpr int ExtendableOnly = 1;
    static constexpr int None = 2;

    StableMoveSetting() = default;
    explicit StableMoveSetting(int value) : value_(value) {}

    int getValue() const { return value_; }
    // "All", "ExtendableOnly" or "None"; any other value throws.
    std::string toString() const;

    bool operator==(const StableMoveSetting& other) const { return value_ == other.value_; }
    bool operator!=(const StableMoveSetting& other) const { return !(*this == other); }

private:
    int value_ = ExtendableOnly;
};

}  // namespace zanthmerlow::base
