/*
 * Builds the clock packet with command 0x0C and nine payload bytes: eight characters, then a beep
 * flag.
 */
#include "boardlink/commands/AsciiMessageClockSbCmd.h"

#include <boost/format.hpp>

#include "base/HexText.h"

namespace zanthmerlow::tolven {

AsciiMessageClockSbCmd::AsciiMessageClockSbCmd(const std::string& text) {
    // Short texts are padded with blanks and long ones are cut at eight bytes. Example: "HI" gives
    // 'H', 'I' and six blanks.
    characters_.fill(' ');
    for (std::size_t i = 0; i < characters_.size() && i < text.size(); ++i) {
        characters_[i] = static_cast<std::uint8_t>(text[i]);
    }
}

PacketValHandle AsciiMessageClockSbCmd::toPacket() const {
    std::vector<std::uint8_t> payload(characters_.begin(), characters_.end());
    // The ninth payload byte is 0x03 when beep_ is set and 0x00 otherwise.
    payload.push_back(beep_ ? 0x03 : 0x00);
    return makeClockPacket(0x0C, payload);
}

std::string AsciiMessageClockSbCmd::toString() const {
    const char* format = beep_ ? "AsciiMessageClockSbCmd characters: %1%, beep"
                               : "AsciiMessageClockSbCmd characters: %1%, no beep";
    return (boost::format(format) %
            base::bytesToHexText(std::vector<std::uint8_t>(characters_.begin(), characters_.end())))
        .str();
}

}  // namespace zanthmerlow::tolven
