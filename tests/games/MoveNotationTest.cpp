/*
 * Checks the text toMoveText produces under different MoveTextFormat settings. with() applies one
 * change to a default format. expectTexts compares each move's text with the expected one and
 * prints the move's toString on failure. Cases cover chess in short and long notation and the
 * individual format flags. They also cover draughts variants, go drops and passes, formats a slide
 * refuses, an invalid castling side, and the log records written at level 6.
 */
#include <functional>

#include <gtest/gtest.h>

#include "MoveFactory.h"
#include "TestGames.h"
#include "base/ApplicationException.h"
#include "base/LevelGuard.h"
#include "base/ThrowsWithText.h"
#include "support/LogCapture.h"

namespace zanthmerlow::games::test {
namespace {

using base::CoordinateFormat;
using base::MoveTextFormat;
using base::MoveValHandle;
using base::NotationFormat;
using namespace chess;

// Builds a format by applying one change to a default-constructed MoveTextFormat, so each case
// states only the setting it tests.
MoveTextFormat with(std::function<void(MoveTextFormat&)> change) {
    MoveTextFormat format;
    change(format);
    return format;
}

const auto LONG = [](MoveTextFormat& f) { f.notationFormat = NotationFormat::Long; };

struct TextCase {
    MoveValHandle move;
    MoveTextFormat format;
    std::string text;
};

void expectTexts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.text, c.move->toMoveText(c.format)) << c.move->toString();
    }
}

// In short notation a pawn move omits the piece letter, and a black piece keeps its lowercase
// letter. When both check and checkMate are set, "#" is printed, not "+". With NumericAll
// coordinates, e2-e4 prints only the destination number in short notation and source-destination
// in long notation.
TEST(MoveNotationTest, ChessExamplesInShortAndLongNotation) {
    MoveFactory m(chessCore());
    const MoveTextFormat shortFormat;
    const MoveTextFormat longFormat = with(LONG);
    expectTexts({
        {m.slide(P, "e2", "e4", true), shortFormat, "e4"},
        {m.slide(N, "g1", "f3"), shortFormat, "Nf3"},
        {m.slide(n, "g8", "f6"), shortFormat, "nf6"},
        {m.pawnCapture(P, p, "e4", "d5"), shortFormat, "exd5"},
        {m.capture(B, p, "f1", "c4"), with([](auto& f) { f.check = true; }), "Bxc4+"},
        {m.capture(B, p, "f1", "c4"), with([](auto& f) { f.checkMate = true; }), "Bxc4#"},
        {m.capture(B, p, "f1", "c4"), with([](auto& f) { f.check = f.checkMate = true; }), "Bxc4#"},
        {m.promotion(P, "e7", "e8", Q), shortFormat, "e8=Q"},
        {m.promotionCapture(P, r, "d7", "c8", Q), shortFormat, "dxc8=Q"},
        {m.promotion(p, "e2", "e1", q), shortFormat, "e1=q"},
        {m.enPassant(P, p, "e5", "d6", "d5"), shortFormat, "exd6"},
        {m.castling(WHITE, 0), shortFormat, "O-O"},
        {m.castling(BLACK, 1), shortFormat, "O-O-O"},
        {m.slide(P, "e2", "e4", true), longFormat, "e2-e4"},
        {m.slide(N, "g1", "f3"), longFormat, "Ng1-f3"},
        {m.pawnCapture(P, p, "e4", "d5"), longFormat, "e4xd5"},
        {m.capture(B, p, "f1", "c4"), longFormat, "Bf1xc4"},
        {m.promotion(P, "e7", "e8", Q), longFormat, "e7-e8=Q"},
        {m.slide(P, "e2", "e4"),
         with([](auto& f) { f.coordinateFormat = CoordinateFormat::NumericAll; }), "37"},
        {m.slide(P, "e2", "e4"), with([](auto& f) {
             f.notationFormat = NotationFormat::Long;
             f.coordinateFormat = CoordinateFormat::NumericAll;
         }),
         "53-37"},
    });
}

