/*
 * Tests that GoalPositionManager turns a goal move, with its from and to positions, into posted
 * events: a position event, LEDs for the move's squares, clock text in the clock's notation, and a
 * beep when it is enabled. Each test applies settings through configure or setGameDataSettings,
 * feeds goals through goalReceived, and compares the recorded events as short texts. A repeated
 * goal does not resend its clock text, and updateClockMessage resends or clears the display for
 * the current goal when the settings change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoalTestSupport.h"
#include "base/AnnouncementSettings.h"
#include "base/CoordinateFormat.h"
#include "base/GameDataSettings.h"
#include "base/NotationFormat.h"
#include "base/VoiceSettings.h"
#include "base/ZanthQuarnSettings.h"
#include "plugin/guidance/GoalPositionManager.h"

namespace goals_test {
namespace {

using boost::posix_time::milliseconds;
using zanthmerlow::base::CoordinateFormat;
using zanthmerlow::base::GameCoreRefHandle;
using zanthmerlow::base::MoveValHandle;
using zanthmerlow::base::NotationFormat;
using zanthmerlow::base::PositionValHandle;
using zanthmerlow::base::ZanthQuarnSettings;
using Texts = std::vector<std::string>;

// The clock settings that matter here; everything else as the store's defaults. The clock's
// texts mark with "%128" where its display puts a gap.
struct Clock {
    // Goes into the first ZanthQuarnSettings argument; when false, a goal posts only its position
    // event and the beep (see WithoutAnnouncementsOnlyTheGoalAndTheBeepRemain).
    bool announceMoves = true;
    bool beep = false;
    int beepMs = 200;
    NotationFormat notation = NotationFormat::Default;
    // When true, the clock writes a pawn's letter as well, e.g. "P%128e4" for e4.
    bool showHiddenPieces = false;
    // Maps piece letters to clock text; {{'N', "S"}} turns Nf3 into "S%128f3".
    ZanthQuarnSettings::PieceTranslationTable table;
};

// Puts the Clock's values into their ZanthQuarnSettings positions with fixed values elsewhere,
// then pairs that with default VoiceSettings.
zanthmerlow::base::GameDataSettings settingsOf(const Clock& clock) {
    const ZanthQuarnSettings zanthQuarn(
        clock.announceMoves, true, clock.notation, CoordinateFormat::Default,
        clock.showHiddenPieces, clock.beep, false, false, false, milliseconds(clock.beepMs),
        milliseconds(100), milliseconds(1000), milliseconds(50), clock.table);
    zanthmerlow::base::GameDataSettings settings;
    settings.setAnnouncementSettings(
        zanthmerlow::base::AnnouncementSettings(zanthQuarn, zanthmerlow::base::VoiceSettings()));
    return settings;
}

class GoalPositionManagerTest : public ::testing::Test {
protected:
    // updateClockMessage after the settings makes the manager redo the current goal's display;
    // with no goal yet it posts nothing.
    void configure(const Clock& clock) {
        manager_.setGameDataSettings(settingsOf(clock));
        manager_.updateClockMessage();
    }
    // The goal of this move text in the position.
    void goal(const PositionValHandle& from, const std::string& moveText) {
        goal(from, moveOf(from, moveText));
    }
    // The to-position comes from copyAndPerformMove, so `from` itself is left as it was.
    void goal(const PositionValHandle& from, const MoveValHandle& move) {
        manager_.goalReceived(from, move, from.copyAndPerformMove(move));
    }

    // Must be declared before manager_: members are built in declaration order, and manager_ takes
    // this recorder's sink.
    RecordedEvents events_;
    GoalPositionManager manager_{events_.sink()};
    PositionValHandle start_ = startOf(chess());
};

TEST_F(GoalPositionManagerTest, ShowsTheGoalOnTheClockAndTheLedsOnce) {
    configure({});
    EXPECT_EQ(events_.take(), Texts{});
    goal(start_, "e4");
    EXPECT_EQ(events_.take(), (Texts{"goal", "leds 1 52 36", "clock %128e4"}));
    goal(start_, "e4");
    // The same goal again reposts the position and LEDs but not the clock text, which is
    // unchanged.
    EXPECT_EQ(events_.take(), (Texts{"goal", "leds 1 52 36"}));
    goal(start_, "Nf3");
    EXPECT_EQ(events_.take(), (Texts{"goal", "leds 1 62 45", "clock N%128f3"}));
}

TEST_F(GoalPositionManagerTest, ATakebackGoalShowsUndoWithoutLeds) {
    configure({});
    const PositionValHandle afterE4 = after(start_, {"e4"});
    // The goal is a takeback of e4 from the position after it; the clock shows "Undo" and no LEDs
    // are posted.
    goal(afterE4, afterE4.createTakebackMove(moveOf(start_, "e4")));
    EXPECT_EQ(events_.take(), (Texts{"goal", "clock Undo"}));
}

TEST_F(GoalPositionManagerTest, NoGoalClearsTheClockOnce) {
    configure({});
    goal(start_, "e4");
    events_.take();
    // With no arguments this drops the goal, so the position event is null and the clock is
    // cleared.
    manager_.setGoalPosition();
    EXPECT_EQ(events_.take(), (Texts{"goal null", "clear clock"}));
    // A null goal while the clock is already cleared posts only the null position event.
    manager_.goalReceived(start_, MoveValHandle(), PositionValHandle());
    EXPECT_EQ(events_.take(), Texts{"goal null"});
}

TEST_F(GoalPositionManagerTest, WithoutAnnouncementsOnlyTheGoalAndTheBeepRemain) {
    // With announcements off and the beep on at 350 ms, the beep comes before the goal and there
    // are no LEDs or clock text.
    configure({false, true, 350, NotationFormat::Default, false, {}});
    goal(start_, "e4");
    EXPECT_EQ(events_.take(), (Texts{"beep 350", "goal"}));

    // Turning announcements on shows the goal that is already held without a new goal event;
    // turning them off again only clears the clock.
    configure({true, true, 200, NotationFormat::Default, false, {}});
    EXPECT_EQ(events_.take(), (Texts{"leds 1 52 36", "clock %128e4"}));
    configure({false, false, 200, NotationFormat::Default, false, {}});
    EXPECT_EQ(events_.take(), Texts{"clear clock"});
}

struct ClockTextCase {
    const char* name;
    Clock clock;
    Texts moves;
    std::string goal;
    std::string expected;
};

class ClockTextTest : public ::testing::TestWithParam<ClockTextCase> {};

TEST_P(ClockTextTest, WritesTheGoalInTheClocksNotation) {
    const ClockTextCase& c = GetParam();
    RecordedEvents events;
    GoalPositionManager manager(events.sink());
    manager.setGameDataSettings(settingsOf(c.clock));
    const PositionValHandle from = after(startOf(chess()), c.moves);
    const MoveValHandle move = moveOf(from, c.goal);
    manager.goalReceived(from, move, from.copyAndPerformMove(move));
    // Only the last event, the clock text, is checked here.
    EXPECT_EQ(events.take().back(), "clock " + c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    , ClockTextTest,
    ::testing::Values(
        ClockTextCase{"Default", {}, {}, "Nf3", "N%128f3"},
        ClockTextCase{"LongNotation",
                      {true, false, 200, NotationFormat::Long, false, {}},
                      {},
                      "Nf3",
                      "Ng1-%128f3"},
        ClockTextCase{"PawnLetter",
                      {true, false, 200, NotationFormat::Default, true, {}},
                      {},
                      "e4",
                      "P%128e4"},
        ClockTextCase{"TranslatedPieceLetter",
                      {true, false, 200, NotationFormat::Default, false, {{'N', "S"}}},
                      {},
                      "Nf3",
                      "S%128f3"},
        ClockTextCase{"CheckLeftOut", {}, {"e4", "e5", "Bc4", "nc6"}, "Qh5", "Q%128h5"}),
    [](const ::testing::TestParamInfo<ClockTextCase>& info) {
        // The case name becomes the test's name suffix, so each name must be unique and a valid
        // identifier.
        return std::string(info.param.name);
    });

TEST(GoalPositionManager, ADraughtsCaptureAndAReversiStoneLightTheirSquares) {
    RecordedEvents events;
    GoalPositionManager manager(events.sink());
    manager.setGameDataSettings(settingsOf({}));
    const PositionValHandle draughts =
        internationalDraughts().createPositionFromFen("W:W33:B28,19,18,9", false);
    const MoveValHandle capture = moveOf(draughts, "33x4");
    manager.goalReceived(draughts, capture, draughts.copyAndPerformMove(capture));
    // A draughts capture gives its squares as numbers, with the gap marker inside the
    // destination's number.
    EXPECT_EQ(events.take(), (Texts{"goal", "leds 1 29 79", "clock 33x%1284"}));

    const PositionValHandle stones = startOf(reversi());
    const MoveValHandle drop = moveOf(stones, "d3");
    manager.goalReceived(stones, drop, stones.copyAndPerformMove(drop));
    // A drop lights one square as both start and end; the expected clock text is "d6" even though
    // the move was looked up as "d3".
    EXPECT_EQ(events.take(), (Texts{"goal", "leds 1 43 43", "clock d6"}));
}

}  // namespace
}  // namespace goals_test
