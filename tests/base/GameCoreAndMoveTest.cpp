/*
 * Checks the default behaviour of the GameCore and Move interfaces, with the fake game supplying
 * the abstract parts. Each default either returns a neutral value or throws NotSupportedException
 * with a text that names the method. Core and move handles forward calls and comparisons to the
 * objects they hold, and throw NullPointerException when they are empty. BareMove sends selected
 * overrides back to the base-class defaults so those defaults can be observed.
 */
#include <gtest/gtest.h>

#include "FakeGame.h"
#include "base/ApplicationException.h"
#include "base/GameCore.h"
#include "base/GameCoreRefHandle.h"
#include "base/GameResult.h"
#include "base/MoveTextFormat.h"
#include "base/Point.h"
#include "base/PositionValHandle.h"
#include "base/ThrowsWithText.h"

namespace zanthmerlow::base {
namespace {

using fake::FakeMove;

TEST(GameCoreTest, DefaultsOfTheInterface) {
    fake::FakeCore core;
    EXPECT_EQ(MoveTextFormat(), core.getDefaultMoveTextFormat());
    EXPECT_FALSE(core.isDraughtsGame());
    EXPECT_EQ(6, core.getAccessibleSquares());
    EXPECT_TRUE(core.getExtraGameTags().empty());
    // By default a result's text is its chess-style string.
    EXPECT_EQ(GameResult::Draw.toChessStyleString(), core.gameResultToString(GameResult::Draw));
    EXPECT_TRUE(throwsWithText<NotSupportedException>([&] { core.getGameType(); },
                                                      "GameCore::getGameType : not supported!"));
    EXPECT_TRUE(throwsWithText<NotSupportedException>([&] { core.getFontName(); },
                                                      "GameCore::getFontName : not supported!"));
    EXPECT_TRUE(throwsWithText<NotSupportedException>(
        [&] { core.getDefaultExtension(); }, "GameCore::getDefaultExtension : not supported!"));
}

TEST(GameCoreTest, PositionTextsAreRefusedByDefaultWhateverTheText) {
    GameCoreRefHandle core = fake::makeCore();
    // Both an empty text and a valid empty-board FEN are refused, so the default throws without
    // looking at the text.
    for (const char* text : {"", "8/8/8/8/8/8/8/8 w - - 0 1"}) {
        EXPECT_TRUE(throwsWithText<NotSupportedException>(
            [&] { core.createPositionFromFen(text, false); },
            "GameCore::createPositionFromFen : this operation is not supported!"));
        EXPECT_TRUE(throwsWithText<NotSupportedException>(
            [&] { core.createPositionFromPluginFen(text); },
            "GameCore::createPositionFromPluginFen : this operation is not supported!"));
    }
}

TEST(GameCoreTest, CoresAreTheSameGameWhenTheirNamesAgree) {
    // Handles compare by game name: two separately created cores named "Chess" are equal, two
    // empty handles are equal, and an empty handle never equals a filled one.
    EXPECT_TRUE(fake::makeCore("Chess") == fake::makeCore("Chess"));
    EXPECT_FALSE(fake::makeCore("Chess") == fake::makeCore("Chess960"));
    EXPECT_TRUE(GameCoreRefHandle() == GameCoreRefHandle());
    EXPECT_FALSE(GameCoreRefHandle() == fake::makeCore());
}

TEST(GameCoreTest, ForwardersHandTheCoreItsOwnHandle) {
    GameCoreRefHandle core = fake::makeCore();
    // The handle passes itself to the core as the self argument, so the new position's core handle
    // equals this one and its core pointer is the same object.
    PositionValHandle position = core.createInitialPosition(1);
    EXPECT_TRUE(position.getGameCore() == core);
    EXPECT_EQ(&*core, position->getGameCorePtr());
    GameCoreRefHandle empty;
    // An empty handle throws from operator-> before any core method is reached.
    EXPECT_TRUE(throwsWithText<NullPointerException>([&] { empty.createInitialPosition(0); },
                                                     "ConstHandle<T> operator-> : is null!"));
    EXPECT_TRUE(throwsWithText<NullPointerException>([&] { empty.getExtraGameTags(); },
                                                     "ConstHandle<T> operator-> : is null!"));
}

// A move that keeps every default of the interface.
class BareMove : public FakeMove {
public:
    // Built as a GameEnd move so it still has a FakeMove's toString, which shows up in the
    // getPlayer error text.
    BareMove() : FakeMove(FakeMove::Kind::GameEnd) {}
    int getPlayer() const override { return Move::getPlayer(); }
    std::string toPluginText() const override { return Move::toPluginText(); }
    bool matches(const Move& other) const override { return Move::matches(other); }
    MoveValHandle getTakenBackMove() const override { return Move::getTakenBackMove(); }
};

TEST(MoveTest, RefusingDefaultsCarryTheirTexts) {
    BareMove move;
    // The getPlayer default appends "Move is" and the move's toString to its message.
    EXPECT_TRUE(throwsWithText<NotSupportedException>(
        [&] { move.getPlayer(); },
        "Move::getPlayer : operation not supported! Move is FakeMove 102"));
    EXPECT_TRUE(throwsWithText<NotSupportedException>(
        [&] { move.toPluginText(); }, "Move::toPluginText : operation not supported!"));
    EXPECT_TRUE(throwsWithText<NotSupportedException>(
        [&] { move.toUndoPluginText(); }, "Move::toUndoPluginText : operation not supported!"));
    EXPECT_TRUE(throwsWithText<NotSupportedException>(
        [&] { move.getTakenBackMove(); }, "Move::getTakenBackMove : operation not supported!"));
    EXPECT_TRUE(throwsWithText<NotSupportedException>(
        [&] { move.getGameResult(); }, "Move::getGameResult : operation not supported!"));
    EXPECT_TRUE(throwsWithText<NotSupportedException>(
        [&] { move.getSource(); }, "Move::getSource : operation not supported!"));
    EXPECT_TRUE(throwsWithText<NotSupportedException>([&] { move.getDest(); },
                                                      "Move::getDest : operation not supported!"));
    // Defaults that do not throw: moves are not undoable and the first flag is false.
    EXPECT_FALSE(move.isUndoable());
    EXPECT_FALSE(move.getFirstFlag());
    // The default matches accepts another BareMove but rejects a play FakeMove.
    EXPECT_TRUE(move.matches(BareMove()));
    EXPECT_FALSE(move.matches(FakeMove(1, 0)));
}

// Handle equality and order compare the held moves, so a handle to a separately built FakeMove(1,
// 0) equals a. Ordering against an empty handle dereferences it and throws, while equality with an
// empty handle is allowed.
TEST(MoveTest, HandleComparisons) {
    MoveValHandle a(new FakeMove(1, 0));
    MoveValHandle b(new FakeMove(2, 0));
    EXPECT_TRUE(MoveValHandle() == MoveValHandle());
    EXPECT_FALSE(MoveValHandle() == a);
    EXPECT_TRUE(a == MoveValHandle(new FakeMove(1, 0)));
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(throwsWithText<NullPointerException>([&] { (void)(a < MoveValHandle()); },
                                                     "ConstHandle<T> operator* : is null!"));
}

}  // namespace
}  // namespace zanthmerlow::base
