/*
 * Turns bytes into lower-case hexadecimal text, writing the high four bits of each byte first.
 */
#include "base/HexText.h"

namespace zanthmerlow::base {

std::string byteToHexText(unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    return {digits[byte >> 4], digits[byte & 0x0f]};
}

std::string bytesToHexText(const std::vector<unsigned char>& bytes) {
    std::string text;
    for (unsigned char byte : bytes) {
        // A blank goes before every pair except the first.
        if (!text.empty()) {
            text += ' ';
        }
        text += byteToHexText(byte);
    }
    return text;
}

}  // namespace zanthmerlow::base
