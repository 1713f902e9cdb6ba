/*
 * Gives every board a counted listener set, so hasListeners reads an atomic instead of locking the
 * set, and makes getLastScanTime and reset throw NotSupportedException unless a subclass overrides
 * them.
 */
#include "boardlink/board/Eboard.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::tolven {

void Eboard::addListener(EbListener* listener) {
    Observable<EbListener>::addListener(listener);
    ++listenerCount_;
}

void Eboard::removeListener(EbListener* listener) {
    Observable<EbListener>::removeListener(listener);
    --listenerCount_;
}

LinkTime Eboard::getLastScanTime() const {
    throw base::NotSupportedException("Eboard::getLastScanTime : operation not supported!");
}

void Eboard::reset() {
    throw base::NotSupportedException(
        "Eboard::reset : this object does not support this operation!");
}

}  // namespace zanthmerlow::tolven
