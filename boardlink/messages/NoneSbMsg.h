/*
 * Declares the empty message. It reports isNone and holds no value, so each Msg value getter on it
 * throws.
 */
#pragma once

#include "boardlink/messages/SbMsg.h"

namespace zanthmerlow::tolven {

// The empty message (id 0).
class NoneSbMsg : public SbMsg {
public:
    explicit NoneSbMsg(const PacketValHandle& packet);

    Msg* clone() const override { return new NoneSbMsg(*this); }
    bool isNone() const override { return true; }
    std::string toString() const override { return "NoneSbMsg"; }
};

}  // namespace zanthmerlow::tolven
