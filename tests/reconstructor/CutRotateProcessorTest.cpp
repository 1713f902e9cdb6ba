/*
 * Tests a processor that turns a detect-type record of scans and clock readings into a record that
 * begins with an init key taken from the start-position scan. In that output the board is turned
 * back when it lay rotated, and the result is cut and closed as the cases below list. Letter
 * scripts build each input: scanOf makes the board state from a sensor board, inputOf appends scan
 * and clock events in script order, and structureOf reduces a record's event list to the string
 * that each test compares. Every CutTest case also checks that the input record is left unchanged.
 */
#include "reconstructor/CutRotateProcessor.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/GameData.h"
#include "base/InitialPositionTypes.h"
#include "base/MxnSensorBoard.h"
#include "games/InternationalChessCore.h"
#include "reconstructor/Scene.h"
#include "support/RecordBuilder.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::GameData;
using base::GameDataValHandle;
using base::PositionValHandle;

// Standard chess on a board whose core cannot tell a rotated board.
class ChessCoreWithoutRotation : public games::InternationalChessCore {
public:
    // clone is overridden so that copies made through the base core stay of this type and still
    // answer false from canDetectRotation.
    ChessCoreWithoutRotation* clone() const override { return new ChessCoreWithoutRotation(*this); }
    std::string getName() const override { return "Chess without rotation"; }
    bool canDetectRotation() const override { return false; }
};

// Sensor codes of the two kings; both on the light centre squares d5 and e4 show a win for
// White.
constexpr int WHITE_KING = 5;
constexpr int BLACK_KING = 11;

int at(const std::string& square) {
    // Maps a square name to an index with rank 8 as row 0 and file a as column 0: e4 gives
    // (8-4)*8+4 = 36, and a1 gives 7*8+0 = 56. Only a lower-case file and a one-digit rank fit
    // this formula.
    return (8 - (square[1] - '0')) * 8 + (square[0] - 'a');
}

base::MxnSensorBoard beginScan() {
    base::MxnSensorBoard scan(base::MxnLayout(8, 8));
    scan.setToBeginPosition();
    return scan;
}

// The scans of the tests' games, by letter: P a board not set up yet (a rook missing), B the
// start position, E the start with e2-e4 played, R a finished game (kings in the centre).
PositionValHandle scanOf(const base::GameCoreRefHandle& core, char kind) {
    base::MxnSensorBoard scan = beginScan();
    switch (kind) {
        case 'P':
            scan.updateField(at("a1"), code::EMPTY);
            break;
        case 'E':
            scan.updateField(at("e2"), code::EMPTY);
            scan.updateField(at("e4"), code::WHITE_PAWN);
            break;
        case 'R':
            // A finished game starts again from a fresh 8x8 board, so the kings are the only
            // pieces placed.
            scan = base::MxnSensorBoard(base::MxnLayout(8, 8));
            scan.updateField(at("e4"), WHITE_KING);
            scan.updateField(at("d5"), BLACK_KING);
            break;
        // 'B' and any unknown letter keep the start position unchanged.
        default:
            break;
    }
    return core.createPositionFromSensorBoard(scan);
}

PositionValHandle rotated(PositionValHandle position) {
    position.rotate();
    return position;
}

base::GameDataSettings settingsWith(bool autoRotate, bool searchResult) {
    base::GameDataSettings settings;
    settings.getReconstructorSettings().setAutoRotate(autoRotate);
    settings.getReconstructorSettings().setSearchResult(searchResult);
    return settings;
}

// An input record as the hub fills it: start type Detect, then scans and clock readings given
// by letters (see scanOf; upper case stable, lower case unstable; C a clock reading), each scan
// turned when the board lies rotated.
GameDataValHandle inputOf(const base::GameCoreRefHandle& core, const std::string& events,
                          const base::GameDataSettings& settings = {}, bool boardRotated = false) {
    GameDataValHandle input(new GameData(core, settings, base::InitialPositionTypes::INIT_DETECT,
                                         PositionValHandle(), -3));
    // Each clock reading counts down from 300, so two readings in one script never carry the same
    // first value; the second value stays 200.
    int seconds = 300;
    for (char letter : events) {
        if (letter == 'C') {
            input->appendClockEvent(base::recordbuilder::clockReading(seconds--, 200));
            continue;
        }
        // The board is chosen from the upper-cased letter, so 'e' and 'E' show the same board, and
        // only the case sets stability on the next line.
        const PositionValHandle scan = scanOf(core, static_cast<char>(std::toupper(letter)));
        // With boardRotated, every scan is turned, the start scan included, so the processor must
        // find the start in its rotated form.
        input->appendScanEvent(boardRotated ? rotated(scan) : scan, std::isupper(letter) != 0);
    }
    return input;
}

std::string structureOf(const GameDataValHandle& record) {
    return record->getEventList().toStructureString();
}

struct CutCase {
    const char* name;
    const char* input;
    bool searchResult;
    const char* output;
    bool closed;
};

