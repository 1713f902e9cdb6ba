/*
 * Turns numbers and free text into test-name pieces: a negative number gets "Minus" instead of its
 * sign, and each non-alphanumeric byte becomes an underscore.
 */
#include "support/TestNames.h"

#include <cctype>

namespace zanthmerlow::testsupport {

std::string numberName(long value) {
    return value < 0 ? "Minus" + std::to_string(-value) : std::to_string(value);
}

std::string identifierOf(const std::string& text) {
    std::string name = text;
    for (char& c : name) {
        // The cast keeps bytes above 127 from reaching isalnum as negative values.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

}  // namespace zanthmerlow::testsupport
