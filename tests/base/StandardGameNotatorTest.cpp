/*
 * Tests the text StandardGameNotator writes from games built with RecordBuilder.
 * notesToCommentText filters notes by their code range. Tests check the tag header and movetext of
 * one- and multi-fragment games, and the effect of options such as tags off, the event list and
 * game number -1. writeFragments must throw for a later fragment with no setupFen_. Full outputs
 * are compared with golden files. Outputs that hold the Date tag go through maskDates before an
 * exact compare, so that the result does not depend on the day the test runs.
 */
#include "base/StandardGameNotator.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/format.hpp>

#include "GoldenText.h"
#include "ThrowsWithText.h"
#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "base/InitialPositionTypes.h"
#include "games/Chess960Core.h"
#include "games/InternationalDraughtsCore.h"
#include "support/ChessRecordFixture.h"
#include "support/ChessTestSupport.h"
#include "support/RecordBuilder.h"

namespace zanthmerlow::base {
namespace {

using golden::maskDates;
using golden::matchesGolden;
using recordbuilder::clockReading;
using recordbuilder::RecordBuilder;

// Leaves Black in check; tests append further play() calls after it to get games of more than one
// fragment, as the three-fragment test shows.
const std::vector<std::string> CHECK_OPENING = {"e4", "f5", "Qh5"};

// Builds a fresh notator for each call and writes the builder's game with default options and game
// number 1 unless told otherwise.
std::string write(const RecordBuilder& record, const NotatorOptions& options = NotatorOptions(),
                  int gameNumber = 1) {
    return StandardGameNotator(options).write(record.game(), gameNumber);
}

// One combination of the three note-range flags, with the comment text expected for the notes
// whose codes lie in 1000 to 3999.
struct NoteFilterCase {
    const char* name;
    bool notes1000;
    bool notes2000;
    bool notes3000;
    const char* expected;
};

// Each range starts at its round number, so 1999 belongs to the 1000 range and 2000 to the next.
// Codes below 1000, from 4000 up, and 0 are written with an invalid-code warning whatever the
// flags, and the notes keep their input order.
TEST(NotesToCommentTextTest, CodeRangesFollowTheirOptions) {
    const std::vector<Note> notes = {Note(999, "a"),  Note(1000, "b"), Note(1999, "c"),
                                     Note(2000, "d"), Note(2999, "e"), Note(3000, "f"),
                                     Note(3999, "g"), Note(4000, "h"), Note(0, "")};
    // Note 999 comes first in the list, so its warning line precedes every filtered line.
    const std::string invalid = "% - 999 [Warning: invalid note code]a\n";
    const std::string invalidAtEnd =
        "% - 4000 [Warning: invalid note code]h\n% - 0 [Warning: invalid note code]\n";
    // The "defaults" row uses the same flag values (false, true, true) that NotatorOptionsTest
    // checks as the NotatorOptions defaults.
    const NoteFilterCase cases[] = {
        {"defaults", false, true, true, "% - 2000 d\n% - 2999 e\n% - 3000 f\n% - 3999 g\n"},
        {"none", false, false, false, ""},
        {"only 1000", true, false, false, "% - 1000 b\n% - 1999 c\n"},
    };
    for (const NoteFilterCase& c : cases) {
        NotatorOptions options;
        options.writeNotes1000_ = c.notes1000;
        options.writeNotes2000_ = c.notes2000;
        options.writeNotes3000_ = c.notes3000;
        EXPECT_EQ(notesToCommentText(notes, options), invalid + c.expected + invalidAtEnd)
            << c.name;
    }
}

class StandardGameNotatorTest : public ::testing::Test {
protected:
    GameCoreRefHandle chess_ = chessrecord::chessCore();
};

// With no accepted fragment the output is only the notes, a blank line and the no-moves comment;
// no tag lines are written at all.
TEST_F(StandardGameNotatorTest, GameWithoutAcceptedFragmentGivesOnlyItsNotes) {
    RecordBuilder record(chess_);
    record.closeScans();
    GameDataValHandle game = record.game();
    game->addNote(Note(3002, "No initial position found, no reconstruction."));

    EXPECT_EQ(StandardGameNotator(NotatorOptions()).write(game, 1),
              "% - 3002 No initial position found, no reconstruction.\n"
              "\n"
              "% This game contains no moves (possibly because too few moves were played).\n");
}

// A single fragment gets "?" for Black and "*" as result, because the record was never ended;
// White carries Game_ with the game number 1.
TEST_F(StandardGameNotatorTest, OneFragmentGame) {
    EXPECT_EQ(maskDates(write(RecordBuilder(chess_).play({"e4", "e5"}))),
              "[Event \"?\"]\n"
              "[Site \"?\"]\n"
              "[Date \"YYYY.MM.DD\"]\n"
              "[Round \"?\"]\n"
              "[White \"Game_1\"]\n"
              "[Black \"?\"]\n"
              "[Result \"*\"]\n"
              "1. e4 e5 *\n"
              "\n");
}

TEST_F(StandardGameNotatorTest, OnlyTheLastOfSeveralFragmentsCarriesTheResult) {
    const RecordBuilder record = RecordBuilder(chess_)
                                     .play(CHECK_OPENING)
                                     .play({"a6", "Nf3", "a5"})
                                     .play({"Nc3", "g6", "Nb5"})
                                     .end(GameResult::BlackWins);
    const std::string text = write(record);

    // Each fragment is announced by a "Fragment i of 3" comment and named Fragment_i in its Black
    // tag.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NE(text.find(str(boost::format("%% Fragment %1% of 3\n") % i)), std::string::npos);
        EXPECT_NE(text.find(str(boost::format("[Black \"Fragment_%1%\"]\n") % i)),
                  std::string::npos);
    }
    EXPECT_EQ(text.find("% Fragment 4"), std::string::npos);
    // The first "0-1" Result tag sits at the position of the last Result tag, so no earlier
    // fragment carries the game result.
    EXPECT_EQ(text.find("[Result \"0-1\"]"), text.rfind("[Result "));
    // The first fragment's Result tag is "*", the result of an unfinished fragment.
    EXPECT_EQ(text.find("[Result \"*\"]"), text.find("[Result "));
}

TEST_F(StandardGameNotatorTest, WithoutTagsAFenStartGetsNoSetupLines) {
    NotatorOptions options;
    options.writeTags_ = false;
    const std::string text =
        write(RecordBuilder(chess_).play(CHECK_OPENING).play({"a6", "Nf3"}), options);

    // No '[' anywhere means the second fragment's FEN start produces no SetUp or FEN tags either.
    EXPECT_EQ(text.find('['), std::string::npos);
    const std::size_t changes = text.find("% Transition changes: ");
    ASSERT_NE(changes, std::string::npos);
    // Only movetext follows the transition-changes line, and the second fragment's move numbering
    // starts again at 1.
    EXPECT_EQ(text.substr(text.find('\n', changes) + 1), "1. Nf3+ *\n\n");
}

// Game number -1 makes the White tag use the id given to RecordBuilder (42) instead of a running
// number.
TEST_F(StandardGameNotatorTest, GameNumberMinusOneWritesTheGameId) {
    const std::string text = write(RecordBuilder(chess_, 42).play({"d4"}), NotatorOptions(), -1);
    EXPECT_NE(text.find("[White \"Game_42\"]\n"), std::string::npos);
}

TEST_F(StandardGameNotatorTest, DateTagIsTodaysLocalDate) {
    // Formats the local date exactly as the Date tag should read, zero-padded, e.g. "[Date
    // \"2014.07.28\"]".
    const auto today = [] {
        const boost::gregorian::date date = boost::posix_time::second_clock::local_time().date();
        return str(boost::format("[Date \"%04d.%02d.%02d\"]") % static_cast<int>(date.year()) %
                   static_cast<int>(date.month().as_number()) % static_cast<int>(date.day()));
    };
    // The date is read before and after writing, so a day change during the write still lets one
    // of the two match.
    const std::string before = today();
    const std::string text = write(RecordBuilder(chess_).play({"d4"}));
    const std::string after = today();

    EXPECT_TRUE(text.find(before) != std::string::npos || text.find(after) != std::string::npos)
        << text;
}

// With tags off and the event list on, the event list's commented text comes first, then a blank
// line, then the movetext.
TEST_F(StandardGameNotatorTest, EventListIsWrittenAsCommentsBeforeTheFragments) {
    NotatorOptions options;
    options.writeEventList_ = true;
    options.writeTags_ = false;
    const RecordBuilder record = RecordBuilder(chess_).play({"d4"});

    EXPECT_EQ(write(record, options),
              record.game()->getEventList().toCommentedString() + "\n1. d4 *\n\n");
}

// Two default-constructed fragments have no setupFen_, so the second one must make writeFragments
// throw this exact text.
TEST_F(StandardGameNotatorTest, FragmentAfterTheFirstNeedsAFen) {
    GameFragmentList list;
    list.fragments_.resize(2);
    NotatorOptions options;
    options.writeTags_ = false;

    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { StandardGameNotator(options).writeFragments(list, 3); },
        "StandardGameNotator::writeFragments : a fragment (after first one) has no setupFen_!"));
}

