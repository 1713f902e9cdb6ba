#pragma once

#include "boardlink/messages/SbMsg.h"

namespace zanthmerlow::tolven {

// The board's bus address, sent as two 7-bit halves, high first.
class BusAddressSbMsg : public SbMsg {
public:
    explicit BusAddressSbMsg(const PacketValHandle& packet);

    Msg* clone() const override { return new BusAddressSbMsg(*this); }
    bool isBusAddress() const override { return true; }
    int getAddress() const override { return address_; }
    std::string toString() const override {
        return "BusAddressSbMsg addres: " + std::to_string(address_);
    }

private:
    int address_;
};

}  // namespace zanthmerlow::tolven
