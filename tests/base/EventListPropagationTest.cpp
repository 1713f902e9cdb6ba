/*
 * Tests how EventList keeps its key events consistent. It covers pairing each takeback with the
 * move it undoes, narrowing ambiguous positions forward and backward along the list, the invariant
 * checks and the debug level at which they run, and the logging of propagation. A fixture builds
 * chess positions and key events by hand, while the tests add moves with play and takebacks with
 * takeBackLast. Hand-built lists let a test break exactly one rule and match the message of the
 * check that catches it.
 */
#include "base/EventList.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/InitKeyEvent.h"
#include "base/LevelGuard.h"
#include "base/MoveKeyEvent.h"
#include "base/ScanEvent.h"
#include "base/ThrowsWithText.h"
#include "games/ChessPieceSet.h"
#include "support/ChessRecordFixture.h"
#include "support/ChessTestSupport.h"
#include "support/LogCapture.h"

namespace zanthmerlow::base {
namespace {

using namespace chessrecord;
using games::ChessPieceSet;

// Messages are compared by prefix, because some checked texts, such as the I3 ones, continue past
// the part the cases give.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

EventList listOf(const std::vector<GameEventValHandle>& events) {
    // Inserts the events exactly as given, so a test can assemble a list that breaks an invariant.
    EventList list;
    list.insert(list.end(), events.begin(), events.end());
    return list;
}

// What a refused edit must leave as it was: the events with their texts and takeback flags.
std::string snapshot(const EventList& list) {
    std::string text;
    for (const GameEventValHandle& e : list) {
        text += e->getStructureChar();
        // Only plain move keys carry the taken-back mark; takeback keys and other events add
        // nothing beyond their structure character and text.
        if (e.isMoveKeyEvent() && !e->isTakebackMoveKeyEvent()) {
            text += e->isLaterTakenBack() ? "(taken back)" : "";
        }
        text += " " + e->toString() + "\n";
    }
    return text;
}

class EventListPropagationTest : public ::testing::Test {
protected:
    EventList startedWith(const PositionValHandle& init) {
        EventList list;
        list.insertInitKeyEvent(list.end(), init);
        return list;
    }
    // The mask may name several pieces, such as a white rook or queen, which makes the position
    // ambiguous on that square.
    PositionValHandle withSquare(PositionValHandle position, const std::string& name,
                                 unsigned short mask) {
        const Point p = testsupport::square(name);
        testsupport::asChess(position).getBoardData().at(p.x, p.y) = mask;
        return position;
    }
    // Plays the texts one after another from the exact start position.
    PositionValHandle after(const std::vector<std::string>& moves) const {
        PositionValHandle position = start_;
        for (const std::string& text : moves) {
            position.performMove(findMove(position, text));
        }
        return position;
    }
    // partnerKeyNr is passed to the event; takebackList uses it to name the key that a takeback
    // undoes.
    GameEventValHandle moveKey(const PositionValHandle& position, MoveValHandle move, int keyNr,
                               int partnerKeyNr = -1) {
        return GameEventValHandle(new MoveKeyEvent(position, PositionValHandle(), move, keyNr,
                                                   false, true, Classification::Accepted, false,
                                                   partnerKeyNr));
    }
    // The start, e4, and a takeback of takenBack that reaches the given position.
    EventList takebackList(MoveValHandle takenBack, const PositionValHandle& reached,
                           int e4PartnerKeyNr, int takebackKeyNr, int takebackPartnerKeyNr) {
        // With e4PartnerKeyNr set to -1, the e4 key is left not taken back. The valid pair is
        // partner 2 on key 1 and partner 1 on takeback key 2, reaching start_, which is the last
        // check of TakebackPairChecks.
        EventList list;
        list.push_back(GameEventValHandle(new InitKeyEvent(start_, 0, false)));
        list.push_back(moveKey(after({"e4"}), e4_, 1));
        if (e4PartnerKeyNr != -1) {
            list[1]->setLaterTakenBack(true, e4PartnerKeyNr);
        }
        list.push_back(moveKey(reached, after({"e4"}).createTakebackMove(takenBack), takebackKeyNr,
                               takebackPartnerKeyNr));
        return list;
    }

