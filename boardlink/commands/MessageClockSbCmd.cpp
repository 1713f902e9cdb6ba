/*
 * Turns a display text into six segment codes and six icon flags, and packs them into the clock's
 * message command. DisplayTextParser walks a fixed table of eleven slots, left half first, and
 * each slot consumes text only when the text fits it. The constructor runs the parser once,
 * writing into the command's own arrays, which start at zero. For example, "12:34" lights the left
 * "1" indicator, puts '2' at position 0, sets the left colon and puts '3' and '4' at positions 1
 * and 2. toPacket sends each half's codes last position first, then an icon bitmask byte and a
 * beep byte.
 */
#include "boardlink/commands/MessageClockSbCmd.h"

#include <cctype>

#include <boost/format.hpp>

#include "base/Debug.h"
#include "base/HexText.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "boardlink/values/ClockSegmentFont.h"

namespace zanthmerlow::tolven {

namespace {

const int kSenderId = 245;
// Index of the last entry in kSlots; parsing ends after this slot or at the end of the text,
// whichever comes first, and any text left over is ignored.
const int kLastSlot = 10;
// The slot where the right half begins, which is where a "%128" jumps to.
const int kRightIndicatorSlot = 6;
// The number after '%' that jumps to the right half; numbers above it are read but write nothing.
const int kNextHalf = 128;

enum class SlotRole { Indicator, Character, Separator, Gap };

struct Slot {
    SlotRole role;
    int target;  // icon of an indicator, first icon of a separator, position of a character
};

// The eleven slots of the display, left half first.
const Slot kSlots[kLastSlot + 1] = {
    {SlotRole::Indicator, 0}, {SlotRole::Character, 0}, {SlotRole::Separator, 1},
    {SlotRole::Character, 1}, {SlotRole::Character, 2}, {SlotRole::Gap, 0},
    {SlotRole::Indicator, 3}, {SlotRole::Character, 3}, {SlotRole::Separator, 4},
    {SlotRole::Character, 4}, {SlotRole::Character, 5}};

// Reads a display text into segment codes and icons, slot by slot.
class DisplayTextParser {
public:
    DisplayTextParser(const std::string& text, MessageClockSbCmd::SegmentCodes& codes,
                      MessageClockSbCmd::Icons& icons)
        : text_(text), codes_(codes), icons_(icons) {}

    void parse() {
        // The slot is advanced by readSlot rather than by the loop header, because a "%128" can
        // jump ahead or keep the same slot.
        for (int slot = 0; slot <= kLastSlot && cursor_ < text_.size();) {
            slot = readSlot(slot);
        }
    }

private:
    // Returns the slot that reads next.
    int readSlot(int slot) {
        const Slot& s = kSlots[slot];
        switch (s.role) {
            case SlotRole::Indicator:
                readIndicator(s.target);
                break;
            case SlotRole::Separator:
                readSeparator(s.target);
                break;
            case SlotRole::Gap:
                // A gap consumes one space if there is one; any other character is left for the
                // right indicator slot.
                skipIf(current() == ' ');
                break;
            case SlotRole::Character:
                return readCharacter(slot, s.target);
        }
        return slot + 1;
    }

    unsigned char current() const { return static_cast<unsigned char>(text_[cursor_]); }

    void skipIf(bool condition) {
        if (condition) {
            ++cursor_;
        }
    }

    void readIndicator(int icon) {
        const int c = std::toupper(current());
        // Case-insensitive through toupper: '1', 'I', 'L' or '|' lights the indicator and is
        // consumed, a space is consumed unlit, and anything else is left for the next character
        // slot.
        icons_[icon] = c == '1' || c == 'I' || c == 'L' || c == '|';
        skipIf(icons_[icon] || c == ' ');
    }

    void readSeparator(int dotIcon) {
        const unsigned char c = current();
        // A '|' sets both the dot and the colon; a character that matches neither and is not a
        // space is left unread for the next slot.
        icons_[dotIcon] = c == ',' || c == '.' || c == '|';
        icons_[dotIcon + 1] = c == ':' || c == ';' || c == '|';
        skipIf(icons_[dotIcon] || icons_[dotIcon + 1] || c == ' ');
    }

