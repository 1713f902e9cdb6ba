/*
 * Models the chess clock's side of the protocol. executeClockCommand checks a clock command,
 * applies its sub-command to a ClockState and builds the acknowledgement with clockAckData, while
 * clockUpdateData encodes the clock's times and flags for a clock update. Display commands fill
 * the ClockDisplay either from seven-segment codes, which are read back into digits, or from eight
 * text characters. Set-and-run sets both times and the side on turn. A disconnected clock, or a
 * command shorter than its sub-command needs, changes nothing and gets no answer.
 */
#include "tools/boardsim/lib/SimClock.h"

#include <algorithm>

namespace zanthmerlow {
namespace tolven {
namespace sim {

namespace {

enum SubCommand : std::uint8_t {
    kDisplay = 0x01,
    kClear = 0x03,
    kButtons = 0x08,
    kVersion = 0x09,
    kSetNRun = 0x0A,
    kBeep = 0x0B,
    kAsciiDisplay = 0x0C,
};

// Packs two decimal digits into one byte, so 47 becomes 0x47; appendSide only passes values from 0
// to 59.
std::uint8_t bcd(int value) {
    return static_cast<std::uint8_t>(((value / 10) << 4) | (value % 10));
}

// Hours, minutes and seconds of one side; the hours nibble stops at 9 so that it can
// never read as the acknowledgement mark 0x0A.
void appendSide(Bytes& data, int seconds) {
    // Negative times show as zero. For example, 3754 s gives hours 1, minutes bcd(2) = 0x02 and
    // seconds bcd(34) = 0x34.
    seconds = std::max(seconds, 0);
    data.push_back(static_cast<std::uint8_t>(std::min(seconds / 3600, 9)));
    data.push_back(bcd(seconds / 60 % 60));
    data.push_back(bcd(seconds % 60));
}

int setNRunSeconds(const Bytes& data, std::size_t at) {
    // Only the low nibble counts as hours, so the count-up bit 0x10 is ignored, and the minute and
    // second bytes are taken as plain numbers: 0x11, 5, 0 gives 3600 + 300 = 3900 s.
    return (data[at] & 0x0F) * 3600 + data[at + 1] * 60 + data[at + 2];
}

// Sets both times and starts the clock: a side runs when it counts down (its bit in the
// mode byte) or up (0x10 in its hours byte), and a running side is on turn.
void setAndRun(ClockState& clock, const Bytes& data) {
    // Data offsets: 2 to 4 hold the left time, 5 to 7 the right time and 8 the mode byte, after
    // the 0x03 lead byte and the sub-command.
    clock.leftSeconds = setNRunSeconds(data, 2);
    clock.rightSeconds = setNRunSeconds(data, 5);
    clock.setNRunMode = data[8];
    clock.leftTurn = (data[8] & 0x01) != 0 || (data[2] & 0x10) != 0;
    clock.rightTurn = (data[8] & 0x02) != 0 || (data[5] & 0x10) != 0;
    // With no bit or flag set for either side, as with mode 4, no side is on turn and the clock
    // stands.
    clock.running = clock.leftTurn || clock.rightTurn;
}

char digitOf(std::uint8_t code) {
    static const std::uint8_t digits[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                          0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // A code of 0 is a dark position. A code found in the table reads as the digit at its index,
    // and any other code reads as '?'.
    if (code == 0) {
        return ' ';
    }
    const std::uint8_t* found = std::find(std::begin(digits), std::end(digits), code);
    return found == std::end(digits) ? '?' : static_cast<char>('0' + (found - digits));
}

void showSegments(ClockDisplay& display, const Bytes& data) {
    // Each half comes from its last position to its first.
    static const int position[] = {2, 1, 0, 5, 4, 3};
    display.kind = ClockDisplay::Kind::Segments;
    // Data byte 2 lands at position 2, byte 3 at 1 and byte 4 at 0, then bytes 5, 6 and 7 at
    // positions 5, 4 and 3.
    for (int i = 0; i < 6; ++i) {
        display.segments[position[i]] = data[2 + i];
    }
    display.icons = data[8];
    display.text.clear();
    for (std::uint8_t code : display.segments) {
        display.text.push_back(digitOf(code));
    }
}

void showText(ClockDisplay& display, const Bytes& data) {
    display.kind = ClockDisplay::Kind::Text;
    // Copies the eight bytes from offset 2 as they are.
    display.text.assign(data.begin() + 2, data.begin() + 10);
}

// The least data size each sub-command needs, counting the lead byte and the sub-command, so that
// the reads below stay in range; a beep, for instance, needs 4 bytes to read its units at offset
// 2.
std::size_t requiredSize(std::uint8_t subCommand) {
    switch (subCommand) {
        case kDisplay:
            return 11;
        case kAsciiDisplay:
            return 12;
        case kSetNRun:
            return 10;
        case kBeep:
            return 4;
        default:
            return 3;
    }
}

}  // namespace

Bytes clockUpdateData(const ClockState& clock) {
    Bytes data;
    // The right side's time goes first, then the left.
    appendSide(data, clock.rightSeconds);
    appendSide(data, clock.leftSeconds);
    std::uint8_t flags = 0;
    flags |= clock.running ? 0x01 : 0;
    // These two bits mark the opposite state: 0x02 is set when the tumbler is not left, and 0x20
    // when the clock is disconnected.
    flags |= clock.tumblerLeft ? 0 : 0x02;
    flags |= clock.batteryLow ? 0x04 : 0;
    flags |= clock.rightTurn ? 0x08 : 0;
    flags |= clock.leftTurn ? 0x10 : 0;
    flags |= clock.connected ? 0 : 0x20;
    data.push_back(flags);
    return data;
}

Bytes clockAckData(std::uint8_t a0, std::uint8_t a1, std::uint8_t a2, std::uint8_t a3) {
    auto top = [](std::uint8_t b, int shift) {
        return static_cast<std::uint8_t>((b >> 7) << shift);
    };
    // Each group of three starts with the 0x0A mark, which carries the top bits of two other bytes
    // in its bits 4 and 5, because those bytes keep only seven bits. For example, a0 = 0x90 goes
    // out as 0x10 in the second byte and turns the fourth byte into 0x1A.
    return {static_cast<std::uint8_t>(0x0A | top(a2, 4) | top(a3, 5)),
            static_cast<std::uint8_t>(a0 & 0x7F),
            static_cast<std::uint8_t>(a1 & 0x7F),
            static_cast<std::uint8_t>(0x0A | top(a0, 4) | top(a1, 5)),
            static_cast<std::uint8_t>(a2 & 0x7F),
            static_cast<std::uint8_t>(a3 & 0x7F),
            0};
}

Bytes executeClockCommand(ClockState& clock, const Bytes& data) {
    if (!clock.connected || data.size() < 3 || data[0] != 0x03 ||
        data.size() < requiredSize(data[1])) {
        return {};
    }
    const std::uint8_t subCommand = data[1];
    // The acknowledgement repeats the sub-command, except that text display is answered as a
    // segment display; unknown sub-commands are still acknowledged.
    std::uint8_t answer = subCommand;
    std::uint8_t extra = 0;
    switch (subCommand) {
        case kDisplay:
            showSegments(clock.display, data);
            ++clock.messagesShown;
            break;
        case kAsciiDisplay:
            showText(clock.display, data);
            ++clock.messagesShown;
            answer = kDisplay;
            break;
        case kClear:
            clock.display = ClockDisplay();
            break;
        case kVersion:
            // Only the version command returns a value, carried in the third acknowledged byte.
            extra = clock.version;
            break;
        case kSetNRun:
            setAndRun(clock, data);
            break;
        case kBeep:
            ++clock.beeps;
            clock.lastBeepUnits = data[2];
            break;
        default:
            break;
    }
    return clockAckData(0x10, answer, extra, 0);
}

}  // namespace sim
}  // namespace tolven
}  // namespace zanthmerlow
