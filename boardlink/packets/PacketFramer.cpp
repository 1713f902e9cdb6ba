/*
 * Keeps received bytes in buffer_ and cuts complete packets off its front, asking
 * MsgPacket::bytesNeeded how far the first packet is from complete. Each addBytes first discards
 * bytes ahead of the first header byte, then hands on packets until a shortfall remains, then
 * checks the leftover partial packet. Leftover bytes stay buffered across calls, so a packet may
 * span chunks.
 */
#include "boardlink/packets/PacketFramer.h"

#include <algorithm>

#include <boost/format.hpp>

#include "base/HexText.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "boardlink/packets/MsgPacket.h"
#include "boardlink/values/BoardLinkExceptions.h"

namespace zanthmerlow::tolven {

namespace {

const int kSenderId = 114;
const char* const kSenderName = "SbAsyncPacketLayer::makeAndNotifyPackets";

bool hasTopBit(std::uint8_t byte) {
    return (byte & 0x80) != 0;
}

}  // namespace

void PacketFramer::addBytes(const std::vector<std::uint8_t>& chunk, const PacketSink& sink) {
    buffer_.insert(buffer_.end(), chunk.begin(), chunk.end());
    dropLeadingBytes();
    for (;;) {
        // Positive means that many bytes are still missing; zero or -n means the first packet is
        // complete with n bytes behind it, e.g. 10 buffered and -4 gives a 6-byte packet.
        const int needed = MsgPacket::bytesNeeded(buffer_);
        if (needed > 0) {
            checkPartialPacket();
            break;
        }
        const auto end = buffer_.end() + needed;
        std::vector<std::uint8_t> packetBytes(buffer_.begin(), end);
        // Erased before the sink runs, so a throwing sink leaves this packet consumed.
        buffer_.erase(buffer_.begin(), end);
        sink(SbMsgPacket::fromBytes(std::move(packetBytes)));
    }
    base::SimpleLog::writeLevel5(
        base::LogMessage("Finished converting to packets", kSenderId, kSenderName, 41, "Exit"));
}

// Only a message's first byte has the top bit set. A partial packet that already holds another
// such byte can never become valid; waiting for its announced size (up to 16380 bytes) would
// swallow every message behind it.
void PacketFramer::checkPartialPacket() const {
    if (buffer_.size() > 1 && std::any_of(buffer_.begin() + 1, buffer_.end(), hasTopBit)) {
        throw InvalidHeaderException(
            (boost::format("%1%: header byte inside an incomplete packet! bytes=%2%") %
             kSenderName % base::bytesToHexText(buffer_))
                .str());
    }
}

void PacketFramer::dropLeadingBytes() {
    // With no header byte at all, find_if returns end and every buffered byte is dropped; an empty
    // buffer returns here.
    const auto header = std::find_if(buffer_.begin(), buffer_.end(), hasTopBit);
    if (header == buffer_.begin()) {
        return;
    }
    buffer_.erase(buffer_.begin(), header);
    base::SimpleLog::writeLevel2(base::LogMessage("Warning: leading bytes found with MSB not set!",
                                                  kSenderId, kSenderName, 14,
                                                  "Clearing leading bytes"));
}

}  // namespace zanthmerlow::tolven
