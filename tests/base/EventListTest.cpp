/*
 * Checks how EventList keeps its events: numbering, removal, the structure string and its
 * invariant, move insertion checks, dubious-move removal, expansion, compatibility, rotation,
 * copying, commented text and scope depth. Most tests build their lists with the fixture's
 * `build`, which goes through the list's own editing operations from a letter plan, so each list
 * reaches its state the way real code would. One test pushes raw events into the vector instead,
 * so that it can reach structures the editing operations refuse. The fixture holds the check level
 * at 1. Some tests lower it to 0 to show which checks depend on the level.
 */
#include "base/EventList.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/ClockEvent.h"
#include "base/InitKeyEvent.h"
#include "base/LevelGuard.h"
#include "base/ScanEvent.h"
#include "base/ThrowsWithText.h"
#include "support/ChessRecordFixture.h"

namespace zanthmerlow::base {
namespace {

using namespace chessrecord;
using boost::posix_time::seconds;

// White's clock shows the given seconds and black's is fixed at 100, so two readings differ only
// in white's time, as with 60 against 59 in the compatibility test.
ClockData clockShowing(int whiteSeconds) {
    return ClockData(BwTimeClock(true, seconds(whiteSeconds), 1, 0, 0, 0),
                     BwTimeClock(true, seconds(100), 1, 0, 0, 0), true, true, true, false, true,
                     false, true);
}

// Key events appear here as -1, as the numbering test shows, so the vector lines up index by index
// with the list.
std::vector<int> scanOrClockNumbers(const EventList& list) {
    std::vector<int> numbers;
    for (const GameEventValHandle& e : list) {
        numbers.push_back(e->getScanOrClockNr());
    }
    return numbers;
}

// Each test gets a chess core, its start position and a check level of 1, which the guard restores
// when the test ends.
class EventListTest : public ::testing::Test {
protected:
    // Builds a list by its editing operations from a plan: I initial key, S stable scan,
    // s unstable scan, C clock reading, M the next of the moves, D the same as dubious.
    EventList build(const std::string& plan,
                    std::vector<std::string> moves = {"e4", "e5", "Nf3", "Nc6", "Bb5"}) {
        // A new list has no key yet, so a plan that plays moves must begin with I, or the move
        // insertion refuses it.
        EventList list;
        auto next = moves.begin();
        for (char step : plan) {
            switch (step) {
                case 'I':
                    // Inserting at end() puts the initial key after any scans the plan has already
                    // appended.
                    list.insertInitKeyEvent(list.end(), start_);
                    break;
                case 'S':
                case 's':
                    // Every scan shows the start position; only its stability flag differs between
                    // S and s.
                    list.appendScanEvent(start_, step == 'S');
                    break;
                case 'C':
                    list.appendClockEvent(ClockData());
                    break;
                default:
                    // Each M or D takes the next entry of `moves`, so "IMDD" plays e4 accepted,
                    // then e5 and Nf3 as dubious.
                    play(list, {*next++},
                         step == 'D' ? Classification::Dubious : Classification::Accepted);
            }
        }
        return list;
    }

    GameCoreRefHandle core_ = chessCore();
    PositionValHandle start_ = startPosition(core_);
    // Level 1 turns on the checks that the classification test below switches off at level 0.
    LevelGuard level_{1};
};

TEST_F(EventListTest, ScanAndClockEventsAreNumberedInListOrder) {
    // Scan and clock events share one counter in list order (S=0, C=1, s=2, C=3), while key events
    // are counted separately (I=0, M=1, M=2). Each event carries -1 in the other counter.
    EventList list = build("ISCMsCM");
    EXPECT_EQ(scanOrClockNumbers(list), (std::vector<int>{-1, 0, 1, -1, 2, 3, -1}));
    std::vector<int> keyNumbers;
    for (const GameEventValHandle& e : list) {
        keyNumbers.push_back(e->getKeyNr());
    }
    EXPECT_EQ(keyNumbers, (std::vector<int>{0, -1, -1, 1, -1, -1, 2}));
}

TEST_F(EventListTest, RemovingScansRenumbersTheRest) {
    EventList list = build("SSCSs");
    // The two leading scans go, and the remaining C, S, s renumber to 0, 1, 2. The next appended
    // scan then gets 3, not 5, so numbering follows the events still present.
    list.removeScanOrClockEvents(list.begin(), list.begin() + 2);
    EXPECT_EQ(list.toStructureString(), "CSs");
    EXPECT_EQ(scanOrClockNumbers(list), (std::vector<int>{0, 1, 2}));
    list.appendScanEvent(start_, true);
    EXPECT_EQ(list.back()->getScanOrClockNr(), 3);
}

TEST_F(EventListTest, KeyEventsAreNotRemovedWithScans) {
    EventList list = build("ISM");
    // The range from index 1 to the end covers the move key M, so the whole call is refused and
    // nothing is removed, not even the S before it.
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { list.removeScanOrClockEvents(list.begin() + 1, list.end()); },
        "EventList::removeScanOrClockEvents : cannot remove KeyEvent!"));
    EXPECT_EQ(list.toStructureString(), "ISM");
}

