/*
 * Tests GameData, a game record that keeps an event list of scans, clock events, an initial key
 * and move keys, together with its id, settings and flags. The fixture builds records over a chess
 * core and appends moves found by their text in the last key position. Records are held through
 * GameDataValHandle, whose copies share one record until one of them changes it. Several tests
 * rely on this to build a longer copy of a record, and on LevelGuard to raise the check and log
 * level. Structure strings are the main way the tests check the event list.
 */
#include "base/GameData.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/InitialPositionTypes.h"
#include "base/LevelGuard.h"
#include "base/MoveTextFormat.h"
#include "base/ThrowsWithText.h"
#include "support/ChessRecordFixture.h"
#include "support/LogCapture.h"

namespace zanthmerlow::base {
namespace {

using namespace chessrecord;

// Passing this id makes the constructor draw a new id from a counter; other ids, even negative
// ones, are kept as given.
constexpr int NEW_ID = -3;

// Every test starts from the same chess core, its start position and the position after 1.e4, at
// level 1.
class GameDataTest : public ::testing::Test {
protected:
    // Records default to the standard start, no setup position, id 7 and constructed default
    // settings, so isCompatibleWith only fails where a test changes one of these.
    GameDataValHandle newRecord(int startType = InitialPositionTypes::INIT_DEFAULT,
                                PositionValHandle setup = PositionValHandle(), int id = 7,
                                GameDataSettings settings = GameDataSettings()) {
        return GameDataValHandle(new GameData(core_, settings, startType, setup, id));
    }
    // Each move is looked up in the current last key position, so the texts must form a legal
    // sequence from there. Every move is appended as accepted.
    static void playOn(GameData& record, const std::vector<std::string>& moves,
                       bool dependsOnEos = false) {
        for (const std::string& text : moves) {
            record.appendMoveKeyEvent(findMove(record.getLastKeyPosition(), text),
                                      PositionValHandle(), Classification::Accepted, true,
                                      dependsOnEos);
        }
    }
    // Builds, from the last key position, a takeback of the move held by the key with number
    // keyNr. Whether that key may be taken back is left to the record to decide.
    static MoveValHandle takebackOf(const GameData& record, int keyNr) {
        return record.getLastKeyPosition().createTakebackMove(
            key(record.getEventList(), keyNr).getMove());
    }
    static void appendTakeback(GameData& record, int keyNr) {
        record.appendMoveKeyEvent(takebackOf(record, keyNr), PositionValHandle(),
                                  Classification::Accepted, true, false);
    }
    // Converts moves to text with the default MoveTextFormat, so tests can compare move lists as
    // plain strings.
    static std::vector<std::string> moveTexts(const std::deque<MoveValHandle>& moves) {
        std::vector<std::string> texts;
        for (const MoveValHandle& move : moves) {
            texts.push_back(move->toMoveText(MoveTextFormat()));
        }
        return texts;
    }
    static std::string structure(const GameData& record) {
        return record.getEventList().toStructureString();
    }

