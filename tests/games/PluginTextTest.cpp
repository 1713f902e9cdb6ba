/*
 * Compares toPluginText and toUndoPluginText of MoveFactory moves with expected strings for chess
 * and international draughts, where a piece is written as its letter followed by its square. Pass
 * moves give empty plugin text but throw for undo text, drops throw for both, and a takeback swaps
 * the two texts of the move it wraps.
 */
#include <gtest/gtest.h>

#include "MoveFactory.h"
#include "base/ApplicationException.h"
#include "base/ThrowsWithText.h"
#include "games/TakebackMove.h"

namespace zanthmerlow::games::test {
namespace {

using base::MoveValHandle;
using namespace chess;

struct PluginCase {
    MoveValHandle move;
    std::string text;
    std::string undoText;
};

TEST(PluginTextTest, ChessExamples) {
    MoveFactory m(chessCore());
    // The undo text of each capture here ends with the captured piece's letter and square, as nc6
    // after the bishop returns to b5.
    const PluginCase cases[] = {
        {m.slide(P, "e2", "e4", true), "Pe2Pe4", "Pe4Pe2"},
        {m.slide(n, "g8", "f6"), "ng8nf6", "nf6ng8"},
        {m.pawnCapture(P, p, "e4", "d5"), "Pe4Pd5", "Pd5Pe4.d5pd5"},
        {m.capture(B, n, "b5", "c6"), "Bb5Bc6", "Bc6Bb5.c6nc6"},
        {m.castling(WHITE, 0), "Ke1Kg1Rh1.f1Rf1", "Kg1Ke1Rf1.h1Rh1"},
        {m.castling(BLACK, 1), "ke8kc8ra8.d8rd8", "kc8ke8rd8.a8ra8"},
        {m.enPassant(P, p, "e5", "d6", "d5"), "Pe5Pd6pd5.d5", "Pd6Pe5.d5pd5"},
        {m.promotion(P, "e7", "e8", Q), "Pe7Qe8", "Qe8Pe7"},
        {m.promotionCapture(P, r, "d7", "c8", Q), "Pd7Qc8", "Qc8Pd7.c8rc8"},
    };
    for (const PluginCase& c : cases) {
        EXPECT_EQ(c.text, c.move->toPluginText()) << c.move->toString();
        EXPECT_EQ(c.undoText, c.move->toUndoPluginText()) << c.move->toString();
    }
}

TEST(PluginTextTest, DraughtsJumpsWriteEveryPrisoner) {
    using namespace draughts;
    MoveFactory m(internationalDraughtsCore());
    // Each of the three prisoners, including the king on 30, appears in both texts, and the
    // numbered draughts squares are written as a letter and a number.
    MoveValHandle jump = m.jump(BLACK_MAN, "15", "44", {"24", "35"},
                                {{"20", WHITE_MAN}, {"30", WHITE_KING}, {"40", WHITE_MAN}});
    EXPECT_EQ("mj8mh2Mi7.i7Ki5.i5Mi3.i3", jump->toPluginText());
    EXPECT_EQ("mh2mj8.i7Mi7.i5Ki5.i3Mi3", jump->toUndoPluginText());
    MoveValHandle toTopRow = m.jump(WHITE_MAN, "14", "3", {}, {{"9", BLACK_MAN}}, WHITE_KING);
    EXPECT_EQ("Mh8Mf10mg9.g9", toTopRow->toPluginText()) << "the man keeps its letter";
}

TEST(PluginTextTest, OtherKindsUseTheDefaults) {
    MoveFactory m(chessCore());
    EXPECT_EQ("", m.pass(WHITE)->toPluginText());
    EXPECT_TRUE(throwsWithText<base::NotSupportedException>(
        [&] { m.pass(WHITE)->toUndoPluginText(); },
        "Move::toUndoPluginText : operation not supported!"));
    base::GameCoreRefHandle go = goCore();
    EXPECT_TRUE(throwsWithText<base::NotSupportedException>(
        [&] { goDrop(go, WHITE, "h8")->toPluginText(); },
        "Move::toPluginText : operation not supported!"));
    base::GameCoreRefHandle core = chessCore();
    // The takeback's text is the capture's undo text from ChessExamples, and its undo text is the
    // capture's own text.
    TakebackMove takeback(MoveFactory(core).capture(B, n, "b5", "c6"), core);
    EXPECT_EQ("Bc6Bb5.c6nc6", takeback.toPluginText());
    EXPECT_EQ("Bb5Bc6", takeback.toUndoPluginText());
}

}  // namespace
}  // namespace zanthmerlow::games::test
