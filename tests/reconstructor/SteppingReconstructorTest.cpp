// The stepping reconstructor turns the scans after the last key event into moves, one
// investigation per step, and leaves a note for every decision.
#include "reconstructor/SteppingReconstructor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "base/GameDataSettings.h"
#include "base/InitialPositionTypes.h"
#include "reconstructor/Records.h"
#include "reconstructor/Scene.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::GameDataValHandle;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::MatchesRegex;
using testing::StartsWith;
using testsupport::Noise;
using Moves = std::vector<std::string>;

// Every call uses a fresh reconstructor on the record recordOf builds, so no earlier cache carries
// over.
GameDataValHandle reconstruct(const base::EventList& events,
                              const base::ReconstructorSettings& settings = {}) {
    SteppingReconstructor reconstructor;
    return reconstructor(recordOf(events, settings));
}

base::ReconstructorSettings mainType(int type) {
    base::ReconstructorSettings settings;
    settings.setMainType(type);
    return settings;
}

// The first note of the record's list with this code, as "code text".
std::string firstNote(const GameDataValHandle& record, int code) {
    for (const base::Note& note : record->getNotes()) {
        if (note.code == code) {
            return note.toString();
        }
    }
    // The fallback text names the missing code, so a failed expectation shows which note was
    // absent.
    return "no note " + std::to_string(code);
}

std::string lastMoveNote(const GameDataValHandle& record) {
    const std::vector<std::string> notes = moveNotesOf(record);
    // "no move" stands in when the record holds no move key event.
    return notes.empty() ? "no move" : notes.back();
}

// 1.e4 e5 2.Nf3 Nc6 and White's third move.
base::EventList chessOpening(const std::string& lastMove, const testsupport::NoiseSet& noise = {}) {
    // An empty prefix makes the initial position the key and leaves the last moves empty.
    Scene scene(chessCore(), Moves{});
    for (const char* move : {"e4", "e5", "Nf3", "nc6"}) {
        scene.play(move);
    }
    scene.play(lastMove, noise);
    return scene.events();
}

// After 1.e4 e5 2.Nf3 Nc6 the bishop rests on c4, a shorter bishop move, before it goes on to
// b5: the board showed both moves at rest.
base::EventList bishopRestingOnItsWay() {
    base::PositionValHandle key = chessCore().createInitialPosition(0);
    for (const char* move : {"e4", "e5", "Nf3", "nc6"}) {
        // The key position is reached by performing the moves directly, so the event list holds
        // only the scans written below.
        key = key.copyAndPerformMove(BoardScans(key).move(move));
    }
    BoardScans scans(key);
    // The bishop leaves f1 and rests on c4 in a stable scan. It then leaves c4 and rests on b5 in
    // a second stable scan.
    scans.scan({{"f1", code::EMPTY}})
        .scan({{"c4", code::WHITE_BISHOP}})
        .scan({}, true)
        .scan({{"c4", code::EMPTY}})
        .scan({{"b5", code::WHITE_BISHOP}})
        .scan({}, true);
    return scans.events();
}

TEST(SteppingReconstructor, RecordWithoutKeyEventOnlyGetsNote3002) {
    const base::PositionValHandle start = chessCore().createInitialPosition(0);
    // The record is built with a null start position and never gets a key event, only one stable
    // scan.
    GameDataValHandle input(new base::GameData(chessCore(), base::GameDataSettings(),
                                               base::InitialPositionTypes::INIT_DEFAULT,
                                               base::PositionValHandle(), -3));
    input->appendScanEvent(start, true);
    SteppingReconstructor reconstructor;
    const GameDataValHandle output = reconstructor(input);
    // The reconstructor leaves the event list as it was, one scan and no moves.
    EXPECT_EQ(output->getEventList().toStructureString(), "S");
    EXPECT_THAT(notesOf(output), ElementsAre("3002 No initial position found, no reconstruction."));
}

