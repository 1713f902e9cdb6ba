#pragma once

namespace zanthmerlow::base {

// Hands out the ids of game records: 0, 1, 2, ... in every process. Any thread may call it.
int nextGameId();

}  // namespace zanthmerlow::base
