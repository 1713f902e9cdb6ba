// When no move explains the scans, the stuck recovery looks for the pieces put back, for a new
// position reached by one or two moves or set up, and for a finished game, in that order; one
// note tells what it tried.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/GameData.h"
#include "reconstructor/Records.h"
#include "reconstructor/Scene.h"
#include "reconstructor/SteppingReconstructor.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::GameDataValHandle;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;
using Changes = BoardScans::Changes;
using Moves = std::vector<std::string>;

constexpr int WHITE_KING = 5;
constexpr int BLACK_KING = 11;
// Prefix of the stuck note just before the search tokens; a token starting with "!" is a search
// that found nothing, and tests match only the note's tail, so text before this prefix does not
// matter.
constexpr const char* TRYING = "Trying SkipToKey/Setup/ResultSearch... ";

// Four pawns and a knight off the board at once: more than any search tolerates.
const Changes CHAOS{{"a2", 0}, {"b2", 0}, {"c2", 0}, {"d2", 0}, {"h7", 0}};

// Runs a fresh SteppingReconstructor once on the record built from the scans' events; scans stay
// open unless asked, and with open scans the result search is not tried, as the end tests show.
GameDataValHandle reconstruct(const BoardScans& scans, const base::ReconstructorSettings& settings,
                              bool scansClosed = false) {
    GameDataValHandle record = recordOf(scans.events(), settings);
    record->setScansClosed(scansClosed);
    SteppingReconstructor reconstructor;
    return reconstructor(record);
}

GameDataValHandle reconstruct(const BoardScans& scans) {
    return reconstruct(scans, base::ReconstructorSettings());
}

// The first stuck report of the record.
std::string stuckNote(const GameDataValHandle& record) {
    // Notes are read in order, so a later stuck report is ignored; "not stuck" makes a failing
    // EndsWith show that no report was made at all.
    for (const base::Note& note : record->getNotes()) {
        if (note.code == 1018) {
            return note.text;
        }
    }
    return "not stuck";
}

// Adds the scans of a pawn move played cleanly, on top of the changes already made.
void playPawn(BoardScans& scans, Changes changes, const std::string& from, const std::string& to,
              int code) {
    // The changes are taken by value, so the caller's list is left as it was; the move shows as
    // one scan with the pawn lifted, then the finished board twice, the last with the flag set.
    changes.push_back({from, code::EMPTY});
    scans.show(changes);
    changes.push_back({to, code});
    scans.show(changes).show(changes, true);
}

TEST(StuckRecovery, PiecesPutBackWithinTwentyScansLetTheStepsGoOnAfterThem) {
    // Counting scans from one, 1 chaos scan puts the clean board at scan 2 and 19 put it at scan
    // 20, the last one the twenty-scan search still reaches.
    for (int chaosScans : {1, 19}) {
        BoardScans scans;
        for (int i = 0; i < chaosScans; ++i) {
            scans.show(CHAOS, true);
        }
        scans.show({}, true);
        playPawn(scans, {}, "e2", "e4", code::WHITE_PAWN);
        const GameDataValHandle output = reconstruct(scans);
        const int putBack = chaosScans;
        EXPECT_EQ(output->getMinReconstructScanNr(), putBack + 1);
        EXPECT_THAT(stuckNote(output),
                    EndsWith(std::string(TRYING) + "skipToKey20Found minReconstructScanNr_=" +
                             std::to_string(putBack + 1) + " "));
        // The chaos scans yield no move; only the pawn move after the put-back board remains.
        EXPECT_EQ(definitiveMoves(output), Moves{"e4"});
    }
}

// Twenty chaos scans put the clean board at scan 21, just past the near search; the set-up search
// also fails, and only the unlimited skip search finds it.
TEST(StuckRecovery, PiecesPutBackLaterAreFoundAfterTheSetupSearch) {
    BoardScans scans;
    for (int i = 0; i < 20; ++i) {
        scans.show(CHAOS, true);
    }
    scans.show({}, true);
    const GameDataValHandle output = reconstruct(scans);
    EXPECT_EQ(output->getMinReconstructScanNr(), 21);
    EXPECT_THAT(stuckNote(output),
                EndsWith(std::string(TRYING) + "!skipToKey20Found!setupFound skipToKeyFound "));
}

