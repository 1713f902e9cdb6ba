/*
 * Checks TwoPTurnState, a turn value read as a bit set. Per the table below, 1 is none to move, 2
 * is black, 4 is white and 0 is impossible; values with more than one of these bits are ambiguous,
 * and 8 is an error. The tests cover its letters, FEN letters and texts, parsing from FEN
 * characters, and set-like combining through &=, |= and matches. They also cover cloning through
 * the TurnState base and the refusal of any other TurnState subclass.
 */
#include "games/TwoPTurnState.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/ApplicationException.h"

namespace zanthmerlow::games {
namespace {

// Each row gives a value and what every accessor must return for it. toFenChar is the lower-case
// form of toChar, except for the symbols '!' and '?'.
TEST(TwoPTurnStateTest, TextsAndPossibilities) {
    const struct {
        int value;
        char letter;
        char fenLetter;
        const char* text;
        bool possible;
        bool determined;
        bool ambiguous;
    } cases[] = {
        {0, '!', '!', "Impossible", false, false, false},
        {1, 'N', 'n', "None to move", true, true, false},
        {2, 'B', 'b', "Black to move", true, true, false},
        {4, 'W', 'w', "White to move", true, true, false},
        {6, '?', '?', "Ambiguous", true, false, true},
        {7, '?', '?', "Ambiguous", true, false, true},
        {8, 'E', 'e', "Error", true, true, false},
    };
    for (const auto& c : cases) {
        const TwoPTurnState turn(c.value);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(turn.toChar(), c.letter);
        EXPECT_EQ(turn.toFenChar(), c.fenLetter);
        EXPECT_EQ(turn.toString(), c.text);
        EXPECT_EQ(turn.isPossible(), c.possible);
        EXPECT_EQ(turn.isDetermined(), c.determined);
        EXPECT_EQ(turn.isAmbiguous(), c.ambiguous);
    }
}

TEST(TwoPTurnStateTest, FromFenCharacters) {
    const struct {
        char fenChar;
        int value;
    } cases[] = {{'w', 4}, {'W', 4}, {'b', 2}, {'B', 2}, {'n', 1}, {'N', 1}, {'?', 7}, {'!', 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(TwoPTurnState(c.fenChar).getValue(), c.value) << c.fenChar;
    }
    try {
        // Any other character throws ArgumentException, and the message ends with that character.
        TwoPTurnState('x');
        FAIL();
    } catch (const base::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "TwoPTurnState constructor from char : unknown character! Is x");
    }
}

TEST(TwoPTurnStateTest, CombinesLikeASet) {
    TwoPTurnState turn(6);
    // 6 (black or white) shares a bit with 4 and none with 1.
    EXPECT_TRUE(turn.matches(TwoPTurnState(4)));
    EXPECT_FALSE(turn.matches(TwoPTurnState(1)));
    // &= intersects: 6 & 5 = 4.
    turn &= TwoPTurnState(5);
    EXPECT_EQ(turn.getValue(), 4);
    // |= unites: 4 | 1 = 5.
    turn |= TwoPTurnState(1);
    EXPECT_EQ(turn.getValue(), 5);
    EXPECT_TRUE(turn == TwoPTurnState(5));
    EXPECT_FALSE(turn == TwoPTurnState(4));
    // clone returns a new object owned by the caller, held here by the unique_ptr. Later changes
    // to turn do not reach the copy.
    const std::unique_ptr<base::TurnState> copy(turn.clone());
    EXPECT_TRUE(*copy == turn);
    turn.setValue(2);
    EXPECT_FALSE(*copy == turn);
}

TEST(TwoPTurnStateTest, RefusesOtherKindsOfTurnState) {
    // A second TurnState subclass lets each operator receive a base reference whose dynamic type
    // is not TwoPTurnState.
    class OtherTurnState : public base::TurnState {
    public:
        bool isPossible() const override { return true; }
        bool isDetermined() const override { return true; }
        bool isAmbiguous() const override { return false; }
        char toChar() const override { return 'W'; }
        std::string toString() const override { return "other"; }
        TurnState* clone() const override { return new OtherTurnState(*this); }
        bool operator==(const TurnState&) const override { return false; }
        TurnState& operator&=(const TurnState&) override { return *this; }
        TurnState& operator|=(const TurnState&) override { return *this; }
        bool matches(const TurnState&) const override { return false; }
    };
    const OtherTurnState other;
    TwoPTurnState turn(4);
    // Records a failure naming the expected message when the call returns normally.
    const auto expectRefused = [](auto call, const char* text) {
        try {
            call();
            ADD_FAILURE() << text;
        } catch (const base::ArgumentException& e) {
            EXPECT_STREQ(e.what(), text);
        }
    };
    expectRefused([&] { (void)(turn == other); },
                  "TwoPTurnState::operator== : other not of type TwoPTurnState!");
    expectRefused([&] { turn &= other; },
                  "TwoPTurnState::operator&= : other not of type TwoPTurnState!");
    expectRefused([&] { turn |= other; },
                  "TwoPTurnState::operator|= : other not of type TwoPTurnState!");
    expectRefused([&] { turn.matches(other); },
                  "TwoPTurnState::matches : other not of type TwoPTurnState!");
    // Each refused operation throws before changing the value.
    EXPECT_EQ(turn.getValue(), 4);
}

}  // namespace
}  // namespace zanthmerlow::games
