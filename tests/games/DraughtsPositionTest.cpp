/*
 * Tests DraughtsPosition through PositionValHandle, using four game cores held as function-local
 * statics. Positions come from default starts, from FEN text built by draughtsPosition, from
 * plugin text, or from 8x8 sensor scans built by scan8x8. They are checked through their written
 * text, their turn, and the board values read with codeAt. Board values are the bit ids of the
 * piece set (1 empty, 2 inaccessible, 4 white man, 8 white king, 16 black man), and an OR of bits
 * means several pieces are possible. The turn uses the same idea: 4 white, 2 black, 1 nobody to
 * move, 0 none, 7 unknown and 6 either side.
 */
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "DraughtsTestPositions.h"
#include "TestGames.h"
#include "base/ApplicationException.h"
#include "base/FontDiagramSettings.h"
#include "base/GameCoreRefHandle.h"
#include "base/GameResult.h"
#include "base/InitialPositionTypes.h"
#include "base/MagicPieceInfo.h"
#include "base/MxnSensorBoard.h"
#include "base/PositionValHandle.h"
#include "base/ThrowsWithText.h"
#include "games/BaseBrazilianDraughts8x8Core.h"
#include "games/BaseEnglishCheckersCore.h"
#include "games/BaseRussianDraughts8x8Core.h"
#include "games/DraughtsPosition.h"
#include "games/InternationalDraughtsCore.h"
#include "games/PositionTexts.h"
#include "games/TurkishDraughtsCore.h"

