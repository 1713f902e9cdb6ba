/*
 * Declares the message for the board's stored events. Its constructor accepts data of any length,
 * and getEeData returns the held EeData handle while every other Msg getter throws.
 */
#pragma once

#include "boardlink/messages/SbMsg.h"
#include "boardlink/values/EeData.h"

namespace zanthmerlow::tolven {

// The board's stored events.
class EeMovesSbMsg : public SbMsg {
public:
    explicit EeMovesSbMsg(const PacketValHandle& packet);

    Msg* clone() const override { return new EeMovesSbMsg(*this); }
    bool hasEeData() const override { return true; }
    EeDataValHandle getEeData() const override { return eeData_; }
    std::string toString() const override;

private:
    EeDataValHandle eeData_;
};

}  // namespace zanthmerlow::tolven