// play fills the scans; moveNotes holds the expected start of each move's note, in order.
struct SetupRow {
    const char* name;
    std::function<void(BoardScans&)> play;
    Moves moveNotes;
};

TEST(StuckRecovery, ANewLegalPositionIsReachedByOneOrTwoMovesOrSetUp) {
    const std::vector<SetupRow> rows{
        {"one move, played through chaos",
         [](BoardScans& scans) {
             // The chaos list is copied before e4's pawn is added, so the chaos scan shows e2
             // empty and e4 still empty, and the move must be bridged across it.
             Changes e4{{"e2", 0}};
             Changes chaos = e4;
             chaos.insert(chaos.end(), CHAOS.begin(), CHAOS.end());
             e4.push_back({"e4", code::WHITE_PAWN});
             scans.show({{"e2", 0}}).show(chaos).show(e4).show(e4, true);
             playPawn(scans, e4, "e7", "e5", code::BLACK_PAWN);
         },
         {"e4:a 1007 BridgeMove", "e5:a 1002 "}},
        {"two moves, played through chaos",
         [](BoardScans& scans) {
             // Both pawns are lifted before the chaos and placed after it, so two bridge moves are
             // needed to reach the new position.
             Changes both{{"e2", 0}, {"e7", 0}};
             Changes chaos = both;
             chaos.insert(chaos.end(), CHAOS.begin(), CHAOS.end());
             both.insert(both.end(), {{"e4", code::WHITE_PAWN}, {"e5", code::BLACK_PAWN}});
             scans.show({{"e2", 0}, {"e7", 0}}).show(chaos).show(both).show(both, true);
             playPawn(scans, both, "g1", "f3", code::WHITE_KNIGHT);
         },
         {"e4:d 1007 BridgeMove", "e5:a 1007 BridgeMove", "Nf3:a 1002 "}},
        {"three pawns taken off",
         [](BoardScans& scans) {
             // Three pawns gone cannot come from one or two moves, so a set-up move records the
             // new position and e4 then follows normally.
             scans.show({{"a2", 0}}).show({{"a2", 0}, {"b2", 0}});
             scans.show({{"a2", 0}, {"b2", 0}, {"c2", 0}}, true);
             playPawn(scans, {{"a2", 0}, {"b2", 0}, {"c2", 0}}, "e2", "e4", code::WHITE_PAWN);
         },
         {"/FEN \"rnbqkbnr/pppppppp/8/8/8/8/3PPPPP/RNBQKBNR w KQkq ? 0 0\"/:a 1006 SetupMove; "
          "no bridge found",
          "e4:a 1002 "}},
    };
    for (const SetupRow& row : rows) {
        BoardScans scans;
        row.play(scans);
        const GameDataValHandle output = reconstruct(scans);
        const std::vector<std::string> notes = moveNotesOf(output);
        // ASSERT stops the row before the loop could index past the shorter list.
        ASSERT_EQ(notes.size(), row.moveNotes.size()) << row.name;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            EXPECT_THAT(notes[i], StartsWith(row.moveNotes[i])) << row.name;
        }
        // Each row ends its search at the set-up step: the near skip fails and the set-up is
        // found, so nothing later is tried.
        EXPECT_THAT(stuckNote(output), EndsWith("!skipToKey20FoundsetupFound ")) << row.name;
    }
}

// Three pawns taken off, then a knight lifted and put back, then 1.e4 e5.
BoardScans setUpThenLiftedKnight() {
    const Changes gone{{"a2", 0}, {"b2", 0}, {"c2", 0}};
    Changes lifted = gone;
    lifted.push_back({"g1", 0});
    BoardScans scans;
    // The pawns are shown gone, unstable then flagged, then the knight on g1 is lifted and put
    // back before e4 and e5.
    scans.show(gone).show(gone, true).show(lifted).show(gone);
    playPawn(scans, gone, "e2", "e4", code::WHITE_PAWN);
    Changes afterE4 = gone;
    afterE4.insert(afterE4.end(), {{"e2", 0}, {"e4", code::WHITE_PAWN}});
    playPawn(scans, afterE4, "e7", "e5", code::BLACK_PAWN);
    return scans;
}

