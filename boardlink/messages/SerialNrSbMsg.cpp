/*
 * Builds the filtered, length-capped text shared by the serial-number, long-serial-number and
 * trademark messages.
 */
#include "boardlink/messages/SerialNrSbMsg.h"

namespace zanthmerlow::tolven {

namespace {

// Keeps CR, LF and every byte from 0x20 up except 0x7F, so a tab (0x09) is dropped and bytes above
// 0x7F are kept.
bool isKept(std::uint8_t c) {
    return c == '\r' || c == '\n' || (c >= 0x20 && c != 0x7F);
}

}  // namespace

BoardTextSbMsg::BoardTextSbMsg(const PacketValHandle& packet) {
    for (std::uint8_t c : packet->getData()) {
        // The cap is checked before each byte, so the text stops at kMaxLength kept characters.
        // Dropped bytes do not count toward the cap.
        if (text_.size() == kMaxLength) {
            break;
        }
        if (isKept(c)) {
            text_.push_back(static_cast<char>(c));
        }
    }
}

}  // namespace zanthmerlow::tolven