namespace zanthmerlow::games {
namespace {

using base::GameCoreRefHandle;
using base::GameResult;
using base::InitialPositionTypes;
using base::MxnLayout;
using base::MxnSensorBoard;
using base::PositionValHandle;
using test::algebraicSquare;
using test::draughtsPosition;

// Each core is created once, on first use, and the same handle is shared by every test that asks
// for it.
const GameCoreRefHandle& international() {
    static const GameCoreRefHandle core(new InternationalDraughtsCore());
    return core;
}

const GameCoreRefHandle& russian() {
    static const GameCoreRefHandle core(new RussianDraughts8x8Core());
    return core;
}

const GameCoreRefHandle& turkish() {
    static const GameCoreRefHandle core(new TurkishDraughtsCore());
    return core;
}

const GameCoreRefHandle& english() {
    static const GameCoreRefHandle core(new EnglishCheckers8x8Core());
    return core;
}

// The default start position of the given core.
PositionValHandle start(const GameCoreRefHandle& core) {
    return core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
}

// The dynamic_cast to a reference throws std::bad_cast if the handle holds another position type.
const DraughtsPosition& asDraughts(const PositionValHandle& position) {
    return dynamic_cast<const DraughtsPosition&>(*position);
}

// Reads the bit value stored on the named algebraic square; a leading 'K' in the name is ignored.
unsigned short codeAt(const PositionValHandle& position, const char* square) {
    return asDraughts(position).getBoardData().at(algebraicSquare(square));
}

// An 8x8 scan with sensor codes on the named squares and empty squares elsewhere.
MxnSensorBoard scan8x8(const std::vector<std::pair<const char*, int>>& codes) {
    // Every field starts at sensor code 0.
    std::vector<MxnSensorBoard::Code> fields(64, 0);
    for (const auto& [square, code] : codes) {
        const base::Point point = algebraicSquare(square);
        // Fields run row by row from the top rank, so a1 (0, 0) lands at index 56 and h8 (7, 7) at
        // index 7.
        fields[(7 - point.y) * 8 + point.x] = static_cast<MxnSensorBoard::Code>(code);
    }
    return MxnSensorBoard(MxnLayout(8, 8), fields, 6);
}

// International and English texts use square numbers, Russian and Turkish use algebraic names, and
// each core lists its squares in its own order.
TEST(DraughtsPosition, StartPositions) {
    const std::vector<std::pair<GameCoreRefHandle, std::string>> cases = {
        {international(),
         "W : W31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50:B1,2,3,4,5,6,7,8,9,10,"
         "11,12,13,14,15,16,17,18,19,20"},
        {english(), "W : W12,11,10,9,8,7,6,5,4,3,2,1:B32,31,30,29,28,27,26,25,24,23,22,21"},
        {russian(),
         "W : Wa3,c3,e3,g3,b2,d2,f2,h2,a1,c1,e1,g1:Bb8,d8,f8,h8,a7,c7,e7,g7,b6,d6,f6,h6"},
        {turkish(),
         "W : Wa3,b3,c3,d3,e3,f3,g3,h3,a2,b2,c2,d2,e2,f2,g2,h2:Ba7,b7,c7,d7,e7,f7,g7,h7,a6,b6,"
         "c6,d6,e6,f6,g6,h6"},
    };
    for (const auto& [core, text] : cases) {
        EXPECT_EQ(start(core).toString(), text);
    }
    const PositionValHandle position = start(international());
    // 4 means white to move.
    EXPECT_EQ(position.getTurn(), 4);
    // On the 10x10 board, squares whose x + y is even are playable: a1 holds a white man, b1 is
    // inaccessible (2), a5 and b6 are empty, b10 holds a black man (16) and a10 is inaccessible.
    EXPECT_EQ(codeAt(position, "a1"), 4);
    EXPECT_EQ(codeAt(position, "b1"), 2);
    EXPECT_EQ(codeAt(position, "a5"), 1);
    EXPECT_EQ(codeAt(position, "b6"), 1);
    EXPECT_EQ(codeAt(position, "b10"), 16);
    EXPECT_EQ(codeAt(position, "a10"), 2);
    // The Turkish board has no inaccessible squares and starts on the second rank, so a1 is empty
    // and a2 holds a white man.
    EXPECT_EQ(codeAt(start(turkish()), "a1"), 1);
    EXPECT_EQ(codeAt(start(turkish()), "a2"), 4);
}

// The detect and setup start types give the same position as the default; only the random type is
// refused.
TEST(DraughtsPosition, StartTypes) {
    for (const int startType :
         {InitialPositionTypes::INIT_DETECT, InitialPositionTypes::INIT_SETUP}) {
        EXPECT_TRUE(russian().createInitialPosition(startType) == start(russian()));
    }
    EXPECT_TRUE(throwsWithText<base::ArgumentException>(
        [] { russian().createInitialPosition(InitialPositionTypes::INIT_RANDOM); },
        "DraughtsPosition constructor : startType may not be INIT_RANDOM because draughts does "
        "not know about a random initial position!"));
}

// The checks run in this order: evenness before size. So 3x3 reports "not both even" rather than
// "too small", and a row color of 3 is refused only once the layout passes.
TEST(DraughtsPosition, StartPositionNeedsAnEvenBoardOfFourSquaresOrMore) {
    struct Case {
        MxnLayout layout;
        int rowColor;
        std::string error;
    };
    const std::vector<Case> cases = {
        {MxnLayout(9, 10), 1,
         "DraughtsPosition::initializeBeginPosition : width_ and/or height_ are not both even!"},
        {MxnLayout(3, 3), 1,
         "DraughtsPosition::initializeBeginPosition : width_ and/or height_ are not both even!"},
        {MxnLayout(2, 2), 1,
         "DraughtsPosition::initializeBeginPosition : width_ and/or height_ are too small!"},
        {MxnLayout(8, 8), 3,
         "DraughtsPosition::initializeBeginPosition : unknown initial piece for a row!"},
    };
    for (const Case& c : cases) {
        // Building the core succeeds; the error comes only when the start position is created.
        const GameCoreRefHandle core(
            new test::CustomDraughtsCore(c.layout, false, true, c.rowColor));
        EXPECT_TRUE(throwsWithText<base::ApplicationException>(
            [&] { core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT); }, c.error))
            << c.layout.toString();
    }
    // With row color 2 every dark square of the 4x6 board gets a black man, and the light squares
    // print as spaces.
    const GameCoreRefHandle small(new test::CustomDraughtsCore(MxnLayout(4, 6), false, true, 2));
    EXPECT_EQ(start(small).toPluginFenString(),
              " m m"
              "m m "
              " m m"
              "m m "
              " m m"
              "m m ");
}

// The constructor casts the core to a draughts core, so a chess core ends in std::bad_cast rather
// than ArgumentException.
TEST(DraughtsPosition, CoreMustBeADraughtsCore) {
    EXPECT_THROW(DraughtsPosition(test::chessCore(), InitialPositionTypes::INIT_DEFAULT),
                 std::bad_cast);
}

// fen is read with createPositionFromFen, written is the expected toString() text, and turn the
// expected turn value.
struct FenCase {
    GameCoreRefHandle core;
    std::string fen;
    std::string written;
    int turn;
};

// The reader accepts empty color lists, the color sections in either order, a trailing '.', and
// repeated squares, where the last entry wins (20,20,K20 gives K20). In the written text kings
// come before men.
TEST(DraughtsPosition, DraughtsFenIsReadAndWritten) {
    const std::vector<FenCase> cases = {
        {international(), "W:W31,32,33:B1,2,3", "W : W31,32,33:B1,2,3", 4},
        {international(), "B:W:B", "B : W:B", 2},
        {international(), "W:WK46,50:B5", "W : WK46,50:B5", 4},
        {international(), "W:WK46,50:BK5", "W : WK46,50:BK5", 4},
        {international(), "W:B1,2:W50.", "W : W50:B1,2", 4},
        {international(), "W:W20,20,K20:B", "W : WK20:B", 4},
        {russian(), "W:Wa1,c1:Bh8", "W : Wa1,c1:Bh8", 4},
        // A light square named in the text is out of play whatever the text puts there.
        {russian(), "B:Wa1,a2:BKh8", "B : Wa1:BKh8", 2},
        {turkish(), "W:Wa1,a2,Kh3:Bb8", "W : WKh3,a2,a1:Bb8", 4},
        {english(), "W:W1,K5:B32", "W : WK5,1:B32", 4},
    };
    for (const FenCase& c : cases) {
        const PositionValHandle position = c.core.createPositionFromFen(c.fen, false);
        EXPECT_EQ(position.toString(), c.written) << c.fen;
        EXPECT_EQ(position.getTurn(), c.turn) << c.fen;
    }
    // In international numbering square 46 is a1, 50 is i1 and 5 is j10, so this checks a white
    // king (8), a white man (4) and a black man (16).
    const PositionValHandle kings = international().createPositionFromFen("W:WK46,50:B5", false);
    EXPECT_EQ(codeAt(kings, "a1"), 8);
    EXPECT_EQ(codeAt(kings, "i1"), 4);
    EXPECT_EQ(codeAt(kings, "j10"), 16);
}

// The turn must be an uppercase W or B. The Russian core reads algebraic squares only, and 51 lies
// outside a 50-square board.
TEST(DraughtsPosition, RejectedDraughtsFen) {
    const std::vector<std::pair<GameCoreRefHandle, std::pair<std::string, std::string>>> cases = {
        {international(), {"X:W1:B2", "DraughtsPosition constructor : invalid turn!"}},
        {international(), {"w:W1:B2", "DraughtsPosition constructor : invalid turn!"}},
        {international(), {"", "MxnBoardData<T>::readDraughtsFenString : no colon!"}},
        {international(),
         {"X:W1:Q2", "MxnBoardData<T>::readDraughtsFenString : color pieces neither W or B!"}},
        {international(), {"W:W31", "MxnBoardData<T>::readDraughtsFenString : no 2nd colon!"}},
        {international(),
         {"W::B1",
          "MxnBoardData<T>::readDraughtsFenString : first or second color pieces is empty!"}},
        {international(),
         {"W:W51:B1", "MxnBoardData<T>::readPiecesOfColor : square 51 is outside the board!"}},
        {russian(),
         {"W:W1:B2",
          "MxnBoardData<T>::readPiecesOfColor : format is algebraic, but found numeric "
          "coordinate!"}},
    };
    for (const auto& [core, fenAndError] : cases) {
        EXPECT_TRUE(throwsWithText<base::ArgumentException>(
            [&] { core.createPositionFromFen(fenAndError.first, true); }, fenAndError.second))
            << fenAndError.first;
    }
}

// Plugin text carries no turn, so reading it back gives turn 7 and the text starts with "?" while
// the rest matches.
TEST(DraughtsPosition, PluginTextLeavesTheTurnUnknown) {
    const PositionValHandle position = start(international());
    const PositionValHandle read =
        international().createPositionFromPluginFen(position.toPluginFenString());
    EXPECT_EQ(read.getTurn(), 7);
    EXPECT_EQ(read.toString(), "? " + position.toString().substr(2));
    // 7 is not an accepted fenType for this constructor.
    EXPECT_TRUE(throwsWithText<base::ArgumentException>(
        [] { DraughtsPosition(international(), "8/8", 7); },
        "CustomMxnBoardData constructor : unknown fenType!"));
}

TEST(DraughtsPosition, UndeterminedSquaresAreLeftOutOfTheText) {
    // Sensor code -3: some piece, not identified.
    const PositionValHandle position =
        english().createPositionFromSensorBoard(scan8x8({{"a1", 3}, {"c1", -3}, {"h8", 8}}));
    // Positions read from a sensor board start with turn 7, as the plugin-text case does.
    EXPECT_EQ(position.getTurn(), 7);
    EXPECT_EQ(codeAt(position, "c1"), 1852);
    EXPECT_EQ(position.toString(), "? : W4:BK29");
}

// The element count is the number of squares plus one for the turn: 100 + 1 on 10x10 and 64 + 1 on
// 8x8. Turn 0 drops the extra one and makes the position impossible.
TEST(DraughtsPosition, PossibilityQueries) {
    struct Case {
        const char* name;
        PositionValHandle position;
        int turn;
        bool possible;
        bool determined;
        bool ambiguous;
        int elements;
    };
    const PositionValHandle unidentified =
        english().createPositionFromSensorBoard(scan8x8({{"c1", -3}}));
    const std::vector<Case> cases = {
        {"start", start(international()), 4, true, true, false, 101},
        {"unknown turn", start(international()), 7, true, false, true, 101},
        {"no turn", start(international()), 0, false, false, false, 100},
        {"nobody to move", start(english()), 1, true, true, false, 65},
        {"unidentified piece", unidentified, 4, true, false, true, 65},
    };
    // Each case is taken by value so setTurn can be called on it.
    for (Case c : cases) {
        c.position.setTurn(c.turn);
        EXPECT_EQ(c.position.isPossible(), c.possible) << c.name;
        EXPECT_EQ(c.position.isDetermined(), c.determined) << c.name;
        EXPECT_EQ(c.position.isAmbiguous(), c.ambiguous) << c.name;
        EXPECT_EQ(c.position.getPossibleElementCount(), c.elements) << c.name;
        // Only turn 1 means nobody to move.
        EXPECT_EQ(c.position.isNobodyToMove(), c.turn == 1) << c.name;
    }
}

TEST(DraughtsPosition, CombinationAndMatching) {
    const PositionValHandle before = start(russian());
    // The Russian start after white's c3-d4, with black to move.
    const PositionValHandle after = draughtsPosition(
        russian(), 'B', {"d4", "a1", "c1", "e1", "g1", "b2", "d2", "f2", "h2", "a3", "e3", "g3"},
        {"a7", "c7", "e7", "g7", "b6", "d6", "f6", "h6", "b8", "d8", "f8", "h8"});
    EXPECT_FALSE(before == after);
    EXPECT_FALSE(before.matches(after));

    // The OR keeps both possibilities: turn 4|2 = 6, c3 white man or empty, 4|1 = 5, and d4 the
    // same.
    PositionValHandle either = before | after;
    EXPECT_EQ(either.getTurn(), 6);
    EXPECT_EQ(codeAt(either, "c3"), 5);
    EXPECT_EQ(codeAt(either, "d4"), 5);
    EXPECT_TRUE(either.matches(before));
    EXPECT_TRUE(either.matches(after));

    // ANDing the either-position with one of its parts gives that part back.
    const PositionValHandle both = either & after;
    EXPECT_TRUE(both == after);

    // An unknown turn (7) still matches the known turn 4, but equality needs the same turn.
    PositionValHandle unknownTurn = before;
    unknownTurn.setTurn(7);
    EXPECT_TRUE(unknownTurn.matches(before));
    EXPECT_FALSE(unknownTurn == before);
}

// Comparison and combination with a non-draughts position throw ArgumentException; assignment
// instead fails its cast with std::bad_cast.
TEST(DraughtsPosition, OtherPositionsAreRefused) {
    const PositionValHandle other(new test::TestPosition<unsigned short>(test::chessCore(), ""));
    PositionValHandle position = start(russian());
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { (void)(*position == *other); },
         "DraughtsPosition::operator== : other not of type DraughtsPosition!"},
        {[&] { position.getMutablePosition() &= *other; },
         "DraughtsPosition::operator&= : other not of type DraughtsPosition!"},
        {[&] { position.getMutablePosition() |= *other; },
         "DraughtsPosition::operator|= : other not of type DraughtsPosition!"},
        {[&] { (*position).matches(*other); },
         "DraughtsPosition::matches : other not of type DraughtsPosition!"},
    };
    for (const auto& [operation, error] : cases) {
        EXPECT_TRUE(throwsWithText<base::ArgumentException>(operation, error));
    }
    EXPECT_THROW(position.getMutablePosition() = *other, std::bad_cast);
}

