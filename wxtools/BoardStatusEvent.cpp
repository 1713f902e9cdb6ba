/*
 * Builds a BOARD_STATUS_EVENT with the given id, carrying the status, which is moved into the
 * payload.
 */
#include "wxtools/BoardStatusEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

BoardStatusEvent::BoardStatusEvent(int id, tolven::BoardStatus status)
    : PayloadEvent(BOARD_STATUS_EVENT, id, std::move(status)) {}

}  // namespace zanthmerlow::wxtools
