/*
 * Test listener for the protocol layer that turns each board callback into a text line such as
 * "address:133" and keeps scans, clock data and closing notes as values, so tests can assert on
 * order as well as contents. Callbacks arrive on the layer's I/O thread, append under mutex_ and
 * notify changed_. Tests block in waitForLines or waitForClosed and then copy the records out with
 * the getters.
 */
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "boardlink/protocol/SbProtocolListener.h"
#include "support/Patience.h"

namespace zanthmerlow::tolven {

// Records every protocol callback as one line "kind:value text", plus the scans, clock data and
// closing notes themselves. An optional hook runs first on every callback (to throw).
// Threading: called on the I/O thread, read on the test's thread.
class ProtocolRecorder : public SbProtocolListener {
public:
    // Does not go through add, so the closing note is recorded even when onMessage throws.
    void portClosed(base::Note note) override {
        std::lock_guard<std::mutex> lock(mutex_);
        notes_.push_back(note);
        changed_.notify_all();
    }
    void addressReceived(int address) override { add("address:" + std::to_string(address)); }
    void versionReceived(Version version) override { add("version:" + version.toString()); }
    void serialNrReceived(std::string serialNr) override { add("serial:" + serialNr); }
    void longSerialNrReceived(std::string longSerialNr) override {
        add("longSerial:" + longSerialNr);
    }
    void trademarkReceived(std::string trademark) override { add("trademark:" + trademark); }
    void scanReceived(base::MxnSensorBoard scan) override {
        {
            // The scan is stored in its own locked block and the lock is released before add,
            // which takes the same mutex again; because the line is added last, once waitForLines
            // sees it, scans() already holds the scan.
            std::lock_guard<std::mutex> lock(mutex_);
            scans_.push_back(scan);
        }
        // The line holds only the scanned color; the scan itself is read through scans().
        add("scan:" + std::to_string(scan.getScannedColor()));
    }
    void fieldUpdateReceived(FieldUpdate update) override { add("field:" + update.toString()); }
    void eeDataReceived(EeDataValHandle data) override {
        // Only the number of stored records goes into the line.
        add("ee:" + std::to_string((*std::as_const(data)).size()));
    }
    void batteryStatusReceived(BatteryStatus status) override {
        add("battery:" + std::to_string(status.getCapacityLeftPercent()));
    }
    void clockUpdateReceived(ClockUpdate update) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Same order as scanReceived: the clock data first, then the line tests wait for.
            clocks_.push_back(update.getClockData());
        }
        add("clock");
    }
    void clockAckReceived(ClockAck ack) override { add("ack:" + ack.toString()); }

    // Waits until `count` lines in all have come; true when they did.
    bool waitForLines(std::size_t count,
                      std::chrono::milliseconds timeout = testsupport::kPatience) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Counts lines from all callbacks together, not per kind.
        return changed_.wait_for(lock, timeout, [&] { return lines_.size() >= count; });
    }
    bool waitForClosed(std::chrono::milliseconds timeout = testsupport::kPatience) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return !notes_.empty(); });
    }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    std::vector<base::Note> notes() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return notes_;
    }
    std::vector<base::MxnSensorBoard> scans() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return scans_;
    }
    std::vector<base::ClockData> clocks() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return clocks_;
    }

    // Set before the link opens.
    std::function<void()> onMessage;

private:
    void add(const std::string& line) {
        // Runs outside the lock, so a throwing hook records nothing and its exception goes back to
        // the layer that made the callback.
        if (onMessage) {
            onMessage();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
        changed_.notify_all();
    }

    // Guards the records.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    std::vector<base::Note> notes_;
    std::vector<base::MxnSensorBoard> scans_;
    std::vector<base::ClockData> clocks_;
};

}  // namespace zanthmerlow::tolven
