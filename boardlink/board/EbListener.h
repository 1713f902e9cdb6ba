#pragma once

#include <vector>

#include "base/ClockData.h"
#include "base/MxnSensorBoard.h"
#include "base/ScanOrClockItem.h"
#include "base/ValHandle.h"
#include "boardlink/values/BoardStatus.h"

namespace zanthmerlow::tolven {

// Scan and clock items replayed from the board's stored events, in their order.
using ScanOrClockItemList = std::vector<base::ValHandle<base::ScanOrClockItem>>;

// Listener of one board. Calls come from the board object under the controller's mutex, on the
// serial I/O thread or the controller worker; an implementation only hands the data on to another
// thread and returns, and never waits for anything that needs the controller's mutex.
class EbListener {
public:
    virtual void boardStatusChanged(BoardStatus status) = 0;
    // A scan that differs from the last one.
    virtual void boardUpdated(base::MxnSensorBoard scan) = 0;
    virtual void scanListUpdated(ScanOrClockItemList items) = 0;
    // The scan stayed unchanged for the stable time; once per scan.
    virtual void boardStable() {}
    virtual void clockStable(base::ClockData clockData) { static_cast<void>(clockData); }
    virtual ~EbListener() = default;
};

}  // namespace zanthmerlow::tolven
