#pragma once

#include "base/TurnState.h"

namespace zanthmerlow::games {

// The side to move of a two-player game as a bit set: 1 nobody, 2 Black, 4 White. 0 is
// impossible, several bits are ambiguous, 7 means anybody. A value inside one position.
class TwoPTurnState : public base::TurnState {
public:
    explicit TwoPTurnState(int value) : value_(value) {}
    // From a FEN turn character: "w", "b", "n", "?" or "!", in either case.
    explicit TwoPTurnState(char fenChar);

    bool isPossible() const override;
    bool isDetermined() const override;
    bool isAmbiguous() const override;
    // "W", "B", "N", "?" (several), "!" (none) or "E" (another single bit).
    char toChar() const override;
    std::string toString() const override;
    TwoPTurnState* clone() const override { return new TwoPTurnState(*this); }
    bool operator==(const base::TurnState& other) const override;
    TwoPTurnState& operator&=(const base::TurnState& other) override;
    TwoPTurnState& operator|=(const base::TurnState& other) override;
    bool matches(const base::TurnState& other) const override;

    int getValue() const { return value_; }
    void setValue(int value) { value_ = value; }
    // The lower-case form of toChar.
    char toFenChar() const;

private:
    static const TwoPTurnState& cast(const base::TurnState& other, const char* operation);

    int value_;
};

}  // namespace zanthmerlow::games
