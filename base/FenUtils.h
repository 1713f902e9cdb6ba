#pragma once

#include <string>

namespace zanthmerlow::base {

namespace FenUtils {

// Replaces, up to the first blank, every run of "." by its length as one digit; the rest of the
// text is kept as it is.
std::string compress(const std::string& text);

}  // namespace FenUtils

// The move text without one trailing "+" or "#".
std::string removeCheckSymbols(const std::string& moveText);

}  // namespace zanthmerlow::base