// forceCapturedPiece adds the captured piece's letter, but a captured pawn appears only when
// explicitPawn is also set (Bxc6 versus Bxpc6). The translation table maps single characters,
// including the capture symbol 'x'.
TEST(MoveNotationTest, FormatFlagsShapeTheText) {
    MoveFactory m(chessCore());
    expectTexts({
        {m.capture(B, n, "b5", "c6"), with([](auto& f) { f.forceCapturedPiece = true; }), "Bxnc6"},
        {m.capture(B, p, "b5", "c6"), with([](auto& f) { f.forceCapturedPiece = true; }), "Bxc6"},
        {m.capture(B, p, "b5", "c6"),
         with([](auto& f) { f.forceCapturedPiece = f.explicitPawn = true; }), "Bxpc6"},
        {m.slide(P, "e2", "e4"), with([](auto& f) { f.explicitPawn = true; }), "Pe4"},
        {m.capture(B, p, "f1", "c4"), with([](auto& f) {
             f.pieceTranslationTable = {{'x', "takes"}};
         }),
         "Btakesc4"},
        {m.slide(N, "g1", "f3"), with([](auto& f) {
             f.pieceTranslationTable = {{'N', "S"}};
         }),
         "Sf3"},
        {m.slide(N, "g1", "f3"), with([](auto& f) { f.useTab = true; }), "N%128f3"},
        {m.promotion(P, "e7", "e8", Q), with([](auto& f) { f.useTab = true; }), "e8=Q"},
        {m.slide(N, "g1", "f3"), with([](auto& f) {
             f.prefix = "<";
             f.postfix = ">";
         }),
         "<Nf3>"},
        {m.slide(N, "g1", "f3"), with([](auto& f) { f.sourceX = true; }), "Ngf3"},
        {m.slide(N, "g1", "f3"), with([](auto& f) { f.sourceY = true; }), "N1f3"},
        {m.slide(N, "g1", "f3"), with([](auto& f) { f.separator = true; }), "N-f3"},
        {m.castling(WHITE, 0), with([](auto& f) { f.sourceX = true; }), "Ke1g1Rh1f1:O-O"},
        {m.castling(WHITE, 0), with([](auto& f) {
             f.prefix = "<";
             f.check = true;
         }),
         "O-O"},
    });
}

// With the international default format, a move prints source-separator-destination. Switching to
// Short drops the source but keeps the separator ("-28", "x23"). The 8x8 cores take their own
// formats: one numbers squares from the bottom right, and one uses algebraic squares with ':' as
// the capture symbol.
TEST(MoveNotationTest, DraughtsExamples) {
    MoveFactory international(internationalDraughtsCore());
    using namespace draughts;
    const MoveTextFormat intl = internationalDraughtsCore()->getDefaultMoveTextFormat();
    MoveTextFormat shortSeparated = intl;
    shortSeparated.notationFormat = NotationFormat::Short;
    expectTexts({
        {international.slide(WHITE_MAN, "32", "28"), intl, "32-28"},
        {international.jump(WHITE_MAN, "32", "23", {}, {{"28", BLACK_MAN}}), intl, "32x23"},
        {international.slide(WHITE_MAN, "32", "28"), shortSeparated, "-28"},
        {international.jump(WHITE_MAN, "32", "23", {}, {{"28", BLACK_MAN}}), shortSeparated, "x23"},
    });

    MoveTextFormat english = with(LONG);
    english.coordinateFormat = CoordinateFormat::NumericBlackBottomRightUp;
    MoveFactory checkers(draughtsCore(base::MxnLayout(8, 8), english));
    expectTexts({{checkers.slide(BLACK_MAN, "9", "13"), english, "9-13"}});

    MoveTextFormat russian = with(LONG);
    russian.captureSymbol = ':';
    MoveFactory russianMoves(draughtsCore(base::MxnLayout(8, 8), russian));
    expectTexts({
        {russianMoves.slide(WHITE_MAN, "c3", "d4"), russian, "c3-d4"},
        {russianMoves.jump(WHITE_MAN, "c3", "e5", {}, {{"d4", BLACK_MAN}}), russian, "c3:e5"},
    });
}

TEST(MoveNotationTest, JumpTextOptions) {
    MoveFactory m(internationalDraughtsCore());
    using namespace draughts;
    MoveTextFormat format = internationalDraughtsCore()->getDefaultMoveTextFormat();
    MoveValHandle jump =
        m.jump(WHITE_MAN, "32", "14", {"23"}, {{"28", BLACK_MAN}, {"19", BLACK_MAN}});
    // Turning squares are inserted between source and destination, so the route through 23 reads
    // 32x23x14.
    format.includeTurningSquares = true;
    EXPECT_EQ("32x23x14", jump->toMoveText(format));
    format.forcePlayerColor = true;
    format.explicitPawn = true;
    // With forcePlayerColor and explicitPawn, the color letter and then the piece letter come
    // first: "wM" for the white man, "bm" for the black one.
    EXPECT_EQ("wM32x23x14", jump->toMoveText(format));
    MoveValHandle black = m.jump(BLACK_MAN, "19", "28", {}, {{"23", WHITE_MAN}});
    EXPECT_EQ("bm19x28", black->toMoveText(format));
}