// The handle's writeGame and a direct notator write give the same text for the same options and
// game number; dates are masked because the two calls read the clock separately.
TEST_F(StandardGameNotatorTest, GameCoreWritesThroughTheGameHandle) {
    const RecordBuilder record = RecordBuilder(chess_).play({"d4"});
    EXPECT_EQ(maskDates(record.game().writeGame(NotatorOptions(), 5)),
              maskDates(write(record, NotatorOptions(), 5)));
}

// Golden texts

TEST_F(StandardGameNotatorTest, GoldenChessGameWithClockCommentsAndATakeback) {
    // The record takes back Nf3 before Bc4 and gives every move a clock reading, so the golden
    // file holds clock comments and the takeback.
    const RecordBuilder record = RecordBuilder(chess_)
                                     .play("e4", clockReading(5395, 5400))
                                     .play("e5", clockReading(5395, 5388))
                                     .play("Nf3", clockReading(5371, 5388))
                                     .takeBack()
                                     .play("Bc4", clockReading(5362, 5388))
                                     .play("nc6", clockReading(5362, 5301))
                                     .play("Qh5", clockReading(5340, 5301))
                                     .play("nf6", clockReading(5340, 5012))
                                     .play("Qxf7", clockReading(5333, 5012))
                                     .end(GameResult::WhiteWins);

    EXPECT_TRUE(matchesGolden(write(record), "pgn_clock_takeback.pgn"));
}

