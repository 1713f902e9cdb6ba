/*
 * Tests the GameEvent family of scan, clock, initial-key and move-key events through their shared
 * interface. The tests cover kind queries and structure characters, the numbers and marks each
 * kind carries, the NotSupportedException each kind raises for data it lacks, and constructor
 * checks. They also cover pairing a move with its takeback, the text forms, and copy-on-write
 * sharing through GameEventValHandle. The fixture builds move events from the chess start
 * position. ChangesPosition supplies a fixed change text so the length limit of scan change texts
 * can be probed.
 */
#include "base/GameEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeGame.h"
#include "base/ApplicationException.h"
#include "base/ClockEvent.h"
#include "base/GameEventValHandle.h"
#include "base/InitKeyEvent.h"
#include "base/MoveKeyEvent.h"
#include "base/MoveTextFormat.h"
#include "base/ScanEvent.h"
#include "base/ThrowsWithText.h"
#include "support/ChessRecordFixture.h"

namespace zanthmerlow::base {
namespace {

using namespace chessrecord;
using boost::posix_time::seconds;

// Expected toString of start_, joined into whole expected event texts below, so any change in how
// positions print breaks those comparisons.
const std::string START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0";

// Builds an identical ClockData on every call, so an expected text can be formed from a second
// call's toString. The two clocks differ only in remaining time, 300 against 290 seconds.
ClockData runningClock() {
    return ClockData(BwTimeClock(true, seconds(300), 1, 0, 0, 0),
                     BwTimeClock(true, seconds(290), 1, 0, 0, 0), true, true, true, false, true,
                     false, true);
}

// A position whose change text against any other is fixed, for the length rule of scan texts.
class ChangesPosition : public fake::FakePosition {
public:
    ChangesPosition(GameCoreRefHandle core, std::string changes)
        : FakePosition(std::move(core), 1), changes_(std::move(changes)) {}

    // Overridden so a clone stays a ChangesPosition and keeps changes_; without it a clone would
    // lose the fixed change text.
    Position* clone() const override { return new ChangesPosition(*this); }
    // Returns the fixed text only for a board-only request; any other request gets a text that
    // would show up in the expected string if toChangesString asked for more than the board.
    std::string getChangesString(PositionValHandle, bool boardOnly,
                                 const MoveTextFormat&) const override {
        return boardOnly ? changes_ : "asked for more than the board";
    }

private:
    std::string changes_;
};

class GameEventTest : public ::testing::Test {
protected:
    // Finds the move by its text in start_ and stores the position after it. The key number 1
    // gives the "Move_1" texts, and a partner number of -1 means no takeback partner, which the
    // constructor requires of a plain move.
    MoveKeyEvent moveEvent(const std::string& text, Classification classification,
                           bool dependsOnEos = false, bool stable = true) {
        const MoveValHandle move = findMove(start_, text);
        return MoveKeyEvent(start_.copyAndPerformMove(move), PositionValHandle(), move, 1, false,
                            stable, classification, dependsOnEos, -1);
    }
    // Builds the takeback of 1. e4: the position is back at start_, the move comes from the
    // position after e4, and the key number is 2. partnerKeyNr is passed straight through, so
    // callers can probe the constructor's check (-1 throws, 1 is accepted).
    MoveKeyEvent takebackEvent(int partnerKeyNr) {
        const MoveValHandle e4 = findMove(start_, "e4");
        const PositionValHandle after = start_.copyAndPerformMove(e4);
        return MoveKeyEvent(start_, PositionValHandle(), after.createTakebackMove(e4), 2, false,
                            true, Classification::Accepted, false, partnerKeyNr);
    }

