#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "boardlink/commands/ClockSbCmd.h"

namespace zanthmerlow::tolven {

// Shows eight characters on a clock of version 2 or later; the clock draws them itself.
class AsciiMessageClockSbCmd : public ClockSbCmd {
public:
    using Characters = std::array<std::uint8_t, 8>;

    // The first eight bytes of the text, padded with blanks.
    explicit AsciiMessageClockSbCmd(const std::string& text);

    const Characters& getCharacters() const { return characters_; }

    Cmd* clone() const override { return new AsciiMessageClockSbCmd(*this); }
    PacketValHandle toPacket() const override;
    std::string toString() const override;

private:
    Characters characters_;
    bool beep_ = false;
};

}  // namespace zanthmerlow::tolven