TEST_F(StandardGameNotatorTest, GoldenIllegalMoveUnderEachGrammar) {
    RecordBuilder record = RecordBuilder(chess_).play(CHECK_OPENING).play({"a6", "Nf3", "g6"});
    NotatorOptions allNotes;
    allNotes.writeNotes1000_ = true;
    NotatorOptions newGrammar = allNotes;
    newGrammar.newGrammarOther_ = true;

    EXPECT_TRUE(matchesGolden(write(record, allNotes), "pgn_illegal_old_grammar.pgn"));
    // A chess movetext holds no setup under either grammar; only the summary names the grammar.
    std::string expected = maskDates(write(record, allNotes));
    // "Old grammar" is 11 characters long, so this swaps exactly that phrase for the new-grammar
    // name and leaves the rest of the expected text unchanged.
    expected.replace(expected.find("Old grammar"), 11, "New grammar (PDN 3.x)");
    EXPECT_EQ(maskDates(write(record, newGrammar)), expected);
}

TEST_F(StandardGameNotatorTest, GoldenChess960FragmentWithItsFen) {
    const GameCoreRefHandle core(new games::Chess960Core());
    // A Chess960 start read from FEN, so the written fragment has to carry this position instead
    // of the standard one.
    const PositionValHandle start = testsupport::chessPosition(
        core, "bqnbrkrn/pppppppp/8/8/8/8/PPPPPPPP/BQNBRKRN w EGeg - 0 0");
    const RecordBuilder record =
        RecordBuilder(core, 3, start).play({"e4", "e5", "Ng3", "ng6", "O-O", "O-O"});

    EXPECT_TRUE(matchesGolden(write(record), "pgn_chess960.pgn"));
}

TEST_F(StandardGameNotatorTest, GoldenInternationalDraughtsGame) {
    const GameCoreRefHandle core(new games::InternationalDraughtsCore());
    // A draughts game ending in a draw, with one clock reading, written in PDN and compared with
    // its golden file.
    const RecordBuilder record = RecordBuilder(core, 4)
                                     .play({"32-28", "19-23", "28x19", "14x23"})
                                     .play("37-32", clockReading(580, 590))
                                     .end(GameResult::Draw);

    EXPECT_TRUE(matchesGolden(write(record), "pdn_international_draughts.pdn"));
}

}  // namespace
}  // namespace zanthmerlow::base
