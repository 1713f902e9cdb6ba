#include "reconstructor/ChangesProcessor.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "base/GameResult.h"
#include "base/NotatorOptions.h"
#include "base/StandardGameNotator.h"
#include "reconstructor/Scene.h"
#include "support/LogCapture.h"
#include "support/ReconstructionPipeline.h"
#include "support/RecordBuilder.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::GameDataValHandle;
using base::recordbuilder::RecordBuilder;
using testsupport::movesOf;

constexpr int GAME_ID = 7;

// A reconstruction of game `id` from move texts; "-" takes back the last move, a final "~"
// ends it on an unstable scan of the last position (the board still moving), and a first "new"
// makes it one of the next game.
GameDataValHandle reconstruction(const std::string& script, int id = GAME_ID) {
    std::istringstream words(script);
    if (script.rfind("new ", 0) == 0) {
        words.ignore(4);
        ++id;
    }
    RecordBuilder builder(chessCore(), id);
    bool moving = false;
    for (std::string word; words >> word;) {
        if (word == "-") {
            builder.takeBack();
        } else if (word == "~") {
            moving = true;
        } else {
            builder.play({word});
        }
    }
    GameDataValHandle game = builder.game();
    if (moving) {
        game->appendScanEvent(builder.lastKeyPosition(), false);
    }
    return game;
}

std::string structureOf(const GameDataValHandle& record) {
    return record->getEventList().toStructureString();
}

// The last "Undoing ..." line of the processor in the capture.
std::string lastCounts(const testsupport::LogCapture& capture) {
    std::string found;
    for (const testsupport::LogLine& line : capture.records()) {
        if (line.msgText.rfind("Undoing ", 0) == 0) {
            found = line.msgText;
        }
    }
    return found;
}

struct ChangesCase {
    const char* name;
    std::vector<const char*> reconstructions;
    // What the host heard: the moves of each game's last output, games parted by " | ".
    const char* heard;
    const char* counts;
};

class AppendOnlyTest : public testing::TestWithParam<ChangesCase> {};

TEST_P(AppendOnlyTest, AppendsTakebacksAndNewMoves) {
    const ChangesCase& c = GetParam();
    const LogLevel level(4);
    const testsupport::LogCapture capture;
    ChangesProcessor processor;
    GameDataValHandle output;
    std::string earlierGames;

    for (const char* script : c.reconstructions) {
        const GameDataValHandle next = processor(reconstruction(script));
        if (output.isNotNull() && next->getGameId() != output->getGameId()) {
            earlierGames += movesOf(output) + " | ";
        }
        output = next;
    }

    EXPECT_EQ(earlierGames + movesOf(output), c.heard);
    EXPECT_EQ(lastCounts(capture), c.counts);
}

