#pragma once

#include "boardlink/messages/SbMsg.h"
#include "boardlink/values/FieldUpdate.h"

namespace zanthmerlow::tolven {

// One square of the board changed: its index and its new piece code.
class FieldUpdateSbMsg : public SbMsg {
public:
    explicit FieldUpdateSbMsg(const PacketValHandle& packet);

    Msg* clone() const override { return new FieldUpdateSbMsg(*this); }
    bool isFieldUpdate() const override { return true; }
    FieldUpdate getFieldUpdate() const override { return fieldUpdate_; }
    std::string toString() const override { return "FieldUpdateSbMsg " + fieldUpdate_.toString(); }

private:
    FieldUpdate fieldUpdate_;
};

}  // namespace zanthmerlow::tolven