TEST(DraughtsPosition, AssignmentAndSetup) {
    PositionValHandle position = start(russian());
    const PositionValHandle target = draughtsPosition(russian(), 'B', {"Ka1"}, {"h8"});
    position.getMutablePosition() = *target;
    EXPECT_TRUE(position == target);

    PositionValHandle setUp = start(russian());
    setUp.performMove(setUp.createSetupMove(target));
    EXPECT_TRUE(setUp == target);
}

TEST(DraughtsPosition, EliminateAmbiguities) {
    // The union holds c3 = 4|8 = 12, d4 = 1|16 = 17 and b2 = 4|1 = 5, and these resolve to 4, 1
    // and 1.
    PositionValHandle position =
        start(russian()) | draughtsPosition(russian(), 'B', {"Kc3"}, {"d4"});
    position.eliminateAmbiguities();
    EXPECT_EQ(position.getTurn(), 4);
    EXPECT_EQ(codeAt(position, "c3"), 4);
    EXPECT_EQ(codeAt(position, "d4"), 1);
    EXPECT_EQ(codeAt(position, "b2"), 1);
    EXPECT_TRUE(position.isDetermined());

    // From these pairs, 4 wins over 2 and 1, 2 wins over 1, and 0 stays 0.
    const std::vector<std::pair<int, int>> turns = {{6, 4}, {3, 2}, {5, 4}, {2, 2}, {0, 0}};
    for (const auto& [turn, resolved] : turns) {
        position.setTurn(turn);
        position.eliminateAmbiguities();
        EXPECT_EQ(position.getTurn(), resolved) << turn;
    }
    // 24 = 16|8 has none of the 4, 2 or 1 bits, so the turn cannot be resolved.
    position.setTurn(24);
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { position.eliminateAmbiguities(); },
        "DraughtsPosition::eliminateAmbiguities : could not disambigufy the turn_!"));
}