    // Members are initialised in declaration order, so start_ needs core_ first and e4_ needs
    // start_.
    GameCoreRefHandle core_ = chessCore();
    PositionValHandle start_ = startPosition(core_);
    MoveValHandle e4_ = findMove(start_, "e4");
    // Each test runs at debug level 1 unless it sets another level with its own guard.
    LevelGuard level_{1};
};

TEST_F(EventListPropagationTest, TakebackPairsWithTheLastDefinitiveMove) {
    EventList list = startedWith(start_);
    play(list, {"e4", "e5"});
    takeBackLast(list);
    // The structure is I M M T: the start, e4, e5 and the takeback. The takeback pairs with e5,
    // key 2, the two partners name each other, and the takeback reaches the position after e4.
    EXPECT_EQ(list.toStructureString(), "IMMT");
    EXPECT_TRUE(key(list, 2).isLaterTakenBack());
    EXPECT_EQ(key(list, 2).getPartnerKeyNr(), 3);
    EXPECT_EQ(key(list, 3).getPartnerKeyNr(), 2);
    EXPECT_FALSE(key(list, 1).isLaterTakenBack());
    EXPECT_EQ(key(list, 3).getPosition().toString(), key(list, 1).getPosition().toString());

    // The next takeback pairs with e4, the last move still in the main line.
    takeBackLast(list);
    // e5 is already taken back, so the second takeback, key 4, pairs with e4 and returns to the
    // start.
    EXPECT_EQ(key(list, 1).getPartnerKeyNr(), 4);
    EXPECT_EQ(key(list, 4).getPosition().toString(), start_.toString());
}

TEST_F(EventListPropagationTest, RemovingADubiousTakebackRestoresItsPartner) {
    EventList list = startedWith(start_);
    play(list, {"e4", "e5"});
    takeBackLast(list, Classification::Dubious);
    // Removing the trailing dubious takeback also clears e5's taken-back mark, so e5 has no
    // partner any more and asking for one throws.
    EXPECT_TRUE(list.removeTrailingDubiousMove());
    EXPECT_EQ(list.toStructureString(), "IMM");
    EXPECT_FALSE(key(list, 2).isLaterTakenBack());
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { key(list, 2).getPartnerKeyNr(); },
        "MoveKeyEvent::getPartnerKeyNr : is neither a TakebackMove nor taken back!"));
}

TEST_F(EventListPropagationTest, RefusedTakebackLeavesTheListUnchanged) {
    // The refusals happen at level 0 too, so these checks run whatever the debug level.
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        LevelGuard guard(level);
        EventList list = startedWith(start_);
        play(list, {"e4", "e5"});
        const std::string before = snapshot(list);
        // This is a takeback of e4 while e5 is the last main-line move, so its taken-back move
        // differs from the partner the list picks.
        const MoveValHandle notTheLast =
            lastKeyPosition(list).createTakebackMove(key(list, 1).getMove());
        EXPECT_TRUE(throwsWithText<ApplicationException>(
            [&] {
                list.insertMoveKeyEvent(list.end(), notTheLast, PositionValHandle(),
                                        Classification::Accepted, true, false);
            },
            "EventList::insertMoveKeyEvent : incorrect TakebackMove: move->getTakenBackMove() "
            "!= (*partnerKeyIt)->getMove() !"));
        EXPECT_EQ(snapshot(list), before);
        EXPECT_FALSE(key(list, 2).isLaterTakenBack());

        takeBackLast(list);
        takeBackLast(list);
        const std::string bothTakenBack = snapshot(list);
        // With both moves taken back, no main-line move is left to take back.
        const MoveValHandle again = lastKeyPosition(list).createTakebackMove(e4_);
        EXPECT_TRUE(throwsWithText<ApplicationException>(
            [&] {
                list.insertMoveKeyEvent(list.end(), again, PositionValHandle(),
                                        Classification::Accepted, true, false);
            },
            "EventList::insertMoveKeyEvent : no main line key event found to take back!"));
        EXPECT_EQ(snapshot(list), bothTakenBack);
    }
}

