#pragma once

#include <string>

#include <gtest/gtest.h>

namespace zanthmerlow::base::golden {

// The text with every date and time of the moment of writing replaced by a fixed mark, after
// checking their form: the Date tags ("2014.07.08") and the game list's construction time
// ("2014-Jul-28 13:45:10").
std::string maskDates(const std::string& text);

// Whether the text, its dates masked, equals the file of that name in the test data folder.
::testing::AssertionResult matchesGolden(const std::string& text, const std::string& name);

}  // namespace zanthmerlow::base::golden
