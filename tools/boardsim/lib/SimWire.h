#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zanthmerlow {
namespace tolven {
namespace sim {

using Bytes = std::vector<std::uint8_t>;

// The board's own view of the wire, written apart from the link code so that each checks
// the other.

// Command codes the board understands.
enum CommandCode : std::uint8_t {
    kClockCommand = 0x2B,
    kReset = 0x40,
    kSendClock = 0x41,
    kSendBoard = 0x42,
    kSendUpdate = 0x43,
    kSendUpdateBoard = 0x44,
    kSendSerialNr = 0x45,
    kSendBusAddress = 0x46,
    kSendTrademark = 0x47,
    kSendStoredEvents = 0x49,
    kSendUpdateNice = 0x4B,
    kSendBatteryStatus = 0x4C,
    kSendVersion = 0x4D,
    kSendLongSerialNr = 0x55,
    kSetLeds = 0x60,
};

// Message ids the board sends.
enum MessageId : std::uint8_t {
    kBoardDumpMessage = 6,
    kClockMessage = 13,
    kFieldUpdateMessage = 14,
    kStoredEventsMessage = 15,
    kBusAddressMessage = 16,
    kSerialNrMessage = 17,
    kTrademarkMessage = 18,
    kVersionMessage = 19,
    kBlackHalfDumpMessage = 20,
    kWhiteHalfDumpMessage = 21,
    kBatteryStatusMessage = 32,
    kLongSerialNrMessage = 34,
};

// One command as it came over the line: the code and the bytes after its length byte.
struct Command {
    std::uint8_t code = 0;
    Bytes data;
};

// A message on the wire: id with the top bit, the total size in two 7-bit halves, data.
// Data bytes keep only their low seven bits, as the line allows no more.
Bytes messageBytes(std::uint8_t id, const Bytes& data);

// Data bytes of a text message: seven-bit characters.
Bytes textData(const std::string& text);

// Cuts the incoming stream into commands; only the clock and LED commands carry data.
class CommandReader {
public:
    void append(const Bytes& bytes);
    // Takes the next whole command off the stream; false while none is complete.
    bool next(Command& command);

private:
    Bytes pending_;
};

}  // namespace sim
}  // namespace tolven
}  // namespace zanthmerlow
