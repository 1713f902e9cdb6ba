/*
 * Encodes the board's outgoing messages and cuts the incoming byte stream into commands.
 * CommandReader buffers whatever arrives, and next hands out one complete command at a time,
 * keeping a partial one until its remaining bytes are appended.
 */
#include "tools/boardsim/lib/SimWire.h"

namespace zanthmerlow {
namespace tolven {
namespace sim {

Bytes messageBytes(std::uint8_t id, const Bytes& data) {
    // The size includes the three header bytes: 7 data bytes give a size of 10, sent as 0x00 then
    // 0x0A.
    const std::size_t size = data.size() + 3;
    Bytes bytes{static_cast<std::uint8_t>(0x80 | id), static_cast<std::uint8_t>((size >> 7) & 0x7F),
                static_cast<std::uint8_t>(size & 0x7F)};
    for (std::uint8_t b : data) {
        bytes.push_back(b & 0x7F);
    }
    return bytes;
}

Bytes textData(const std::string& text) {
    Bytes data;
    for (char c : text) {
        data.push_back(static_cast<std::uint8_t>(c) & 0x7F);
    }
    return data;
}

void CommandReader::append(const Bytes& bytes) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

bool CommandReader::next(Command& command) {
    if (pending_.empty()) {
        return false;
    }
    const std::uint8_t code = pending_[0];
    std::size_t length = 1;
    // These two commands carry a length byte: 0x2B 0x03 followed by three bytes is five bytes
    // long, with three data bytes.
    if (code == kClockCommand || code == kSetLeds) {
        if (pending_.size() < 2) {
            return false;
        }
        length = 2 + pending_[1];
        if (pending_.size() < length) {
            return false;
        }
        command.data.assign(pending_.begin() + 2, pending_.begin() + length);
    } else {
        command.data.clear();
    }
    command.code = code;
    pending_.erase(pending_.begin(), pending_.begin() + length);
    return true;
}

}  // namespace sim
}  // namespace tolven
}  // namespace zanthmerlow