    // The members initialise in declaration order, so afterE4_ can build on start_ and start_ on
    // core_.
    GameCoreRefHandle core_ = chessCore();
    PositionValHandle start_ = startPosition(core_);
    PositionValHandle afterE4_ = start_.copyAndPerformMove(findMove(start_, "e4"));
    // The fixture holds level 1 for every test; tests that need more checks or logging add their
    // own guard.
    LevelGuard level_{1};
};

// Counter ids are consecutive: the second record made with NEW_ID gets the first id plus one.
TEST_F(GameDataTest, NewIdsComeFromTheCounter) {
    const GameDataValHandle first = newRecord(InitialPositionTypes::INIT_DEFAULT, {}, NEW_ID);
    const GameDataValHandle second = newRecord(InitialPositionTypes::INIT_DEFAULT, {}, NEW_ID);
    EXPECT_EQ(second->getGameId(), first->getGameId() + 1);
    EXPECT_EQ(newRecord(InitialPositionTypes::INIT_DEFAULT, {}, -4)->getGameId(), -4);
}

// The setup position is taken as the start only with INIT_SETUP; with INIT_DEFAULT it is ignored
// and the standard start is used.
TEST_F(GameDataTest, TheSetupPositionIsUsedOnlyForSetup) {
    EXPECT_EQ(newRecord(InitialPositionTypes::INIT_SETUP, afterE4_)->getStartPosition().toString(),
              afterE4_.toString());
    EXPECT_EQ(
        newRecord(InitialPositionTypes::INIT_DEFAULT, afterE4_)->getStartPosition().toString(),
        start_.toString());
    // A fresh record is open, long enough, before the end of scans, with no minimum scan number
    // (-1) and no cache, and its last key position is the start position.
    const GameDataValHandle fresh = newRecord();
    EXPECT_FALSE(fresh->scansClosed());
    EXPECT_TRUE(fresh->isLongEnough());
    EXPECT_TRUE(fresh->isEndOfScansNotReached());
    EXPECT_EQ(fresh->getMinReconstructScanNr(), -1);
    EXPECT_TRUE(fresh->getCache().isNull());
    EXPECT_EQ(fresh->getLastKeyPosition().toString(), start_.toString());
}

TEST_F(GameDataTest, AClosedRecordRefusesScansAndStaysUnchanged) {
    GameDataValHandle record = newRecord();
    // The copy shares the record until the first append, which gives longer its own record, so
    // longer ends with two scans and record with one.
    GameDataValHandle longer = record;
    longer->appendScanEvent(start_, true);
    longer->appendScanEvent(afterE4_, true);
    record->appendScanEvent(start_, true);
    // Once scans are closed, each of the four mutating calls throws its own text, and the event
    // list stays at its one scan.
    record->setScansClosed(true);
    GameData& closed = *record;
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { closed.appendScanEvent(start_, true); },
        "GameData::appendScanEvent : scans are already closed!"));
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { closed.appendClockEvent(ClockData()); },
        "GameData::appendClockEvent : scans are already closed!"));
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] {
            closed.removeGameEvents(closed.getEventList().begin(), closed.getEventList().end());
        },
        "GameData::removeGameEvents : scans are closed, cannot remove game events!"));
    EXPECT_TRUE(throwsWithText<ApplicationException>([&] { closed.expandWith(longer); },
                                                     "GameData::expandWith : scansClosed!"));
    EXPECT_EQ(structure(closed), "S");

    // After reopening, expandWith copies only the one scan that record lacks, which gives "SS".
    closed.setScansClosed(false);
    closed.expandWith(longer);
    EXPECT_EQ(structure(closed), "SS");
}

// Closing appends a stable copy of the last scan only when that scan is unstable. This holds even
// when a clock event follows it, while a stable last scan or an empty list is left as it is.
TEST_F(GameDataTest, ClosingRepeatsAnUnstableLastScanAsAStableOne) {
    struct Case {
        std::vector<bool> scans;  // stable flags, each followed by nothing
        bool clockAtEnd;
        std::string closed;
    };
    // For example, {true, false} gives "Ss", and closing adds "S" to make "SsS".
    const std::vector<Case> cases = {
        {{true, false}, false, "SsS"},
        {{false}, true, "sCS"},
        {{true}, true, "SC"},
        {{}, false, ""},
    };
    for (const Case& c : cases) {
        GameDataValHandle record = newRecord();
        for (bool stable : c.scans) {
            record->appendScanEvent(stable ? start_ : afterE4_, stable);
        }
        if (c.clockAtEnd) {
            record->appendClockEvent(ClockData());
        }
        record->setScansClosed(true);
        EXPECT_EQ(structure(*record), c.closed);
        // Closing a second time must not add another stable scan.
        record->setScansClosed(true);
        EXPECT_EQ(structure(*record), c.closed);
        EXPECT_NO_THROW(record->validateT3());
    }
    // The appended stable scan repeats the position of the unstable one, and after reopening new
    // scans go after it: "sSs".
    GameDataValHandle record = newRecord();
    record->appendScanEvent(afterE4_, false);
    record->setScansClosed(true);
    EXPECT_EQ(record->getEventList().back()->getPosition().toString(), afterE4_.toString());
    record->setScansClosed(false);
    EXPECT_FALSE(record->scansClosed());
    record->appendScanEvent(afterE4_, false);
    EXPECT_EQ(structure(*record), "sSs");
}

