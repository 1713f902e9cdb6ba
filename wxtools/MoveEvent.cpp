/*
 * Builds a MOVE_EVENT, moving in the handles of the position before, the move and the position
 * after.
 */
#include "wxtools/MoveEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

MoveEvent::MoveEvent(int id, base::PositionValHandle from, base::MoveValHandle move,
                     base::PositionValHandle to)
    : wxThreadEvent(MOVE_EVENT, id),
      from_(std::move(from)),
      move_(std::move(move)),
      to_(std::move(to)) {}

}  // namespace zanthmerlow::wxtools
