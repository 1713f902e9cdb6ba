#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "boardlink/commands/ClockSbCmd.h"

namespace zanthmerlow::tolven {

// Shows a text on the two 7-segment halves of the clock. Each half has a leading "1", three
// character positions, and a dot and a colon after its first character; positions 0 to 2 are
// the left half, 3 to 5 the right. "%N" in the text gives the raw segment code N (up to 127),
// and "%128" moves the rest of the text to the right half.
class MessageClockSbCmd : public ClockSbCmd {
public:
    // Icons in order: left "1", left dot, left colon, right "1", right dot, right colon.
    using Icons = std::array<bool, 6>;
    using SegmentCodes = std::array<std::uint8_t, 6>;

    explicit MessageClockSbCmd(const std::string& text);

    const SegmentCodes& getSegmentCodes() const { return segmentCodes_; }
    const Icons& getIcons() const { return icons_; }

    Cmd* clone() const override { return new MessageClockSbCmd(*this); }
    PacketValHandle toPacket() const override;
    std::string toString() const override;

private:
    std::uint8_t iconByte() const;

    SegmentCodes segmentCodes_{};
    Icons icons_{};
    bool beep_ = false;
};

}  // namespace zanthmerlow::tolven