TEST(StuckRecovery, TheSetupSearchUsesTheCleanInvestigatorWhateverTheMainType) {
    base::ReconstructorSettings dirty;
    dirty.setMainType(2);
    const GameDataValHandle output = reconstruct(setUpThenLiftedKnight(), dirty);
    // A dirty search would take the set-up from the first scan, before the knight was lifted.
    EXPECT_EQ(output->getEventList().toStructureString(), "IsSssmssSMssSM");
    EXPECT_EQ(definitiveMoves(output).size(), 3u);
}

TEST(StuckRecovery, WithoutTransitionsNoSetUpIsSought) {
    base::ReconstructorSettings settings;
    // With transitions off the set-up search is skipped, and with scans open the result search is
    // skipped too, so the reconstructor waits and makes no move.
    settings.setUseTransition(false);
    BoardScans scans;
    scans.show({{"a2", 0}})
        .show({{"a2", 0}, {"b2", 0}})
        .show({{"a2", 0}, {"b2", 0}, {"c2", 0}}, true);
    const GameDataValHandle output = reconstruct(scans, settings);
    EXPECT_THAT(stuckNote(output),
                EndsWith(std::string(TRYING) + "!skipToKey20Found[Setup not used] !skipToKeyFound "
                                               "[No result search (scans not closed)]  Waiting for "
                                               "more scans to proceed. "));
    EXPECT_TRUE(definitiveMoves(output).empty());
}

// scansClosed goes to reconstruct, searchResult to the settings, and kingsInTheCentre chooses
// whether Black's king reaches e5; stuckEnd, moves and closing are the expected note tail,
// definitive moves and closing note.
struct EndRow {
    const char* name;
    bool scansClosed;
    bool searchResult;
    bool kingsInTheCentre;
    const char* stuckEnd;
    Moves moves;
    const char* closing;
};

TEST(StuckRecovery, AtTheEndItFindsAResultWaitsOrGivesUp) {
    const std::vector<EndRow> rows{
        {"result",
         true,
         true,
         true,
         "!skipToKeyFound resultFound ",
         {"0-1"},
         "1020 Reconstruction complete."},
        {"open scans",
         false,
         true,
         true,
         "!skipToKeyFound [No result search (scans not closed)]  Waiting for more scans to "
         "proceed. ",
         {},
         "1012 Waiting for more scans, Waiting for more scans"},
        {"result search off",
         true,
         false,
         true,
         "!skipToKeyFound [No result search (not enabled)] Reconstructor stuck. ",
         {},
         "1009 Reconstruction finished: Stuck"},
        {"no result shown",
         true,
         true,
         false,
         "!skipToKeyFound !resultFound Reconstructor stuck. ",
         {},
         "1009 Reconstruction finished: Stuck"},
    };
    for (const EndRow& row : rows) {
        // The kings walk to d4 and e5: Black has won.
        BoardScans scans;
        // White's king leaves e1 for d4, then Black's king leaves e8; the scan of e8 empty is the
        // flagged last one unless a further flagged scan puts Black's king on e5.
        scans.show({{"e1", 0}}).show({{"e1", 0}, {"d4", WHITE_KING}});
        scans.show({{"e1", 0}, {"d4", WHITE_KING}, {"e8", 0}}, !row.kingsInTheCentre);
        if (row.kingsInTheCentre) {
            scans.show({{"e1", 0}, {"d4", WHITE_KING}, {"e8", 0}, {"e5", BLACK_KING}}, true);
        }
        base::ReconstructorSettings settings;
        settings.setSearchResult(row.searchResult);
        // Only closed scans with the result search on and both kings shown give the result 0-1;
        // open scans wait, and the two others end stuck.
        const GameDataValHandle output = reconstruct(scans, settings, row.scansClosed);
        EXPECT_THAT(stuckNote(output),
                    EndsWith("!skipToKey20Found!setupFound " + std::string(row.stuckEnd)))
            << row.name;
        EXPECT_EQ(definitiveMoves(output), row.moves) << row.name;
        EXPECT_THAT(notesOf(output), testing::Contains(row.closing)) << row.name;
        // Closed scans with fewer than two moves make too short a game.
        EXPECT_EQ(output->isLongEnough(), !row.scansClosed) << row.name;
    }
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
