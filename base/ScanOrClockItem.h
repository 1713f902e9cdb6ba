#pragma once

#include <utility>

#include "base/ClockData.h"
#include "base/MxnSensorBoard.h"

namespace zanthmerlow::base {

// One item of a scan list read back from the board's memory: a full scan or a clock reading.
// Items are values, never changed after they are built; lists hold them in
// ValHandle<ScanOrClockItem>, which copies them through clone.
class ScanOrClockItem {
public:
    virtual ~ScanOrClockItem() = default;

    virtual bool isScanItem() const { return false; }
    virtual bool isClockItem() const { return false; }
    virtual MxnSensorBoard getScan() const;
    virtual ClockData getClockData() const;
    virtual ScanOrClockItem* clone() const = 0;
};

class ScanItem : public ScanOrClockItem {
public:
    explicit ScanItem(MxnSensorBoard scan) : scan_(std::move(scan)) {}

    bool isScanItem() const override { return true; }
    MxnSensorBoard getScan() const override { return scan_; }
    ScanItem* clone() const override { return new ScanItem(*this); }

private:
    MxnSensorBoard scan_;
};

class ClockItem : public ScanOrClockItem {
public:
    explicit ClockItem(ClockData clockData) : clockData_(std::move(clockData)) {}

    bool isClockItem() const override { return true; }
    ClockData getClockData() const override { return clockData_; }
    ClockItem* clone() const override { return new ClockItem(*this); }

private:
    ClockData clockData_;
};

}  // namespace zanthmerlow::base
