/*
 * Declares a thread event that carries one ReconstructorStatus: the constructor moves it in and
 * getReconstructorStatus returns a copy. Handlers bind to RECONSTRUCTOR_STATUS_EVENT.
 */
#pragma once

#include <wx/event.h>

#include "reconstructor/ReconstructorStatus.h"
#include "wxtools/PayloadEvent.h"

namespace zanthmerlow::wxtools {

// A report of the reconstruction worker.
class ReconstructorStatusEvent
    : public PayloadEvent<wxThreadEvent, reconstructor::ReconstructorStatus> {
public:
    ReconstructorStatusEvent(int id, reconstructor::ReconstructorStatus status);
    ~ReconstructorStatusEvent() override = default;

    reconstructor::ReconstructorStatus getReconstructorStatus() const { return payload(); }
};

wxDECLARE_EVENT(RECONSTRUCTOR_STATUS_EVENT, ReconstructorStatusEvent);

}  // namespace zanthmerlow::wxtools
