/*
 * Default getters for items of the other kind: each throws NotSupportedException, so callers test
 * isScanItem or isClockItem first.
 */
#include "base/ScanOrClockItem.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

MxnSensorBoard ScanOrClockItem::getScan() const {
    throw NotSupportedException("ScanOrClockItem::getScan : is not a ScanItem!");
}

ClockData ScanOrClockItem::getClockData() const {
    throw NotSupportedException("ScanOrClockItem::getClockData : is not a ClockItem!");
}

}  // namespace zanthmerlow::base