TEST(SteppingReconstructor, RecordWithoutScansAfterItsKeyIsCompleteAtOnce) {
    // These events hold only the initial key event, so there is nothing to reconstruct.
    const GameDataValHandle output = reconstruct(BoardScans().events());
    EXPECT_THAT(notesOf(output), ElementsAre("1020 Reconstruction complete.",
                                             MatchesRegex("1017 Reconstruction time: [0-9]+ ms")));
}

TEST(SteppingReconstructor, CleanMovesEndWithClosingNotesAndCacheTheStateBeforeTheEnd) {
    // Which notes appear depends on the log level (see DebugNotesAppearAtTheirLogLevels), so the
    // level is fixed here.
    const LogLevel level(3);
    Scene scene(chessCore(), Moves{});
    scene.play("e4").play("e5").play("Nf3");
    const GameDataValHandle output = reconstruct(scene.events());
    const auto verdict = [](const char* move) {
        // Each move must be accepted (":a"), carry note 1002 and end with the count of one
        // accepted candidate, "[1a]".
        return AllOf(StartsWith(std::string(move) + ":a 1002 Ada(2)Inv("), EndsWith("[1a]"));
    };
    EXPECT_THAT(moveNotesOf(output), ElementsAre(verdict("e4"), verdict("e5"), verdict("Nf3")));
    EXPECT_THAT(
        notesOf(output),
        ElementsAre("1020 Reconstruction complete.", "1008 End of scans reached; stable",
                    MatchesRegex("1017 Reconstruction time: [0-9]+ ms Speed: [0-9]+ ms/ply")));
    EXPECT_TRUE(output->isEndOfScansReached());
    // The last move was accepted only because the scans ended; the cache stops before it.
    const GameDataValHandle cache = output->getCache();
    EXPECT_EQ(definitiveMoves(cache), (Moves{"e4", "e5"}));
    EXPECT_FALSE(cache->isEndOfScansReached());
}

// One case of the verdict table: a name for the failure message, the events, and the expected
// start and end of the last move's note.
struct VerdictRow {
    const char* name;
    base::EventList events;
    const char* prefix;
    const char* suffix;
};

TEST(SteppingReconstructor, TheVerdictOfTheInvestigationNamesTheNoteOfTheMove) {
    Scene draughtsGame(draughtsCore(), Moves{});
    // Ghost noise on the third draughts move makes the investigation rate its move as dubious.
    draughtsGame.play("32-28").play("18-23").play("37-32", {Noise::Ghost});
    const base::EventList draughts = draughtsGame.events();
    const std::vector<VerdictRow> rows{
        {"one accepted", chessOpening("Bb5"), "Bb5:a 1002 ", "[1a]"},
        {"several accepted", bishopRestingOnItsWay(), "Bb5:a 1003 ", "[2a]"},
        {"one dubious", draughts, "d4:d 1004 ", "[0a1d]ghostAddedCount>0; ghostDiffStr=+1"},
    };
    for (const VerdictRow& row : rows) {
        const GameDataValHandle output = reconstruct(row.events);
        EXPECT_THAT(lastMoveNote(output), AllOf(StartsWith(row.prefix), EndsWith(row.suffix)))
            << row.name;
    }
    // Note 1010 counts the ghosts met during the reconstruction.
    EXPECT_EQ(firstNote(reconstruct(draughts), 1010), "1010 1 ghosts");
}

TEST(SteppingReconstructor, AnUnfinishedMoveWaitsForMoreScans) {
    BoardScans scans;
    // Only e2 is emptied, in an unstable scan: a lifted pawn that has not yet landed anywhere.
    scans.show({{"e2", code::EMPTY}});
    const GameDataValHandle output = reconstruct(scans.events());
    EXPECT_THAT(notesOf(output),
                ElementsAre("1012 Waiting for more scans, Ada(2)Inv(c1p(A1pInv<0,0,3>(0a2d18rEoS)"
                            "[EoS&unstable]):0a2d18rEoS)[0a,unstable&EoS]",
                            "1008 End of scans reached; unstable", StartsWith("1017 ")));
    EXPECT_TRUE(output->isEndOfScansReached());
    EXPECT_TRUE(definitiveMoves(output).empty());
}

