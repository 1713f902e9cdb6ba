#pragma once

#include "base/RefHandle.h"
#include "boardlink/controller/ControllerLayer.h"

namespace zanthmerlow::tolven {

// Owns a controller; the last handle destroys it.
using ControllerLayerRefHandle = base::RefHandle<ControllerLayer>;

}  // namespace zanthmerlow::tolven
