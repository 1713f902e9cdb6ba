#include "boardlink/packets/PacketFramer.h"

#include <algorithm>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "boardlink/packets/MsgPacket.h"

namespace zanthmerlow::tolven {

namespace {

const int kSenderId = 114;
const char* const kSenderName = "SbAsyncPacketLayer::makeAndNotifyPackets";

}  // namespace

void PacketFramer::addBytes(const std::vector<std::uint8_t>& chunk, const PacketSink& sink) {
    buffer_.insert(buffer_.end(), chunk.begin(), chunk.end());
    dropLeadingBytes();
    for (;;) {
        const int needed = MsgPacket::bytesNeeded(buffer_);
        if (needed > 0) {
            break;
        }
        const auto end = buffer_.end() + needed;
        std::vector<std::uint8_t> packetBytes(buffer_.begin(), end);
        buffer_.erase(buffer_.begin(), end);
        sink(SbMsgPacket::fromBytes(std::move(packetBytes)));
    }
    base::SimpleLog::writeLevel5(
        base::LogMessage("Finished converting to packets", kSenderId, kSenderName, 41, "Exit"));
}

void PacketFramer::dropLeadingBytes() {
    const auto header =
        std::find_if(buffer_.begin(), buffer_.end(), [](std::uint8_t b) { return b & 0x80; });
    if (header == buffer_.begin()) {
        return;
    }
    buffer_.erase(buffer_.begin(), header);
    base::SimpleLog::writeLevel2(base::LogMessage("Warning: leading bytes found with MSB not set!",
                                                  kSenderId, kSenderName, 14,
                                                  "Clearing leading bytes"));
}

}  // namespace zanthmerlow::tolven