INSTANTIATE_TEST_SUITE_P(
    ChangesProcessor, AppendOnlyTest,
    testing::Values(
        ChangesCase{"ReplacedMove",
                    {"e4 e5 Nf3", "e4 e5 Nc3"},
                    "e4 e5 Nf3 -Nf3 Nc3",
                    "Undoing 1 key events, doing 1 key events."},
        ChangesCase{"ShorterThenLongerAgain",
                    {"e4 e5", "e4", "e4 e5"},
                    "e4 e5 -e5 e5",
                    "Undoing 0 key events, doing 1 key events."},
        ChangesCase{"PairInTheTailSkipped",
                    {"e4 e5 Nf3", "e4 e5 Nf3 -", "e4 d5"},
                    "e4 e5 Nf3 -Nf3 -e5 d5",
                    "Undoing 3 key events, doing 1 key events."},
        ChangesCase{"MoveNowTakenBackOnlyBefore",
                    {"e4 e5 Nf3 - Nc3", "e4 e5 Nc3"},
                    "e4 e5 Nf3 -Nf3 Nc3",
                    "Undoing 0 key events, doing 0 key events."},
        ChangesCase{"OtherMovesTakenBackOnBothSides",
                    {"e4 e5 Nf3 - Nc3", "e4 e5 Bc4 - Nc3"},
                    "e4 e5 Nf3 -Nf3 Nc3",
                    "Undoing 0 key events, doing 0 key events."},
        // The host has e4 in both: nothing goes out.
        ChangesCase{"TakebackNoLongerSeen",
                    {"e4 e5 -", "e4 e5 Nf3 - -"},
                    "e4 e5 -e5",
                    "Undoing 0 key events, doing 0 key events."},
        // A move taken back in the step that found it is noise.
        ChangesCase{"MoveAndItsTakebackInOneStepNeverGoOut",
                    {"e4", "e4 e5 - d5", "e4 e5 - d5 Nf3"},
                    "e4 d5 Nf3",
                    "Undoing 0 key events, doing 1 key events."},
        // While the board moves, moves heard are not undone.
        ChangesCase{"UndoWaitsForAStableScan", {"e4 e5 Nf3", "e4 e5 Nc3 ~"}, "e4 e5 Nf3", ""},
        ChangesCase{"HeldUndoReturnsToTheMovesHeard",
                    {"e4 e5 Nf3", "e4 e5 ~", "e4 e5 Nf3 ~"},
                    "e4 e5 Nf3",
                    "Undoing 0 key events, doing 0 key events."},
        ChangesCase{"HeldUndoConfirmedByAStableScan",
                    {"e4 e5 Nf3", "e4 e5 Nc3 ~", "e4 e5 Nc3"},
                    "e4 e5 Nf3 -Nf3 Nc3",
                    "Undoing 1 key events, doing 1 key events."},
        ChangesCase{"NewMovesGoOutWhileTheBoardMoves",
                    {"e4 e5", "e4 e5 Nf3 ~"},
                    "e4 e5 Nf3",
                    "Undoing 0 key events, doing 1 key events."},
        // A take-back read on the board is no revision.
        ChangesCase{"TakebackOnTheBoardGoesOutWhileItMoves",
                    {"e4 e5 Nf3", "e4 e5 Nf3 - ~"},
                    "e4 e5 Nf3 -Nf3",
                    "Undoing 1 key events, doing 0 key events."},
        ChangesCase{"TakebackOnTheBoardAndTheNextMoveTogether",
                    {"e4 e5 Nf3", "e4 e5 Nf3 - Nc3 ~"},
                    "e4 e5 Nf3 -Nf3 Nc3",
                    "Undoing 1 key events, doing 1 key events."},
        ChangesCase{"TakebackOnTheBoardAfterAPairHeard",
                    {"e4 e5 Bc4 - Nf3", "e4 e5 Nf3 - ~"},
                    "e4 e5 Bc4 -Bc4 Nf3 -Nf3",
                    "Undoing 1 key events, doing 0 key events."},
        // Nf3 is undone, but not by a take-back on the board.
        ChangesCase{"OtherMoveTakenBackOnTheBoardIsARevision",
                    {"e4 e5 Nf3", "e4 e5 Nc3 - ~"},
                    "e4 e5 Nf3",
                    ""},
        // Once the board moves on by a further move, the held revision goes out with it.
        ChangesCase{"HoldEndsWhenTheBoardMovesOn",
                    {"e4 e5 Nf3", "e4 e5 Nc3 ~", "e4 e5 Nc3 d5 ~", "e4 e5 Nc3 d5 Nf3 ~"},
                    "e4 e5 Nf3 -Nf3 Nc3 d5 Nf3",
                    "Undoing 0 key events, doing 1 key events."},
        // Heard moves played again after the revised one are no move on: a revision of a move
        // further back waits as well, and a flicker back to the heard moves sends nothing.
        ChangesCase{"RevisionTwoPliesBackWaits",
                    {"e4 e5 Nf3 nc6", "e4 e5 Nc3 nc6 ~", "e4 e5 Nf3 nc6 ~"},
                    "e4 e5 Nf3 nc6",
                    "Undoing 0 key events, doing 0 key events."},
        ChangesCase{"RevisionThreePliesBackWaits",
                    {"e4 e5 Nf3 nc6 Bc4", "e4 e5 Nc3 nc6 Bc4 ~"},
                    "e4 e5 Nf3 nc6 Bc4",
                    ""},
        ChangesCase{"RevisionPastTheHeardMovesGoesOut",
                    {"e4 e5 Nf3 nc6", "e4 e5 Nc3 nc6 Bc4 ~"},
                    "e4 e5 Nf3 nc6 -nc6 -Nf3 Nc3 nc6 Bc4",
                    "Undoing 2 key events, doing 3 key events."},
        ChangesCase{"StableRevisionTwoPliesBackGoesOut",
                    {"e4 e5 Nf3 nc6", "e4 e5 Nc3 nc6"},
                    "e4 e5 Nf3 nc6 -nc6 -Nf3 Nc3 nc6",
                    "Undoing 2 key events, doing 2 key events."},
        // A move and its take-back read in one step is no move on.
        ChangesCase{
            "PairReadInOneStepKeepsTheHold", {"e4 e5 Nf3", "e4 e5 Nc3 d5 - ~"}, "e4 e5 Nf3", ""},
        // The host's old game ends with the moves it heard.
        ChangesCase{"HeldRevisionEndsWithItsGame",
                    {"e4 e5 Nf3", "e4 e5 Nc3 ~", "new d4"},
                    "e4 e5 Nf3 | d4",
                    ""}),
    [](const testing::TestParamInfo<ChangesCase>& info) { return std::string(info.param.name); });

