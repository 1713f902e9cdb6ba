/*
 * Checks the Colors helpers: the colour-number mapping in both directions for white, black and
 * neutral, the refusal of other values with ArgumentException, otherColor for the two players
 * only, and the texts of toString when its second argument is true.
 */
#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/ThrowsWithText.h"

using namespace zanthmerlow::games;
using zanthmerlow::base::ApplicationException;
using zanthmerlow::base::ArgumentException;
using zanthmerlow::base::NotImplementedException;

TEST(ColorsTest, ColorAndNumberAreInverseOnTheSingleColours) {
    // White, black and neutral map to 0, 1 and -1, and back again.
    const struct {
        Color color;
        int nr;
    } cases[] = {{WHITE, 0}, {BLACK, 1}, {NEUTRAL, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Colors::colorTnNr(c.color), c.nr);
        EXPECT_EQ(Colors::nrToColor(c.nr), c.color);
    }
}

TEST(ColorsTest, NumberConversionsRefuseOtherValues) {
    for (int nr : {-2, 2}) {
        EXPECT_TRUE(throwsWithText<ArgumentException>([nr] { Colors::nrToColor(nr); },
                                                      "Colors::nrToColor: Invalid color!"));
    }
    // Zero, an unused value, both players at once and UNKNOWN are all refused by colorTnNr.
    for (Color color : {0, 3, WHITE | BLACK, UNKNOWN}) {
        EXPECT_TRUE(throwsWithText<ArgumentException>([color] { Colors::colorTnNr(color); },
                                                      "Colors::colorTnNr: Invalid color!"));
    }
}

TEST(ColorsTest, OtherColorOnlyForPlayers) {
    EXPECT_EQ(Colors::otherColor(WHITE), BLACK);
    EXPECT_EQ(Colors::otherColor(BLACK), WHITE);
    // Neutral, both players at once and unknown have no other colour, so each throws.
    for (Color color : {NEUTRAL, WHITE | BLACK, UNKNOWN}) {
        EXPECT_TRUE(throwsWithText<ApplicationException>(
            [color] { Colors::otherColor(color); }, "Colors::otherColor(Color): invalid color!"));
    }
}

TEST(ColorsTest, Texts) {
    const struct {
        Color color;
        const char* text;
    } cases[] = {{NEUTRAL, "Neutral"}, {BLACK, "Black"},     {WHITE, "White"},
                 {UNKNOWN, "Unknown"}, {WHITE | BLACK, "?"}, {0, "?"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Colors::toString(c.color, true), c.text);
    }
    // With false as the second argument, toString throws even for white and black, with the
    // message shown.
    for (Color color : {BLACK, WHITE}) {
        EXPECT_TRUE(throwsWithText<NotImplementedException>(
            [color] { Colors::toString(color, false); },
            "Colors::toString(Color, bool) is not yet implemented for non-white/black colors!"));
    }
}
