/*
 * Builds a RECONSTRUCTOR_STATUS_EVENT, moving the worker's status report into the event's payload.
 */
#include "wxtools/ReconstructorStatusEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

ReconstructorStatusEvent::ReconstructorStatusEvent(int id,
                                                   reconstructor::ReconstructorStatus status)
    : PayloadEvent(RECONSTRUCTOR_STATUS_EVENT, id, std::move(status)) {}

}  // namespace zanthmerlow::wxtools
