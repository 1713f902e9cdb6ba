/*
 * Exercises the move class hierarchy: chess slides, draughts jumps, go drops, and setup, game-end
 * and takeback moves. Each test builds moves through MoveFactory or a constructor on a chess,
 * international draughts or go core. It then checks the move's debug text, kind predicates and
 * getters. For every refused operation it checks the exception type and exact message through
 * throwsWithText. The tests also cover visitor dispatch through callMoveHandler, using a handler
 * that records the name of the visit it received, and the equality and ordering among the special
 * move kinds.
 */
#include <functional>

#include <gtest/gtest.h>

#include "MoveFactory.h"
#include "TestGames.h"
#include "base/ApplicationException.h"
#include "base/GameResult.h"
#include "base/ThrowsWithText.h"
#include "games/GameEndMove.h"
#include "games/SetupMove.h"
#include "games/TakebackMove.h"

namespace zanthmerlow::games::test {
namespace {

using base::MoveTextFormat;
using base::MoveValHandle;
using base::Point;
using namespace chess;

// Downcasts a generic move to the unsigned-short PlayMove and returns its slide view. A
// dynamic_cast on a reference throws std::bad_cast when the move is of another type, so callers
// pass only chess or draughts play moves. The result refers into the object the handle holds.
// Tests therefore keep a named handle alive while they use the reference, or use it within the
// same full expression as a temporary handle.
const SlideMove<unsigned short>& asSlide(const MoveValHandle& move) {
    return dynamic_cast<const PlayMove<unsigned short>&>(*move).toSlideMove();
}

// Records which visit a move asked for.
class RecordingHandler : public base::MoveHandler {
public:
    void visitGameEndMove(const base::Move&) override { visited = "game end"; }
    void visitSetupMove(const base::Move&) override { visited = "setup"; }
    void visitCaptureSlideMove(const base::Move&) override { visited = "capture"; }
    void visitOrdinarySlideMove(const base::Move&) override { visited = "ordinary"; }
    // Starts as "none" so that a handler that was never called can be told apart from any of the
    // four visits.
    std::string visited = "none";
};

// The first call passes both an ambiguous piece (P | N) and the invalid player 7, and the expected
// message is the ambiguity one. This shows the piece is validated before the player.
TEST(SlideMoveTest, ConstructionRefusesAmbiguousPiecesBeforeBadPlayers) {
    base::GameCoreRefHandle core = chessCore();
    const auto* chess = mxnCore<unsigned short>(core);
    const Point a(0, 0);
    const Point b(1, 1);
    EXPECT_TRUE(throwsWithText<base::ArgumentException>(
        [&] { OrdinarySlideMove<unsigned short>(chess, 7, P | N, a, b, false, true, false); },
        "SlideMove constructor: pieceId_ is ambiguous!"));
    // Players 7 and 1 are both refused with the same message.
    for (int player : {7, 1}) {
        EXPECT_TRUE(throwsWithText<base::ArgumentException>(
            [&] { OrdinarySlideMove<unsigned short>(chess, player, P, a, b, false, true, false); },
            "SlideMove constructor: player color is invalid!"));
    }
    // Player 6 with piece id 0 constructs without throwing, so piece 0 is not treated as
    // ambiguous.
    EXPECT_NO_THROW(OrdinarySlideMove<unsigned short>(chess, 6, 0, a, b, false, true, false));
}

TEST(SlideMoveTest, DebugTexts) {
    MoveFactory m(chessCore());
    using namespace draughts;
    MoveFactory d(internationalDraughtsCore());
    // Squares print as (column, row) with row 0 on rank 8. For example, e2 gives column 4 and row
    // 8 - 2 = 6, hence (4, 6). Castling side 0 prints as O-O and side 1 as O-O-O. The jump text
    // names only its source and destination, not the captured man on 28.
    const std::pair<MoveValHandle, std::string> cases[] = {
        {m.slide(P, "e2", "e4"), "OrdinarySlideMove P from (4, 6) to (4, 4)"},
        {m.capture(B, n, "b5", "c6"), "CaptureSlideMove B from (1, 3) to (2, 2) captured piece n"},
        {m.pawnCapture(P, p, "e4", "d5"),
         "PawnCaptureSlideMove P from (4, 4) to (3, 3) captured piece p"},
        {m.promotion(P, "e7", "e8", Q), "PromotionSlideMove P from (4, 1) to (4, 0) promoted to Q"},
        {m.promotionCapture(P, r, "d7", "c8", Q),
         "PromotionCaptureSlideMove P from (3, 1) to (2, 0) captured piece r promoted to Q"},
        {m.enPassant(P, p, "e5", "d6", "d5"),
         "EnPassantCaptureSlideMove P from (4, 3) to (3, 2) captured piece p at (3, 3)"},
        {m.castling(WHITE, 0), "Castling move: O-O King: (4, 7)-(6, 7) Rook: (7, 7)-(5, 7)"},
        {m.castling(BLACK, 1), "Castling move: O-O-O King: (4, 0)-(2, 0) Rook: (0, 0)-(3, 0)"},
        {d.jump(WHITE_MAN, "32", "23", {}, {{"28", BLACK_MAN}}), "Jump move from (3, 3) to (5, 5)"},
    };
    // Each pair holds the move and the exact toString output expected for it.
    for (const auto& [move, text] : cases) {
        EXPECT_EQ(text, move->toString());
    }
}

// An ordinary knight move carries no capture, promotion, rook, en-passant, prisoner or temp-square
// data, and each such getter throws ApplicationException with its own message. Converting to a
// setup move throws ClassCastException instead.
TEST(SlideMoveTest, GettersOfAbsentDataAreRefused) {
    MoveFactory m(chessCore());
    const MoveValHandle ordinaryMove = m.slide(N, "g1", "f3");
    const SlideMove<unsigned short>& ordinary = asSlide(ordinaryMove);
    const std::pair<std::function<void()>, std::string> refusals[] = {
        {[&] { ordinary.getCapturedPiece(); }, "This SlideMove does not have a CapturedPiece!"},
        {[&] { ordinary.getPromotionPiece(); }, "This SlideMove does not have a PromotionPiece!"},
        {[&] { ordinary.getRookPiece(); }, "This SlideMove does not have a RookPiece!"},
        {[&] { ordinary.getEnPassantSquare(); },
         "This SlideMove does not have an EnPassantSquare!"},
        {[&] { ordinary.getRookSrc(); }, "This SlideMove does not have an RookSrc!"},
        {[&] { ordinary.getRookDst(); }, "This SlideMove does not have an RookDst!"},
        {[&] { ordinary.getPrisoners(); }, "This SlideMove does not have prisoners!"},
        {[&] { ordinary.getTempSquares(); }, "This SlideMove does not have temp squares!"},
        {[&] { ordinary.toDropMove(); }, "This PlayMove cannot be converted to a DropMove!"},
        {[&] { ordinary.toPassMove(); }, "This PlayMove cannot be converted to a PassMove!"},
    };
    for (const auto& [call, text] : refusals) {
        // Streaming the expected text names the failing case, which the loop would otherwise hide.
        EXPECT_TRUE(throwsWithText<base::ApplicationException>(call, text)) << text;
    }
    EXPECT_TRUE(throwsWithText<base::ClassCastException>(
        [&] { ordinary.toSetupMove(); }, "PlayMove<T>::toSetupMove : is not a SetupMove!"));
    using namespace draughts;
    MoveFactory d(internationalDraughtsCore());
    const MoveValHandle jumpMove = d.jump(WHITE_MAN, "32", "23", {}, {{"28", BLACK_MAN}});
    const SlideMove<unsigned short>& jump = asSlide(jumpMove);
    // An uncrowned draughts jump refuses getPromotionPiece with NotSupportedException rather than
    // ApplicationException.
    EXPECT_TRUE(throwsWithText<base::NotSupportedException>(
        [&] { jump.getPromotionPiece(); }, "JumpMove<T>::getPromotionPiece : is not a promotion!"));
    // The extra WHITE_KING argument makes this jump a promotion.
    const MoveValHandle crownedMove =
        d.jump(WHITE_MAN, "14", "3", {}, {{"9", BLACK_MAN}}, WHITE_KING);
    // Casts down to JumpMove to reach getLandingSquares.
    const auto& crowned = dynamic_cast<const JumpMove<unsigned short>&>(asSlide(crownedMove));
    EXPECT_TRUE(crowned.isPromotion());
    EXPECT_EQ(WHITE_KING, crowned.getPromotionPiece());
    // With no turning squares given, the landing squares hold only the final square "3".
    EXPECT_EQ(std::vector<Point>{d.sq("3")}, crowned.getLandingSquares());
}

TEST(SlideMoveTest, KindTestsAndGetters) {
    MoveFactory m(chessCore());
    // Side 1 is the queen side, so the king leaves e1 and the rook moves from a1 to d1.
    const MoveValHandle castlingMove = m.castling(WHITE, 1);
    const SlideMove<unsigned short>& castling = asSlide(castlingMove);
    EXPECT_TRUE(castling.isCastling());
    EXPECT_EQ(R, castling.getRookPiece());
    EXPECT_EQ(m.sq("a1"), castling.getRookSrc());
    EXPECT_EQ(m.sq("d1"), castling.getRookDst());
    EXPECT_EQ(m.sq("e1"), castling.getSource());
    // The same pawn squares give true with the fourth argument set and false without it. So
    // isDoubleStep reflects the flag passed at construction, not the distance moved.
    EXPECT_TRUE(asSlide(m.slide(P, "e2", "e4", true)).isDoubleStep());
    EXPECT_FALSE(asSlide(m.slide(P, "e2", "e3")).isDoubleStep());
    const MoveValHandle enPassantMove = m.enPassant(P, p, "e5", "d6", "d5");
    const SlideMove<unsigned short>& enPassant = asSlide(enPassantMove);
    // En passant also counts as a capture. Its en-passant square is d5, where the captured pawn
    // stands, not the landing square d6.
    EXPECT_TRUE(enPassant.isCapture() && enPassant.isEnPassant());
    EXPECT_EQ(m.sq("d5"), enPassant.getEnPassantSquare());
    const MoveValHandle promotionMove = m.promotionCapture(P, r, "d7", "c8", N);
    const SlideMove<unsigned short>& promotion = asSlide(promotionMove);
    EXPECT_TRUE(promotion.isCapture() && promotion.isPromotion());
    EXPECT_EQ(r, promotion.getCapturedPiece());
    EXPECT_EQ(N, promotion.getPromotionPiece());
    // A promotion capture is undoable, and an uppercase pawn belongs to WHITE.
    EXPECT_TRUE(promotion.isUndoable());
    EXPECT_EQ(WHITE, promotion.getPlayer());
}

// Only ordinary slides, capture slides, game-end moves and setup moves reach a visit. Pawn
// captures, en passant, castling, passes and go drops throw ApplicationException. A takeback
// throws NotSupportedException and points to its contained move.
TEST(MoveHandlerTest, OnlyFourKindsDispatch) {
    MoveFactory m(chessCore());
    base::GameCoreRefHandle core = chessCore();
    const std::pair<MoveValHandle, std::string> dispatching[] = {
        {m.slide(N, "g1", "f3"), "ordinary"},
        {m.capture(B, n, "b5", "c6"), "capture"},
        {MoveValHandle(new GameEndMove(core, base::GameResult::Draw)), "game end"},
        {MoveValHandle(new SetupMove(core.createInitialPosition(0))), "setup"},
    };
    for (const auto& [move, visit] : dispatching) {
        // A fresh handler per move keeps a visit recorded for one move from leaking into the next
        // check.
        RecordingHandler handler;
        move->callMoveHandler(handler);
        EXPECT_EQ(visit, handler.visited);
    }
    // A go drop needs a go core, not the chess core the factory holds.
    base::GameCoreRefHandle go = goCore();
    for (const MoveValHandle& move :
         {m.pawnCapture(P, p, "e4", "d5"), m.enPassant(P, p, "e5", "d6", "d5"),
          m.castling(WHITE, 0), m.pass(WHITE), goDrop(go, WHITE, "h8")}) {
        RecordingHandler handler;
        EXPECT_TRUE(throwsWithText<base::ApplicationException>(
            [&] { move->callMoveHandler(handler); }, "This PlayMove cannot visit a move handler!"))
            << move->toString();
    }
    RecordingHandler handler;
    EXPECT_TRUE(throwsWithText<base::NotSupportedException>(
        [&] { TakebackMove(m.slide(N, "g1", "f3"), core).callMoveHandler(handler); },
        "TakebackMove::callMoveHandler : operation not supported! Please use a MoveHandler on "
        "the contained move_ instead."));
}

// Builds go drops on an unsigned-char core. Piece id 2 prints as X. The plain drop has no captures
// or co-attackers, and neither kind of drop converts to a slide.
TEST(DropMoveTest, TextsAndRefusals) {
    base::GameCoreRefHandle go = goCore();
    const auto* core = mxnCore<unsigned char>(go);
    OrdinaryDropMove<unsigned char> drop(core, WHITE, 2, Point(7, 7), true);
    EXPECT_EQ("DropMove with piece X at (7, 7)", drop.toString());
    EXPECT_TRUE(drop.isOrdinaryDropMove());
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { drop.getCaptures(); }, "This DropMove does not have captures!"));
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { drop.getCoAttackers(); }, "This DropMove does not have coAttackers!"));
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { drop.toSlideMove(); }, "This PlayMove cannot be converted to a SlideMove!"));
    // The first list holds the captured squares and the second the co-attackers, matching the
    // "Captures" and "CoAttackers" parts of the text.
    CaptureDropMove<unsigned char> reversi(core, WHITE, 2, Point(2, 3), true,
                                           {Point(3, 3), Point(4, 3)}, {Point(5, 3)});
    EXPECT_EQ(
        "CaptureDropMove with piece X at (2, 3) Captures: {(3, 3), (4, 3)} CoAttackers: "
        "{(5, 3)}",
        reversi.toString());
    EXPECT_EQ(std::vector<Point>{Point(5, 3)}, reversi.getCoAttackers());
    // The plain drop at (7, 7) and the capture drop at (2, 3) are expected to be unequal, yet
    // neither sorts before the other under operator<.
    EXPECT_FALSE(drop == reversi);
    EXPECT_FALSE(drop < reversi);
    EXPECT_FALSE(reversi < drop);
}