TEST(SteppingReconstructor, TwoDubiousCandidatesGoToTheStuckRecovery) {
    Scene scene(chessCore(), Moves{});
    // The ghost left by exd5 makes two candidates dubious, so the definitive moves stop after
    // 1...d5.
    scene.play("e4").play("d5").play("exd5", {Noise::Ghost});
    const GameDataValHandle output = reconstruct(scene.events());
    EXPECT_EQ(definitiveMoves(output), (Moves{"e4", "d5"}));
    EXPECT_THAT(firstNote(output, 1018),
                AllOf(StartsWith("1018 [Ada(2)Inv("),
                      EndsWith(":0a2d30rEoS) #dubious= 2 ] #ply=2 Trying SkipToKey/Setup/"
                               "ResultSearch... !skipToKey20Found!setupFound !skipToKeyFound "
                               "[No result search (scans not closed)]  Waiting for more scans to "
                               "proceed. ")));
}

// One case of the stuck-recovery table. certain is how many leading moves are accepted; stuck is
// the expected start of note 1018.
struct KeyRow {
    Moves moves;
    base::Classification classification;
    int certain;
    const char* stuck;
};

// Move key events straight after each other, the first `certain` accepted and the rest with the
// classification, then a stable scan of the position reached.
GameDataValHandle movesWithoutScans(const KeyRow& row) {
    testsupport::ScriptedPlayer player(chessCore());
    // Before the loop the player has no moves, so the record holds just the initial key event.
    GameDataValHandle record = recordOf(player.toEventList());
    for (std::size_t i = 0; i < row.moves.size(); ++i) {
        const base::MoveValHandle move = player.play(row.moves[i]);
        const bool certain = static_cast<int>(i) < row.certain;
        // Each key event carries the ghost of the position after its move. No scan is placed
        // between the key events.
        record->appendMoveKeyEvent(move, player.getPosition().makeGhost(),
                                   certain ? base::Classification::Accepted : row.classification,
                                   true, false);
    }
    // A single stable scan of the final position follows all the key events.
    record->appendScanEvent(player.getPosition(), true);
    return record;
}

TEST(SteppingReconstructor, SixMovesWithoutScansComeBeforeFourDubiousMoves) {
    const Moves six{"e4", "e5", "Nf3", "nc6", "Bb5", "a6"};
    // Six moves without scans lead the note even when they are dubious, and retraction is added
    // only for dubious moves. Four dubious moves after an accepted e4 leave e4 outside the
    // brackets of the last moves.
    const std::vector<KeyRow> rows{
        {six, base::Classification::Dubious, 0,
         "1018 [6 moves without scans] #ply=6 Last moves: [e4 e5 Nf3 nc6 Bb5 a6] ; retracting "
         "dubious moves. Trying"},
        {six, base::Classification::Accepted, 0, "1018 [6 moves without scans] #ply=6 Trying"},
        {Moves{"e4", "e5", "Nf3", "nc6"}, base::Classification::Dubious, 0,
         "1018 [4 dubious moves] #ply=4 Last moves: [e4 e5 Nf3 nc6] ; retracting dubious "
         "moves. Trying"},
        {Moves{"e4", "e5", "Nf3", "nc6", "Bb5"}, base::Classification::Dubious, 1,
         "1018 [4 dubious moves] #ply=5 Last moves: e4 [e5 Nf3 nc6 Bb5] ; retracting dubious "
         "moves. Trying"},
    };
    for (const KeyRow& row : rows) {
        SteppingReconstructor reconstructor;
        const GameDataValHandle output = reconstructor(movesWithoutScans(row));
        EXPECT_THAT(firstNote(output, 1018), StartsWith(row.stuck));
    }
}