// Equal and higher values are accepted; a lower one throws and leaves the value at 5.
TEST_F(GameDataTest, TheMinimumScanNumberOnlyRises) {
    GameDataValHandle record = newRecord();
    record->setMinReconstructScanNr(2);
    record->setMinReconstructScanNr(2);
    record->setMinReconstructScanNr(5);
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { record->setMinReconstructScanNr(4); },
        "GameData::setMinReconstructScanNr : scanNr<minReconstructScanNr_ !"));
    EXPECT_EQ(record->getMinReconstructScanNr(), 5);
}

// The move is inserted between the two scans. Because the record has no initial key yet, one is
// put at the very front, which gives "ISMS" rather than "SMS".
TEST_F(GameDataTest, TheFirstMovePutsTheInitialKeyInFront) {
    GameDataValHandle record = newRecord();
    record->appendScanEvent(start_, true);
    record->appendScanEvent(afterE4_, true);
    GameData& game = *record;
    game.insertMoveKeyEvent(findMove(start_, "e4"), PositionValHandle(), Classification::Accepted,
                            true, false, game.getEventList().begin() + 1);
    EXPECT_EQ(structure(game), "ISMS");
    EXPECT_NO_THROW(game.validateI4());
    EXPECT_EQ(game.getStartPosition().toString(), start_.toString());
    EXPECT_EQ(game.getLastKeyPosition().toString(), afterE4_.toString());
    EXPECT_EQ(game.getLastKeyEventIt() - game.getEventList().begin(), 2);
    EXPECT_FALSE(game.isEndOfScansReached());
    // A move appended with dependsOnEos set marks the end of scans as reached.
    playOn(game, {"e5"}, true);
    EXPECT_TRUE(game.isEndOfScansReached());
    EXPECT_NO_THROW(game.validateT4());
}

// The position given to prependInitKeyEvent must match the start position. A scanned start is
// accepted, and the start position afterwards still equals start_.
TEST_F(GameDataTest, PrependingTheInitialKeyNarrowsItToTheStart) {
    GameDataValHandle record = newRecord();
    GameData& game = *record;
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { game.prependInitKeyEvent(afterE4_); },
        "GameData::prependInitKeyEvent : positions do not match!  getStartPosition()=" +
            start_.toString() + " position=" + afterE4_.toString()));
    game.prependInitKeyEvent(scannedStart(core_));
    EXPECT_EQ(game.getStartPosition().toString(), start_.toString());
    // A second initial key is refused with the text of the shared insert check.
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { game.prependInitKeyEvent(start_); },
        "appendInitKeyEvent: eventList_ contains an InitKey!"));
    EXPECT_EQ(structure(game), "I");
}

// Taking back key 1 (e4) while e5 is the newest main-line key fails the partner check. The record
// keeps "IMMS", key 2 stays not taken back, and dependsOnEos has no effect because the move was
// refused.
TEST_F(GameDataTest, ARefusedTakebackLeavesTheRecordUnchanged) {
    GameDataValHandle record = newRecord();
    GameData& game = *record;
    playOn(game, {"e4", "e5"});
    game.appendScanEvent(game.getLastKeyPosition(), true);
    const MoveValHandle wrong = takebackOf(game, 1);
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] {
            game.appendMoveKeyEvent(wrong, PositionValHandle(), Classification::Accepted, true,
                                    true);
        },
        "EventList::insertMoveKeyEvent : incorrect TakebackMove: move->getTakenBackMove() != "
        "(*partnerKeyIt)->getMove() !"));
    EXPECT_EQ(structure(game), "IMMS");
    EXPECT_FALSE(key(game.getEventList(), 2).isLaterTakenBack());
    EXPECT_EQ(game.countDefinitiveMoves(), 2);
    EXPECT_FALSE(game.isEndOfScansReached());
}