// A setup move's toString and move text are the same. Its player is the side to move in the
// position, it is not undoable, and toSetupMove returns the object itself. It compares equal to a
// setup move built from a separately created initial position and sorts before a knight slide.
TEST(SpecialMoveTest, SetupMoves) {
    base::GameCoreRefHandle core = chessCore();
    base::PositionValHandle start = core.createInitialPosition(0);
    SetupMove setup(start);
    EXPECT_EQ("/FEN \"64\"/", setup.toString());
    EXPECT_EQ(setup.toString(), setup.toMoveText(MoveTextFormat()));
    EXPECT_EQ(WHITE, setup.getPlayer());
    EXPECT_FALSE(setup.isUndoable());
    EXPECT_EQ(&setup, &setup.toSetupMove());
    EXPECT_TRUE(setup.getPosition() == start);
    EXPECT_TRUE(setup == SetupMove(core.createInitialPosition(0)));
    MoveFactory m(core);
    EXPECT_TRUE(setup < *m.slide(N, "g1", "f3"));
    EXPECT_FALSE(*m.slide(N, "g1", "f3") < setup);
    EXPECT_TRUE(throwsWithText<base::NotSupportedException>(
        [&] { setup.toPluginText(); }, "Move::toPluginText : operation not supported!"));

    // A position without a turn.
    base::GameCoreRefHandle fakeCore = chessCore();
    // Inherits TestPosition's constructors and changes only hasTurn, so the setup move must find
    // its player some other way.
    struct NoTurn : TestPosition<unsigned short> {
        using TestPosition::TestPosition;
        bool hasTurn() const override { return false; }
    };
    // When the position has no turn, getPlayer returns 7.
    EXPECT_EQ(7, SetupMove(base::PositionValHandle(new NoTurn(fakeCore, ""))).getPlayer());
}

