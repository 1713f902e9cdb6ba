/*
 * Implements the two-player turn set. The char constructor and toChar map the letters to bits, and
 * the predicates test how many bits are set. The operators combine two states bitwise after cast
 * has checked that the other state is also a TwoPTurnState.
 */
#include "games/TwoPTurnState.h"

#include <cctype>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "games/PieceSet.h"

namespace zanthmerlow::games {

TwoPTurnState::TwoPTurnState(char fenChar) {
    // Case is folded, so 'w' and 'W' both give 4; '?' gives 7, all three bits.
    switch (std::toupper(static_cast<unsigned char>(fenChar))) {
        case '!':
            value_ = 0;
            break;
        case '?':
            value_ = 7;
            break;
        case 'B':
            value_ = 2;
            break;
        case 'N':
            value_ = 1;
            break;
        case 'W':
            value_ = 4;
            break;
        default:
            throw base::ArgumentException(boost::str(
                boost::format("TwoPTurnState constructor from char : unknown character! Is %1%") %
                fenChar));
    }
}

bool TwoPTurnState::isPossible() const {
    return value_ != 0;
}

bool TwoPTurnState::isDetermined() const {
    return hasOneBit(value_);
}

bool TwoPTurnState::isAmbiguous() const {
    return hasSeveralBits(value_);
}

char TwoPTurnState::toChar() const {
    // The order matters: 0 is tested first and several bits next, so 0 gives '!' and 7 gives '?'
    // before the single-value switch is reached.
    if (!isPossible()) {
        return '!';
    }
    if (isAmbiguous()) {
        return '?';
    }
    switch (value_) {
        case 1:
            return 'N';
        case 2:
            return 'B';
        case 4:
            return 'W';
        // Reached by a single bit outside the three sides, for example 8.
        default:
            return 'E';
    }
}

std::string TwoPTurnState::toString() const {
    switch (toChar()) {
        case '!':
            return "Impossible";
        case '?':
            return "Ambiguous";
        case 'N':
            return "None to move";
        case 'B':
            return "Black to move";
        case 'W':
            return "White to move";
        default:
            return "Error";
    }
}

bool TwoPTurnState::operator==(const base::TurnState& other) const {
    return value_ == cast(other, "operator==").value_;
}

TwoPTurnState& TwoPTurnState::operator&=(const base::TurnState& other) {
    // This is an intersection: 6 &= 2 leaves 2, and an empty result makes the state impossible.
    value_ &= cast(other, "operator&=").value_;
    return *this;
}

TwoPTurnState& TwoPTurnState::operator|=(const base::TurnState& other) {
    value_ |= cast(other, "operator|=").value_;
    return *this;
}

bool TwoPTurnState::matches(const base::TurnState& other) const {
    // True when the two sets share at least one bit, so an impossible state matches nothing.
    return (value_ & cast(other, "matches").value_) != 0;
}

char TwoPTurnState::toFenChar() const {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(toChar())));
}

const TwoPTurnState& TwoPTurnState::cast(const base::TurnState& other, const char* operation) {
    // The pointer form of dynamic_cast gives null for any other TurnState type, and that becomes
    // an ArgumentException naming the operation.
    const auto* state = dynamic_cast<const TwoPTurnState*>(&other);
    if (state == nullptr) {
        throw base::ArgumentException(std::string("TwoPTurnState::") + operation +
                                      " : other not of type TwoPTurnState!");
    }
    return *state;
}

}  // namespace zanthmerlow::games