TEST(DraughtsPosition, ResultPiecesOnTheCentreAnnounceTheResult) {
    // On the dark-square 8x8 boards d4 and e5 are the dark centre squares; 13 Draw, 14 White
    // Win, 15 Black Win.
    struct Case {
        GameCoreRefHandle core;
        std::vector<std::pair<const char*, int>> codes;
        GameResult result;
    };
    // Two different results give Unknown, the same result twice gives that result, and result
    // pieces off the centre squares leave the game Unfinished.
    const std::vector<Case> cases = {
        {russian(), {}, GameResult::Unfinished},
        {russian(), {{"d4", 14}}, GameResult::WhiteWins},
        {russian(), {{"e5", 15}}, GameResult::BlackWins},
        {russian(), {{"d4", 13}}, GameResult::Draw},
        {russian(), {{"d4", 14}, {"e5", 13}}, GameResult::Unknown},
        {russian(), {{"d4", 14}, {"e5", 14}}, GameResult::WhiteWins},
        {russian(), {{"a1", 14}, {"h8", 15}}, GameResult::Unfinished},
        {turkish(), {{"e4", 15}}, GameResult::BlackWins},
        {turkish(), {{"c4", 15}}, GameResult::Unfinished},
    };
    for (const Case& c : cases) {
        const PositionValHandle position = c.core.createPositionFromSensorBoard(scan8x8(c.codes));
        EXPECT_TRUE(position.canDetectGameResult());
        EXPECT_EQ(position.detectGameResult(), c.result) << position.toPluginFenString();
        // Wherever a result piece stands, the game does not go on from there.
        EXPECT_EQ(position.isLegalKey(), c.codes.empty()) << position.toPluginFenString();
    }
    // A start position with no result pieces reports Unfinished.
    EXPECT_EQ(start(international()).detectGameResult(), GameResult::Unfinished);
}