// A game-end move for WhiteWins prints "1-0" in all three text forms and is not undoable. It has
// no player: getPlayer throws, and the message includes the result. In ordering, WhiteWins sorts
// before Draw, a game-end move sorts before a takeback, and a pass sorts before a game-end move.
TEST(SpecialMoveTest, GameEndMoves) {
    base::GameCoreRefHandle core = chessCore();
    GameEndMove end(core, base::GameResult::WhiteWins);
    EXPECT_EQ("1-0", end.toString());
    EXPECT_EQ("1-0", end.toMoveText(MoveTextFormat()));
    EXPECT_EQ("1-0", end.toPluginText());
    EXPECT_FALSE(end.isUndoable());
    EXPECT_EQ(base::GameResult::WhiteWins, end.getGameResult());
    EXPECT_TRUE(throwsWithText<base::NotSupportedException>(
        [&] { end.getPlayer(); }, "Move::getPlayer : operation not supported! Move is 1-0"));
    EXPECT_TRUE(throwsWithText<base::ClassCastException>(
        [&] { end.toSetupMove(); }, "GameEndMove::toSetupMove : is not a SetupMove!"));
    EXPECT_TRUE(throwsWithText<base::NotSupportedException>(
        [&] { end.toUndoPluginText(); }, "Move::toUndoPluginText : operation not supported!"));
    EXPECT_TRUE(end < GameEndMove(core, base::GameResult::Draw));
    EXPECT_TRUE(end == GameEndMove(core, base::GameResult::WhiteWins));
    MoveFactory m(core);
    EXPECT_TRUE(end < TakebackMove(m.slide(N, "g1", "f3"), core));
    EXPECT_FALSE(end < *m.pass(WHITE));
    EXPECT_TRUE(*m.pass(WHITE) < end);
}