TEST_F(EventListTest, StructureStringBracketsOutputtedRuns) {
    EventList list = build("ISM");
    // A scan appended after this call is not outputted, so the bracket closes before it.
    list.setAllOutputted(true);
    list.appendScanEvent(start_, false);
    EXPECT_EQ(list.toStructureString(), "[ISM]s");
    list.rotateEvent(list.end() - 1);
    // Clearing the flag on the middle scan splits one outputted run into two bracketed runs.
    list[1]->setOutputted(false);
    EXPECT_EQ(list.toStructureString(), "[I]S[M]s");
}

// Built directly as a vector, so that every structure can be tried; brackets mark outputted
// events.
TEST_F(EventListTest, StructureAgainstTheInvariantPattern) {
    // The valid cases show the invariant: an initial key may only stand first and only once. Any
    // scan or clock before it, or a second key, breaks it, whatever the outputted flags are.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},      {"SsC", true},    {"[Ss]C", true}, {"I", true},
        {"[IS]s", true}, {"IsC[S]", true}, {"SI", false},   {"[S]I", false},
        {"CI", false},   {"II", false},    {"[SI]", false},
    };
    for (const auto& [pattern, valid] : cases) {
        SCOPED_TRACE(pattern);
        EventList list;
        bool outputted = false;
        int scanOrClockNr = 0;
        // Scan and clock events take the running number and advance it, so events pushed here are
        // numbered as `build` would number them.
        auto makeEvent = [&](char c, int& nr) -> GameEvent* {
            if (c == 'I') {
                return new InitKeyEvent(start_, 0, false);
            }
            if (c == 'C') {
                return new ClockEvent(ClockData(), nr++);
            }
            return new ScanEvent(start_, nr++, c == 'S');
        };
        for (char c : pattern) {
            if (c == '[' || c == ']') {
                // '[' switches the outputted flag on for the events that follow and ']' switches
                // it off, so the pattern round-trips through toStructureString.
                outputted = c == '[';
                continue;
            }
            GameEventValHandle e(makeEvent(c, scanOrClockNr));
            e->setOutputted(outputted);
            list.push_back(e);
        }
        EXPECT_EQ(list.toStructureString(), pattern);
        if (valid) {
            EXPECT_NO_THROW(list.validateConsistency());
        } else {
            // The message ends with the list's own structure string in brackets, so each failing
            // case names its pattern.
            EXPECT_TRUE(throwsWithText<ApplicationException>(
                [&] { list.validateConsistency(); },
                "EventList::validateConsistency : does not satisfy invariant I1!\nstr:[" + pattern +
                    "]\n"));
        }
    }
}

TEST_F(EventListTest, OnlyOneInitialKeyAtAnyLogLevel) {
    // A second initial key is refused at level 0 as well as at level 1, unlike the classification
    // check below.
    for (int level : {0, 1}) {
        LevelGuard guard(level);
        EventList list = build("IS");
        EXPECT_TRUE(throwsWithText<ApplicationException>(
            [&] { list.insertInitKeyEvent(list.begin(), start_); },
            "EventList::insertInitKeyEvent : found KeyEvent!"));
        EXPECT_EQ(list.toStructureString(), "IS");
    }
}

