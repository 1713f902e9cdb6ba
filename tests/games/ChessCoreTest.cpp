/*
 * Checks what the two chess cores share and where they differ, along with the test core built
 * through TestChessCore. It covers names, game types and tags, which initial-position types each
 * core accepts, and how default notation and coordinate formats resolve. It also covers
 * descriptions at two log levels, the allowed board sizes, cloning, and positions made from sensor
 * scans, FEN and plugin FEN text. Every test builds its own cores, so nothing carries over between
 * tests.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/CoordinateFormat.h"
#include "base/InitialPositionTypes.h"
#include "base/LevelGuard.h"
#include "base/MxnSensorBoard.h"
#include "base/NotationFormat.h"
#include "base/ThrowsWithText.h"
#include "games/Chess960Core.h"
#include "games/FixChessPosition.h"
#include "games/InternationalChessCore.h"
#include "support/ChessTestSupport.h"

namespace zanthmerlow::games {
namespace {

using base::CoordinateFormat;
using base::GameCoreRefHandle;
using base::InitialPositionTypes;
using base::NotationFormat;
using testsupport::TestChessCore;

TEST(ChessCoreTest, WhatTheTwoCoresAnswer) {
    const InternationalChessCore chess;
    const Chess960Core chess960;
    EXPECT_EQ(chess.getName(), "International Chess");
    EXPECT_EQ(chess960.getName(), "Chess960");
    EXPECT_EQ(chess.getGameType(), 0);
    EXPECT_EQ(chess960.getGameType(), 10);
    EXPECT_FALSE(chess.hasRandomInitialPosition());
    EXPECT_TRUE(chess960.hasRandomInitialPosition());
    EXPECT_TRUE(chess.getExtraGameTags().empty());
    // ASSERT rather than EXPECT on the size, because the following lines index elements 0 and 1
    // and would read past the end if fewer tags came back.
    ASSERT_EQ(chess960.getExtraGameTags().size(), 2u);
    EXPECT_EQ(chess960.getExtraGameTags()[0].name, "Variant");
    EXPECT_EQ(chess960.getExtraGameTags()[0].value, "Chess960");
    EXPECT_EQ(chess960.getExtraGameTags()[1].name, "GameType");
    // The GameType tag carries, as text, the same number that getGameType returns.
    EXPECT_EQ(chess960.getExtraGameTags()[1].value, "10");
    // Each check in the loop goes through the BaseChessCore pointer, so it must hold for both
    // cores alike.
    for (const BaseChessCore* core : {static_cast<const BaseChessCore*>(&chess),
                                      static_cast<const BaseChessCore*>(&chess960)}) {
        EXPECT_EQ(core->getFontName(), "Chess Merida");
        EXPECT_EQ(core->getDefaultExtension(), "pgn");
        EXPECT_TRUE(core->canDetectRotation());
        EXPECT_TRUE(core->usesCheckMate());
        EXPECT_FALSE(core->isDraughtsGame());
        EXPECT_EQ(core->getAccessibleSquares(), 6);
        EXPECT_TRUE(core->hasTopLeftOrigin());
        EXPECT_FALSE(core->hasBottomLeftOrigin());
        EXPECT_EQ(core->getLayout(), base::MxnLayout(8, 8));
        EXPECT_EQ(core->gameResultToString(base::GameResult::WhiteWins), "1-0");
    }
    // Handles wrapping cores of different kinds must compare unequal.
    EXPECT_FALSE(GameCoreRefHandle(new InternationalChessCore()) ==
                 GameCoreRefHandle(new Chess960Core()));
}

TEST(ChessCoreTest, InitialPositionTypes) {
    const InternationalChessCore chess;
    const Chess960Core chess960;
    struct Case {
        int type;
        bool chess;
        bool chess960;
    };
    // Each case gives one start type and whether plain chess and Chess960 accept it: only plain
    // chess takes INIT_DEFAULT, only Chess960 takes INIT_RANDOM, and both take detection and
    // setup.
    for (const Case& c : {Case{InitialPositionTypes::INIT_DEFAULT, true, false},
                          Case{InitialPositionTypes::INIT_DETECT, true, true},
                          Case{InitialPositionTypes::INIT_RANDOM, false, true},
                          Case{InitialPositionTypes::INIT_SETUP, true, true}}) {
        EXPECT_EQ(chess.hasInitialPosition(c.type), c.chess) << c.type;
        EXPECT_EQ(chess960.hasInitialPosition(c.type), c.chess960) << c.type;
    }
    // A type outside the four, here 4, raises an ApplicationException with this exact text instead
    // of answering false.
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { chess.hasInitialPosition(4); },
        "BaseChessCore::hasInitialPosition: Unknown startType!"));
}

TEST(ChessCoreTest, FormatResolution) {
    const InternationalChessCore chess;
    // Default notation resolves to short notation, while an explicit format passes through
    // unchanged.
    EXPECT_EQ(chess.resolveNotationFormat(NotationFormat::Default), NotationFormat::Short);
    EXPECT_EQ(chess.resolveNotationFormat(NotationFormat::Long), NotationFormat::Long);
    struct Case {
        CoordinateFormat given;
        CoordinateFormat resolved;
    };
    // Default becomes bottom-up algebraic and all three numeric variants collapse to NumericAll,
    // while explicit top-down algebraic and the black bottom-right numeric format are kept as
    // given.
    for (const Case& c :
         {Case{CoordinateFormat::Default, CoordinateFormat::AlgebraicBottomUp},
          Case{CoordinateFormat::NumericAuto, CoordinateFormat::NumericAll},
          Case{CoordinateFormat::NumericWhite, CoordinateFormat::NumericAll},
          Case{CoordinateFormat::NumericBlack, CoordinateFormat::NumericAll},
          Case{CoordinateFormat::AlgebraicTopDown, CoordinateFormat::AlgebraicTopDown},
          Case{CoordinateFormat::NumericBlackBottomRightUp,
               CoordinateFormat::NumericBlackBottomRightUp}}) {
        EXPECT_EQ(chess.resolveCoordinateFormat(c.given), c.resolved) << c.given.toString();
    }
}

TEST(ChessCoreTest, Descriptions) {
    // At level 0 the descriptions are the short texts below; the next test shows that at level 5 a
    // piece list is added.
    base::LevelGuard level(0);
    // The International Chess core returns a fixed sentence, while Chess960 and the test core
    // build theirs from name, board size and, for Chess960, a line on the random start, ending
    // with a blank line.
    EXPECT_EQ(InternationalChessCore().getDescription(),
              "International Chess is the most commonly played form of Chess, following the "
              "official FIDE rules.");
    EXPECT_EQ(Chess960Core().getDescription(),
              "Chess960\nChess.\nIt is played on a rectangular 8 x 8 board.\n"
              "The initial position is randomly chosen.\n\n");
    // With false as the third argument the random-start line is absent, so the size line is
    // followed directly by the closing blank line.
    EXPECT_EQ(TestChessCore(6, 9, false).getDescription(),
              "Test Chess\nChess.\nIt is played on a rectangular 6 x 9 board.\n\n");
}

TEST(ChessCoreTest, DescriptionListsThePiecesWhenLoggingMuch) {
    base::LevelGuard level(5);
    const std::string description = Chess960Core().getDescription();
    // find only checks that the piece list and the position size appear somewhere in the text, not
    // their full content.
    EXPECT_NE(description.find("PieceInfo list: \nImpossible Id=0"), std::string::npos);
    EXPECT_NE(description.find("\nPosition size: "), std::string::npos);
}

TEST(ChessCoreTest, BoardSizesFromFourToFiftyTwo) {
    // 4 and 52 are inclusive limits and are accepted in either dimension.
    EXPECT_NO_THROW(TestChessCore(4, 52, false));
    // One width below the range, one width above it and one height below it, each refused with the
    // same message.
    for (const auto& [width, height] : {std::pair{3, 8}, std::pair{53, 8}, std::pair{8, 3}}) {
        EXPECT_TRUE(throwsWithText<base::ArgumentException>(
            [&, w = width, h = height] { TestChessCore(w, h, false); },
            "Incorrect size! Width and height must be between 4 and 52."));
    }
}

TEST(ChessCoreTest, PositionsNeedAnEightByEightCore) {
    // A 10 by 8 core is valid by itself, being within 4 to 52, but FixChessPosition<8, 8> checks
    // the core's layout in its constructor and refuses it.
    const GameCoreRefHandle core(new TestChessCore(10, 8, false));
    EXPECT_TRUE(throwsWithText<base::ArgumentException>(
        [&] { FixChessPosition<8, 8>(core, InitialPositionTypes::INIT_DEFAULT); },
        "FixChessPosition constructor : layout mismatch!"));
}

TEST(ChessCoreTest, CloneSharesThePieceSet) {
    const Chess960Core core;
    // The clone is held in a unique_ptr so it is deleted when the test ends.
    const std::unique_ptr<Chess960Core> copy(core.clone());
    // The piece sets are compared by address: the copy must refer to the very same set object.
    EXPECT_EQ(&*copy->getPieceSet(), &*core.getPieceSet());
    EXPECT_EQ(copy->getName(), "Chess960");
}

TEST(ChessCoreTest, PositionsFromScansAndTexts) {
    const GameCoreRefHandle core(new InternationalChessCore());
    base::MxnSensorBoard scan(base::MxnLayout(8, 8));
    scan.setToBeginPosition();
    // A position built from a sensor scan, even of the start position, has an unknown turn.
    EXPECT_EQ(core.createPositionFromSensorBoard(scan).getTurn(), UNKNOWN);
    // A 10 by 10 scan does not match the 8 by 8 layout and is refused.
    EXPECT_THROW(core.createPositionFromSensorBoard(base::MxnSensorBoard(base::MxnLayout(10, 10))),
                 base::ArgumentException);
    const std::string fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
    // With ignoreExtraFields false, the turn field b is read.
    EXPECT_EQ(core.createPositionFromFen(fen, false).getTurn(), BLACK);
    const auto start = core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    // A round trip through plugin FEN keeps placement and castling but brings turn and en passant
    // back as question marks and the counters as 0 0.
    const auto fromPluginText = core.createPositionFromPluginFen(start.toPluginFenString());
    EXPECT_EQ(fromPluginText.toString(),
              "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR ? KQkq ? 0 0");
    // With true, the same FEN's turn and en-passant fields are skipped, so both are unknown
    // although the text gives b and e3.
    const auto ignored = core.createPositionFromFen(fen, true);
    EXPECT_EQ(ignored.getTurn(), UNKNOWN);
    EXPECT_EQ(testsupport::asChess(ignored).getEnPassantFile().getValue(), EnPassantFile::UNKNOWN);
}

}  // namespace
}  // namespace zanthmerlow::games