    // core_ is declared before start_ because members initialize in declaration order and start_
    // is built from core_.
    GameCoreRefHandle core_ = chessCore();
    PositionValHandle start_ = startPosition(core_);
};

// One table checks every event kind against seven kind flags, its structure character, the
// outputted flag and the default note. Stability shows in the character's case: a stable scan
// gives 'S' and an unstable one gives 's'.
TEST_F(GameEventTest, KindsAndStructureCharacters) {
    struct Case {
        std::string name;
        std::function<GameEvent*()> make;
        std::vector<bool> kinds;  // clock, scan, key, init, move, takeback, scan-or-clock
        char structureChar;
    };
    const std::vector<Case> cases = {
        {"stable scan",
         [&] { return new ScanEvent(start_, 0, true); },
         {false, true, false, false, false, false, true},
         'S'},
        {"unstable scan",
         [&] { return new ScanEvent(start_, 0, false); },
         {false, true, false, false, false, false, true},
         's'},
        {"clock",
         [&] { return new ClockEvent(ClockData(), 0); },
         {true, false, false, false, false, false, true},
         'C'},
        {"initial key",
         [&] { return new InitKeyEvent(start_, 0, false); },
         {false, false, true, true, false, false, false},
         'I'},
        {"unstable move key",
         [&] { return moveEvent("e4", Classification::Accepted, false, false).clone(); },
         {false, false, true, false, true, false, false},
         'm'},
        {"takeback key",
         [&] { return takebackEvent(1).clone(); },
         {false, false, true, false, true, true, false},
         'T'},
    };
    // make returns a raw heap pointer, from new or from clone() of a temporary, and unique_ptr
    // takes ownership so each case is freed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GameEvent> e(c.make());
        const std::vector<bool> kinds = {e->isClockEvent(),      e->isScanEvent(),
                                         e->isKeyEvent(),        e->isInitKeyEvent(),
                                         e->isMoveKeyEvent(),    e->isTakebackMoveKeyEvent(),
                                         e->isScanOrClockEvent()};
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(e->getStructureChar(), c.structureChar);
        EXPECT_FALSE(e->isOutputted());
        // A default note prints as code 0 followed by an empty text, hence "0 ".
        EXPECT_EQ(e->getNote().toString(), "0 ");
    }
}

// Kinds without a key number or a scan-or-clock number report -1. Only the init event here is
// marked, and its third constructor argument sets that mark.
TEST_F(GameEventTest, NumbersAndMarksOfKindsThatLackThem) {
    const ScanEvent scan(start_, 4, true);
    const ClockEvent clock(ClockData(), 5);
    const InitKeyEvent init(start_, 0, true);
    EXPECT_EQ(scan.getKeyNr(), -1);
    EXPECT_EQ(clock.getKeyNr(), -1);
    EXPECT_EQ(init.getScanOrClockNr(), -1);
    EXPECT_FALSE(scan.isMarked());
    EXPECT_FALSE(clock.isMarked());
    EXPECT_TRUE(init.isMarked());
    EXPECT_EQ(scan.getScanOrClockNr(), 4);
    EXPECT_EQ(clock.getScanOrClockNr(), 5);
}

// Each case calls one accessor on a kind that lacks that data. The texts must match exactly, and
// some carry a "GameEvent::method :" prefix while others do not. The events are locals held by
// pointer and outlive the loop.
TEST_F(GameEventTest, KindsRefuseWhatTheyDoNotHold) {
    ScanEvent scan(start_, 0, true);
    ClockEvent clock(ClockData(), 0);
    InitKeyEvent init(start_, 0, false);
    struct Case {
        GameEvent* event;
        std::function<void(GameEvent&)> call;
        std::string text;
    };
    const std::vector<Case> cases = {
        {&clock, [](GameEvent& e) { e.getPosition(); },
         "GameEvent::getPosition : This GameEvent object does not have a position_!"},
        {&clock, [&](GameEvent& e) { e.setPosition(start_); },
         "GameEvent::setPosition : This GameEvent object does not have a position_!"},
        {&scan, [](GameEvent& e) { e.getClockData(); },
         "GameEvent::getClockData : This GameEvent object does not have clock data!"},
        {&scan, [](GameEvent& e) { e.setClockData(ClockData()); },
         "GameEvent::setClockData : This GameEvent object does not have clock data!"},
        {&init, [](GameEvent& e) { e.getMove(); }, "This GameEvent object does not have a move_!"},
        {&scan, [](GameEvent& e) { e.setKeyNr(1); },
         "This GameEvent object does not have a keyNr_!"},
        {&init, [](GameEvent& e) { e.setScanOrClockNr(1); },
         "This GameEvent object does not have a scanOrClock nr!"},
        {&clock, [](GameEvent& e) { e.setMarked(true); },
         "This GameEvent object does not have a 'marked_' attribute!"},
        {&scan, [](GameEvent& e) { e.getGhost(); },
         "GameEvent::getGhost : operation not supported!"},
        {&init, [](GameEvent& e) { e.isLaterTakenBack(); },
         "GameEvent::isLaterTakenBack : operation not supported!"},
        {&init, [](GameEvent& e) { e.setLaterTakenBack(false, -1); },
         "GameEvent::setLaterTakenBack : operation not supported!"},
        {&init, [](GameEvent& e) { e.getPartnerKeyNr(); },
         "GameEvent::getPartnerKeyNr : operation not supported!"},
        {&clock, [](GameEvent& e) { e.toChangesString(GameEventValHandle()); },
         "GameEvent::toChangesString : operation not supported!"},
        {&init, [](GameEvent& e) { e.getClassification(); },
         "GameEvent::getClassification : operation not supported!"},
        {&scan, [](GameEvent& e) { e.dependsOnEos(); },
         "GameEvent::dependsOnEos : operation not supported!"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(throwsWithText<NotSupportedException>([&] { c.call(*c.event); }, c.text));
    }
}

// A null position is refused for key events. A takeback needs a partner number other than -1, and
// a plain move built with partner 3 is refused just as a takeback built with -1 is.
TEST_F(GameEventTest, KeyEventsNeedAPositionAndAMatchingPartnerNumber) {
    EXPECT_TRUE(
        throwsWithText<ApplicationException>([] { InitKeyEvent(PositionValHandle(), 0, false); },
                                             "KeyEvent constructor : position is null!"));
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { takebackEvent(-1); }, "MoveKeyEvent constructor : invalid partnerKeyNr!"));
    const MoveValHandle e4 = findMove(start_, "e4");
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] {
            MoveKeyEvent(start_, PositionValHandle(), e4, 1, false, true, Classification::Accepted,
                         false, 3);
        },
        "MoveKeyEvent constructor : invalid partnerKeyNr!"));
}

