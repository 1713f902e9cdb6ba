#pragma once

#include <array>
#include <cstdint>

namespace zanthmerlow::tolven {

// The 7-segment code of every byte on the clock display: bit 0 top, 1 upper right, 2 lower
// right, 3 bottom, 4 lower left, 5 upper left, 6 middle. Bytes without a glyph show 0x49.
extern const std::array<std::uint8_t, 256> clockSegmentFont;

}  // namespace zanthmerlow::tolven