TEST_F(EventListPropagationTest, BackwardTestNarrowsTheEarlierKey) {
    // scannedStart leaves the side to move unknown. Playing e4 shows that white moved, and the
    // backward test writes that into the init key.
    EventList list = startedWith(scannedStart(core_));
    const EventList beforeTheMove = list;
    EXPECT_EQ(key(list, 0).getPosition().getTurn(), UNKNOWN_TURN);
    play(list, {"e4"});
    EXPECT_EQ(key(list, 0).getPosition().getTurn(), WHITE);
    EXPECT_EQ(key(list, 1).getPosition().getTurn(), BLACK);
    // The copy made before the move keeps the unknown turn, so the narrowing does not reach it.
    EXPECT_EQ(key(beforeTheMove, 0).getPosition().getTurn(), UNKNOWN_TURN);
}

TEST_F(EventListPropagationTest, ForwardTestNarrowsTheLaterKeys) {
    const unsigned short rookOrQueen = ChessPieceSet::WHITE_ROOK | ChessPieceSet::WHITE_QUEEN;
    // h1 may hold a white rook or a white queen, so the positions after e4 and e5 stay ambiguous.
    EventList list = startedWith(withSquare(start_, "h1", rookOrQueen));
    play(list, {"e4", "e5"});
    EXPECT_TRUE(key(list, 2).getPosition().isAmbiguous());

    // Setting the exact start on the init key and marking it makes the resolve pass carry the
    // narrowing forward to the later keys. validateConsistency then passing shows that no mark is
    // left, which is what invariant I6 checks.
    list[0]->setPosition(start_);
    list[0]->setMarked(true);
    list.resolveMarkedPosAmbiguities();
    EXPECT_EQ(key(list, 1).getPosition().toString(), after({"e4"}).toString());
    EXPECT_EQ(key(list, 2).getPosition().toString(), after({"e4", "e5"}).toString());
    EXPECT_TRUE(key(list, 2).getPosition().isDetermined());
    EXPECT_NO_THROW(list.validateConsistency());
}

// Undoing a move cannot know the castling rights and the en-passant file before it; the
// position before the taken-back move supplies them.
TEST_F(EventListPropagationTest, TakebackCarriesThePositionBeforeTheMoveAcrossThePair) {
    EventList list = startedWith(start_);
    play(list, {"e4"});
    PositionValHandle undone = key(list, 1).getPosition();
    undone.undoMove(e4_);
    // The assert confirms the case: undoing e4 by itself gives an ambiguous position, so a
    // determined takeback key must come from elsewhere.
    ASSERT_TRUE(undone.isAmbiguous());
    takeBackLast(list);
    EXPECT_TRUE(key(list, 2).getPosition().isDetermined());
    EXPECT_EQ(key(list, 2).getPosition().toString(), start_.toString());
    EXPECT_EQ(key(list, 0).getPosition().toString(), start_.toString());
}

TEST_F(EventListPropagationTest, EliminatingAmbiguitiesLeavesEveryKeyDetermined) {
    const unsigned short rookOrQueen = ChessPieceSet::WHITE_ROOK | ChessPieceSet::WHITE_QUEEN;
    EventList list = startedWith(withSquare(scannedStart(core_), "h1", rookOrQueen));
    play(list, {"e4", "e5", "Nf3"});
    takeBackLast(list);
    list.eliminateAmbiguities();
    for (const GameEventValHandle& e : list) {
        EXPECT_TRUE(e.isDeterminedKeyEvent()) << e->toString();
    }
    // After elimination the turn is white and h1 holds a white rook, and the takeback key 4 equals
    // the position after e5 on key 2.
    EXPECT_EQ(key(list, 0).getPosition().getTurn(), WHITE);
    const Point h1 = testsupport::square("h1");
    EXPECT_EQ(testsupport::asChess(key(list, 3).getPosition()).getBoardData().at(h1.x, h1.y),
              ChessPieceSet::WHITE_ROOK);
    EXPECT_EQ(key(list, 4).getPosition().toString(), key(list, 2).getPosition().toString());
}

