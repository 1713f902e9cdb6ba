/*
 * Declares the version message. It hands the whole data vector to Version without a size check of
 * its own, and answers getVersion with that value.
 */
#pragma once

#include "boardlink/messages/SbMsg.h"
#include "boardlink/values/Version.h"

namespace zanthmerlow::tolven {

// The board's firmware version.
class VersionSbMsg : public SbMsg {
public:
    explicit VersionSbMsg(const PacketValHandle& packet) : version_(packet->getData()) {}

    Msg* clone() const override { return new VersionSbMsg(*this); }
    bool isVersion() const override { return true; }
    Version getVersion() const override { return version_; }
    std::string toString() const override { return "VersionSbMsg: " + version_.toString(); }

private:
    Version version_;
};

}  // namespace zanthmerlow::tolven
