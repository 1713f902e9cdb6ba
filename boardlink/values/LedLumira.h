#pragma once

#include <cstdint>
#include <string>

namespace zanthmerlow::tolven {

// One LED pattern of the board: a pattern code and the start and end squares it shows.
class LedLumira {
public:
    LedLumira() = default;
    LedLumira(std::int8_t pattern, std::int8_t start, std::int8_t end)
        : pattern_(pattern), start_(start), end_(end) {}
    virtual ~LedLumira() = default;

    std::int8_t getPattern() const { return pattern_; }
    std::int8_t getStart() const { return start_; }
    std::int8_t getEnd() const { return end_; }

    std::string toString() const;

private:
    std::int8_t pattern_ = 0;
    std::int8_t start_ = 0;
    std::int8_t end_ = 0;
};

}  // namespace zanthmerlow::tolven