TEST_F(EventListPropagationTest, InvariantChecksFireFromLevelOne) {
    const unsigned short rookOrQueen = ChessPieceSet::WHITE_ROOK | ChessPieceSet::WHITE_QUEEN;
    const PositionValHandle wideStart = withSquare(start_, "h1", rookOrQueen);
    // Combining with & two positions that disagree on e2 gives a key position that I7 rejects as
    // impossible.
    const PositionValHandle impossible = start_ & withSquare(start_, "e2", ChessPieceSet::EMPTY);
    auto init = [](const PositionValHandle& p, int keyNr, bool marked) {
        return GameEventValHandle(new InitKeyEvent(p, keyNr, marked));
    };
    struct Case {
        std::string name;
        std::function<EventList()> build;
        std::string message;
    };
    // Each case breaks one invariant: a first key numbered 1 (I2a), a scan event numbered 1 (I2b),
    // a move key that still holds the start (I3 perform), an init key wider on h1 than undoing e4
    // allows (I3 undo), a marked key (I6), an impossible position (I7) and an e4 not marked as
    // taken back (T1).
    const std::vector<Case> cases = {
        {"I2a", [&] { return listOf({init(start_, 1, false)}); },
         "EventList::validateConsistency : invalid keyNr; invariant I2a failed! keyNr=1 "
         "nextKeyNr=0"},
        {"I2b", [&] { return listOf({GameEventValHandle(new ScanEvent(start_, 1, true))}); },
         "EventList::validateConsistency : invalid scanOrClockNr; invariant I2b failed!"},
        {"I3 perform",
         [&] {
             return listOf({init(start_, 0, false), moveKey(start_, e4_, 1)});
         },
         "EventList::validateConsistency : I3 performMove failed: (testNextPos&nextPos) != "
         "nextPos: keyNr=0  pos=" +
             start_.toString()},
        {"I3 undo",
         [&] {
             return listOf({init(wideStart, 0, false), moveKey(after({"e4"}), e4_, 1)});
         },
         "EventList::validateConsistency : I3 undoMove failed: (testBackPos&pos) != pos: "
         "keyNr=0  pos=" +
             wideStart.toString()},
        {"I6", [&] { return listOf({init(start_, 0, true)}); },
         "EventList::validateConsistency : found marked; invariant I6 failed!"},
        {"I7", [&] { return listOf({init(impossible, 0, false)}); },
         "EventList::validateI7 : found impossible key event! " + impossible.toString()},
        {"T1", [&] { return takebackList(e4_, start_, -1, 2, 1); },
         "EventList::validateT1 : partner move not taken back!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            LevelGuard off(0);
            EventList list = c.build();
            // At level 0, neither validateConsistency nor setAllOutputted throws for the broken
            // list.
            EXPECT_NO_THROW(list.validateConsistency());
            EXPECT_NO_THROW(list.setAllOutputted(true));
        }
        // A fresh list from build, so the level-0 calls cannot change what the level-1 check sees.
        EventList list = c.build();
        try {
            list.validateConsistency();
            ADD_FAILURE() << "no invariant failed";
        } catch (const ApplicationException& e) {
            EXPECT_TRUE(startsWith(e.what(), c.message)) << e.what();
        }
    }
}

TEST_F(EventListPropagationTest, AmbiguousKeyAfterADeterminedOneNeedsASetupOrTakeback) {
    const PositionValHandle wide = scannedStart(core_);
    const PositionValHandle wideAfterE4 = wide.copyAndPerformMove(e4_);
    auto init = [](const PositionValHandle& p) {
        return GameEventValHandle(new InitKeyEvent(p, 0, false));
    };
    // The refused list pairs the exact start with the wide position after e4. The accepted lists
    // either keep the whole list ambiguous or put the ambiguous key first. Others reach the wide
    // position through a setup move or a takeback.
    const GameEventValHandle ambiguousMove = moveKey(wideAfterE4, e4_, 1);
    const EventList refused = listOf({init(start_), ambiguousMove});
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { refused.validateI8(); },
        "EventList::validateI8 : found ambiguous (non-Setup/Takeback move) key event after a "
        "determined key event! The event is: " +
            ambiguousMove->toString()));

    const EventList allAmbiguous = listOf({init(wide), moveKey(wideAfterE4, e4_, 1)});
    EXPECT_NO_THROW(allAmbiguous.validateI8());
    const EventList narrowingLater = listOf({init(wide), moveKey(after({"e4"}), e4_, 1)});
    EXPECT_NO_THROW(narrowingLater.validateI8());
    const EventList setup = listOf({init(start_), moveKey(wide, start_.createSetupMove(wide), 1)});
    EXPECT_NO_THROW(setup.validateI8());
    EventList takeback = takebackList(e4_, wide, 2, 2, 1);
    EXPECT_NO_THROW(takeback.validateI8());
}

