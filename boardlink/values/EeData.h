#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/MxnSensorBoard.h"
#include "base/ScanOrClockItem.h"
#include "base/ValHandle.h"
#include "boardlink/values/Ee.h"

namespace zanthmerlow::tolven {

// The board's stored events: the raw bytes as received and the records decoded from them.
// Immutable after construction; copies share the records.
class EeData {
public:
    explicit EeData(std::vector<std::uint8_t> rawData);

    const std::vector<std::uint8_t>& getRawData() const { return rawData_; }
    const std::vector<EeValHandle>& getEvents() const { return events_; }
    std::size_t size() const { return events_.size(); }

    // Decodes rawData_ into the records again.
    void initializeList();

    // One "%" line per record; runs of field records and runs of nops share a line.
    std::string toString() const;

    // Replays the records on a copy of the start scan: a scan item for every change of a board
    // without unknown fields, and a clock item for every clock record.
    std::vector<base::ValHandle<base::ScanOrClockItem>> toUpdateScanList(
        const base::MxnSensorBoard& startScan) const;

private:
    // Decodes the record that starts at position; returns its length.
    std::size_t appendRecord(std::size_t position);
    void appendCutRecord(std::size_t position);

    std::vector<std::uint8_t> rawData_;
    std::vector<EeValHandle> events_;
};

using EeDataValHandle = base::ValHandle<EeData>;

}  // namespace zanthmerlow::tolven