TEST(SteppingReconstructor, ChangingTheMainTypeRebuildsTheInvestigator) {
    Scene scene(chessCore(), Moves{});
    scene.play("e4");
    SteppingReconstructor reconstructor;
    // One reconstructor alternates between main types 6, 0 and 6. The start of the note names the
    // investigator built for each call, showing it is rebuilt when the type changes and again when
    // it changes back.
    for (const auto& [type, investigator] : std::vector<std::pair<int, std::string>>{
             {6, "Ada(2)Inv("}, {0, "A1pInv<0,0,0>("}, {6, "Ada(2)Inv("}}) {
        const GameDataValHandle output = reconstructor(recordOf(scene.events(), mainType(type)));
        EXPECT_THAT(lastMoveNote(output), StartsWith("e4:a 1002 " + investigator)) << type;
    }
}

TEST(SteppingReconstructor, AnInputPastTheEndOfScansKeepsTheEarlierCache) {
    Scene scene(chessCore(), Moves{});
    scene.play("e4").play("e5");
    SteppingReconstructor reconstructor;
    const GameDataValHandle first = reconstructor(recordOf(scene.events()));
    ASSERT_TRUE(first->isEndOfScansReached());
    // The output is fed back as input. Its moves stay, and its cache still stops before e5, the
    // move accepted only because the scans ended.
    const GameDataValHandle again = reconstructor(first);
    EXPECT_EQ(definitiveMoves(again), (Moves{"e4", "e5"}));
    EXPECT_EQ(definitiveMoves(again->getCache()), Moves{"e4"});
}

TEST(SteppingReconstructor, DebugNotesAppearAtTheirLogLevels) {
    const base::EventList events = chessOpening("Bb5", {Noise::Slide});
    for (int logLevel : {3, 4, 6}) {
        const LogLevel level(logLevel);
        const GameDataValHandle output = reconstruct(events);
        // Black's moves after 3.Bb5, and the take-back of 3.Bb5.
        EXPECT_EQ(firstNote(output, 1025),
                  logLevel < 4 ? "no note 1025"
                               : "1025 Available moves in last key position: rb8 qe7 qf6 qg5 "
                                 "qh4 ke7 be7 bd6 bc5 bb4 ba3 nge7 nf6 nh6 a6 a5 b6 d6 d5 f6 f5 "
                                 "g6 g5 h6 h5 nb8 nce7 na5 nb4 nd4 Takeback")
            << logLevel;
        // The two-move step tries only the four first moves the strict step found, of White's
        // 27 moves and the take-back of 2...Nc6.
        EXPECT_EQ(firstNote(output, 3001),
                  logLevel < 6 ? "no note 3001"
                               : "3001 Warning: returned move count=4 differs from specified "
                                 "count: 28")
            << logLevel;
    }
}

TEST(SteppingReconstructor, AFailedCallLeavesTheReconstructorUsable) {
    Scene scene(chessCore(), Moves{});
    scene.play("e4").play("e5");
    SteppingReconstructor reconstructor;
    // The unknown main type 8 throws on both attempts, so the first failure leaves no state that
    // changes the second.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(errorOf<base::ApplicationException>(
                      [&] { reconstructor(recordOf(scene.events(), mainType(8))); }),
                  "Investigator::makeBaseInvestigator : unknown mainType!");
    }
    // A key event without a ghost fails the investigation in the middle of the call.
    GameDataValHandle noGhost = recordOf(BoardScans().events());
    // A null ghost on the key event makes the investigation throw partway through the call.
    noGhost->appendMoveKeyEvent(BoardScans().move("e4"), base::PositionValHandle(),
                                base::Classification::Accepted, true, false);
    Scene afterE4(chessCore(), Moves{"e4"});
    afterE4.play("e5");
    // The scans after e4 are appended behind the key event.
    appendScans(noGhost, afterE4.events());
    EXPECT_EQ(errorOf<base::ApplicationException>([&] { reconstructor(noGhost); }),
              "Allround1PlyInvestigator::investigate : startGhost is null!");

    // After both failures the same reconstructor still turns e4 e5 into moves and a cache ending
    // at e4.
    const GameDataValHandle output = reconstructor(recordOf(scene.events()));
    EXPECT_EQ(definitiveMoves(output), (Moves{"e4", "e5"}));
    EXPECT_EQ(definitiveMoves(output->getCache()), Moves{"e4"});
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
