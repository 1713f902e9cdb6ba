/*
 * Checks the fixed answers of the eight draughts cores against one table of expected facts. It
 * then tests the rules they share or differ in: coordinate and notation format resolution, the
 * value each initial row gets, which steps a piece may take, and how sensor scans become
 * positions. Cores are made fresh through factories for each case, so no state passes between
 * cases. Bad input, such as an unknown row, an invalid step or a scan of the wrong size, must
 * throw with the exact message. Several of these messages carry a base class name rather than the
 * concrete core's.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DraughtsTestPositions.h"
#include "base/ApplicationException.h"
#include "base/CoordinateFormat.h"
#include "base/GameCoreRefHandle.h"
#include "base/GameResult.h"
#include "base/InitialPositionTypes.h"
#include "base/MoveTextFormat.h"
#include "base/MxnSensorBoard.h"
#include "base/NotationFormat.h"
#include "base/PositionValHandle.h"
#include "base/ThrowsWithText.h"
#include "games/BaseBrazilianDraughts8x8Core.h"
#include "games/BaseEnglishCheckersCore.h"
#include "games/BaseRussianDraughts8x8Core.h"
#include "games/InternationalDraughtsCore.h"
#include "games/TurkishDraughtsCore.h"

namespace zanthmerlow::games {
namespace {

using base::CoordinateFormat;
using base::GameCoreRefHandle;
using base::InitialPositionTypes;
using base::MxnLayout;
using base::MxnSensorBoard;
using base::NotationFormat;

using CoreMaker = std::function<BaseDraughtsCore*()>;

// Wraps a core's default constructor in a factory, so each table entry can name one core type and
// make a new instance whenever a test needs it.
template <typename Core>
CoreMaker maker() {
    return [] { return new Core(); };
}

// One row of expected facts per core; the tests compare each field with that core's own answer.
struct CoreFacts {
    CoreMaker make;
    std::string name;
    // Game type number, also expected in decimal as the value of the GameType tag.
    int gameType;
    int width;
    int height;
    // The five rule flags in the order removesPrisonersImmediately, mustCompleteCapture,
    // isCaptureCompulsory, mustTakeMaximumCapture, promotesDuringCapture.
    std::vector<bool> flags;
    // Compared with getAccessibleSquares: 2 for the cores on dark squares and 6 for Turkish; the
    // scans built below pass the same two values.
    int accessibleSquares;
    // Coordinate format that the core's default move text format must carry.
    CoordinateFormat coordinates;
    // Symbol the default format must carry for captures, ':' for Russian and 'x' for the others.
    char captureSymbol;
    // Expected value of the Variant tag, shared by an 8x8 core and its 10x10 twin.
    std::string variantTag;
    // The piece that sensor code 7 stands for tells the three piece sets apart: a White Crown
    // on the 10x10 board, nothing on the 8x8 board, a Black Man in the Turkish set.
    unsigned short sensorSeven;
    std::string description;
};

// Built on first use and kept for the whole run. The On10x10 cores report the same 8x8 layout,
// type and flags as their 8x8 twins and differ in name, sensor-seven piece and description.
const std::vector<CoreFacts>& allCores() {
    static const std::vector<CoreFacts> cores = {
        {maker<InternationalDraughtsCore>(),
         "International Draughts 10x10",
         20,
         10,
         10,
         {false, true, true, true, false},
         2,
         CoordinateFormat::NumericBlack,
         'x',
         "International Draughts",
         8,
         "International Draughts is played on a 10x10 board, on the black-colored squares "
         "only."},
        {maker<EnglishCheckers8x8Core>(),
         "English Checkers 8x8",
         21,
         8,
         8,
         {false, true, true, false, false},
         2,
         CoordinateFormat::NumericBlackBottomRightUp,
         'x',
         "English Checkers",
         1853,
         "English Checkers 8x8, is recorded on a Zanth 8x8 EBoard using draughts pieces."},
        {maker<EnglishCheckers8x8On10x10Core>(),
         "English Checkers 8x8 (played on 10x10 EBoard)",
         21,
         8,
         8,
         {false, true, true, false, false},
         2,
         CoordinateFormat::NumericBlackBottomRightUp,
         'x',
         "English Checkers",
         8,
         "English Checkers 8x8, is recorded on a Zanth 10x10 EBoard using draughts pieces. The "
         "border squares are not used."},
        {maker<RussianDraughts8x8Core>(),
         "Russian Draughts 8x8",
         25,
         8,
         8,
         {false, true, true, false, true},
         2,
         CoordinateFormat::AlgebraicBottomUp,
         ':',
         "Russian Draughts",
         1853,
         "Russian Draughts 8x8 is played on a Zanth 8x8 EBoard with draughts pieces. The rules "
         "are slightly different from International Draughts: upon reaching the back rank, a "
         "stone promotes immediately and can continue jumping as a king; capture constraints: "
         "any sequence may be chosen, as long as all possible captures are made."},
        {maker<RussianDraughts8x8On10x10Core>(),
         "Russian Draughts 8x8 (played on 10x10 EBoard)",
         25,
         8,
         8,
         {false, true, true, false, true},
         2,
         CoordinateFormat::AlgebraicBottomUp,
         ':',
         "Russian Draughts",
         8,
         "Russian Draughts 8x8 is played on a Zanth 10x10 EBoard with draughts pieces, of wich "
         "the border squares are not used. The rules are the same as for International "
         "Draughts 10x10."},
        {maker<BrazilianDraughts8x8Core>(),
         "Brazilian Draughts 8x8",
         26,
         8,
         8,
         {false, true, true, true, false},
         2,
         CoordinateFormat::AlgebraicBottomUp,
         'x',
         "Brazilian Draughts",
         1853,
         "Brazilian Draughts 8x8 is played on a Zanth 8x8 EBoard with draughts pieces. The rules "
         "are the same as for International Draughts 10x10."},
        {maker<BrazilianDraughts8x8On10x10Core>(),
         "Brazilian Draughts 8x8 (played on 10x10 EBoard)",
         26,
         8,
         8,
         {false, true, true, true, false},
         2,
         CoordinateFormat::AlgebraicBottomUp,
         'x',
         "Brazilian Draughts",
         8,
         "Brazilian Draughts 8x8 is played on a Zanth 10x10 EBoard with draughts pieces, of wich "
         "the border squares are not used.  The rules are the same as for International "
         "Draughts 10x10."},
        {maker<TurkishDraughtsCore>(),
         "Turkish Draughts 8x8",
         29,
         8,
         8,
         {true, true, true, true, false},
         6,
         CoordinateFormat::AlgebraicBottomUp,
         'x',
         "Turkish Draughts",
         16,
         "Turkish Draughts, also known as Dama or Turkish Checkers, is played on a 8x8 board on "
         "both white and black squares. It can be recorded using an 8x8 Zanth Electronics "
         "Board. Use pawn figures for men, and king/queen/rook figures for kings."},
    };
    return cores;
}

// Every core is checked against its row, and SCOPED_TRACE names the failing core.
TEST(DraughtsCores, FactsOfEveryCore) {
    for (const CoreFacts& facts : allCores()) {
        const std::unique_ptr<BaseDraughtsCore> core(facts.make());
        SCOPED_TRACE(facts.name);
        EXPECT_EQ(core->getName(), facts.name);
        EXPECT_EQ(core->getGameType(), facts.gameType);
        EXPECT_EQ(core->getLayout(), MxnLayout(facts.width, facts.height));
        EXPECT_EQ(core->getDescription(), facts.description);
        EXPECT_EQ(
            std::vector<bool>({core->removesPrisonersImmediately(), core->mustCompleteCapture(),
                               core->isCaptureCompulsory(), core->mustTakeMaximumCapture(),
                               core->promotesDuringCapture()}),
            facts.flags);
        EXPECT_EQ(core->getAccessibleSquares(), facts.accessibleSquares);
        EXPECT_EQ(core->getDraughtsPieceSet()->getPieceBySensorCode(7).getId(), facts.sensorSeven);

        // Default format expected for every core: long notation with a separator, plus the core's
        // coordinates and capture symbol.
        base::MoveTextFormat format;
        format.notationFormat = NotationFormat::Long;
        format.coordinateFormat = facts.coordinates;
        format.separator = true;
        format.captureSymbol = facts.captureSymbol;
        EXPECT_EQ(core->getDefaultMoveTextFormat(), format);

        // Exactly two extra tags, Variant then GameType, in that order.
        const std::vector<base::GameTag> tags = core->getExtraGameTags();
        ASSERT_EQ(tags.size(), 2u);
        EXPECT_EQ(tags[0].name, "Variant");
        EXPECT_EQ(tags[0].value, facts.variantTag);
        EXPECT_EQ(tags[1].name, "GameType");
        EXPECT_EQ(tags[1].value, std::to_string(facts.gameType));

        const std::unique_ptr<base::GameCore> clone(core->clone());
        EXPECT_EQ(clone->getName(), facts.name);
    }
}

// Answers that do not depend on the variant: draughts font and pdn extension, bottom-left origin,
// results written as 2-0, 0-2 and 1-1, and which start types exist.
TEST(DraughtsCores, AnswersSharedByEveryCore) {
    for (const CoreFacts& facts : allCores()) {
        const std::unique_ptr<BaseDraughtsCore> core(facts.make());
        SCOPED_TRACE(facts.name);
        EXPECT_EQ(core->getFontName(), "Draughts Korvel");
        EXPECT_EQ(core->getDefaultExtension(), "pdn");
        EXPECT_TRUE(core->isDraughtsGame());
        EXPECT_TRUE(core->canDetectRotation());
        EXPECT_FALSE(core->usesCheckMate());
        EXPECT_FALSE(core->hasRandomInitialPosition());
        EXPECT_FALSE(core->hasTopLeftOrigin());
        EXPECT_TRUE(core->hasBottomLeftOrigin());
        EXPECT_EQ(core->gameResultToString(base::GameResult::WhiteWins), "2-0");
        EXPECT_EQ(core->gameResultToString(base::GameResult::BlackWins), "0-2");
        EXPECT_EQ(core->gameResultToString(base::GameResult::Draw), "1-1");
        EXPECT_EQ(core->gameResultToString(base::GameResult::Unfinished), "*");
        EXPECT_TRUE(core->hasInitialPosition(InitialPositionTypes::INIT_DEFAULT));
        EXPECT_TRUE(core->hasInitialPosition(InitialPositionTypes::INIT_DETECT));
        EXPECT_FALSE(core->hasInitialPosition(InitialPositionTypes::INIT_RANDOM));
        // INIT_SETUP and the unknown value 7 are not answered with false; the query throws.
        for (const int startType : {InitialPositionTypes::INIT_SETUP, 7}) {
            EXPECT_TRUE(throwsWithText<base::ApplicationException>(
                [&] { core->hasInitialPosition(startType); },
                "BaseDraughtsCore::hasInitialPosition : inconsistent startType!"));
        }
        // The core and its positions share one piece set.
        EXPECT_EQ(&*core->getPieceSet(), &*core->getDraughtsPieceSet());
    }
}

TEST(DraughtsCores, FormatResolution) {
    const InternationalDraughtsCore international;
    const TurkishDraughtsCore turkish;
    struct Case {
        CoordinateFormat given;
        CoordinateFormat onDarkSquares;
        CoordinateFormat onAllSquares;
    };
    // A dark-squares core turns every numeric choice except NumericAll into NumericBlack, while
    // Turkish turns every numeric choice into NumericAll. The algebraic formats and
    // NumericBlackBottomRightUp pass through both unchanged. For example, NumericWhite resolves to
    // NumericBlack for International and to NumericAll for Turkish.
    const std::vector<Case> cases = {
        {CoordinateFormat::Default, CoordinateFormat::NumericBlack, CoordinateFormat::NumericAll},
        {CoordinateFormat::NumericAuto, CoordinateFormat::NumericBlack,
         CoordinateFormat::NumericAll},
        {CoordinateFormat::NumericWhite, CoordinateFormat::NumericBlack,
         CoordinateFormat::NumericAll},
        {CoordinateFormat::NumericBlack, CoordinateFormat::NumericBlack,
         CoordinateFormat::NumericAll},
        {CoordinateFormat::NumericAll, CoordinateFormat::NumericAll, CoordinateFormat::NumericAll},
        {CoordinateFormat::AlgebraicTopDown, CoordinateFormat::AlgebraicTopDown,
         CoordinateFormat::AlgebraicTopDown},
        {CoordinateFormat::AlgebraicBottomUp, CoordinateFormat::AlgebraicBottomUp,
         CoordinateFormat::AlgebraicBottomUp},
        {CoordinateFormat::NumericBlackBottomRightUp, CoordinateFormat::NumericBlackBottomRightUp,
         CoordinateFormat::NumericBlackBottomRightUp},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(international.resolveCoordinateFormat(c.given), c.onDarkSquares)
            << c.given.toString();
        EXPECT_EQ(turkish.resolveCoordinateFormat(c.given), c.onAllSquares) << c.given.toString();
    }
    // A Default notation resolves to Long, and an explicit one is kept.
    EXPECT_EQ(international.resolveNotationFormat(NotationFormat::Default), NotationFormat::Long);
    EXPECT_EQ(international.resolveNotationFormat(NotationFormat::Short), NotationFormat::Short);
    EXPECT_EQ(turkish.resolveNotationFormat(NotationFormat::Long), NotationFormat::Long);
}

TEST(DraughtsCores, TenByTenPieceSetNeedsInaccessibleSquares) {
    // Constructing the core builds its piece set, which refuses this 10x10 combination with the
    // piece set's own message.
    EXPECT_TRUE(throwsWithText<base::ArgumentException>(
        [] { test::CustomDraughtsCore(MxnLayout(10, 10), true, false, 1); },
        "DraughtsPieceSet constructor: invalid parameter combination!"));
}

TEST(DraughtsCores, InitialRowColours) {
    struct Case {
        CoreMaker make;
        std::vector<int> rows;
        std::string error;
    };
    // rows lists the expected value for each row index from 0 up; International has ten rows and
    // the 8x8 cores eight.
    const std::vector<Case> cases = {
        {maker<InternationalDraughtsCore>(),
         {4, 4, 4, 4, 1, 1, 2, 2, 2, 2},
         "InternationalDraughtsCore::getInitialRowColor : unknown row nr!"},
        {maker<EnglishCheckers8x8On10x10Core>(),
         {4, 4, 4, 1, 1, 2, 2, 2},
         "BaseEnglishCheckersCore::getInitialRowColor : unknown row nr!"},
        {maker<RussianDraughts8x8Core>(),
         {4, 4, 4, 1, 1, 2, 2, 2},
         "BaseRussianDraughts8x8Core::getInitialRowColor : unknown row nr!"},
        {maker<BrazilianDraughts8x8Core>(),
         {4, 4, 4, 1, 1, 2, 2, 2},
         "BaseBrazilianDraughts8x8Core::getInitialRowColor : unknown row nr!"},
        {maker<TurkishDraughtsCore>(),
         {1, 4, 4, 1, 1, 2, 2, 1},
         "TurkishDraughtsCore::getInitialRowColor : unknown row nr: " + std::to_string(8)},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<BaseDraughtsCore> core(c.make());
        for (std::size_t row = 0; row < c.rows.size(); ++row) {
            EXPECT_EQ(core->getInitialRowColor(static_cast<int>(row)), c.rows[row])
                << core->getName() << " row " << row;
        }
        // The first index past the table must throw. Turkish puts the bad number in its message
        // and the others do not, and the English On10x10 core reports under its base class name.
        const int beyond = static_cast<int>(c.rows.size());
        EXPECT_TRUE(throwsWithText<base::ArgumentException>(
            [&] { core->getInitialRowColor(beyond); }, c.error));
    }
    // A negative row throws too, in the same per-core message style.
    EXPECT_TRUE(throwsWithText<base::ArgumentException>(
        [] { TurkishDraughtsCore().getInitialRowColor(-1); },
        "TurkishDraughtsCore::getInitialRowColor : unknown row nr: -1"));
    EXPECT_TRUE(throwsWithText<base::ArgumentException>(
        [] { RussianDraughts8x8Core().getInitialRowColor(-1); },
        "BaseRussianDraughts8x8Core::getInitialRowColor : unknown row nr!"));
}

TEST(DraughtsCores, MoveGeometry) {
    struct Case {
        CoreMaker make;
        int dx;
        int dy;
        int player;
        bool isKing;
        bool isLong;
        bool isCapture;
        bool allowed;
    };
    // Each case asks canMove about a step (dx, dy) by player 2 or 4, as a man or king, with the
    // long and capture flags set or not. For an International man of player 4, (1, 1) is allowed
    // and (1, -1) is refused, yet (1, -1) is allowed as a capture. Player 2 men step with dy -1,
    // the other way round.
    const std::vector<Case> cases = {
        // International, Russian and Brazilian: diagonal, men forward or capturing anywhere.
        {maker<InternationalDraughtsCore>(), 1, 1, 4, false, false, false, true},
        {maker<InternationalDraughtsCore>(), 1, -1, 4, false, false, false, false},
        {maker<InternationalDraughtsCore>(), 1, -1, 4, false, false, true, true},
        {maker<InternationalDraughtsCore>(), -1, -1, 2, false, false, false, true},
        {maker<InternationalDraughtsCore>(), 1, 1, 4, false, true, true, false},
        {maker<InternationalDraughtsCore>(), -1, -1, 4, true, true, false, true},
        {maker<InternationalDraughtsCore>(), 0, 1, 4, true, false, false, false},
        {maker<RussianDraughts8x8Core>(), -1, 1, 2, false, false, true, true},
        {maker<RussianDraughts8x8Core>(), 1, 1, 2, true, true, true, true},
        {maker<BrazilianDraughts8x8Core>(), 1, 1, 2, false, false, false, false},
        {maker<BrazilianDraughts8x8Core>(), 1, 0, 4, false, false, false, false},
        // English: men forward only, also when capturing; kings one square.
        {maker<EnglishCheckers8x8Core>(), 1, -1, 2, false, false, false, true},
        {maker<EnglishCheckers8x8Core>(), 1, 1, 2, false, false, true, false},
        {maker<EnglishCheckers8x8Core>(), 1, 1, 4, false, false, true, true},
        {maker<EnglishCheckers8x8Core>(), 1, -1, 4, true, false, true, true},
        {maker<EnglishCheckers8x8Core>(), 1, 1, 4, true, true, false, false},
        {maker<EnglishCheckers8x8On10x10Core>(), -1, 1, 4, true, true, true, false},
        // Turkish: orthogonal, men never backwards, kings any distance.
        {maker<TurkishDraughtsCore>(), 1, 0, 4, false, false, false, true},
        {maker<TurkishDraughtsCore>(), 1, 0, 2, false, false, false, true},
        {maker<TurkishDraughtsCore>(), -1, 0, 2, false, false, true, true},
        {maker<TurkishDraughtsCore>(), 0, -1, 4, false, false, false, false},
        {maker<TurkishDraughtsCore>(), 0, -1, 4, false, false, true, false},
        {maker<TurkishDraughtsCore>(), 0, -1, 2, false, false, false, true},
        {maker<TurkishDraughtsCore>(), 0, 1, 4, false, true, false, false},
        {maker<TurkishDraughtsCore>(), 1, 1, 4, false, false, false, false},
        {maker<TurkishDraughtsCore>(), 1, 1, 4, true, false, true, false},
        {maker<TurkishDraughtsCore>(), 0, -1, 4, true, true, true, true},
    };
    // The failure message prints every argument, so a wrong row can be found in the table.
    for (const Case& c : cases) {
        const std::unique_ptr<BaseDraughtsCore> core(c.make());
        EXPECT_EQ(core->canMove(c.dx, c.dy, c.player, c.isKing, c.isLong, c.isCapture), c.allowed)
            << core->getName() << " (" << c.dx << ", " << c.dy << ") player " << c.player
            << " king " << c.isKing << " long " << c.isLong << " capture " << c.isCapture;
    }
}

TEST(DraughtsCores, InvalidStepsAreRefusedWithTheClassName) {
    const std::vector<std::pair<CoreMaker, std::string>> cores = {
        {maker<InternationalDraughtsCore>(), "InternationalDraughtsCore"},
        {maker<EnglishCheckers8x8Core>(), "BaseEnglishCheckersCore"},
        {maker<RussianDraughts8x8On10x10Core>(), "BaseRussianDraughts8x8Core"},
        {maker<BrazilianDraughts8x8Core>(), "BaseBrazilianDraughts8x8Core"},
        {maker<TurkishDraughtsCore>(), "TurkishDraughtsCore"},
    };
    for (const auto& [make, className] : cores) {
        const std::unique_ptr<BaseDraughtsCore> core(make());
        // None of these is a one-square step, and canMove throws for them instead of answering
        // false. The English and Russian cores report under their base class names.
        for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {1, -2}}) {
            EXPECT_TRUE(throwsWithText<base::ApplicationException>(
                [&] { core->canMove(dx, dy, 4, true, false, false); },
                className + "::canMove : invalid dx/dy!"));
        }
    }
}

// A scan of the draughts start position on a board of the given size, dark squares only.
MxnSensorBoard startScan(int size) {
    // One code per dark square, size * size / 2 of them (50 for size 10), all zero until
    // setToBeginPosition fills in the start; 2 is the accessible-squares value of the dark-square
    // cores.
    MxnSensorBoard scan(MxnLayout(size, size),
                        std::vector<MxnSensorBoard::Code>(size * size / 2, 0), 2);
    scan.setToBeginPosition();
    return scan;
}

TEST(DraughtsCores, PositionsFromScans) {
    const GameCoreRefHandle international(new InternationalDraughtsCore());
    base::PositionValHandle expected =
        international.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    // The expected start gets turn 7, the turn that the position read from the scan is expected to
    // carry, so the two compare equal.
    expected.setTurn(7);
    EXPECT_TRUE(international.createPositionFromSensorBoard(startScan(10)) == expected);
    // A scan of all squares, the light ones empty, reads the same.
    std::vector<MxnSensorBoard::Code> codes;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool dark = (x + y) % 2 == 1;
            // Dark squares of rows y < 4 get code 4 and those of rows y > 5 code 1, while the
            // light ones get 0. For example (1, 0) is dark and gets 4, (0, 0) is light and gets 0,
            // and rows 4 and 5 stay empty. The board is passed with 6, the all-squares value.
            codes.push_back(dark && y < 4 ? 4 : dark && y > 5 ? 1 : 0);
        }
    }
    EXPECT_TRUE(international.createPositionFromSensorBoard(
                    MxnSensorBoard(MxnLayout(10, 10), codes, 6)) == expected);

    // The inner squares of the 10x10 start are the 8x8 start.
    const GameCoreRefHandle russian(new RussianDraughts8x8On10x10Core());
    // The 8x8-on-10x10 core reads only the inner 8x8 squares of the 10x10 start scan.
    expected = russian.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    expected.setTurn(7);
    EXPECT_TRUE(russian.createPositionFromSensorBoard(startScan(10)) == expected)
        << russian.createPositionFromSensorBoard(startScan(10)).toString();

    // A scan of all squares gives the light squares up.
    const GameCoreRefHandle english(new EnglishCheckers8x8Core());
    // Code 3 stands on all 64 squares, with 6 for all squares. The English core keeps only its 32
    // dark squares, so the plugin string alternates M with spaces for the light squares.
    const MxnSensorBoard whiteStonesEverywhere(MxnLayout(8, 8),
                                               std::vector<MxnSensorBoard::Code>(64, 3), 6);
    const base::PositionValHandle position =
        english.createPositionFromSensorBoard(whiteStonesEverywhere);
    EXPECT_EQ(position.toPluginFenString(),
              " M M M MM M M M  M M M MM M M M  M M M MM M M M  M M M MM M M M ");
}

TEST(DraughtsCores, ScansOfTheWrongSizeAreRefused) {
    const MxnSensorBoard tenByTen = startScan(10);
    const MxnSensorBoard eightByEight(MxnLayout(8, 8));
    // 8x8 cores refuse the 10x10 start scan and On10x10 cores refuse a plain 8x8 board. The
    // message names the concrete core and gives the wanted layout as 8x8 or 10x10 and the scan's
    // as width x height.
    const std::vector<std::tuple<CoreMaker, const MxnSensorBoard*, std::string>> cases = {
        {maker<EnglishCheckers8x8Core>(), &tenByTen,
         "EnglishCheckers8x8Core::createPositionFromSensorBoard: invalid scan layout! Must be "
         "8x8, is 10 x 10"},
        {maker<RussianDraughts8x8Core>(), &tenByTen,
         "RussianDraughts8x8Core::createPositionFromSensorBoard: invalid scan layout! Must be "
         "8x8, is 10 x 10"},
        {maker<BrazilianDraughts8x8Core>(), &tenByTen,
         "BrazilianDraughts8x8Core::createPositionFromSensorBoard: invalid scan layout! Must be "
         "8x8, is 10 x 10"},
        {maker<EnglishCheckers8x8On10x10Core>(), &eightByEight,
         "EnglishCheckers8x8On10x10Core::createPositionFromSensorBoard: invalid scan layout! "
         "Must be 10x10, is 8 x 8"},
        {maker<RussianDraughts8x8On10x10Core>(), &eightByEight,
         "RussianDraughts8x8On10x10Core::createPositionFromSensorBoard: invalid scan layout! "
         "Must be 10x10, is 8 x 8"},
        {maker<BrazilianDraughts8x8On10x10Core>(), &eightByEight,
         "BrazilianDraughts8x8On10x10Core::createPositionFromSensorBoard: invalid scan layout! "
         "Must be 10x10, is 8 x 8"},
    };
    for (const auto& [make, scan, error] : cases) {
        const GameCoreRefHandle core(make());
        EXPECT_TRUE(throwsWithText<base::ArgumentException>(
            [&] { core.createPositionFromSensorBoard(*scan); }, error));
    }
}

}  // namespace
}  // namespace zanthmerlow::games
