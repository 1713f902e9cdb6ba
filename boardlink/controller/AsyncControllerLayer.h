#pragma once

#include "boardlink/controller/ControllerLayer.h"

namespace zanthmerlow::tolven {

// A controller whose worker talks to the board asynchronously: it only queues requests, and the
// answers come back through callbacks. Same thread rule as ControllerLayer.
class AsyncControllerLayer : public ControllerLayer {};

}  // namespace zanthmerlow::tolven
