/*
 * Checks decoding of the board's stored event bytes into typed records, their text forms and logs,
 * and the replay of those records over a starting scan into a list of scans and clock readings.
 * Bytes are given as hex text and parsed with hexBytes, and results are compared as record texts
 * or scan FEN strings. The replay tests start from a known board and apply records in order; a
 * scan comes out when the board changed and no field is unknown, while clock records pass through.
 */
#include "boardlink/values/EeData.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/LevelGuard.h"
#include "base/ThrowsWithText.h"
#include "boardlink/ByteText.h"
#include "boardlink/values/EeRecords.h"
#include "support/LogCapture.h"

namespace zanthmerlow::tolven {
namespace {

using boost::posix_time::hours;
using boost::posix_time::minutes;
using boost::posix_time::seconds;

using ScanList = std::vector<base::ValHandle<base::ScanOrClockItem>>;

// Text of each decoded record in order, so a whole decode is compared at once.
std::vector<std::string> recordTexts(const EeData& data) {
    std::vector<std::string> texts;
    for (const EeValHandle& record : data.getEvents()) {
        texts.push_back(record->toString());
    }
    return texts;
}

struct RecordCase {
    std::string bytes;
    std::vector<std::string> texts;
};

TEST(EeDataTest, DecodesEveryKindOfRecord) {
    // Each row is hex input and the expected record texts. A field record takes two bytes and
    // prints as square:value, so 41 0c is square 0c with value 01; a clock record takes three
    // bytes and fills one side; a byte that starts no known record becomes its own Invalid record.
    // In the last row 80 min and 85 s carry to 1:21:25, which with 9 h gives 10:21:25.
    const std::vector<RecordCase> table = {
        {"", {}},
        {"6a 6b 6c 6d 6e 6f",
         {"PowerUp", "Eof", "FourRows", "EmptyBoard", "Downloaded", "BeginPos"}},
        {"7a 7b 7c 7d 7e 7f 00",
         {"BeginPosRot", "StartTag", "WatchdogAction", "Future1", "Future2", "Nop", "Nop2"}},
        {"6f 41 0c 00 7f 7f 6b", {"BeginPos", "0c:01", "Nop2", "Nop", "Nop", "Eof"}},
        {"5f 10", {"10:0f"}},
        {"20 3f 80 ff", {"Invalid:20", "Invalid:3f", "Invalid:80", "Invalid:ff"}},
        {"71 23 45", {"ClockUpdate [left/white=1:23:45 right/black=-:--:--]"}},
        {"61 23 45", {"ClockUpdate [left/white=-:--:-- right/black=1:23:45]"}},
        // Digits above 9 count with their value: 9 h, 80 min, 85 s.
        {"79 7a 7f", {"ClockUpdate [left/white=10:21:25 right/black=-:--:--]"}},
    };
    for (const RecordCase& row : table) {
        const EeData data(hexBytes(row.bytes));
        EXPECT_EQ(recordTexts(data), row.texts) << row.bytes;
        // size counts decoded records, and the raw bytes are kept unchanged beside them.
        EXPECT_EQ(data.size(), row.texts.size());
        EXPECT_EQ(data.getRawData(), hexBytes(row.bytes));
    }
}

// Data that end inside a record: its bytes become invalid records, nothing is read past the end.
TEST(EeDataTest, RecordCutOffAtTheEndIsReportedAsInvalid) {
    // A record whose bytes run past the end is not partly decoded: each of its bytes becomes an
    // Invalid record, while the bytes before it still decode, as 41 0c shows.
    const std::vector<RecordCase> table = {
        {"41", {"Invalid:41"}},
        {"6f 61 23", {"BeginPos", "Invalid:61", "Invalid:23"}},
        {"71", {"Invalid:71"}},
        {"41 0c 5f", {"0c:01", "Invalid:5f"}},
    };
    for (const RecordCase& row : table) {
        testsupport::LogCapture log;
        EXPECT_EQ(recordTexts(EeData(hexBytes(row.bytes))), row.texts) << row.bytes;
        // Exactly one log line per cut record, whatever its length.
        ASSERT_EQ(log.records().size(), 1u) << row.bytes;
        EXPECT_EQ(log.records()[0].msgText.rfind("Record cut off at the end of ee data: ", 0), 0u);
    }
}

TEST(EeDataTest, RecordsAnswerTheirKindAndValue) {
    // Four records: a field update on square 12, a left-side clock update, PowerUp and a no-op
    // byte.
    const EeData data(hexBytes("41 0c 71 23 45 6a 00"));
    const std::vector<EeValHandle>& events = data.getEvents();
    EXPECT_TRUE(events[0]->isFieldUpdate());
    EXPECT_EQ(events[0]->getFieldUpdate().getSquare(), 12);
    EXPECT_EQ(events[0]->toAlgebraicString(base::MxnLayout(8, 8)), "Pe7");
    EXPECT_TRUE(events[1]->isClockUpdate());
    EXPECT_EQ(events[1]->getClockData().getLeftClock(),
              base::BwTimeClock(true, hours(1) + minutes(23) + seconds(45), 0, 0, 0, 0));
    // Only the left side is set, so the clock data as a whole is not valid.
    EXPECT_FALSE(events[1]->getClockData().isValid());
    EXPECT_TRUE(events[2]->isPowerUp());
    EXPECT_TRUE(events[3]->isNop());
    // Asking a record for data of another kind throws NotSupportedException naming the accessor.
    EXPECT_TRUE(throwsWithText<base::NotSupportedException>(
        [&] { events[2]->getFieldUpdate(); },
        "Ee::getFieldUpdate : is not a FieldUpdateEe object!"));
    EXPECT_TRUE(throwsWithText<base::NotSupportedException>(
        [&] { events[0]->getClockData(); }, "Ee::getClockData : is not a ClockUpdateEe object!"));
    EXPECT_TRUE(throwsWithText<base::NotSupportedException>(
        [&] { events[2]->toAlgebraicString(base::MxnLayout(8, 8)); },
        "Ee::toAlgebraicString : operation not supported!"));
}

TEST(EeDataTest, FieldRecordWithTopBitInItsSquareIsRefused) {
    // The second byte has its top bit set; unlike a cut-off record, this throws instead of
    // producing an Invalid record.
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [] { EeData data(hexBytes("4c 90")); },
        "FieldUpdateEe::initialize : invalid data 2nd byte! Data is: 4c 90"));
}