// The initial key is needed for any move, so it stays when the move itself is refused.
TEST_F(GameDataTest, ARefusedFirstMoveKeepsTheInitialKey) {
    GameDataValHandle record = newRecord();
    GameData& game = *record;
    game.appendScanEvent(start_, true);
    // With no move key yet, the takeback has no main-line key to take back. Only the initial key
    // added in front remains, which gives "IS".
    const MoveValHandle takeback = afterE4_.createTakebackMove(findMove(start_, "e4"));
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] {
            game.appendMoveKeyEvent(takeback, PositionValHandle(), Classification::Accepted, true,
                                    false);
        },
        "EventList::insertMoveKeyEvent : no main line key event found to take back!"));
    EXPECT_EQ(structure(game), "IS");
    EXPECT_NO_THROW(game.validateI4());
}

// The start iterator stays at end() until a scan follows the last key.
TEST_F(GameDataTest, ReconstructionStartsAtTheFirstScanAfterTheLastKey) {
    GameDataValHandle record = newRecord();
    GameData& game = *record;
    EXPECT_TRUE(game.getReconstructStartIt() == game.getEventList().end());
    game.appendScanEvent(start_, true);
    EXPECT_TRUE(game.getReconstructStartIt() == game.getEventList().end());
    playOn(game, {"e4"});
    EXPECT_TRUE(game.getReconstructStartIt() == game.getEventList().end());
    game.appendClockEvent(ClockData());
    game.appendScanEvent(afterE4_, false);
    game.appendClockEvent(ClockData());
    game.appendScanEvent(afterE4_, true);
    ASSERT_EQ(structure(game), "ISMCsCS");
    // Pairs of minimum scan number and expected event index in "ISMCsCS". They are in ascending
    // order because the minimum may only rise. The value 9 is past every scan, so the start is
    // end(), at index 7.
    const std::vector<std::pair<int, std::ptrdiff_t>> cases = {
        {-1, 4}, {2, 4}, {3, 5}, {4, 6}, {9, 7},
    };
    for (const auto& [minimum, index] : cases) {
        game.setMinReconstructScanNr(minimum);
        EXPECT_EQ(game.getReconstructStartIt() - game.getEventList().begin(), index) << minimum;
        EXPECT_NO_THROW(game.validateT7());
    }
}

// The Nf3 takeback pair is skipped, so the newest moves are Nc3, e5, e4, newest first. A count of
// 0 still yields the newest move.
TEST_F(GameDataTest, LastMovesSkipTakebackPairsAndStopAtASetup) {
    GameDataValHandle record = newRecord();
    GameData& game = *record;
    playOn(game, {"e4", "e5", "Nf3"});
    appendTakeback(game, 3);
    playOn(game, {"Nc3"});
    EXPECT_EQ(moveTexts(game.getLastMoves(3)), (std::vector<std::string>{"Nc3", "e5", "e4"}));
    EXPECT_EQ(moveTexts(game.getLastMoves(2)), (std::vector<std::string>{"Nc3", "e5"}));
    EXPECT_EQ(moveTexts(game.getLastMoves(0)), (std::vector<std::string>{"Nc3"}));
    EXPECT_EQ(game.countDefinitiveMoves(), 3);
    EXPECT_EQ(game.toStructureString(), "Nc3 []");

    // A setup move starts a new position, so the later moves list stops there: asking for 5
    // returns only kd7 and e4.
    const PositionValHandle setup = fenPosition(core_, "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    game.appendMoveKeyEvent(game.getLastKeyPosition().createSetupMove(setup), PositionValHandle(),
                            Classification::Accepted, true, false);
    playOn(game, {"e4", "kd7"});
    EXPECT_EQ(moveTexts(game.getLastMoves(5)), (std::vector<std::string>{"kd7", "e4"}));
    EXPECT_TRUE(newRecord()->getLastMoves(3).empty());
}