TEST(DraughtsPosition, MagicPieces) {
    // Unlike result detection, magic pieces are found on any square; b2 holds code 3, a white
    // stone, which is not magic.
    const PositionValHandle position = russian().createPositionFromSensorBoard(
        scan8x8({{"d4", 14}, {"a1", 13}, {"h8", 15}, {"b2", 3}}));
    // Colors follow the piece set: draw 1, white win 4, black win 2. The test expects the list in
    // this square order.
    const std::vector<base::MagicPieceInfo> expected = {
        base::MagicPieceInfo(algebraicSquare("a1"), 1),
        base::MagicPieceInfo(algebraicSquare("d4"), 4),
        base::MagicPieceInfo(algebraicSquare("h8"), 2),
    };
    const std::vector<base::MagicPieceInfo> found = position.getMagicPieces();
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].getSquare(), expected[i].getSquare());
        EXPECT_EQ(found[i].getColor(), expected[i].getColor());
    }
}

TEST(DraughtsPosition, Ghosts) {
    const PositionValHandle before = draughtsPosition(russian(), 'W', {"c3"}, {"h8"});
    const PositionValHandle after = draughtsPosition(russian(), 'B', {"d4"}, {"h8"});
    // The ghost keeps only the changed squares: d4 gains a white man (4), c3 is now empty (1),
    // untouched h8 reads 0, and the turn is 0.
    const PositionValHandle ghost = after.makeGhost(before);
    EXPECT_EQ(ghost.getTurn(), 0);
    EXPECT_EQ(codeAt(ghost, "d4"), 4);
    EXPECT_EQ(codeAt(ghost, "c3"), 1);
    EXPECT_EQ(codeAt(ghost, "h8"), 0);
    EXPECT_FALSE(ghost.isGoodGhost());

    // A ghost that only adds one piece (e3) counts as good and has one possible element.
    const PositionValHandle added =
        draughtsPosition(russian(), 'W', {"c3", "e3"}, {"h8"}).makeGhost(before);
    EXPECT_TRUE(added.isGoodGhost());
    EXPECT_EQ(added.getPossibleElementCount(), 1);

    EXPECT_TRUE(
        throwsWithText<base::ArgumentException>([&] { before.makeGhost(start(international())); },
                                                "DraughtsPosition::makeGhost : layout mismatch!"));
}

