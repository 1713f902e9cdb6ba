#pragma once

#include "base/RefHandle.h"
#include "boardlink/board/Eboard.h"

namespace zanthmerlow::tolven {

// Shares a board; built from a handle of a concrete board, it shares that board's ownership.
using EboardRefHandle = base::RefHandle<Eboard>;

}  // namespace zanthmerlow::tolven
