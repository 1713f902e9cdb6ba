/*
 * Renders a field update either as hex text or as a piece letter with a square name.
 */
#include "boardlink/values/FieldUpdate.h"

#include "base/ApplicationException.h"
#include "base/HexText.h"

namespace zanthmerlow::tolven {

std::string FieldUpdate::toString() const {
    return base::byteToHexText(static_cast<std::uint8_t>(square_)) + ":" +
           base::byteToHexText(code_);
}

std::string FieldUpdate::toAlgebraicString(const base::MxnLayout& layout) const {
    static const std::string pieceLetters = ".PRNBKQprnbkqxyz";
    // code_ is read as signed, so bytes from 0x80 up fall below 0 and throw, just like 16 and
    // above.
    const int code = static_cast<std::int8_t>(code_);
    if (code < 0 || code >= 16) {
        throw base::ApplicationException(
            "FieldUpdate::toAlgebraicString : code_ out of range [0,16)!");
    }
    const int width = layout.getWidth();
    if (width <= 0) {
        throw base::ArgumentException("FieldUpdate::toAlgebraicString : layout has no width!");
    }
    // Example: square 12, width 8, height 8, code 1 gives file e and rank 8 - 1 = 7, so the result
    // is Pe7.
    const char file = static_cast<char>('a' + square_ % width);
    const int rank = layout.getHeight() - square_ / width;
    return pieceLetters[code] + std::string(1, file) + std::to_string(rank);
}

}  // namespace zanthmerlow::tolven