// Marking a move as later taken back needs a real partner number (-1 is refused). While the mark
// holds, the move is not definitive, and clearing it with (false, -1) restores that. A takeback is
// never definitive and cannot itself be taken back.
TEST_F(GameEventTest, TakebackPartnerOfAMove) {
    MoveKeyEvent move = moveEvent("e4", Classification::Accepted);
    EXPECT_TRUE(move.isDefinitiveMoveKeyEvent());
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { move.getPartnerKeyNr(); },
        "MoveKeyEvent::getPartnerKeyNr : is neither a TakebackMove nor taken back!"));
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { move.setLaterTakenBack(true, -1); },
        "MoveKeyEvent::setLaterTakenBack : invalid partnerKeyNr!"));
    move.setLaterTakenBack(true, 2);
    EXPECT_TRUE(move.isLaterTakenBack());
    EXPECT_FALSE(move.isDefinitiveMoveKeyEvent());
    EXPECT_EQ(move.getPartnerKeyNr(), 2);
    move.setLaterTakenBack(false, -1);
    EXPECT_FALSE(move.isLaterTakenBack());
    EXPECT_TRUE(move.isDefinitiveMoveKeyEvent());

    MoveKeyEvent takeback = takebackEvent(1);
    EXPECT_FALSE(takeback.isDefinitiveMoveKeyEvent());
    EXPECT_EQ(takeback.getPartnerKeyNr(), 1);
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { takeback.setLaterTakenBack(true, 5); },
        "MoveKeyEvent::setLaterTakenBack : *this is a TakebackMove and you cannot takeback a "
        "TakebackMove!"));
}

// An unstable scan pads with eight spaces where a stable one prints " Stable ", so the position
// starts in the same column either way.
TEST_F(GameEventTest, ScanAndClockTexts) {
    EXPECT_EQ(ScanEvent(start_, 3, true).toString(), "Scan_ 3 Stable " + START_FEN);
    EXPECT_EQ(ScanEvent(start_, 3, false).toString(), "Scan_ 3        " + START_FEN);
    EXPECT_EQ(ClockEvent(runningClock(), 7).toString(), "Clock_7  " + runningClock().toString());
}

// The '*' after the number marks the event, "No clock" appears when no clock data is set, and the
// note closes the text. A default note prints as "0 "; Note(2001, "late") prints as "2001 late".
TEST_F(GameEventTest, InitialKeyText) {
    InitKeyEvent init(start_, 0, true);
    EXPECT_EQ(init.toString(), "Init_0* Stable " + START_FEN + " No clock 0 ");
    init.setMarked(false);
    init.setClockData(runningClock());
    init.setNote(Note(2001, "late"));
    EXPECT_EQ(init.toString(),
              "Init_0 Stable " + START_FEN + " " + runningClock().toString() + " 2001 late");
}

