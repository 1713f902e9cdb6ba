/*
 * Checks that a byte prints as two lower-case hex digits, and a byte list as those pairs joined by
 * single blanks, empty for none.
 */
#include "base/HexText.h"

#include <gtest/gtest.h>

namespace zanthmerlow::base {
namespace {

TEST(HexTextTest, ByteIsTwoLowerCaseDigits) {
    EXPECT_EQ("00", byteToHexText(0x00));
    EXPECT_EQ("0e", byteToHexText(0x0e));
    EXPECT_EQ("8e", byteToHexText(0x8e));
    EXPECT_EQ("ff", byteToHexText(0xff));
}

TEST(HexTextTest, BytesAreSeparatedByOneBlank) {
    EXPECT_EQ("", bytesToHexText({}));
    EXPECT_EQ("7f", bytesToHexText({0x7f}));
    EXPECT_EQ("8e 00 05", bytesToHexText({0x8e, 0x00, 0x05}));
}

}  // namespace
}  // namespace zanthmerlow::base