TEST(DraughtsPosition, ChangesText) {
    const base::MoveTextFormat format = russian()->getDefaultMoveTextFormat();
    const PositionValHandle before = draughtsPosition(russian(), 'W', {"c3"}, {"h8"});
    const PositionValHandle after = draughtsPosition(russian(), 'B', {"d4"}, {"h8"});
    // The board part of the change text comes from the board data itself.
    const std::string boardChanges = asDraughts(after).getBoardData().getChangesString(
        asDraughts(before).getBoardData(), format);
    EXPECT_FALSE(boardChanges.empty());
    // The position adds " turn:b " when the turns differ and the ignore flag is false; with the
    // flag true only a trailing space is added.
    EXPECT_EQ(after.getChangesString(before, false, format), boardChanges + " turn:b ");
    EXPECT_EQ(after.getChangesString(before, true, format), boardChanges + " ");
    PositionValHandle blackToMove = before;
    blackToMove.setTurn(2);
    // With only the turn changed, the text is just the turn part, or empty when turns are ignored.
    EXPECT_EQ(blackToMove.getChangesString(before, false, format), "turn:b ");
    EXPECT_EQ(blackToMove.getChangesString(before, true, format), "");
}

TEST(DraughtsPosition, RotationAndDiagrams) {
    PositionValHandle position = start(international());
    // Rotating the international start swaps the two sides in the text, and a second rotation
    // restores it.
    position.rotate();
    EXPECT_EQ(position.toString(),
              "W : W1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20:B31,32,33,34,35,36,37,38,"
              "39,40,41,42,43,44,45,46,47,48,49,50");
    position.rotate();
    EXPECT_TRUE(position == start(international()));

    const PositionValHandle other = draughtsPosition(international(), 'W', {"a1"}, {});
    const auto& board = asDraughts(position).getBoardData();
    const auto& otherBoard = asDraughts(other).getBoardData();
    const base::FontDiagramSettings settings(1, true);
    EXPECT_EQ(position.toFontDiagram(settings), board.toFontDiagram(settings));
    // With one other position the board diagram gets true, but passing an explicit empty third
    // handle gives false. An empty second handle makes the third one ignored.
    EXPECT_EQ(position.toFontDiagram(settings, other),
              board.toFontDiagram(settings, otherBoard, true));
    EXPECT_EQ(position.toFontDiagram(settings, other, PositionValHandle()),
              board.toFontDiagram(settings, otherBoard, false));
    EXPECT_EQ(position.toFontDiagram(settings, PositionValHandle(), other),
              board.toFontDiagram(settings));
    EXPECT_EQ(position.toFontDiagram(settings, other, start(international())),
              board.toFontDiagram(settings, otherBoard, board));
    EXPECT_EQ((*position).toBoardString(), board.toBoardString());
}

