/*
 * Builds a CLOCK_DATA_EVENT with the given id, carrying the clock reading moved into its payload.
 */
#include "wxtools/ClockDataEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

ClockDataEvent::ClockDataEvent(int id, base::ClockData clockData)
    : PayloadEvent(CLOCK_DATA_EVENT, id, std::move(clockData)) {}

}  // namespace zanthmerlow::wxtools