TEST(ChangesProcessor, MarksWhatHasBeenPassedOn) {
    ChangesProcessor processor;

    const GameDataValHandle first = processor(reconstruction("e4 e5"));
    const GameDataValHandle second = processor(reconstruction("e4 e5 Nf3"));
    const GameDataValHandle third = processor(reconstruction("e4 e5 Nf3"));

    EXPECT_EQ(structureOf(first), "IMM");
    EXPECT_EQ(structureOf(second), "[IMM]M");
    EXPECT_EQ(structureOf(third), "[IMMM]");
}

TEST(ChangesProcessor, NewGameStartsOver) {
    ChangesProcessor processor;
    processor(reconstruction("e4 e5"));

    const GameDataValHandle output = processor(reconstruction("d4", GAME_ID + 1));

    EXPECT_EQ(movesOf(output), "d4");
    EXPECT_EQ(structureOf(output), "IM");
}

TEST(ChangesProcessor, KeepsOnlyItsOwnNotes) {
    ChangesProcessor processor;
    processor(reconstruction("e4"));
    GameDataValHandle input = reconstruction("e4 e5");
    input->addNote(base::Note(3002, "No start position found."));
    input->addNote(base::Note(1017, "12 ms per ply"));

    const std::vector<base::Note> notes = processor(input)->getNotes();

    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].code, 1023);
    EXPECT_EQ(notes[0].text,
              "% - 3002 No start position found.\n"
              "% - 1017 12 ms per ply\n");
    EXPECT_EQ(notes[1].code, 1024);
}

struct ReportCase {
    int level;
    std::vector<const char*> parts;
};

class ReportTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportTest, ReportsAsMuchAsTheLogLevelAsks) {
    const ReportCase& c = GetParam();
    const LogLevel level(c.level);
    ChangesProcessor processor;

    const std::string report = processor(reconstruction("e4 e5"))->getNotes().at(1).text;

    std::string expected = "Adjust log level to change amount of information.\n";
    for (const char* part : c.parts) {
        expected += part;
    }
    std::string shown;
    for (const char* heading :
         {"Original reconstructed structure: IMM\n", "Original reconstructed game:\n",
          "Outputted structure: IMM\n", "Outputted game:\n"}) {
        if (report.find(heading) != std::string::npos) {
            shown += heading;
        }
    }
    EXPECT_EQ(report.rfind("Adjust log level to change amount of information.\n", 0), 0u);
    EXPECT_EQ("Adjust log level to change amount of information.\n" + shown, expected);
    EXPECT_EQ(report.find("1. e4 e5") != std::string::npos, c.level >= 3);
}

INSTANTIATE_TEST_SUITE_P(
    ChangesProcessor, ReportTest,
    testing::Values(ReportCase{1, {}}, ReportCase{2, {"Outputted structure: IMM\n"}},
                    ReportCase{3,
                               {"Original reconstructed structure: IMM\n",
                                "Outputted structure: IMM\n", "Outputted game:\n"}},
                    ReportCase{4,
                               {"Original reconstructed structure: IMM\n",
                                "Original reconstructed game:\n", "Outputted structure: IMM\n",
                                "Outputted game:\n"}}),
    [](const testing::TestParamInfo<ReportCase>& info) {
        return "Level" + std::to_string(info.param.level);
    });

// A result move cannot be taken back, so leaving it behind fails.
TEST(ChangesProcessor, StaysUsableAfterAFailedCall) {
    ChangesProcessor processor;
    const GameDataValHandle finished = RecordBuilder(chessCore(), GAME_ID)
                                           .play({"e4", "e5"})
                                           .end(base::GameResult::WhiteWins)
                                           .game();
    processor(finished);

    EXPECT_EQ(errorOf<base::ApplicationException>([&] { processor(reconstruction("e4 d5")); }),
              "TakebackMove constructor : move is not a PlayMove!");

    const GameDataValHandle output = processor(finished);
    EXPECT_EQ(structureOf(output), "[IMMM]");
}