// A go stone prints only its square. With the Default coordinate format the text is empty, yet
// prefix and postfix still wrap the square. A chess pass prints "Pass" in both short and long
// notation.
TEST(MoveNotationTest, StonesHaveNoLetter) {
    base::GameCoreRefHandle go = goCore();
    MoveValHandle drop = goDrop(go, WHITE, "h8");
    EXPECT_EQ("h8", drop->toMoveText(MoveTextFormat()));
    EXPECT_EQ("", drop->toMoveText(
                      with([](auto& f) { f.coordinateFormat = CoordinateFormat::Default; })));
    EXPECT_EQ("<h8>", drop->toMoveText(with([](auto& f) {
        f.prefix = "<";
        f.postfix = ">";
    })));
    MoveFactory chessMoves(chessCore());
    for (const MoveTextFormat& format : {MoveTextFormat(), with(LONG)}) {
        EXPECT_EQ("Pass", chessMoves.pass(WHITE)->toMoveText(format));
    }
}

// A slide cannot resolve NumericAuto coordinates or Default notation, and both throw the same
// ArgumentException. Castling ignores the Default notation and still prints "O-O".
TEST(MoveNotationTest, SlideTextsNeedDeterminedFormats) {
    MoveFactory m(chessCore());
    const std::string text =
        "SlideMove<T>::appendCoordinates : coordinate or notation format is undetermined!";
    EXPECT_TRUE(throwsWithText<base::ArgumentException>(
        [&] {
            m.slide(N, "g1", "f3")->toMoveText(with([](auto& f) {
                f.coordinateFormat = CoordinateFormat::NumericAuto;
            }));
        },
        text));
    EXPECT_TRUE(throwsWithText<base::ArgumentException>(
        [&] {
            m.slide(N, "g1", "f3")->toMoveText(with([](auto& f) {
                f.notationFormat = NotationFormat::Default;
            }));
        },
        text));
    EXPECT_EQ("O-O", m.castling(WHITE, 0)->toMoveText(
                         with([](auto& f) { f.notationFormat = NotationFormat::Default; })));
}

TEST(MoveNotationTest, InvalidCastlingSideIsRefused) {
    base::GameCoreRefHandle core = chessCore();
    // Construction accepts the side value 2 without complaint; only converting the move to text
    // throws.
    CastlingMove<unsigned short> move(mxnCore<unsigned short>(core), WHITE, K, R, 2,
                                      base::Point(4, 7), base::Point(6, 7), base::Point(7, 7),
                                      base::Point(5, 7), false, true);
    EXPECT_TRUE(throwsWithText<base::ApplicationException>([&] { move.toString(); },
                                                           "Invalid castling move!"));
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { move.toMoveText(MoveTextFormat()); }, "Invalid castling move!"));
}

// At level 5 the knight move writes no text record. At level 6 it writes exactly one, with the
// fixed sender fields checked below.
TEST(MoveNotationTest, TextsAreLoggedAtLevelSix) {
    MoveFactory m(chessCore());
    const MoveTextFormat format;
    const std::string move = "OrdinarySlideMove N from (6, 7) to (5, 5)";
    const std::string record =
        "MoveText: Nf3 from move: " + move + " and format " + format.toString();
    {
        base::LevelGuard level(5);
        testsupport::LogCapture log;
        m.slide(N, "g1", "f3")->toMoveText(format);
        EXPECT_TRUE(log.recordsWithText(record).empty());
    }
    base::LevelGuard level(6);
    testsupport::LogCapture log;
    m.slide(N, "g1", "f3")->toMoveText(format);
    // The pawn capture's record text begins with "PawnCaptureSlideMove", but its sender name is
    // CaptureSlideMove.
    m.pawnCapture(P, p, "e4", "d5")->toMoveText(format);
    const auto records = log.recordsWithText(record);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("84", records[0].senderId);
    EXPECT_EQ("OrdinarySlideMove", records[0].senderName);
    EXPECT_EQ("toMoveText()", records[0].msgTypeName);
    const auto pawn = log.recordsWithText(
        "PawnCaptureSlideMove moveText: exd5 from move: PawnCaptureSlideMove P from (4, 4) to (3, "
        "3) "
        "captured piece p and format " +
        format.toString());
    ASSERT_EQ(1u, pawn.size());
    EXPECT_EQ("CaptureSlideMove", pawn[0].senderName);
}

}  // namespace
}  // namespace zanthmerlow::games::test
