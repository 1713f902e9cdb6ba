#pragma once

#include <string>

// Pieces of the names that parameterised suites give their cases: test names may hold only
// letters, digits and underscores.
namespace zanthmerlow::testsupport {

// "12" or "Minus3".
std::string numberName(long value);
// The text with every character that a test name cannot hold replaced by "_".
std::string identifierOf(const std::string& text);

}  // namespace zanthmerlow::testsupport