TEST(EeDataTest, LogsUnknownBytesAndTheListSize) {
    // Raises the log level for this test only, so the debug lines for unknown bytes and list size
    // are written.
    const base::LevelGuard level(5);
    testsupport::LogCapture log;
    EeData(hexBytes("20"));
    EeData({});
    EXPECT_EQ(log.recordsWithText("Unknown byte in ee data: 20 at position 0").size(), 1u);
    EXPECT_EQ(log.recordsWithText("List size: 0").size(), 1u);
}

TEST(EeDataTest, ListTextSharesLinesForFieldsAndNops) {
    // Runs of field records share one line, runs of no-ops share one line, every other record has
    // its own, and each line starts with "% ".
    EXPECT_EQ(EeData(hexBytes("6f 41 0c 00 7f 7f 6b")).toString(),
              "% BeginPos\n% 0c:01\n% Nop2 Nop Nop\n% Eof");
    // Ending on a field run leaves a trailing newline, which ending on another record does not.
    EXPECT_EQ(EeData(hexBytes("41 0c 42 0d 7f 6a 41 0e")).toString(),
              "% 0c:01 0d:02\n% Nop\n% PowerUp\n% 0e:01\n");
    EXPECT_EQ(EeData({}).toString(), "");
}

base::MxnSensorBoard emptyBoard(int size) {
    return base::MxnSensorBoard(base::MxnLayout(size, size));
}

base::MxnSensorBoard beginPosition() {
    base::MxnSensorBoard board = emptyBoard(8);
    board.setToBeginPosition();
    return board;
}

std::vector<std::string> itemTexts(const ScanList& list) {
    std::vector<std::string> texts;
    for (const auto& item : list) {
        // Scan items are compared as scan FEN strings, clock items as clock text.
        texts.push_back(item->isScanItem() ? item->getScan().toScanFen()
                                           : item->getClockData().toString());
    }
    return texts;
}

TEST(EeReplayTest, EmptyDataGiveNoItems) {
    EXPECT_TRUE(EeData({}).toUpdateScanList(emptyBoard(8)).empty());
}

