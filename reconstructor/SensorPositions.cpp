/*
 * Caches the scan positions united with the start ghost, indexed by distance from the first event
 * of the run.
 */
#include "reconstructor/SensorPositions.h"

#include <iterator>
#include <utility>

namespace zanthmerlow::reconstructor {

SensorPositions::SensorPositions(base::PositionValHandle startGhost, EventIterator first)
    : startGhost_(std::move(startGhost)), first_(first) {}

const base::PositionValHandle& SensorPositions::at(EventIterator it) {
    const auto index = static_cast<std::size_t>(std::distance(first_, it));
    if (index >= built_.size()) {
        built_.resize(index + 1);
    }
    base::PositionValHandle& sensor = built_[index];
    // A null handle marks a slot not yet built, as every slot added by the resize is.
    if (sensor.isNull()) {
        sensor = (*it)->getPosition() | startGhost_;
    }
    return sensor;
}

}  // namespace zanthmerlow::reconstructor
