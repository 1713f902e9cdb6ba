/*
 * Parses the wire form of board messages. retrievePacketId and retrievePacketSize each remove
 * their header bytes from the front of the vector. bytesNeeded runs them on a copy to tell a
 * reader how many more bytes the first packet needs. fromBytes runs them on the packet itself and
 * then requires the rest to be exactly the data. Errors in the size are rethrown with the original
 * bytes attached.
 */
#include "boardlink/packets/MsgPacket.h"

#include <algorithm>

#include <boost/format.hpp>

#include "base/Debug.h"
#include "base/HexText.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "boardlink/values/BoardLinkExceptions.h"

namespace zanthmerlow::tolven {

namespace {

const std::uint8_t kTopBit = 0x80;

bool hasTopBit(std::uint8_t byte) {
    return (byte & kTopBit) != 0;
}

// Returns early below debug level 5, so the hex text is built only when it will be written.
void logPacketSize(const std::vector<std::uint8_t>& sizeBytes, int size) {
    if (base::Debug::getLevel() < 5) {
        return;
    }
    base::SimpleLog::writeLevel5(
        base::LogMessage((boost::format("Calculated packet size from %1%: result %2%") %
                          base::bytesToHexText(sizeBytes) % size)
                             .str(),
                         831, "MsgPacket::retrievePacketSize", 55, "Result"));
}

}  // namespace

int MsgPacket::retrievePacketId(std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) {
        throw InvalidHeaderException("MsgPacket::retrievePacketId: packet size too small!");
    }
    // The id byte must have its top bit set: 0x8E gives id 14.
    if (!hasTopBit(bytes.front())) {
        throw InvalidHeaderException("MsgPacket::retrievePacketId: MSB of id is not 1!");
    }
    const int id = bytes.front() & 0x7F;
    bytes.erase(bytes.begin());
    return id;
}

int MsgPacket::retrievePacketSize(std::vector<std::uint8_t>& bytes) {
    // This runs after the id byte is removed, so these two bytes are bytes 1 and 2 of the packet.
    if (bytes.size() < 2) {
        throw InvalidBodyException("MsgPacket::retrievePacketSize: packet size too small!");
    }
    if (hasTopBit(bytes[0]) || hasTopBit(bytes[1])) {
        throw InvalidBodyException(
            (boost::format("MsgPacket::retrievePacketSize: MSB of size bytes is not 0! bytes=%1%") %
             base::bytesToHexText(bytes))
                .str());
    }
    // Two 7-bit bytes, high first: 0x00 0x05 gives 5, which is a 3-byte header plus 2 data bytes.
    // A size below 3 could not even hold the header.
    const int size = bytes[0] * 128 + bytes[1];
    if (size < 3) {
        throw InvalidBodyException(
            "MsgPacket::retrievePacketSize: packet size less than 3, this is impossible!");
    }
    // The two size bytes are logged before they are removed from the vector.
    logPacketSize(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 2), size);
    bytes.erase(bytes.begin(), bytes.begin() + 2);
    return size;
}

// Traced cases: with no bytes yet, 1 is needed for the id. With 1 or 2 bytes whose first has the
// top bit, 3 - count is needed to finish the header. Without the top bit the result is 0, so the
// bytes are reported complete. From 3 bytes on, the result is size - count, so 8E 00 05 22 gives 5
// - 4 = 1. If more than one packet is present the result goes negative.
int MsgPacket::bytesNeeded(const std::vector<std::uint8_t>& originalBytes) {
    const int count = static_cast<int>(originalBytes.size());
    if (count == 0) {
        return 1;
    }
    if (count < 3) {
        return hasTopBit(originalBytes.front()) ? 3 - count : 0;
    }
    // The retrieve functions remove bytes as they read, so they work on a copy. A bad id byte here
    // throws InvalidHeaderException unwrapped.
    std::vector<std::uint8_t> bytes = originalBytes;
    retrievePacketId(bytes);
    try {
        return retrievePacketSize(bytes) - count;
    } catch (const InvalidBodyException& e) {
        throw InvalidBodyException(
            (boost::format("MsgPacket::bytesNeeded : error: [%1%] originalBytes=%2%") %
             e.getMessage() % base::bytesToHexText(originalBytes))
                .str());
    }
}

std::vector<std::uint8_t> SbMsgPacket::retrievePacketData(std::vector<std::uint8_t>& bytes,
                                                          int dataSize) {
    // The error text shows dataSize and the bytes left after the header.
    auto fail = [&](const char* format) {
        throw InvalidHeaderException(
            (boost::format(format) % dataSize % base::bytesToHexText(bytes)).str());
    };
    // The count must be exact, so the caller must split off any bytes of a following packet first.
    if (static_cast<int>(bytes.size()) != dataSize) {
        fail("SbMsgPacket::retrievePacketData: packet size incorrect! dataSize=%1% bytes=%2%");
    }
    if (std::any_of(bytes.begin(), bytes.end(), hasTopBit)) {
        fail("SbMsgPacket::retrievePacketData: in the data a MSB is 1! dataSize=%1% bytes=%2%");
    }
    std::vector<std::uint8_t> data;
    // Swapping moves the data out without copying and leaves bytes empty.
    data.swap(bytes);
    return data;
}

PacketValHandle SbMsgPacket::fromBytes(std::vector<std::uint8_t> bytes) {
    // A copy is kept only for error texts, since bytes is consumed below.
    const std::vector<std::uint8_t> originalBytes = bytes;
    const int id = retrievePacketId(bytes);
    int size = 0;
    try {
        size = retrievePacketSize(bytes);
    } catch (const InvalidBodyException& e) {
        throw InvalidBodyException(
            (boost::format("SbMsgPacket::fromBytes : error: [%1%] originalBytes=%2%") %
             e.getMessage() % base::bytesToHexText(originalBytes))
                .str());
    }
    // The size counts the 3 header bytes, so a size of 5 leaves 2 data bytes.
    std::vector<std::uint8_t> data = retrievePacketData(bytes, size - 3);
    return PacketValHandle(new SbMsgPacket(id, std::move(data)));
}

}  // namespace zanthmerlow::tolven