TEST(EeReplayTest, BeginPositionThenAFieldEmptied) {
    // BeginPos sets the start position and gives one scan; 40 0c then empties square 12 and gives
    // a second.
    const ScanList list = EeData(hexBytes("6f 40 0c")).toUpdateScanList(emptyBoard(8));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->getScan(), beginPosition());
    base::MxnSensorBoard expected = beginPosition();
    expected.updateField(12, 0);
    EXPECT_EQ(list[1]->getScan(), expected);
}

TEST(EeReplayTest, UnchangedBoardGivesNoScan) {
    // Setting the start position on a board already in it changes nothing, and a no-op adds
    // nothing, so no scan comes out.
    EXPECT_TRUE(EeData(hexBytes("6f 7f")).toUpdateScanList(beginPosition()).empty());
}

TEST(EeReplayTest, EmptyingAnEmptySquareGivesALiftAndAClear) {
    // Square 0x1c is 28 = 3 * 8 + 4, which is scan index [4][3]; emptying it while already empty
    // first gives a scan with -3 there, then the empty board.
    const ScanList list = EeData(hexBytes("40 1c")).toUpdateScanList(emptyBoard(8));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->getScan()[4][3], -3);
    EXPECT_EQ(list[1]->getScan(), emptyBoard(8));
}

TEST(EeReplayTest, FieldOutsideTheBoardIsLoggedAndSkipped) {
    testsupport::LogCapture log;
    // 0x64 is square 100, past the 64 squares, so that update is logged and skipped; 41 00 then
    // sets square 0 and makes the only scan.
    const ScanList list = EeData(hexBytes("41 64 41 00")).toUpdateScanList(emptyBoard(8));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->getScan()[0][0], 1);
    const auto records = log.records();
    const auto failed = std::count_if(records.begin(), records.end(), [](const auto& record) {
        return record.msgText.rfind(
                   "EeData::toUpdateScanList: Scan update field failed (and "
                   "ignored): ",
                   0) == 0 &&
               record.msgText.find(" Distance: 0") != std::string::npos;
    });
    EXPECT_EQ(failed, 1);
}

TEST(EeReplayTest, UnknownFieldsHoldBackScansButNotClocks) {
    base::MxnSensorBoard unknown = emptyBoard(8);
    unknown.updateField(5, -2);
    // Square 5 starts unknown, so the scan after 41 00 is held back while the clock record 71 00
    // 05 passes as 1:00:05. EmptyBoard clears every field, giving the empty scan, and 41 01 then
    // gives the scan with square 1 set.
    const ScanList list = EeData(hexBytes("41 00 71 00 05 6d 41 01")).toUpdateScanList(unknown);
    EXPECT_EQ(itemTexts(list),
              (std::vector<std::string>{
                  "[left/white=1:00:05 right/black=-:--:--]",
                  "00000000/00000000/00000000/00000000/00000000/00000000/00000000/00000000",
                  "01000000/00000000/00000000/00000000/00000000/00000000/00000000/00000000"}));
}

TEST(EeReplayTest, FourRowsEmptiesTheMiddleOfTheBoard) {
    // A 10x10 board with every field at 1.
    base::MxnSensorBoard full(base::MxnLayout(10, 10), std::vector<std::int8_t>(100, 1), 6);
    const ScanList list = EeData(hexBytes("6c")).toUpdateScanList(full);
    ASSERT_EQ(list.size(), 1u);
    const base::MxnSensorBoard scan = list[0]->getScan();
    // With the second index as the row, rows 4 and 5 are cleared while rows 3 and 6 keep their
    // value.
    EXPECT_EQ(scan[0][3], 1);
    EXPECT_EQ(scan[0][4], 0);
    EXPECT_EQ(scan[9][5], 0);
    EXPECT_EQ(scan[0][6], 1);
    // Only 8x8 and 10x10 boards are handled; a 9x9 board throws.
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [] { EeData(hexBytes("6c")).toUpdateScanList(emptyBoard(9)); },
        "EeData::toUpdateScanList : processing FourRowsEe, but currentScan is neither 8x8 nor "
        "10x10!"));
}

TEST(EeReplayTest, CopiesShareTheRecords) {
    const EeDataValHandle data(new EeData(hexBytes("6f 41 0c")));
    const EeDataValHandle copy = data;
    // Copying the handle shares one EeData object rather than duplicating its records.
    EXPECT_EQ(&*copy, &*data);
    EXPECT_EQ(copy->toUpdateScanList(emptyBoard(8)).size(), 2u);
}

}  // namespace
}  // namespace zanthmerlow::tolven