// The result move sets the turn to 1, while copyAndIncludeIntermediates with it gives 7.
TEST(DraughtsPosition, GameEndAndFixedAnswers) {
    PositionValHandle position = start(english());
    const base::MoveValHandle result = position.createResultMove(GameResult::BlackWins);
    EXPECT_EQ(position.copyAndIncludeIntermediates(result, 3).getTurn(), 7);
    position.performMove(result);
    EXPECT_EQ(position.getTurn(), 1);
    EXPECT_TRUE(position.isNobodyToMove());

    EXPECT_TRUE(position.isLegalKey());
    EXPECT_TRUE(position.isLegalMove(result));
    EXPECT_TRUE(position.hasTurn());
    EXPECT_FALSE(position.hasKingCount());
    EXPECT_TRUE(position.supportsRotation());
    EXPECT_EQ((*position).getGameCorePtr(), &*english());
}

TEST(DraughtsPosition, DiagramsMarkNoLightSquaresOfAScanOfEverySquare) {
    // A board that scans all its squares reads the light ones as empty.
    const PositionValHandle scan = international().createPositionFromSensorBoard(
        MxnSensorBoard(MxnLayout(10, 10), std::vector<MxnSensorBoard::Code>(100, 0), 6));
    const PositionValHandle empty = draughtsPosition(international(), 'W', {}, {});
    // An empty position's diagrams against the full scan must match those against itself.
    const base::FontDiagramSettings settings(0, true);
    EXPECT_EQ(empty.toFontDiagram(settings, scan), empty.toFontDiagram(settings, empty));
    EXPECT_EQ(empty.toFontDiagram(settings, scan, scan),
              empty.toFontDiagram(settings, empty, empty));
}

}  // namespace
}  // namespace zanthmerlow::games
