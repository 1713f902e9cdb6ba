#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/boardsim/lib/SimWire.h"

namespace zanthmerlow {
namespace tolven {
namespace sim {

// What the clock shows.
struct ClockDisplay {
    enum class Kind { Blank, Segments, Text };
    Kind kind = Kind::Blank;
    // Seven-segment codes of display positions 0 to 5 and the icon byte, for Segments.
    std::array<std::uint8_t, 6> segments{};
    std::uint8_t icons = 0;
    // Text: the eight characters. Segments: the digits read back from the codes, a blank
    // for an empty position and '?' for anything else.
    std::string text;
};

// The chess clock hanging on the simulated board. White's clock is the left one.
struct ClockState {
    bool connected = true;
    int leftSeconds = 0;
    int rightSeconds = 0;
    bool running = false;
    bool tumblerLeft = true;
    bool batteryLow = false;
    bool leftTurn = false;
    bool rightTurn = false;
    // Firmware version: major number in the high nibble, minor in the low one.
    std::uint8_t version = 0x21;
    ClockDisplay display;
    int messagesShown = 0;
    int beeps = 0;
    int lastBeepUnits = 0;
    // Mode byte of the last set-and-run (1 white down, 2 black down, 3 both, 4 neither).
    int setNRunMode = 0;
};

// The seven data bytes of a clock update.
Bytes clockUpdateData(const ClockState& clock);

// The seven data bytes of an acknowledgement carrying the bytes a0 to a3.
Bytes clockAckData(std::uint8_t a0, std::uint8_t a1, std::uint8_t a2, std::uint8_t a3);

// Carries out one clock command (the bytes after the command's length byte) and returns
// the data of its acknowledgement; empty when the clock does not answer (disconnected,
// or a command too short to read).
Bytes executeClockCommand(ClockState& clock, const Bytes& data);

}  // namespace sim
}  // namespace tolven
}  // namespace zanthmerlow