// A set-up has no take-back: revising one sets the position before it up again.
TEST(ChangesProcessor, ARevisedSetUpIsUndoneBySettingUpThePositionBefore) {
    ChangesProcessor processor;
    const base::PositionValHandle target =
        RecordBuilder(chessCore()).play({"d4", "d5"}).lastKeyPosition();
    processor(RecordBuilder(chessCore(), GAME_ID).play({"e4", "e5"}).setUp(target).game());
    const GameDataValHandle latest = reconstruction("e4 e5 Nf3");

    const GameDataValHandle output = processor(latest);

    EXPECT_EQ(structureOf(output), "[IMMM]MM");
    EXPECT_EQ(output->getLastKeyPosition().toString(), latest->getLastKeyPosition().toString());
    EXPECT_EQ(movesOf(output),
              "e4 e5 /FEN \"rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq d6 0 0\"/ "
              "/FEN \"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 0\"/ Nf3");
}

// Moves before a set-up cannot be taken back after it: the position where the outputs part is
// set up once, after the take-backs of the moves behind the set-up.
TEST(ChangesProcessor, MovesBeforeARevisedSetUpGoWithIt) {
    ChangesProcessor processor;
    const base::PositionValHandle target =
        RecordBuilder(chessCore()).play({"d4", "d5"}).lastKeyPosition();
    processor(
        RecordBuilder(chessCore(), GAME_ID).play({"e4", "e5"}).setUp(target).play({"c4"}).game());
    const GameDataValHandle latest = reconstruction("e4 d5");

    const GameDataValHandle output = processor(latest);

    EXPECT_EQ(output->getLastKeyPosition().toString(), latest->getLastKeyPosition().toString());
    EXPECT_EQ(
        movesOf(output),
        "e4 e5 /FEN \"rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq d6 0 0\"/ c4 -c4 "
        "/FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 0\"/ d5");
}

// Once undone, the set-up and its undo cancel each other out like a move and its take-back:
// later calls pass over the pair instead of undoing it again and again, and the output grows
// only by what the reconstruction adds.
TEST(ChangesProcessor, AnUndoneSetUpStaysUndone) {
    const LogLevel level(4);
    const testsupport::LogCapture capture;
    ChangesProcessor processor;
    const base::PositionValHandle target =
        RecordBuilder(chessCore()).play({"d4", "d5"}).lastKeyPosition();
    processor(RecordBuilder(chessCore(), GAME_ID).play({"e4", "e5"}).setUp(target).game());
    processor(reconstruction("e4 e5 Nf3"));

    processor(reconstruction("e4 e5 Nf3 nc6"));
    EXPECT_EQ(lastCounts(capture), "Undoing 0 key events, doing 1 key events.");
    const GameDataValHandle output = processor(reconstruction("e4 e5 Nc3"));

    EXPECT_EQ(structureOf(output), "[IMMMMMM]TTM");
    EXPECT_EQ(lastCounts(capture), "Undoing 2 key events, doing 1 key events.");
    EXPECT_EQ(output->getLastKeyPosition().toString(),
              reconstruction("e4 e5 Nc3")->getLastKeyPosition().toString());
}

// Here the undo half succeeds and the do half fails: the next call builds on the last output
// that went out, not on the half-built one.
TEST(ChangesProcessor, FailedCallLeavesNoPartialOutputBehind) {
    ChangesProcessor processor;
    processor(reconstruction("e4"));
    const base::PositionValHandle elsewhere =
        RecordBuilder(chessCore()).play({"e4", "d5"}).lastKeyPosition();
    const GameDataValHandle unplayable =
        RecordBuilder(chessCore(), GAME_ID, elsewhere).play({"exd5"}).game();

    EXPECT_THROW(processor(unplayable), base::ApplicationException);

    const GameDataValHandle output = processor(reconstruction("e4 e5"));
    EXPECT_EQ(movesOf(output), "e4 e5");
    EXPECT_EQ(structureOf(output), "[IM]M");
}

// A move marked taken back whose take-back is not in the record.
TEST(ChangesProcessor, MissingTakebackStopsTheComparison) {
    ChangesProcessor processor;
    GameDataValHandle damaged = reconstruction("e4 e5 Nf3");
    auto& events = const_cast<base::EventList&>(damaged->getEventList());
    (*events[2]).setLaterTakenBack(true, 99);
    {
        const LogLevel quiet(0);
        processor(damaged);
    }
    const LogLevel level(4);
    const testsupport::LogCapture capture;

    // The damaged pairing makes the record itself refuse the later edits; what matters here is
    // where the comparison stopped.
    try {
        processor(reconstruction("e4 e5 Nf3 nc6"));
    } catch (const base::ApplicationException&) {
    }

    EXPECT_EQ(lastCounts(capture), "Undoing 2 key events, doing 3 key events.");
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