TEST_F(EventListTest, MoveInsertionChecks) {
    EventList scansOnly = build("SS");
    const MoveValHandle e4 = findMove(start_, "e4");
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] {
            // A list of scans only has no key before the insert point, so a move has nothing to
            // follow.
            scansOnly.insertMoveKeyEvent(scansOnly.end(), e4, PositionValHandle(),
                                         Classification::Accepted, true, false);
        },
        "EventList::insertMoveKeyEvent : no other KeyEvent found!"));
    EventList list = build("IS");
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] {
            // Inserting at begin() would put the move at or before the existing initial key.
            list.insertMoveKeyEvent(list.begin(), e4, PositionValHandle(), Classification::Accepted,
                                    true, false);
        },
        "EventList::insertMoveKeyEvent : found KeyEvent at or after insertLocation!"));
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] {
            list.insertMoveKeyEvent(list.end(), e4, PositionValHandle(), Classification::Rejected,
                                    true, false);
        },
        "EventList::insertMoveKeyEvent : invalid classification!"));
    EXPECT_EQ(list.toStructureString(), "IS");
}

// Below level 1 the caller is trusted with the classification.
TEST_F(EventListTest, ClassificationIsTrustedAtLevelZero) {
    // With the level at 0 the same Rejected insertion that fails at level 1 goes through and
    // appends a move key.
    LevelGuard off(0);
    EventList list = build("IS");
    list.insertMoveKeyEvent(list.end(), findMove(start_, "e4"), PositionValHandle(),
                            Classification::Rejected, true, false);
    EXPECT_EQ(list.toStructureString(), "ISM");
}

TEST_F(EventListTest, GhostMustLieInsideTheNewKeyPosition) {
    EventList list = build("I");
    const MoveValHandle e4 = findMove(start_, "e4");
    // The ghost must satisfy (nextPosition & ghost) == ghost. The start position fails this
    // against the position after e4, while that position itself passes.
    const PositionValHandle inside = start_.copyAndPerformMove(e4);
    try {
        list.insertMoveKeyEvent(list.end(), e4, start_, Classification::Accepted, true, false);
        ADD_FAILURE() << "a ghost outside the key position was accepted";
    } catch (const ApplicationException& e) {
        // rfind(..., 0) == 0 checks only that the message begins with the expected text and the
        // position after e4, ignoring whatever follows.
        EXPECT_EQ(
            std::string(e.what()).rfind("EventList::insertMoveKeyEvent : (nextPosition&ghost) "
                                        "!= ghost nextPosition=" +
                                            inside.toString(),
                                        0),
            0u)
            << e.what();
    }
    EXPECT_EQ(list.toStructureString(), "I");
    list.insertMoveKeyEvent(list.end(), e4, inside, Classification::Accepted, true, false);
    EXPECT_EQ(list.getLastKeyGhost().toString(), inside.toString());
    // A list without keys has no ghost to report and yields a null handle.
    EXPECT_TRUE(EventList().getLastKeyGhost().isNull());
}

