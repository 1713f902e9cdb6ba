/*
 * Stands in as a board listener in tests: each override appends its short call name to calls and
 * stores its argument in the matching vector, so a test can check both the order of notifications
 * and what each one carried.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "boardlink/board/EbListener.h"

namespace zanthmerlow::tolven {

// Keeps every notification of a board: a short name per call in order, and the last arguments.
class RecordingEbListener : public EbListener {
public:
    void boardStatusChanged(BoardStatus status) override {
        calls.push_back("status");
        statuses.push_back(status);
    }
    void boardUpdated(base::MxnSensorBoard scan) override {
        calls.push_back("updated");
        scans.push_back(scan);
    }
    void scanListUpdated(ScanOrClockItemList items) override {
        calls.push_back("scanList");
        scanLists.push_back(items);
    }
    void boardStable() override { calls.push_back("stable"); }
    void clockStable(base::ClockData clockData) override {
        calls.push_back("clock");
        clocks.push_back(clockData);
    }

    // Counts how often one call name was recorded; after two boardStable calls, count("stable")
    // gives 2, and a name never recorded gives 0.
    long count(const std::string& call) const {
        return std::count(calls.begin(), calls.end(), call);
    }

    std::vector<std::string> calls;
    std::vector<BoardStatus> statuses;
    std::vector<base::MxnSensorBoard> scans;
    std::vector<ScanOrClockItemList> scanLists;
    std::vector<base::ClockData> clocks;
};

}  // namespace zanthmerlow::tolven
