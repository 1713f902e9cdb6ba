/*
 * Tests GameFragmenter::fragmentate, which turns a recorded game into a GameFragmentList. Each
 * fragment holds its movetext, a movetext that includes takebacks, a setup FEN, transition changes
 * and a move count, and the list also carries notes and the result. Records are built with
 * RecordBuilder over a chess or an international draughts core. NotatorOptions choose the old or
 * the new grammar, whether takebacks are written, and whether clock comments are written. The
 * cases cover move numbering, check signs, and illegal moves that either split a fragment or
 * become inline setups. They also cover setup moves, the game end, rejection of short fragments,
 * and the reset between games.
 */
#include "base/GameFragmenter.h"

#include <gtest/gtest.h>

#include "ThrowsWithText.h"
#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "base/Move.h"
#include "base/Point.h"
#include "games/InternationalDraughtsCore.h"
#include "support/ChessRecordFixture.h"
#include "support/ChessTestSupport.h"
#include "support/RecordBuilder.h"

namespace zanthmerlow::base {
namespace {

using recordbuilder::clockReading;
using recordbuilder::RecordBuilder;

// After 1. e4 f5 2. Qh5+ Black is in check, so 2... a6 is generated but illegal.
const std::vector<std::string> CHECK_OPENING = {"e4", "f5", "Qh5"};
// The position after 1. e4 with Black to move, used to start records whose first move is Black's.
const char* const BLACK_TO_MOVE = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 0";

NotatorOptions oldGrammar() {
    return NotatorOptions();
}

// Turns on the new grammar for non-draughts games only; draughts has its own flag, set by
// draughtsGrammar.
NotatorOptions newGrammar() {
    NotatorOptions options;
    options.newGrammarOther_ = true;
    return options;
}

NotatorOptions draughtsGrammar(bool newGrammar) {
    NotatorOptions options;
    options.newGrammarDraughts_ = newGrammar;
    return options;
}

class GameFragmenterTest : public ::testing::Test {
protected:
    // Each call fragmentates the builder's game with the shared fragmenter_, so the reset test
    // depends on repeated calls through this helper.
    GameFragmentList cut(const RecordBuilder& record,
                         const NotatorOptions& options = oldGrammar()) {
        return fragmenter_.fragmentate(record.game(), options);
    }
    // Starts the record from the given FEN instead of the core's start position.
    RecordBuilder fromFen(const std::string& fen) {
        return RecordBuilder(core_, 7, chessrecord::fenPosition(core_, fen));
    }

