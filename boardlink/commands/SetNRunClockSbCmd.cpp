/*
 * Encodes a SetNRun as clock sub-command 0x0A: three bytes of white's time, three of black's, then
 * a mode byte built from which sides count down.
 */
#include "boardlink/commands/SetNRunClockSbCmd.h"

namespace zanthmerlow::tolven {

namespace {

// Hours (low four bits, plus 0x10 for counting up), minutes and seconds of a time.
void appendTime(const SetNRun::Duration& time, bool up, std::vector<std::uint8_t>& bytes) {
    // Splits the total seconds into hours, minutes and seconds. For example, 5025 s gives hours 1,
    // minutes 83 - 60 = 23 and seconds 5025 - 4980 = 45, so the bytes are 0x01 (0x11 when counting
    // up), 23, 45. Hours above 15 lose their high bits.
    const auto seconds = time.total_seconds();
    const auto minutes = seconds / 60;
    const auto hours = seconds / 3600;
    bytes.push_back(static_cast<std::uint8_t>((hours & 0x0F) + (up ? 0x10 : 0)));
    bytes.push_back(static_cast<std::uint8_t>(minutes - 60 * hours));
    bytes.push_back(static_cast<std::uint8_t>(seconds - 60 * minutes));
}

// 3 when both sides count down, 1 for white only, 2 for black only, 4 for neither.
std::uint8_t modeByte(bool whiteDown, bool blackDown) {
    if (whiteDown && blackDown) {
        return 3;
    }
    if (whiteDown) {
        return 1;
    }
    return blackDown ? 2 : 4;
}

}  // namespace

PacketValHandle SetNRunClockSbCmd::toPacket() const {
    std::vector<std::uint8_t> payload;
    appendTime(setNRun_.getWhiteTime(), setNRun_.isWhiteUp(), payload);
    appendTime(setNRun_.getBlackTime(), setNRun_.isBlackUp(), payload);
    payload.push_back(modeByte(setNRun_.isWhiteDown(), setNRun_.isBlackDown()));
    return makeClockPacket(0x0A, payload);
}

}  // namespace zanthmerlow::tolven
