#pragma once

#include <cstdint>
#include <string>

#include "base/MxnLayout.h"
#include "boardlink/values/FieldOrClockUpdate.h"

namespace zanthmerlow::tolven {

// One square of the board and the piece code it now holds.
class FieldUpdate : public FieldOrClockUpdate {
public:
    FieldUpdate() = default;
    FieldUpdate(int square, std::uint8_t code) : square_(square), code_(code) {}

    int getSquare() const { return square_; }
    std::uint8_t getCode() const { return code_; }

    FieldOrClockUpdate* clone() const override { return new FieldUpdate(*this); }
    // Square and code as two hexadecimal digits each, for example 0c:01.
    std::string toString() const override;
    bool isFieldUpdate() const override { return true; }
    const FieldUpdate& toFieldUpdate() const override { return *this; }

    // Piece letter, file and rank, for example Pa8 for a white pawn on square 0 of 8 x 8.
    std::string toAlgebraicString(const base::MxnLayout& layout) const;

private:
    int square_ = -1;
    std::uint8_t code_ = 0xff;
};

}  // namespace zanthmerlow::tolven
