#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ValHandle.h"

namespace zanthmerlow::tolven {

// One packet of the serial protocol: a command to the board or a message from it. Holds the id
// (without the top bit) and the data bytes (without header or length byte).
class Packet {
public:
    Packet(int id, std::vector<std::uint8_t> data) : id_(id), data_(std::move(data)) {}
    virtual ~Packet() = default;

    virtual bool isCmdPacket() const { return false; }
    virtual bool isMsgPacket() const { return false; }
    virtual bool isSbPacket() const { return false; }
    virtual Packet* clone() const = 0;
    virtual std::string toString() const = 0;
    // The bytes on the wire; only a sensor-board command packet has them.
    virtual std::vector<std::uint8_t> toBytes() const;

    int getId() const { return id_; }
    const std::vector<std::uint8_t>& getData() const { return data_; }

protected:
    // "<name> id: 0e data: 22 01"
    std::string describe(const std::string& className) const;

private:
    int id_;
    std::vector<std::uint8_t> data_;
};

using PacketValHandle = base::ValHandle<Packet>;

}  // namespace zanthmerlow::tolven
