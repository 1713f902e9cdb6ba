/*
 * Tests the Reversi game core: which board sizes it accepts, the records it logs when created and
 * released, its fixed answers to game questions, cloning, the start types it supports, how it
 * resolves default notation and coordinate settings, and the start positions it creates. Most
 * tests build a core directly; a few go through the handle returned by reversi8x8(). Error cases
 * are checked by exact text with throwsWithText, and log records by LogCapture.
 */
#include "games/ReversiCore.h"

#include <gtest/gtest.h>

#include "ReversiTestPositions.h"
#include "base/ApplicationException.h"
#include "base/InitialPositionTypes.h"
#include "base/LevelGuard.h"
#include "base/ThrowsWithText.h"
#include "support/LogCapture.h"

namespace zanthmerlow::games::test {
namespace {

using base::ApplicationException;
using base::ArgumentException;
using base::CoordinateFormat;
using base::InitialPositionTypes;
using base::MxnLayout;
using base::NotationFormat;
using base::NotSupportedException;

// Both sides must be even and lie from 4 to 52; 3x8 is odd and too small at once and gets the
// range message, so the range check comes before the evenness check.
TEST(ReversiCoreTest, BoardSidesMustBeEvenAndFromFourToFiftyTwo) {
    const char* range = "Incorrect size! Width and height must be between 4 and 52.";
    const char* even = "Incorrect size! Width and height must be even.";
    struct Case {
        int width;
        int height;
        const char* error;
    };
    for (const Case& c : {Case{3, 8, range}, Case{8, 2, range}, Case{54, 8, range},
                          Case{8, 54, range}, Case{6, 5, even}, Case{5, 6, even},
                          Case{4, 4, nullptr}, Case{52, 52, nullptr}, Case{6, 10, nullptr}}) {
        // Constructing inside a lambda lets throwsWithText run it, and the core is released when
        // the lambda returns.
        const auto build = [&] { SizedReversiCore core(MxnLayout(c.width, c.height)); };
        if (c.error == nullptr) {
            EXPECT_NO_THROW(build()) << c.width << "x" << c.height;
        } else {
            EXPECT_TRUE(throwsWithText<ArgumentException>(build, c.error))
                << c.width << "x" << c.height;
        }
    }
}

// At logging level 5 building and releasing one core must leave exactly one creation record and
// one release record.
TEST(ReversiCoreTest, LogsCreationAndReleaseAtLevelFive) {
    const base::LevelGuard level(5);
    const testsupport::LogCapture capture;
    { Reversi8x8Core core; }
    const auto created = capture.recordsWithText("Reversi created");
    const auto freed = capture.recordsWithText("Reversi freed");
    ASSERT_EQ(1u, created.size());
    ASSERT_EQ(1u, freed.size());
    EXPECT_EQ("66", created[0].senderId);
    EXPECT_EQ("Reversi", created[0].senderName);
    EXPECT_EQ("Constructor", created[0].msgTypeName);
    EXPECT_EQ("11", freed[0].msgTypeId);
    EXPECT_EQ("Destructor", freed[0].msgTypeName);
}

// Fixed answers of the 8x8 core; the game type and font name are unsupported and throw, and so
// does building a position from either kind of FEN text.
TEST(ReversiCoreTest, Answers) {
    const Reversi8x8Core core;
    EXPECT_EQ("Reversi (8x8)", core.getName());
    EXPECT_EQ("Reversi (8x8) Layout: 8 x 8", core.getDescription());
    EXPECT_FALSE(core.canDetectRotation());
    EXPECT_FALSE(core.usesCheckMate());
    EXPECT_FALSE(core.hasRandomInitialPosition());
    EXPECT_FALSE(core.isDraughtsGame());
    EXPECT_EQ("pgn", core.getDefaultExtension());
    EXPECT_EQ(6, core.getAccessibleSquares());
    EXPECT_EQ("1-0", core.gameResultToString(base::GameResult::WhiteWins));
    EXPECT_TRUE(core.hasTopLeftOrigin());
    EXPECT_FALSE(core.hasBottomLeftOrigin());
    EXPECT_EQ(ReversiPieceSet::WHITE_OR_BLACK, core.getPieceSet()->getPieceBySensorCode(7).getId());
    EXPECT_TRUE(throwsWithText<NotSupportedException>([&] { core.getGameType(); },
                                                      "GameCore::getGameType : not supported!"));
    EXPECT_THROW(core.getFontName(), NotSupportedException);
    const base::GameCoreRefHandle handle = reversi8x8();
    EXPECT_THROW(handle.createPositionFromFen("8/8/8/8/8/8/8/8 W", false), NotSupportedException);
    EXPECT_THROW(handle.createPositionFromPluginFen("8/8/8/8/8/8/8/8"), NotSupportedException);
}

// A clone compares equal and points at the same piece set object, so the piece set is shared, not
// copied.
TEST(ReversiCoreTest, ACloneIsTheSameGameSharingThePieceSet) {
    const Reversi8x8Core core;
    const std::unique_ptr<Reversi8x8Core> copy(core.clone());
    EXPECT_TRUE(*copy == core);
    EXPECT_EQ(&*core.getPieceSet(), &*copy->getPieceSet());
}

// An unsupported start type answers false, but INIT_SETUP and values outside the known ones throw
// instead of answering.
TEST(ReversiCoreTest, StartTypes) {
    const Reversi8x8Core core;
    EXPECT_TRUE(core.hasInitialPosition(InitialPositionTypes::INIT_DEFAULT));
    EXPECT_TRUE(core.hasInitialPosition(InitialPositionTypes::INIT_DETECT));
    EXPECT_FALSE(core.hasInitialPosition(InitialPositionTypes::INIT_RANDOM));
    for (int startType : {InitialPositionTypes::INIT_SETUP, -1, 4}) {
        EXPECT_TRUE(throwsWithText<ApplicationException>(
            [&] { core.hasInitialPosition(startType); },
            "ReversiCore::hasInitialPosition: Unknown startType!"));
    }
}

// Default notation resolves to Short; default coordinates resolve to AlgebraicTopDown, and the
// three numeric variants that depend on side all resolve to NumericAll, while every other setting
// is returned unchanged.
TEST(ReversiCoreTest, ResolvesDefaultsToShortTopDownAndNumbersAllSquares) {
    const Reversi8x8Core core;
    EXPECT_EQ(NotationFormat::Short, core.resolveNotationFormat(NotationFormat::Default));
    EXPECT_EQ(NotationFormat::Long, core.resolveNotationFormat(NotationFormat::Long));
    const std::pair<CoordinateFormat, CoordinateFormat> cases[] = {
        {CoordinateFormat::Default, CoordinateFormat::AlgebraicTopDown},
        {CoordinateFormat::NumericAuto, CoordinateFormat::NumericAll},
        {CoordinateFormat::NumericWhite, CoordinateFormat::NumericAll},
        {CoordinateFormat::NumericBlack, CoordinateFormat::NumericAll},
        {CoordinateFormat::AlgebraicBottomUp, CoordinateFormat::AlgebraicBottomUp},
        {CoordinateFormat::AlgebraicTopDown, CoordinateFormat::AlgebraicTopDown},
        {CoordinateFormat::NumericAll, CoordinateFormat::NumericAll},
        {CoordinateFormat::NumericBlackBottomRightUp, CoordinateFormat::NumericBlackBottomRightUp}};
    for (const auto& [setting, resolved] : cases) {
        EXPECT_EQ(resolved, core.resolveCoordinateFormat(setting)) << setting.toString();
    }
}

// Although the core reports no random start, asking for one yields the four centre discs with open
// colour, like the detect start; a 10x10 scan is refused by the 8x8 core.
TEST(ReversiCoreTest, PositionsFromStartTypesAndScans) {
    const base::GameCoreRefHandle core = reversi8x8();
    EXPECT_EQ("8/8/8/3WB3/3BW3/8/8/8 W",
              core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT).toString());
    EXPECT_EQ("8/8/8/3SS3/3SS3/8/8/8 W",
              core.createInitialPosition(InitialPositionTypes::INIT_RANDOM).toString());
    EXPECT_THROW(core.createPositionFromSensorBoard(base::MxnSensorBoard(MxnLayout(10, 10))),
                 ArgumentException);
}

}  // namespace
}  // namespace zanthmerlow::games::test