// A move is extendable only if a longer move by the same piece passes through its target square.
// Neither a pawn move nor a takeback is, while Ra2 can extend along the a-file.
TEST_F(GameDataTest, LastMoveExtendableByALongerMoveThroughItsSquare) {
    EXPECT_FALSE(newRecord()->isLastMoveExtendable());

    GameDataValHandle pawn = newRecord();
    playOn(*pawn, {"e4"});
    EXPECT_FALSE(pawn->isLastMoveExtendable());
    appendTakeback(*pawn, 1);
    EXPECT_FALSE(pawn->isLastMoveExtendable());

    GameDataValHandle rook = newRecord(InitialPositionTypes::INIT_SETUP,
                                       fenPosition(core_, "4k3/8/8/8/8/8/8/R3K3 w - - 0 1"));
    playOn(*rook, {"Ra2"});
    LevelGuard five(5);
    const testsupport::LogCapture capture;
    EXPECT_TRUE(rook->isLastMoveExtendable());
    bool logged = false;
    for (const auto& record : capture.records()) {
        // At level 5 the check logs the extension. The last matching record decides the result.
        if (record.msgText.rfind("Move Ra2 can be extended to Ra", 0) == 0) {
            logged = record.senderId == "48" &&
                     record.senderName == "GameData::isLastMoveExtendable" &&
                     record.msgTypeId == "84" && record.msgTypeName == "Extendable";
        }
    }
    EXPECT_TRUE(logged);
}

// A record is compatible with one that has the same id and settings and no more scans. Three scans
// plus a move accepts 2 or 3 scans but not 4, a different id, or flipped settings.
TEST_F(GameDataTest, CompatibleWithTheSameGameWithFewerScans) {
    GameDataSettings otherSettings;
    // Flipping one settings flag is enough to make the settings unequal and the records
    // incompatible.
    otherSettings.setOutputTakebacks(!otherSettings.getOutputTakebacks());
    auto scanned = [&](int id, const GameDataSettings& settings, int scans) {
        GameDataValHandle record =
            newRecord(InitialPositionTypes::INIT_DEFAULT, PositionValHandle(), id, settings);
        for (int i = 0; i < scans; ++i) {
            record->appendScanEvent(i % 2 == 0 ? start_ : afterE4_, true);
        }
        return record;
    };
    GameDataValHandle game = scanned(5, GameDataSettings(), 3);
    playOn(*game, {"e4"});
    EXPECT_TRUE(game->isCompatibleWith(scanned(5, GameDataSettings(), 2)));
    EXPECT_TRUE(game->isCompatibleWith(scanned(5, GameDataSettings(), 3)));
    EXPECT_FALSE(game->isCompatibleWith(scanned(5, GameDataSettings(), 4)));
    EXPECT_FALSE(game->isCompatibleWith(scanned(6, GameDataSettings(), 2)));
    EXPECT_FALSE(game->isCompatibleWith(scanned(5, otherSettings, 2)));
}

TEST_F(GameDataTest, ExpandingTakesOnlyTheMissingScans) {
    GameDataValHandle game = newRecord();
    game->appendScanEvent(start_, true);
    playOn(*game, {"e4"});
    // The copy detaches on its first change, so game keeps "ISM" while longer gains an unstable
    // scan, a clock event, a note and a cleared long-enough flag.
    GameDataValHandle longer = game;
    longer->appendScanEvent(afterE4_, false);
    longer->appendClockEvent(ClockData());
    longer->addNote(Note(2000, "later"));
    longer->setLongEnough(false);
    game->expandWith(longer);
    // Only the missing events are taken over; notes and the long-enough flag stay as they were in
    // game.
    EXPECT_EQ(structure(*game), "ISMsC");
    EXPECT_TRUE(game->getNotes().empty());
    EXPECT_TRUE(game->isLongEnough());
    EXPECT_TRUE(game->isCompatibleWith(longer));
    EXPECT_TRUE(longer->isCompatibleWith(game));
}

