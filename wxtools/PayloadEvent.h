#pragma once

#include <utility>

#include <wx/event.h>

namespace zanthmerlow::wxtools {

// Base of the hub's events that carry one value: the event owns a copy of it. Handles inside
// the value are shared with the poster; value handles copy on write, so neither side sees the
// other's later changes. Built completely on the posting thread, read only on the hub's.
template <class Base, class Payload>
class PayloadEvent : public Base {
public:
    PayloadEvent(wxEventType type, int id, Payload payload)
        : Base(type, id), payload_(std::move(payload)) {}

protected:
    const Payload& payload() const { return payload_; }

private:
    Payload payload_;
};

}  // namespace zanthmerlow::wxtools