TEST_F(EventListTest, RemovingATrailingDubiousMove) {
    struct Case {
        std::string plan;
        bool removed;
        std::string structureAfter;
    };
    // Only the last move key is considered, and only when it is dubious. Scans and clocks after it
    // stay, so "IDSCs" becomes "ISCs", while an accepted last move ("IM") is kept.
    const std::vector<Case> cases = {
        {"IS", false, "IS"},
        {"IM", false, "IM"},
        {"IMDS", true, "IMS"},
        {"IDSCs", true, "ISCs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        EventList list = build(c.plan);
        EXPECT_EQ(list.removeTrailingDubiousMove(), c.removed);
        EXPECT_EQ(list.toStructureString(), c.structureAfter);
    }
    EventList setup = build("I");
    // A setup move classified as dubious is not taken as a dubious move to remove.
    setUp(setup, fenPosition(core_, "4k3/8/8/8/8/8/8/4K3 w - - 0 1"), Classification::Dubious);
    EXPECT_FALSE(setup.removeTrailingDubiousMove());
}

TEST_F(EventListTest, RemovingAllTrailingDubiousMoves) {
    // Both trailing D keys count even though a scan follows them. Removing them keeps the scans
    // around them, leaving "IMSS".
    EventList list = build("IMSDDS");
    EXPECT_EQ(list.countTrailingDubiousMoves(), 2);
    list.removeTrailingDubiousMoves();
    EXPECT_EQ(list.toStructureString(), "IMSS");
    EXPECT_EQ(list.countTrailingDubiousMoves(), 0);
}

TEST_F(EventListTest, RemovingTheLastMove) {
    // The dubious move goes first, then the accepted one, leaving only the initial key. The third
    // call therefore finds no move.
    EventList list = build("IMDS");
    list.removeLastMoveKeyEvent();
    list.removeLastMoveKeyEvent();
    EXPECT_EQ(list.toStructureString(), "IS");
    EXPECT_TRUE(throwsWithText<NotAllowedException>([&] { list.removeLastMoveKeyEvent(); },
                                                    "EventList::removeLastMoveKeyEvent : move "
                                                    "not found!"));
    // The setup move appears as M in the structure string but cannot be removed as a last move;
    // the same holds below for the takeback, shown as T.
    setUp(list, fenPosition(core_, "4k3/8/8/8/8/8/8/4K3 w - - 0 1"));
    EXPECT_TRUE(throwsWithText<NotAllowedException>(
        [&] { list.removeLastMoveKeyEvent(); },
        "EventList::removeLastMoveKeyEvent : move is a SetupMove!"));
    play(list, {"Kd1"});
    takeBackLast(list);
    EXPECT_TRUE(throwsWithText<NotAllowedException>(
        [&] { list.removeLastMoveKeyEvent(); },
        "EventList::removeLastMoveKeyEvent : move is a TakebackMove!"));
    EXPECT_EQ(list.toStructureString(), "ISMMT");
}

TEST_F(EventListTest, MovesWithoutScansBetweenThem) {
    // The expected counts walk back from the last move over moves that have no scan between them
    // and the key before them, stopping at the first that has one. Clocks do not separate. For
    // example "IMSMCM" gives 1, because the middle move follows a scan, and "ISMM" gives 1 for the
    // same reason.
    const std::vector<std::pair<std::string, int>> cases = {
        {"I", 0}, {"IMM", 2}, {"IMCM", 2}, {"ISMM", 1}, {"IMMS", 2}, {"IMSMCM", 1},
    };
    for (const auto& [plan, count] : cases) {
        EXPECT_EQ(build(plan).countMovesWithoutScans(), count) << plan;
    }
}

TEST_F(EventListTest, LastMovesText) {
    // The text is the last accepted move, if any, followed by the trailing dubious moves in
    // brackets: "IMDD" gives "e4 [e5 Nf3]", and "IMMS" gives "e5 []". Scans after the moves do not
    // change it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"I", "[]"},       {"IMDD", "e4 [e5 Nf3]"}, {"IMDDS", "e4 [e5 Nf3]"},
        {"IMMS", "e5 []"}, {"IDD", "[e4 e5]"},
    };
    for (const auto& [plan, text] : cases) {
        EXPECT_EQ(build(plan).toLastMovesString(), text) << plan;
    }
}

TEST_F(EventListTest, ExpandingTakesTheMissingScansAndClocks) {
    // Expansion appends the other list's scan and clock events beyond the count this list already
    // has. "ISM" has one, so "S" adds nothing, and "SCsSC" adds its last four, numbered 1 to 4. A
    // list with fewer events than ours gives a negative count and is refused.
    EventList longer = build("SCsSC");
    EventList list = build("ISM");
    list.expandWith(build("S"));
    EXPECT_EQ(list.toStructureString(), "ISM");
    list.expandWith(longer);
    EXPECT_EQ(list.toStructureString(), "ISMCsSC");
    EXPECT_EQ(scanOrClockNumbers(list), (std::vector<int>{-1, 0, -1, 1, 2, 3, 4}));
    EXPECT_TRUE(throwsWithText<ArgumentException>([&] { list.expandWith(build("SS")); },
                                                  "EventList::expandWith : scansToAdd<0!"));
}