// A broken record has a move that depends on the end of scans while that flag has been cleared
// afterwards.
TEST_F(GameDataTest, ExpandingChecksTheRecordFromLevelFour) {
    auto broken = [&] {
        GameDataValHandle game = newRecord();
        playOn(*game, {"e4"}, true);
        game->setEndOfScansReached(false);
        return game;
    };
    GameDataValHandle longer = broken();
    longer->appendScanEvent(afterE4_, true);
    {
        LevelGuard three(3);
        // At level 3 the inconsistency passes unnoticed.
        EXPECT_NO_THROW(broken()->expandWith(longer));
    }
    // From level 4 expandWith runs the checks, and the broken record fails validateT4 with its
    // text wrapped in the expandWith error.
    LevelGuard four(4);
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { broken()->expandWith(longer); },
        "GameData::expandWith : error: GameData::validateT4 : failed: !isEndOfScansReached(), "
        "but a move depends on EoS!"));
    // A record whose flag matches its move expands without error from the same longer record.
    GameDataValHandle sound = newRecord();
    playOn(*sound, {"e4"}, true);
    EXPECT_NO_THROW(sound->expandWith(longer));
}

TEST_F(GameDataTest, HandleCopiesShareARecordUntilOneChangesIt) {
    GameDataValHandle first = newRecord();
    first->appendScanEvent(start_, true);
    GameDataValHandle second = first;
    // Access through a const view does not detach, so both handles point at the same record.
    EXPECT_EQ(&*std::as_const(first), &*std::as_const(second));
    playOn(*second, {"e4"});
    second->setAllOutputted(true);
    second->appendScanEvent(afterE4_, false);
    EXPECT_EQ(structure(*first), "S");
    // The first change through second detaches it, so first keeps its single scan. The outputted
    // events I, S and M are shown in brackets and counted apart from the new scan.
    EXPECT_EQ(structure(*second), "[ISM]s");
    EXPECT_EQ(second->countOutputtedEvents(), 3);
    EXPECT_EQ(second->countNonOutputtedEvents(), 1);
    EXPECT_EQ(first->getStartPosition().toString(), start_.toString());

    // While second is rooted, copying the handle throws. Unrooting restores normal copies.
    second.root();
    EXPECT_THROW(GameDataValHandle{second}, ApplicationException);
    second.unroot();
}

// At level 6 each of these texts must be logged exactly once, with the expected sender and message
// type.
TEST_F(GameDataTest, LogRecords) {
    struct Expected {
        std::string text;
        std::string senderId;
        std::string senderName;
        std::string typeId;
        std::string typeName;
    };
    LevelGuard six(6);
    const testsupport::LogCapture capture;
    {
        // The inner scope ends the handle's life, so the destructor record "GameData freed" is
        // logged before the checks.
        GameDataValHandle game = newRecord(InitialPositionTypes::INIT_SETUP, start_);
        game->appendScanEvent(start_, true);
        playOn(*game, {"e4"});
    }
    const MoveValHandle e4 = findMove(start_, "e4");
    const std::vector<Expected> expected = {
        {"GameData created, initial position type is Setup", "25", "GameData", "10", "Constructor"},
        {"Structure: S Insert at location: 1", "45", "GameData::insertMoveKeyEvent()", "89",
         "Initial structure"},
        {"Inserted move: " + e4->toString() + ", newest position: " + afterE4_.toString(), "25",
         "GameData", "40", "insertMoveKeyEvent"},
        {"GameData freed", "25", "GameData", "11", "Destructor"},
    };
    for (const Expected& e : expected) {
        const auto records = capture.recordsWithText(e.text);
        ASSERT_EQ(records.size(), 1u) << e.text;
        EXPECT_EQ(records[0].senderId, e.senderId);
        EXPECT_EQ(records[0].senderName, e.senderName);
        EXPECT_EQ(records[0].msgTypeId, e.typeId);
        EXPECT_EQ(records[0].msgTypeName, e.typeName);
    }
}

}  // namespace
}  // namespace zanthmerlow::base