// A takeback wraps a play move. toString embeds the inner move's text ("Takeback(Nf3)"), while
// toMoveText is just "Takeback". It reports the inner move's player and is undoable, but is not
// itself a play move.
TEST(SpecialMoveTest, TakebackMoves) {
    base::GameCoreRefHandle core = chessCore();
    MoveFactory m(core);
    TakebackMove takeback(m.slide(N, "g1", "f3"), core);
    EXPECT_EQ("Takeback(Nf3)", takeback.toString());
    EXPECT_EQ("Takeback", takeback.toMoveText(MoveTextFormat()));
    EXPECT_TRUE(takeback.isUndoable());
    EXPECT_FALSE(takeback.getFirstFlag());
    EXPECT_FALSE(takeback.isPlayMove());
    EXPECT_EQ(WHITE, takeback.getPlayer());
    // Equality and ordering follow the wrapped move. Two takebacks of g1-f3 are equal, and a
    // takeback of b1-c3 sorts before one of g1-f3. A takeback is never equal to, or smaller than,
    // the bare move it wraps.
    EXPECT_TRUE(takeback.getTakenBackMove() == m.slide(N, "g1", "f3"));
    EXPECT_TRUE(takeback == TakebackMove(m.slide(N, "g1", "f3"), core));
    EXPECT_FALSE(takeback < TakebackMove(m.slide(N, "g1", "f3"), core));
    EXPECT_TRUE(TakebackMove(m.slide(N, "b1", "c3"), core) < takeback);
    EXPECT_FALSE(takeback == *m.slide(N, "g1", "f3"));
    EXPECT_FALSE(takeback < *m.slide(N, "g1", "f3"));
    EXPECT_TRUE(throwsWithText<base::ClassCastException>(
        [&] { takeback.toSetupMove(); }, "TakebackMove::toSetupMove : is not a SetupMove!"));
    EXPECT_TRUE(throwsWithText<base::NotSupportedException>(
        [&] { takeback.getGameResult(); }, "Move::getGameResult : operation not supported!"));
    // The clone compares equal to the original.
    MoveValHandle copy(takeback.clone());
    EXPECT_TRUE(*copy == takeback);
    // Only play moves can be wrapped. Takebacks, game-end moves and setup moves are each refused
    // by the constructor.
    for (const MoveValHandle& notPlay :
         {MoveValHandle(new TakebackMove(m.slide(N, "g1", "f3"), core)),
          MoveValHandle(new GameEndMove(core, base::GameResult::Draw)),
          MoveValHandle(new SetupMove(core.createInitialPosition(0)))}) {
        EXPECT_TRUE(throwsWithText<base::ApplicationException>(
            [&] { TakebackMove(notPlay, core); },
            "TakebackMove constructor : move is not a PlayMove!"));
    }
}

}  // namespace
}  // namespace zanthmerlow::games::test