TEST_F(EventListTest, CompatibleWhenTheOtherScansBeginOurs) {
    const PositionValHandle afterE4 = start_.copyAndPerformMove(findMove(start_, "e4"));
    // Each list is built from steps applied in order, so the cases can be written as scan and
    // clock sequences.
    auto list = [&](const std::vector<std::function<void(EventList&)>>& steps) {
        EventList result;
        for (const auto& step : steps) {
            step(result);
        }
        return result;
    };
    auto scan = [&](PositionValHandle p, bool stable) {
        return [p, stable](EventList& l) { l.appendScanEvent(p, stable); };
    };
    auto clock = [](int white) {
        return [white](EventList& l) { l.appendClockEvent(clockShowing(white)); };
    };
    EventList mine =
        list({scan(start_, true), clock(60), scan(afterE4, false), scan(afterE4, true)});
    // The initial key goes before all the scans and e4 is appended after them. The key events in
    // `mine` play no part in the comparison below.
    mine.insertInitKeyEvent(mine.begin(), start_);
    play(mine, {"e4"});

    // The cases show compatibility as a prefix match of scan and clock events, in order, with
    // equal position, stability and clock reading. A longer list, a different stability flag, 59
    // instead of 60 seconds, or a skipped clock all fail, while an empty list passes.
    const std::vector<std::pair<EventList, bool>> cases = {
        {list({}), true},
        {list({scan(start_, true), clock(60)}), true},
        {list({scan(start_, true), clock(60), scan(afterE4, false), scan(afterE4, true)}), true},
        {list(
             {scan(start_, true), clock(60), scan(afterE4, false), scan(afterE4, true), clock(50)}),
         false},
        {list({scan(start_, false)}), false},
        {list({scan(afterE4, true)}), false},
        {list({clock(60)}), false},
        {list({scan(start_, true), clock(59)}), false},
        {list({scan(start_, true), scan(afterE4, false)}), false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(mine.isCompatibleWith(cases[i].first), cases[i].second) << "case " << i;
    }
}

TEST_F(EventListTest, RotatingScansAndClocks) {
    // Rotation turns a scan's position around and swaps the sides of a clock reading. Applied to a
    // key event, it throws instead.
    EventList list = build("IS");
    list.appendClockEvent(clockShowing(60));
    list.rotateEvent(list.begin() + 1);
    list.rotateEvent(list.begin() + 2);
    PositionValHandle rotated = start_;
    rotated.rotate();
    ClockData swapped = clockShowing(60);
    swapped.swapSides();
    EXPECT_EQ(list[1]->getPosition().toString(), rotated.toString());
    EXPECT_TRUE(list[2]->getClockData() == swapped);
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { list.rotateEvent(list.begin()); },
        "EventList::rotateEvent(it): it is not a Scan or Clock event!"));
}

TEST_F(EventListTest, CopiesKeepTheirOwnEvents) {
    EventList original = build("ISM");
    // The copy's note, outputted flags and rotation must not reach the original, so the copy holds
    // events of its own.
    EventList copy = original;
    copy.addNoteToEvent(copy.begin() + 1, Note(1001, "bumped"));
    copy.setAllOutputted(true);
    copy.rotateEvent(copy.begin() + 1);
    EXPECT_EQ(original.toStructureString(), "ISM");
    // The original is read through std::as_const, so the checks go through the const operator[].
    EXPECT_EQ(std::as_const(original)[1]->getNote().toString(), "0 ");
    EXPECT_EQ(std::as_const(original)[1]->getPosition().toString(), start_.toString());
    EXPECT_EQ(std::as_const(copy)[1]->getNote().toString(), "1001 bumped");
}

TEST_F(EventListTest, CommentedTextGivesLaterScansAsChanges) {
    const PositionValHandle afterE4 = start_.copyAndPerformMove(findMove(start_, "e4"));
    // Each line is the event's text after "% ". The final scan is written as changes against the
    // earlier scan at index 1, skipping the clock between them.
    EventList list = build("IS");
    list.appendClockEvent(ClockData());
    list.appendScanEvent(afterE4, true);
    const std::string expected = "% " + list[0]->toString() + "\n% " + list[1]->toString() +
                                 "\n% " + list[2]->toString() + "\n% " +
                                 list[3]->toChangesString(list[1]) + "\n";
    EXPECT_EQ(list.toCommentedString(), expected);
    // This confirms that the changes form is really used and does not coincide with the full text
    // of the scan.
    EXPECT_NE(list[3]->toChangesString(list[1]), list[3]->toString());
}

TEST_F(EventListTest, ScopeDepthFollowsTakebacks) {
    // In "IMMTM" the depths are 0, 0, 1, 1, 0: the move later taken back and the takeback share
    // depth 1, and d5 played after them returns to 0.
    EventList list = build("IMM");
    takeBackLast(list);
    play(list, {"d5"});
    ASSERT_EQ(list.toStructureString(), "IMMTM");
    std::vector<int> depths;
    for (auto it = list.cbegin(); it != list.cend(); ++it) {
        depths.push_back(list.calcScopeDepth(it));
    }
    EXPECT_EQ(depths, (std::vector<int>{0, 0, 1, 1, 0}));
    EventList withScan = build("IS");
    // Only key events have a scope depth; an iterator at a scan is not found among the keys and
    // throws.
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { withScan.calcScopeDepth(withScan.cbegin() + 1); },
        "EventList::calcScopeDepth : did not find the given keyIt in the event list!"));
}

}  // namespace
}  // namespace zanthmerlow::base
