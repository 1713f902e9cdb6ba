#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace zanthmerlow::tolven {

// Bytes written as two-digit hexadecimal numbers separated by blanks, e.g. "8e 00 05".
inline std::vector<std::uint8_t> hexBytes(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::uint8_t> bytes;
    unsigned value = 0;
    while (in >> std::hex >> value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

// The bytes 1, 2, ..., count.
inline std::vector<std::uint8_t> countingBytes(int count) {
    std::vector<std::uint8_t> bytes;
    for (int i = 1; i <= count; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(i));
    }
    return bytes;
}

// A message packet on the wire: header with the total size, then the data.
inline std::vector<std::uint8_t> wireMessage(int id, const std::vector<std::uint8_t>& data) {
    const int size = static_cast<int>(data.size()) + 3;
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(0x80 + id),
                                    static_cast<std::uint8_t>(size >> 7),
                                    static_cast<std::uint8_t>(size & 0x7F)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

}  // namespace zanthmerlow::tolven
