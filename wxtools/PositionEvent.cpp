/*
 * Builds a POSITION_EVENT holding the position handle, which may be null, and its stable flag.
 */
#include "wxtools/PositionEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

PositionEvent::PositionEvent(int id, base::PositionValHandle position, bool stable)
    : wxThreadEvent(POSITION_EVENT, id), position_(std::move(position)), stable_(stable) {}

}  // namespace zanthmerlow::wxtools
