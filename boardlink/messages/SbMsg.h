#pragma once

#include <cstdint>
#include <vector>

#include "boardlink/messages/Msg.h"

namespace zanthmerlow::tolven {

// A message of the sensor-board protocol.
class SbMsg : public Msg {
public:
    bool isSbMsg() const override { return true; }
    const SbMsg& toSbMsg() const override { return *this; }

    virtual bool isNone() const { return false; }
    virtual bool isBoardDump() const { return false; }
    virtual bool isBoardDump50b() const { return false; }
    virtual bool isBoardDump50w() const { return false; }

    // The message class for the packet's id.
    static MsgValHandle fromPacket(const PacketValHandle& packet);

protected:
    // The packet's data bytes, refused with Exception(text) unless there are exactly size.
    template <class Exception>
    static const std::vector<std::uint8_t>& dataOfSize(const PacketValHandle& packet,
                                                       std::size_t size, const char* text) {
        const std::vector<std::uint8_t>& data = packet->getData();
        if (data.size() != size) {
            throw Exception(text);
        }
        return data;
    }
};

}  // namespace zanthmerlow::tolven
