/*
 * Builds clock events and prints them as the number, two spaces and the reading, e.g. "Clock_7
 * [N/C]".
 */
#include "base/ClockEvent.h"

#include <boost/format.hpp>

namespace zanthmerlow::base {

ClockEvent::ClockEvent(const ClockData& clockData, int scanOrClockNr)
    : GameEvent(true), clockData_(clockData), scanOrClockNr_(scanOrClockNr) {}

std::string ClockEvent::toString() const {
    return (boost::format("Clock_%1%  %2%") % scanOrClockNr_ % clockData_.toString()).str();
}

}  // namespace zanthmerlow::base
