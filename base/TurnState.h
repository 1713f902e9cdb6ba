#pragma once

#include <string>

namespace zanthmerlow::base {

// Who is to move in a position, held as a set of possibilities like the squares.
class TurnState {
public:
    virtual ~TurnState() = default;

    virtual bool isPossible() const = 0;
    virtual bool isDetermined() const = 0;
    virtual bool isAmbiguous() const = 0;
    virtual char toChar() const = 0;
    virtual std::string toString() const = 0;
    virtual TurnState* clone() const = 0;
    virtual bool operator==(const TurnState& other) const = 0;
    virtual TurnState& operator&=(const TurnState& other) = 0;
    virtual TurnState& operator|=(const TurnState& other) = 0;
    virtual bool matches(const TurnState& other) const = 0;
};

}  // namespace zanthmerlow::base