// An Accepted stable move prints "Stable" and no classification. The unstable Dubious move drops
// "Stable" but shows its classification and "Depends-EoS". The takeback names its partner key as
// "Takes back Move_1".
TEST_F(GameEventTest, MoveKeyTexts) {
    EXPECT_EQ(moveEvent("e4", Classification::Accepted).toString(), "Move_1 Stable e4 0 ");
    MoveKeyEvent full = moveEvent("Nf3", Classification::Dubious, true, false);
    full.setMarked(true);
    full.setClockData(runningClock());
    full.setNote(Note(1002, "guess"));
    EXPECT_EQ(full.toString(),
              "Move_1* Nf3 Dubious Depends-EoS " + runningClock().toString() + " 1002 guess");
    EXPECT_EQ(takebackEvent(1).toString(), "Move_2 Stable Takeback Takes back Move_1 0 ");
}

// A change text of 19 characters replaces the position in the scan text, while one of 20 falls
// back to the other form "bits 1". The previous event must be a ScanEvent.
TEST_F(GameEventTest, ChangeTextsStandInForThePositionBelowTwentyCharacters) {
    const GameCoreRefHandle fakeCore = fake::makeCore();
    const GameEventValHandle previous(new ScanEvent(fake::makePosition(1, fakeCore), 0, true));
    auto scanWithChanges = [&](const std::string& changes, bool stable) {
        return ScanEvent(PositionValHandle(new ChangesPosition(fakeCore, changes)), 1, stable);
    };
    const std::string nineteen = "a1:P->. b2:.->P c3x";
    const std::string twenty = nineteen + "!";
    // Guards the boundary: if the literal's length drifted, the 19 and 20 cases would no longer
    // sit on either side of the limit.
    ASSERT_EQ(nineteen.size(), 19u);
    EXPECT_EQ(scanWithChanges(nineteen, true).toChangesString(previous),
              "Scan_ 1 Stable " + nineteen);
    EXPECT_EQ(scanWithChanges(nineteen, false).toChangesString(previous),
              "Scan_ 1        " + nineteen);
    EXPECT_EQ(scanWithChanges(twenty, true).toChangesString(previous), "Scan_ 1 Stable bits 1");
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] {
            scanWithChanges(nineteen, true)
                .toChangesString(GameEventValHandle(new ClockEvent(ClockData(), 0)));
        },
        "ScanEvent::toChangesString : parameter 'previous' is not a ScanEvent!"));
}

// setPosition rebuilds a setup move as the setup of the new position, so it equals
// other.createSetupMove(other) and no longer equals the original. An ordinary move keeps its move
// and only its position changes.
TEST_F(GameEventTest, NewPositionRebuildsASetupMoveOnly) {
    const PositionValHandle target = fenPosition(core_, "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    const PositionValHandle other = fenPosition(core_, "4k3/8/8/8/8/8/8/3K4 w - - 0 1");
    MoveKeyEvent setup(target, PositionValHandle(), start_.createSetupMove(target), 1, false, true,
                       Classification::Accepted, false, -1);
    setup.setPosition(other);
    EXPECT_TRUE(setup.getMove()->isSetupMove());
    EXPECT_TRUE(setup.getMove() == other.createSetupMove(other));
    EXPECT_TRUE(setup.getMove() != start_.createSetupMove(target));

    MoveKeyEvent play = moveEvent("e4", Classification::Accepted);
    const MoveValHandle e4 = play.getMove();
    play.setPosition(other);
    EXPECT_TRUE(play.getMove() == e4);
    EXPECT_EQ(play.getPosition().toString(), other.toString());
}

// Two handles share one event until one of them is changed through ->. Addresses are taken through
// std::as_const so that probing does not count as a change. After second->setMarked, second holds
// its own copy while first keeps the marked original.
TEST_F(GameEventTest, HandleCopiesShareUntilOneChanges) {
    GameEventValHandle first(new InitKeyEvent(start_, 0, true));
    GameEventValHandle second(first);
    const GameEvent* shared = &*std::as_const(first);
    EXPECT_TRUE(second.isMarked());
    EXPECT_TRUE(second.hasKeyNr(0));
    EXPECT_TRUE(second.hasScanOrClockNr(-1));
    EXPECT_EQ(&*std::as_const(second), shared);
    second->setMarked(false);
    EXPECT_TRUE(first.isMarked());
    EXPECT_FALSE(second.isMarked());
    EXPECT_TRUE(second.isInitKeyEvent());
    EXPECT_NE(&*std::as_const(second), shared);
}

}  // namespace
}  // namespace zanthmerlow::base
