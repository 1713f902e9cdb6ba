/*
 * Replaces each run of dots before the first blank with one digit giving its length, and drops one
 * trailing "+" or "#" from move text.
 */
#include "base/FenUtils.h"

#include <algorithm>

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

std::string FenUtils::compress(const std::string& text) {
    // With no blank, find gives npos, so end becomes the size and the whole text is compressed.
    const std::size_t end = std::min(text.find(' '), text.size());
    std::string compressed;
    int dots = 0;
    const auto flushDots = [&] {
        // A run longer than nine could not be written as a single digit character.
        if (dots > 9) {
            throw ApplicationException("FenUtils::compress : too many consecutive dots!");
        }
        if (dots > 0) {
            compressed += static_cast<char>('0' + dots);
        }
        dots = 0;
    };
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '.') {
            ++dots;
        } else {
            flushDots();
            compressed += text[i];
        }
    }
    flushDots();
    // Example: "..x. w" gives "2x1 w". The pair of dots is written when x is reached, and the
    // single dot is written by the final flush.
    return compressed + text.substr(end);
}

std::string removeCheckSymbols(const std::string& moveText) {
    if (!moveText.empty() && (moveText.back() == '+' || moveText.back() == '#')) {
        return moveText.substr(0, moveText.size() - 1);
    }
    return moveText;
}

}  // namespace zanthmerlow::base
