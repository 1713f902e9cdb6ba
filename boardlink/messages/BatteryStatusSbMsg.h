/*
 * Wraps one battery report as an SbMsg; the status is decoded once in the constructor, and the
 * getter and toString return that stored value.
 */
#pragma once

#include "boardlink/messages/SbMsg.h"
#include "boardlink/values/BatteryStatus.h"

namespace zanthmerlow::tolven {

// The board's battery report.
class BatteryStatusSbMsg : public SbMsg {
public:
    explicit BatteryStatusSbMsg(const PacketValHandle& packet);

    // Returns a heap copy of this message.
    Msg* clone() const override { return new BatteryStatusSbMsg(*this); }
    bool isBatteryStatus() const override { return true; }
    BatteryStatus getBatteryStatus() const override { return batteryStatus_; }
    std::string toString() const override {
        return "BatteryStatusSbMsg: " + batteryStatus_.toString();
    }

private:
    BatteryStatus batteryStatus_;
};

}  // namespace zanthmerlow::tolven
