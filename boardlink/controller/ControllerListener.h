#pragma once

#include "boardlink/values/PortStatus.h"

namespace zanthmerlow::tolven {

// Hears the controller: the state of the port, and when to attach its board listener to a newly
// attached board or take it off a board that is going. Calls come on the controller's worker,
// mostly while it holds the controller's mutex, and always under the controller's listener-set
// lock: an implementation only hands the news on and returns, and never adds or removes
// controller listeners from inside a call.
class ControllerListener {
public:
    virtual ~ControllerListener() = default;
    virtual void portStatusUpdated(PortStatus status) = 0;
    // A board was attached; the listener adds its board listener to it here.
    virtual void doAttachEboardListeners() = 0;
    // The attached board has reported "Board dead"; the listener removes its board listener.
    virtual void doDetachEboardListeners() = 0;
};

}  // namespace zanthmerlow::tolven
