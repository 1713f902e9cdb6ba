/*
 * Tests FenUtils::compress and removeCheckSymbols. compress replaces each run of dots before the
 * first blank with its count and throws on a run of ten or more. removeCheckSymbols drops at most
 * one check or mate sign, and only from the end.
 */
#include "base/FenUtils.h"

#include <gtest/gtest.h>

#include "base/ApplicationException.h"

namespace zanthmerlow::base {
namespace {

TEST(FenUtilsTest, CompressesDotRunsUpToTheFirstBlank) {
    const struct {
        const char* text;
        const char* compressed;
    } cases[] = {
        {".....ppp .. w", "5ppp .. w"},
        {"rnbqkbnr/......../PPPPPPPP", "rnbqkbnr/8/PPPPPPPP"},
        {"..", "2"},
        {"p.p.", "p1p1"},
        {"", ""},
        {" ...", " ..."},
        {".........", "9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FenUtils::compress(c.text), c.compressed) << c.text;
    }
}

// Ten dots before any blank make compress throw; the same long run after a blank is left alone,
// and only the single leading dot becomes "1".
TEST(FenUtilsTest, RefusesRunsOfTenDots) {
    try {
        FenUtils::compress("p..........");
        FAIL();
    } catch (const ApplicationException& e) {
        EXPECT_STREQ(e.what(), "FenUtils::compress : too many consecutive dots!");
    }
    EXPECT_EQ(FenUtils::compress(". ..........."), "1 ...........");
}

TEST(FenUtilsTest, RemovesOneTrailingCheckSymbol) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"Nf3", "Nf3"}, {"Bxc4+", "Bxc4"}, {"Qh7#", "Qh7"}, {"e4+#", "e4+"},
        {"", ""},       {"+", ""},         {"+e4", "+e4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(removeCheckSymbols(c.text), c.result) << c.text;
    }
}

}  // namespace
}  // namespace zanthmerlow::base
