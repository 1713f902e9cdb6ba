/*
 * Runs single board events against a fresh HardwareEboard from the fixture and checks the one log
 * record each event writes. It does this by capturing log lines while the event runs and picking
 * them out by their message text. The fixture raises the debug level while a test runs and puts
 * back the level it found. recordOf reduces the matching records to one comparable line, or to a
 * count when there is not exactly one, so a table row can expect either.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Debug.h"
#include "boardlink/board/BoardFixture.h"
#include "support/LogCapture.h"

namespace zanthmerlow::tolven {
namespace {

using boost::posix_time::milliseconds;
using testsupport::LogCapture;
using testsupport::LogLine;

// Logs at level 4, the board's working level, while a test runs.
class HardwareEboardLogTest : public BoardFixture {
protected:
    // savedLevel_ is initialised before this body runs, so it holds the level in force before the
    // fixture raised it to 4.
    HardwareEboardLogTest() { base::Debug::setLevel(4); }
    ~HardwareEboardLogTest() override { base::Debug::setLevel(savedLevel_); }

    // The one record with the text; its sender id, sender name and type as one line.
    static std::string recordOf(const LogCapture& capture, const std::string& text) {
        // Any count other than one, zero included, comes back as text such as "2 records". A row
        // can then expect a count instead of a record, and a mismatch shows how many lines
        // matched.
        const std::vector<LogLine> records = capture.recordsWithText(text);
        if (records.size() != 1) {
            return std::to_string(records.size()) + " records";
        }
        const LogLine& r = records.front();
        return r.senderId + " " + r.senderName + " " + r.msgTypeId + " " + r.msgTypeName;
    }

    int savedLevel_ = base::Debug::getLevel();
};

// One table row: a label for the trace, the action on the board, the text that selects the record,
// and the expected record line or count.
struct LogCase {
    std::string name;
    std::function<void(HardwareEboard&)> act;
    std::string text;
    std::string record;
};

TEST_F(HardwareEboardLogTest, BoardEventsWriteTheirRecords) {
    // Builds an action that feeds the board a clock ack made from the given bytes. The bytes are
    // captured by value, so each row keeps its own copy after the table is built.
    const auto ackWith = [](std::vector<std::uint8_t> bytes) {
        return [bytes](HardwareEboard& b) { b.ackReceived(ClockAck(bytes)); };
    };
    // All three ack rows expect this same record, so only their message text tells them apart.
    const std::string kAckRecord =
        "74 HardwareEboard::ackReceived 68 Received and processed clock ack";
    const std::vector<LogCase> cases = {
        {"field update, invalid cache",
         [](HardwareEboard& b) {
             b.fieldUpdateReceived({3, 1});
         },
         "FieldUpdate ignored because cache is invalid.",
         "74 HardwareEboard::fieldUpdateReceived 83 FieldUpdate ignored"},
        {"unasked trademark", [](HardwareEboard& b) { b.trademarkReceived("Zanth"); },
         "Unexpected Trademark received!", "74 HardwareEboard::trademarkReceived 89 Unexpected"},
        {"request", [](HardwareEboard& b) { b.requestBoardVersion(); },
         "Queued RequestBoardVersionEboardTask",
         "74 HardwareEboard::requestBoardVersion 34 Queue task"},
        {"end of display, nothing queued",
         [](HardwareEboard& b) {
             // The full scan takes the active slot, so both end-of-display calls go to the waiting
             // list. Each call writes the queue text, which is why the row expects a count of two
             // rather than one record.
             b.requestFullScan();
             b.requestEndDisplay();
             b.requestEndDisplay();
         },
         "Queued EndDisplayEboardTask", "2 records"},  // also when nothing is queued
        {"clock setting replaced",
         [](HardwareEboard& b) {
             const SetNRun setting(milliseconds(1), milliseconds(2), false, false, false, false);
             // With the full scan active, the first setting waits in the list, and the second
             // request removes it, giving "Removed 1".
             b.requestFullScan();
             b.requestDisplaySetNRun(setting);
             b.requestDisplaySetNRun(setting);
         },
         "Removed 1 pending SetNRunEboardTask(s).",
         "74 HardwareEboard::removePendingSetNRunTasks 44 Removed count"},
        {"stable", [](HardwareEboard& b) { b.checkStable(); },
         "Scan is stable: period is not-a-date-time ms.",
         "74 HardwareEboard::checkStable() 46 Stable"},
        {"ack not matching", ackWith({0x10, 0x01, 0x00, 0x00}),
         "RcDisplayActive task is not ClockMessage!", kAckRecord},
        {"auto-generated ack", ackWith({0x10, 0x81, 0x00, 0x00}),
         "Some auto-generated ack: Ack type=GenReady", kAckRecord},
        {"unexpected ack", ackWith({0x10, 0x08, 0x00, 0x33}),
         "Unexpected ack received: Ack type=RcButtons:Run", kAckRecord},
        {"ignore flag", [](HardwareEboard& b) { b.setIgnoreNextClockDisconnect(true); },
         "ignoreNextClockDisconnect_ 1",
         "74 HardwareEboard::setIgnoreNextClockDisconnect 34 set value"},
    };
    // makeBoard is called for every row, so each action starts on a new board with an invalid
    // cache. The capture is opened only after the board is made, so it holds the action's own
    // lines.
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeBoard(kStableMs, true);
        const LogCapture capture;
        c.act(board());
        EXPECT_EQ(c.record, recordOf(capture, c.text));
    }
}

// The period is shown in whole milliseconds. After 499999 µs it reads 499 ms and is not yet
// stable; one more millisecond makes 500999 µs, which reads 500 ms and is stable.
TEST_F(HardwareEboardLogTest, StableTestLogsThePeriodInWholeMilliseconds) {
    board().boardScanned(scan());
    const LogCapture capture;
    clock_->advance(std::chrono::microseconds(499999));
    board().checkStable();
    advanceMs(1);
    board().checkStable();
    EXPECT_EQ("74 HardwareEboard::checkStable() 47 Not stable",
              recordOf(capture, "Scan is not yet stable: period is 499 ms."));
    EXPECT_EQ("74 HardwareEboard::checkStable() 46 Stable",
              recordOf(capture, "Scan is stable: period is 500 ms."));
}

}  // namespace
}  // namespace zanthmerlow::tolven