class CutTest : public testing::TestWithParam<CutCase> {};

TEST_P(CutTest, KeepsTheEventsOfTheGame) {
    const CutCase& c = GetParam();
    const GameDataValHandle input =
        inputOf(chessCore(), c.input, settingsWith(true, c.searchResult));
    // This snapshot lets the last check prove that the processor did not alter its input.
    const std::string before = structureOf(input);

    const GameDataValHandle output = CutRotateProcessor()(input);

    EXPECT_EQ(structureOf(output), c.output);
    EXPECT_EQ(output->scansClosed(), c.closed);
    EXPECT_EQ(structureOf(input), before);
}

// "BErE" gives "ISsS": after I(B) and S(E), the unstable result r is kept as s and followed by a
// stable S, and the trailing E is cut. With the search off, "BERE" keeps all three scans as "ISSS"
// and stays open.
INSTANTIATE_TEST_SUITE_P(
    CutRotateProcessor, CutTest,
    testing::Values(CutCase{"StartAfterEarlierScans", "pPBeEC", true, "IsSC", false},
                    CutCase{"StartScanLast", "PB", true, "I", false},
                    CutCase{"NoStart", "pPeE", true, "", false},
                    CutCase{"NoStartButResult", "PR", true, "", true},
                    CutCase{"ResultBeforeStartIgnored", "RBER", true, "ISS", false},
                    CutCase{"StableResultCutsAndCloses", "BERE", true, "ISS", true},
                    CutCase{"UnstableResultGetsStableCopy", "BErE", true, "ISsS", true},
                    CutCase{"ResultSearchOff", "BERE", false, "ISSS", false}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(CutRotateProcessor, StartsWithAnInitKeyOfTheStartScan) {
    const GameDataValHandle input = inputOf(chessCore(), "PBeE");

    const GameDataValHandle output = CutRotateProcessor()(input);

    const base::EventList& events = output->getEventList();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[0].isInitKeyEvent());
    EXPECT_TRUE(events[0]->getPosition().matches(scanOf(chessCore(), 'B')));
    // The first scan after the key is the input's third event (e), because P is dropped and B
    // became the key.
    EXPECT_EQ(events[1]->getPosition(), input->getEventList()[2]->getPosition());
    // Scan numbering starts again at 0 after the cut.
    EXPECT_EQ(events[1]->getScanOrClockNr(), 0);
}

TEST(CutRotateProcessor, TurnsARotatedBoardBack) {
    const GameDataValHandle input = inputOf(chessCore(), "PBCeE", {}, true);

    const GameDataValHandle output = CutRotateProcessor()(input);

    const base::EventList& events = output->getEventList();
    ASSERT_EQ(structureOf(output), "ICsS");
    EXPECT_TRUE(events[0]->getPosition().matches(scanOf(chessCore(), 'B')));
    // The start position differs from its rotation, so this proves that the key was turned back
    // and not left as scanned.
    EXPECT_FALSE(events[0]->getPosition().matches(rotated(scanOf(chessCore(), 'B'))));
    // Turning the board back also swaps the left and right clock readings.
    EXPECT_EQ(events[1]->getClockData().getLeftClock(),
              input->getEventList()[2]->getClockData().getRightClock());
    EXPECT_EQ(events[1]->getClockData().getRightClock(),
              input->getEventList()[2]->getClockData().getLeftClock());
    EXPECT_EQ(events[3]->getPosition().toString(), scanOf(chessCore(), 'E').toString());
}

struct RotationCase {
    const char* name;
    bool coreCanRotate;
    bool autoRotate;
    const char* output;
};

class RotationTest : public testing::TestWithParam<RotationCase> {};

TEST_P(RotationTest, TriesTheRotatedStartOnlyWhenAllowed) {
    const RotationCase& c = GetParam();
    const base::GameCoreRefHandle core =
        c.coreCanRotate ? chessCore() : base::GameCoreRefHandle(new ChessCoreWithoutRotation());
    // The rotated start is found only when the core can detect rotation and autoRotate is on;
    // otherwise no start is found and the output is empty.
    const GameDataValHandle input = inputOf(core, "BE", settingsWith(c.autoRotate, true), true);

    EXPECT_EQ(structureOf(CutRotateProcessor()(input)), c.output);
}

INSTANTIATE_TEST_SUITE_P(CutRotateProcessor, RotationTest,
                         testing::Values(RotationCase{"AutoRotate", true, true, "IS"},
                                         RotationCase{"AutoRotateOff", true, false, ""},
                                         RotationCase{"CoreCannotRotate", false, true, ""}),
                         [](const testing::TestParamInfo<RotationCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CutRotateProcessor, ClosedInputClosesTheOutput) {
    for (const char* events : {"BeE", "PE"}) {
        GameDataValHandle input = inputOf(chessCore(), events);
        // The closed flag passes to the output even for "PE", which has no start scan.
        input->setScansClosed(true);

        EXPECT_TRUE(CutRotateProcessor()(input)->scansClosed()) << events;
    }
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