    int readCharacter(int slot, int position) {
        if (current() != '%') {
            codes_[position] = clockSegmentFont[current()];
            ++cursor_;
            return slot + 1;
        }
        // At most three digits are read after '%'. For example, "%1234" gives 123 and leaves '4'
        // for the next slot.
        std::size_t digitsEnd = cursor_ + 1;
        while (digitsEnd < text_.size() && digitsEnd < cursor_ + 4 &&
               std::isdigit(static_cast<unsigned char>(text_[digitsEnd]))) {
            ++digitsEnd;
        }
        // A '%' with no digit after it is logged. The '%' is skipped only when more text follows,
        // and the position keeps whatever code it already held.
        if (digitsEnd == cursor_ + 1) {
            warnInvalid();
            skipIf(cursor_ + 1 < text_.size());
            return slot + 1;
        }
        const int number = std::stoi(text_.substr(cursor_ + 1, digitsEnd - cursor_ - 1));
        cursor_ = digitsEnd;
        // From the left half this jumps to the right indicator slot. Within the right half it
        // stays on the same slot, so the next text fills the same position again.
        if (number == kNextHalf) {
            return slot < kRightIndicatorSlot ? kRightIndicatorSlot : slot;
        }
        // Numbers from 129 to 999 are consumed but leave the position unchanged; the slot still
        // advances.
        if (number < kNextHalf) {
            codes_[position] = static_cast<std::uint8_t>(number);
        }
        return slot + 1;
    }

    void warnInvalid() const {
        base::SimpleLog::writeAlways(base::LogMessage(
            (boost::format("Warning: ClockSbCmd constructor: invalid message: %1%") % text_).str(),
            kSenderId, "ClockSbCmd constructor", 45, "Invalid message format"));
    }

    // A reference to the caller's text, so the parser must not outlive the string it was given.
    const std::string& text_;
    std::size_t cursor_ = 0;
    MessageClockSbCmd::SegmentCodes& codes_;
    MessageClockSbCmd::Icons& icons_;
};

std::string flagsHexText(const MessageClockSbCmd::Icons& icons) {
    return base::bytesToHexText(std::vector<std::uint8_t>(icons.begin(), icons.end()));
}

}  // namespace

MessageClockSbCmd::MessageClockSbCmd(const std::string& text) {
    DisplayTextParser(text, segmentCodes_, icons_).parse();
}

std::uint8_t MessageClockSbCmd::iconByte() const {
    // Maps each icon index (left 1, left dot, left colon, right 1, right dot, right colon) to its
    // bit. For example, the left 1 and the right colon give 0x20 | 0x02 = 0x22.
    static const std::uint8_t iconBits[6] = {0x20, 0x08, 0x10, 0x04, 0x01, 0x02};
    std::uint8_t byte = 0;
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        if (icons_[i]) {
            byte |= iconBits[i];
        }
    }
    return byte;
}

PacketValHandle MessageClockSbCmd::toPacket() const {
    // The icon string is built only at debug level 5 or above, where it would be written.
    if (base::Debug::getLevel() >= 5) {
        std::string bits = "[";
        for (bool icon : icons_) {
            bits += icon ? '1' : '0';
        }
        base::SimpleLog::writeLevel5(
            base::LogMessage(bits + "]", kSenderId, "ClockSbCmd::toPacket", 45, "Icon bits"));
    }
    const SegmentCodes& c = segmentCodes_;
    // Each half's codes go out last position first (2, 1, 0, then 5, 4, 3), followed by the icon
    // byte, then 0x03 when beep_ is set and 0x00 otherwise.
    return makeClockPacket(0x01, {c[2], c[1], c[0], c[5], c[4], c[3], iconByte(),
                                  static_cast<std::uint8_t>(beep_ ? 0x03 : 0x00)});
}

std::string MessageClockSbCmd::toString() const {
    const char* format = beep_ ? "MessageClockSbCmd characters: %1% icons: %2% beep"
                               : "MessageClockSbCmd characters: %1% icons: %2% no beep";
    return (boost::format(format) %
            base::bytesToHexText(
                std::vector<std::uint8_t>(segmentCodes_.begin(), segmentCodes_.end())) %
            flagsHexText(icons_))
        .str();
}

}  // namespace zanthmerlow::tolven