TEST_F(EventListPropagationTest, TakebackPairChecks) {
    // d4 gives a takeback of a move other than the e4 on key 1.
    const MoveValHandle d4 = findMove(start_, "d4");
    struct Case {
        std::string name;
        EventList list;
        std::string message;
    };
    // Each case changes one argument of the valid takebackList(e4_, start_, 2, 2, 1): a takeback
    // naming itself, e4 left unmarked, another move, e4's partner naming key 5, or a takeback
    // reaching the position after e4.
    const std::vector<Case> cases = {
        {"own number as partner", takebackList(e4_, start_, 2, 2, 2),
         "EventList::validateT1 : partnerKeyNr not lower than takebackKeyNr!"},
        {"partner not taken back", takebackList(e4_, start_, -1, 2, 1),
         "EventList::validateT1 : partner move not taken back!"},
        {"other move", takebackList(d4, start_, 2, 2, 1),
         "EventList::validateT1 : moves do not match!"},
        {"partner names another key", takebackList(e4_, start_, 5, 2, 1),
         "EventList::validateT1 : partner's partnerKeyNr not equal to takebackKeyNr!"},
        {"other position", takebackList(e4_, after({"e4"}), 2, 2, 1),
         "EventList::validateT1 : positions do not match!"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(throwsWithText<ApplicationException>([&] { c.list.validateT1(); }, c.message))
            << c.name;
    }
    EXPECT_NO_THROW(takebackList(e4_, start_, 2, 2, 1).validateT1());
}

TEST_F(EventListPropagationTest, PropagationIsLoggedFromLevelFive) {
    struct Record {
        std::string text;
        std::string senderName;
        std::string typeId;
        std::string typeName;
    };
    const std::string resolve = "EventList::resolveMarkedPosAmbiguities";
    const std::vector<Record> expected = {
        {"Start resolve marked pos ambiguities", resolve, "53", "Entry"},
        {"Found marked key nr. 1", resolve, "15", "Found"},
        {"Undoing move " + e4_->toString() + " at testPos " + after({"e4"}).toString(), resolve,
         "18", "Backward test"},
        {"Backward change detected, previous KeyEvent marked", resolve, "17", "Backward change"},
        {"Found marked key nr. 0", resolve, "15", "Found"},
        {"Exit resolve marked pos ambiguities", "resolveMarkedPosAmbiguities", "54", "Exit"},
    };
    EventList list = startedWith(scannedStart(core_));
    {
        LevelGuard four(4);
        const testsupport::LogCapture quiet;
        play(list, {"e4"});
        takeBackLast(list);
        // At level 4 the resolve pass writes no entry record.
        EXPECT_TRUE(quiet.recordsWithText("Start resolve marked pos ambiguities").empty());
    }
    // A new list is used, because the first one already holds e4 and its takeback.
    EventList second = startedWith(scannedStart(core_));
    LevelGuard five(5);
    const testsupport::LogCapture capture;
    play(second, {"e4"});
    for (const Record& r : expected) {
        const auto records = capture.recordsWithText(r.text);
        ASSERT_FALSE(records.empty()) << r.text;
        // Only the first record with each text is checked. Every one is pinned to sender 81, and
        // the exit record's sender name appears without the class.
        EXPECT_EQ(records[0].senderId, "81");
        EXPECT_EQ(records[0].senderName, r.senderName);
        EXPECT_EQ(records[0].msgTypeId, r.typeId);
        EXPECT_EQ(records[0].msgTypeName, r.typeName);
    }
    bool forwardTest = false;
    // Forward-test records are found by the start of their text together with their type name.
    for (const auto& record : capture.records()) {
        forwardTest = forwardTest || (startsWith(record.msgText, "Doing mv=" + e4_->toString()) &&
                                      record.msgTypeName == "Forward test");
    }
    EXPECT_TRUE(forwardTest);
}

}  // namespace
}  // namespace zanthmerlow::base