    GameCoreRefHandle core_ = chessrecord::chessCore();
    GameCoreRefHandle draughts_{new games::InternationalDraughtsCore()};
    GameFragmenter fragmenter_;
};

// A legal game from the standard start needs no setup FEN or transition changes. moveCount_ counts
// single moves (e4, e5, Nf3 = 3), and an unfinished game ends its movetext with "*".
TEST_F(GameFragmenterTest, LegalGameIsOneFragmentFromTheStandardStart) {
    const GameFragmentList list = cut(RecordBuilder(core_).play({"e4", "e5", "Nf3"}));

    ASSERT_EQ(list.fragments_.size(), 1u);
    const GameFragment& fragment = list.fragments_[0];
    EXPECT_EQ(fragment.movetext_, "1. e4 e5 2. Nf3 *");
    EXPECT_EQ(fragment.movesWithTakebacks_, "1. e4 e5 2. Nf3 *");
    EXPECT_EQ(fragment.setupFen_, "");
    EXPECT_EQ(fragment.transitionChanges_, "");
    EXPECT_EQ(fragment.moveCount_, 3);
    EXPECT_FALSE(fragment.hasTakebacks_);
    EXPECT_TRUE(list.notes_.empty());
    EXPECT_EQ(list.result_, GameResult::Unfinished);
}

// The first move, by Black, is written "1. ... e5" and later moves continue from that number. The
// setup FEN records the starting position, and the movetext writes Nc6 whichever letter case
// selected the move.
TEST_F(GameFragmenterTest, FirstMoveByBlackIsNumberedAsContinuation) {
    const GameFragmentList list = cut(fromFen(BLACK_TO_MOVE).play({"e5", "Nf3", "nc6"}));

    ASSERT_EQ(list.fragments_.size(), 1u);
    EXPECT_EQ(list.fragments_[0].movetext_, "1. ... e5 2. Nf3 Nc6 *");
    EXPECT_EQ(list.fragments_[0].setupFen_,
              chessrecord::fenPosition(core_, BLACK_TO_MOVE).toString());
}

// The plain movetext drops the taken-back Nf3, while movesWithTakebacks_ keeps it and repeats "2."
// for Bc4. moveCount_ is 5 (e4 e5 Nf3 Bc4 Nc6), so it counts the taken-back move but not the
// takeback itself.
TEST_F(GameFragmenterTest, WhiteMoveTakenBackAndReplacedKeepsItsNumber) {
    const GameFragmentList list =
        cut(RecordBuilder(core_).play({"e4", "e5", "Nf3"}).takeBack().play({"Bc4", "nc6"}));

    ASSERT_EQ(list.fragments_.size(), 1u);
    const GameFragment& fragment = list.fragments_[0];
    EXPECT_EQ(fragment.movetext_, "1. e4 e5 2. Bc4 Nc6 *");
    EXPECT_EQ(fragment.movesWithTakebacks_, "1. e4 e5 2. Nf3 Takeback 2. Bc4 Nc6 *");
    EXPECT_TRUE(fragment.hasTakebacks_);
    EXPECT_EQ(fragment.moveCount_, 5);
}

// Each stream numbers its own moves: a first Black move that was taken back must not take the
// "1. ..." away from the Black move that replaced it.
TEST_F(GameFragmenterTest, FirstBlackMoveTakenBackLeavesTheMovetextNumbering) {
    const GameFragmentList list =
        cut(fromFen(BLACK_TO_MOVE).play({"e5"}).takeBack().play({"d5", "exd5"}));

    ASSERT_EQ(list.fragments_.size(), 1u);
    EXPECT_EQ(list.fragments_[0].movetext_, "1. ... d5 2. exd5 *");
    EXPECT_EQ(list.fragments_[0].movesWithTakebacks_, "1. ... e5 Takeback d5 2. exd5 *");
}

// With takebacks written the count is e4 plus d4, which is 2; without them only d4 counts, which
// is 1.
TEST_F(GameFragmenterTest, TakenBackMovesCountOnlyWhenWrittenWithTakebacks) {
    NotatorOptions options;
    options.writeMovesWithTakebacks_ = false;
    const RecordBuilder record = RecordBuilder(core_).play({"e4"}).takeBack().play({"d4"});

    EXPECT_EQ(cut(record).fragments_[0].moveCount_, 2);
    EXPECT_EQ(cut(record, options).fragments_[0].moveCount_, 1);
}

// Qxf7 ends in mate and is written with '#', while Qh5 only gives check and takes '+'.
TEST_F(GameFragmenterTest, CheckAndMateSigns) {
    const GameFragmentList list =
        cut(RecordBuilder(core_).play({"e4", "e5", "Bc4", "nc6", "Qh5", "nf6", "Qxf7"}));

    EXPECT_EQ(list.fragments_[0].movetext_, "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# *");
    EXPECT_EQ(cut(RecordBuilder(core_).play(CHECK_OPENING)).fragments_[0].movetext_,
              "1. e4 f5 2. Qh5+ *");
}

// Among the moves of tolerance 3 the pinned knight on d2 also reaches e4, so the text would
// need its file; among the legal moves it does not.
TEST_F(GameFragmenterTest, TextIsMadeUniqueAmongTheLegalMoves) {
    const std::string fen = "4k3/8/8/8/1b6/6N1/3N4/4K3 w - - 0 0";
    RecordBuilder record = fromFen(fen);
    MoveSet moves;
    // Generates moves at tolerance 3, which lets the pinned-knight move through. The loop then
    // plays only g3 to e4, a move the legal list would not need to tell apart.
    record.lastKeyPosition()->generateAvailableMoves(moves, 3, false, MoveValHandle());
    for (const MoveValHandle& move : moves) {
        if (move->getSource() == testsupport::square("g3") &&
            move->getDest() == testsupport::square("e4")) {
            record.play(move);
        }
    }

    // The text has no file letter, so uniqueness was judged among the legal moves only.
    EXPECT_EQ(cut(record).fragments_[0].movetext_, "1. Ne4 *");
}

TEST_F(GameFragmenterTest, ClockCommentsFollowTheMoverSide) {
    // 5395 s is 1:29:55 and 7261 s is 2:01:01. White's e4 writes the first reading and Black's e5
    // the second, and Nf3 has an empty ClockData, so it gets no comment.
    const ClockData clock = clockReading(5395, 7261);
    const RecordBuilder record =
        RecordBuilder(core_).play("e4", clock).play("e5", clock).play("Nf3", ClockData());
    NotatorOptions silent;
    silent.writeClockComments_ = false;

    EXPECT_EQ(cut(record).fragments_[0].movetext_,
              "1. e4 {[%clk 01:29:55]} e5 {[%clk 02:01:01]} 2. Nf3 *");
    EXPECT_EQ(cut(record, silent).fragments_[0].movetext_, "1. e4 e5 2. Nf3 *");
}

// The illegal a6 splits the game in both grammars. The second fragment starts from the position
// after a6, is numbered from 1 again, and has non-empty transition changes. The notes are 1001 for
// the illegal move and then a grammar summary.
TEST_F(GameFragmenterTest, IllegalMoveInChessStartsANewFragmentInEitherGrammar) {
    const RecordBuilder record = RecordBuilder(core_).play(CHECK_OPENING).play({"a6", "Nf3", "g6"});
    // Replays the same moves in a separate builder to get the position after a6, for comparison
    // with the second fragment's setup FEN.
    const PositionValHandle afterIllegal =
        RecordBuilder(core_).play(CHECK_OPENING).play({"a6"}).lastKeyPosition();
    for (const auto& [options, summary] :
         {std::pair{oldGrammar(), "1021 Old grammar; 2 fragments accepted, 0 rejected."},
          std::pair{newGrammar(),
                    "1021 New grammar (PDN 3.x); 2 fragments accepted, 0 rejected."}}) {
        SCOPED_TRACE(summary);
        const GameFragmentList list = cut(record, options);

        ASSERT_EQ(list.fragments_.size(), 2u);
        EXPECT_EQ(list.fragments_[0].movetext_, "1. e4 f5 2. Qh5+ *");
        const GameFragment& second = list.fragments_[1];
        EXPECT_EQ(second.movetext_, "1. Nf3+ g6 *");
        EXPECT_EQ(second.setupFen_, afterIllegal.toString());
        EXPECT_FALSE(second.transitionChanges_.empty());
        ASSERT_EQ(list.notes_.size(), 2u);
        EXPECT_EQ(list.notes_[0].code, 1001);
        EXPECT_EQ(
            list.notes_[0].text,
            "Found illegal move: a6. The move is not taken back, so a new fragment is started.");
        EXPECT_EQ(list.notes_[1].toString(), summary);
    }
}

TEST_F(GameFragmenterTest, IllegalMoveInDraughtsUnderTheNewGrammarBecomesAnInlineSetup) {
    // White must take on 23; 31-27, found in the start position, is not allowed here.
    RecordBuilder record = RecordBuilder(draughts_).play({"32-28", "19-23"});
    // Looks up 31-27 in the draughts start position and plays it where a capture on 23 is due, so
    // the record holds a move the fragmenter finds illegal.
    record.play(chessrecord::findMove(RecordBuilder(draughts_).lastKeyPosition(), "31-27"));
    // Captured before 23x21 is played, so it holds the position right after the illegal move,
    // which is the one the inline setup must show.
    const std::string setup = "/FEN \"" + record.lastKeyPosition().toString() + "\"/";
    record.play({"23x21"});
    const GameFragmentList list = cut(record, draughtsGrammar(true));

    ASSERT_EQ(list.fragments_.size(), 1u);
    EXPECT_EQ(list.fragments_[0].movetext_, "1. 32-28 19-23 2. " + setup + " 23x21 *");
    ASSERT_EQ(list.notes_.size(), 1u);
    EXPECT_EQ(list.notes_[0].code, 1001);
}

// A setup inside a chess game is never written into the movetext: no PGN reader reads it there.
TEST_F(GameFragmenterTest, SetupMoveIsInlineOnlyInDraughtsUnderTheNewGrammar) {
    // In chess a setup always opens a new fragment under both grammars, and the new fragment
    // starts "1. ..." because the target has Black to move. In draughts the old grammar splits
    // too, while the new grammar writes the setup inline as move 2.
    const PositionValHandle chessTarget = chessrecord::fenPosition(core_, BLACK_TO_MOVE);
    const RecordBuilder chess = RecordBuilder(core_).play({"d4"}).setUp(chessTarget).play({"c5"});
    for (const NotatorOptions& options : {oldGrammar(), newGrammar()}) {
        const GameFragmentList list = cut(chess, options);
        ASSERT_EQ(list.fragments_.size(), 2u);
        EXPECT_EQ(list.fragments_[0].movetext_, "1. d4 *");
        EXPECT_EQ(list.fragments_[1].movetext_, "1. ... c5 *");
        EXPECT_EQ(list.fragments_[1].setupFen_, chessTarget.toString());
    }

    const PositionValHandle draughtsTarget =
        RecordBuilder(draughts_).play({"34-29"}).lastKeyPosition();
    const RecordBuilder draughts =
        RecordBuilder(draughts_).play({"32-28"}).setUp(draughtsTarget).play({"19-23"});
    const GameFragmentList fragments = cut(draughts, draughtsGrammar(false));
    ASSERT_EQ(fragments.fragments_.size(), 2u);
    EXPECT_EQ(fragments.fragments_[1].setupFen_, draughtsTarget.toString());
    const GameFragmentList inline_ = cut(draughts, draughtsGrammar(true));
    ASSERT_EQ(inline_.fragments_.size(), 1u);
    EXPECT_EQ(inline_.fragments_[0].movetext_,
              "1. 32-28 2. /FEN \"" + draughtsTarget.toString() + "\"/ 19-23 *");
}

TEST_F(GameFragmenterTest, SetupMoveAsFirstMoveIsNumberedForTheSideThatMovedBefore) {
    const PositionValHandle whiteToMove = RecordBuilder(draughts_).lastKeyPosition();
    // The record starts after 32-28, with Black to move, so the setup to the white-to-move start
    // is written in Black's slot as "1. ...", and play resumes at "2.".
    const RecordBuilder record =
        RecordBuilder(draughts_, 7, RecordBuilder(draughts_).play({"32-28"}).lastKeyPosition())
            .setUp(whiteToMove)
            .play({"32-28", "19-23"});

    EXPECT_EQ(cut(record, draughtsGrammar(true)).fragments_[0].movetext_,
              "1. ... /FEN \"" + whiteToMove.toString() + "\"/ 2. 32-28 19-23 *");
}

// The old grammar writes the result in the movetext, here 1/2-1/2; the new grammar writes "*".
// result_ holds the Draw under both.
TEST_F(GameFragmenterTest, GameEndIsWrittenOnlyInOldGrammar) {
    const RecordBuilder record = RecordBuilder(core_).play({"e4", "e5"}).end(GameResult::Draw);

    const GameFragmentList old = cut(record);
    EXPECT_EQ(old.fragments_[0].movetext_, "1. e4 e5 1/2-1/2");
    EXPECT_EQ(old.result_, GameResult::Draw);

    const GameFragmentList inline_ = cut(record, newGrammar());
    EXPECT_EQ(inline_.fragments_[0].movetext_, "1. e4 e5 *");
    EXPECT_EQ(inline_.result_, GameResult::Draw);
}

// The FEN has Black in check, so the very first move a6 is illegal and leaves an empty fragment.
// Without closeScans the trailing "*" fragment is accepted (1 of 2); after closeScans both are
// rejected and no fragment is left.
TEST_F(GameFragmenterTest, FragmentsWithTooFewMovesAreRejected) {
    // The illegal first move leaves a fragment without moves.
    RecordBuilder record =
        fromFen("rnbqkbnr/ppppp1pp/8/5p1Q/4P3/8/PPPP1PPP/RNB1KBNR b KQkq - 0 0").play({"a6"});

    const GameFragmentList open = cut(record);
    ASSERT_EQ(open.fragments_.size(), 1u);
    EXPECT_EQ(open.fragments_[0].movetext_, "*");
    EXPECT_EQ(open.notes_.back().text, "Old grammar; 1 fragments accepted, 1 rejected.");

    const GameFragmentList closed = cut(record.closeScans());
    EXPECT_TRUE(closed.fragments_.empty());
    EXPECT_EQ(closed.notes_.back().text, "Old grammar; 0 fragments accepted, 2 rejected.");
}

// Both a6 and Nf3 are taken back, so the fragmenter skips that variant instead of splitting. One
// fragment and one note remain, and even movesWithTakebacks_ leaves out the skipped moves.
TEST_F(GameFragmenterTest, TakenBackIllegalMoveSkipsItsWholeVariant) {
    const RecordBuilder record = RecordBuilder(core_)
                                     .play(CHECK_OPENING)
                                     .play({"a6", "Nf3"})
                                     .takeBack()
                                     .takeBack()
                                     .play({"g6", "Qxg6"});
    const GameFragmentList list = cut(record);

    ASSERT_EQ(list.fragments_.size(), 1u);
    EXPECT_EQ(list.fragments_[0].movetext_, "1. e4 f5 2. Qh5+ g6 3. Qxg6+ *");
    EXPECT_EQ(list.fragments_[0].movesWithTakebacks_, "1. e4 f5 2. Qh5+ g6 3. Qxg6+ *");
    ASSERT_EQ(list.notes_.size(), 1u);
    EXPECT_EQ(list.notes_[0].text,
              "Found illegal move: a6. The move is taken back, so the current variant is skipped.");
}

// The first call leaves notes and a split; the second call on the same fragmenter_ shows none of
// it.
TEST_F(GameFragmenterTest, FragmenterIsResetForEveryGame) {
    cut(RecordBuilder(core_).play(CHECK_OPENING).play({"a6"}));
    const GameFragmentList list = cut(RecordBuilder(core_).play({"d4"}));

    ASSERT_EQ(list.fragments_.size(), 1u);
    EXPECT_EQ(list.fragments_[0].movetext_, "1. d4 *");
    EXPECT_TRUE(list.notes_.empty());
}

// A second game end throws, and each layer, from handleGameEndMove through handleMove to
// fragmentate, adds its own prefix to the text.
TEST_F(GameFragmenterTest, InconsistenciesCarryBothPrefixes) {
    const RecordBuilder record =
        RecordBuilder(core_).play({"e4"}).end(GameResult::WhiteWins).end(GameResult::Draw);

    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { cut(record); },
        "GameFragmenter::fragmentate : encountered exception: GameFragmenter::handleMove : "
        "encountered exception: GameFragmenter::handleGameEndMove : gameEnd already written!"));
}

}  // namespace
}  // namespace zanthmerlow::base
