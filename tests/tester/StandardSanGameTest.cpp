/*
 * Checks that StandardSanGame turns move texts into standard SAN only while it knows the position,
 * and passes texts through unchanged before any new game, after a text that names no move, and
 * after a new game from an invalid FEN.
 */
#include "tester/StandardSanGame.h"

#include <string>

#include <gtest/gtest.h>

#include "games/GameCoreMaker.h"

namespace {

using zanthmerlow::games::GameCoreMaker;

const std::string CHESS_START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST(StandardSanGameTest, FollowsTakebacksAndLeavesTextsAloneWhereThePositionIsUnknown) {
    StandardSanGame game;
    EXPECT_EQ(game.play("nc6"), "nc6");

    game.newGame(GameCoreMaker::makeGameCoreByGameType(0), CHESS_START);
    EXPECT_EQ(game.play("e4"), "e4");
    EXPECT_EQ(game.play("nc6"), "Nc6");
    // takeBack returns to the position after e4, so the next text is read as black's reply there.
    game.takeBack();
    EXPECT_EQ(game.play("nf6"), "Nf6");
    // A text that names no move leaves the position unknown until the next new game.
    EXPECT_EQ(game.play("qh4"), "qh4");
    EXPECT_EQ(game.play("Nf3"), "Nf3");
    game.newGame(GameCoreMaker::makeGameCoreByGameType(0), "not a position");
    EXPECT_EQ(game.play("nc3"), "nc3");
}

}  // namespace
