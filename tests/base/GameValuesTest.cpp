/*
 * Tests small value types and helpers. It covers Point arithmetic, ordering and unit directions,
 * MxnLayout size checks and conversion from Layout, and the InitialPositionTypes names. It also
 * covers Classification characters and order, and nextGameId, which starts from zero in a fresh
 * process and never repeats across threads.
 */
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/Classification.h"
#include "base/GameIdCounter.h"
#include "base/InitialPositionTypes.h"
#include "base/MxnLayout.h"
#include "base/Point.h"
#include "base/ThrowsWithText.h"

using namespace zanthmerlow::base;

// toDirection reduces each axis to -1, 0 or 1, so (3, -3) becomes (1, -1) and (0, 5) becomes (0,
// 1).
TEST(PointTest, ToDirectionGivesTheUnitStep) {
    struct Case {
        Point step;
        Point direction;
    };
    const Case cases[] = {{Point(3, -3), Point(1, -1)},
                          {Point(0, 5), Point(0, 1)},
                          {Point(-4, 0), Point(-1, 0)},
                          {Point(-2, -2), Point(-1, -1)},
                          {Point(1, 0), Point(1, 0)}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.step.toDirection(), c.direction) << c.step.toString();
    }
}

// (2, 1) lies on no straight or diagonal line, and (0, 0) has no direction; each gets its own
// message.
TEST(PointTest, ToDirectionRefusesStepsOffTheEightDirections) {
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [] { Point(2, 1).toDirection(); },
        "Point::toDirection() : x and y not in one of 8 basic directions!"));
    EXPECT_TRUE(throwsWithText<ApplicationException>([] { Point(0, 0).toDirection(); },
                                                     "Point::toDirection() : x==0 and y==0!"));
}

// y is compared first: (2, 1) < (1, 2) because 1 < 2, and x decides only between equal y, as in
// (1, 2) < (2, 2).
TEST(PointTest, OrdersRowFirst) {
    EXPECT_TRUE(Point(2, 1) < Point(1, 2));
    EXPECT_TRUE(Point(1, 2) < Point(2, 2));
    EXPECT_FALSE(Point(2, 2) < Point(2, 2));
    EXPECT_FALSE(Point(1, 3) < Point(2, 2));
}

TEST(PointTest, ArithmeticLengthAndText) {
    EXPECT_EQ(Point(1, 2) + Point(3, -5), Point(4, -3));
    EXPECT_EQ(Point(1, 2) - Point(3, -5), Point(-2, 7));
    EXPECT_EQ(-Point(1, -2), Point(-1, 2));
    EXPECT_EQ(Point(1, -2) * 3, Point(3, -6));
    EXPECT_NE(Point(1, 2), Point(2, 1));
    // The Chebyshev length is the larger absolute coordinate: for (-3, 2) that is max(3, 2) = 3.
    EXPECT_EQ(Point(-3, 2).chebyshevLength(), 3);
    EXPECT_EQ(Point(4, 0).toString(), "(4, 0)");
    EXPECT_TRUE(INVALID_POINT.isInvalid());
    EXPECT_FALSE(Point(-1, 0).isInvalid());
}

// A width of 0 and a height of -1 are both refused, and 1 x 1 is the smallest accepted size. The
// default constructor still gives 0 x 0.
TEST(MxnLayoutTest, RefusesEmptyOrNegativeSizes) {
    const char* text =
        "MxnLayout constructor : Incorrect size! Width and height_ must be at least 0.";
    EXPECT_TRUE(throwsWithText<ArgumentException>([] { MxnLayout(0, 8); }, text));
    EXPECT_TRUE(throwsWithText<ArgumentException>([] { MxnLayout(8, -1); }, text));
    EXPECT_EQ(MxnLayout(1, 1).toString(), "1 x 1");
    EXPECT_EQ(MxnLayout().toString(), "0 x 0");
}

// Through a Layout reference, toMxnLayout returns the very same object. Any other Layout subclass
// reports false and throws.
TEST(MxnLayoutTest, ConvertsToItselfButTheBaseRefuses) {
    const MxnLayout layout(10, 8);
    const Layout& asLayout = layout;
    EXPECT_TRUE(asLayout.isMxnLayout());
    EXPECT_EQ(&asLayout.toMxnLayout(), &layout);
    EXPECT_EQ(layout, MxnLayout(10, 8));
    EXPECT_NE(layout, MxnLayout(8, 10));

    struct OtherLayout : Layout {
        Layout* clone() const override { return new OtherLayout; }
        std::string toString() const override { return "other"; }
    };
    const OtherLayout other;
    EXPECT_FALSE(other.isMxnLayout());
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { other.toMxnLayout(); }, "Layout::toMxnLayout : This is not a MxnLayout!"));
}

TEST(InitialPositionTypesTest, NamesTheFourTypes) {
    EXPECT_EQ(InitialPositionTypes::typeToString(InitialPositionTypes::INIT_DEFAULT), "Default");
    EXPECT_EQ(InitialPositionTypes::typeToString(InitialPositionTypes::INIT_DETECT), "Detect");
    EXPECT_EQ(InitialPositionTypes::typeToString(InitialPositionTypes::INIT_RANDOM), "Random");
    EXPECT_EQ(InitialPositionTypes::typeToString(InitialPositionTypes::INIT_SETUP), "Setup");
    // -1 and 4 lie just outside the four accepted values, so both edges of the range are checked.
    for (int bad : {-1, 4}) {
        EXPECT_TRUE(throwsWithText<ArgumentException>(
            [bad] { InitialPositionTypes::typeToString(bad); },
            "InitialPositionTypes::typeToString : Invalid value!"));
    }
}

// The order runs Accepted < Dubious < Rejected < Undetermined. Classification(1) equals Dubious,
// and 4 builds a value that toChar refuses.
TEST(ClassificationTest, CharactersAndOrder) {
    EXPECT_EQ(Classification::Accepted.toChar(), 'a');
    EXPECT_EQ(Classification::Dubious.toChar(), 'd');
    EXPECT_EQ(Classification::Rejected.toChar(), 'r');
    EXPECT_EQ(Classification::Undetermined.toChar(), '?');
    EXPECT_TRUE(Classification::Accepted < Classification::Dubious);
    EXPECT_TRUE(Classification::Dubious < Classification::Rejected);
    EXPECT_TRUE(Classification::Rejected < Classification::Undetermined);
    EXPECT_EQ(Classification(1), Classification::Dubious);
    EXPECT_TRUE(throwsWithText<ApplicationException>([] { Classification(4).toChar(); },
                                                     "Classification::toChar : unknown case!"));
}

TEST(GameIdCounterTest, StartsAtZeroInEveryProcess) {
    // The threadsafe death-test style re-runs the test binary for the statement, so the counter
    // starts untouched even if other tests drew ids earlier. Exit code 0 means the ids came out as
    // 0, 1, 2.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the statement in a fresh process, whatever ran before here.
    EXPECT_EXIT(
        {
            const bool fromZero = nextGameId() == 0 && nextGameId() == 1 && nextGameId() == 2;
            std::exit(fromZero ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Four threads each draw 1000 ids. A set size of 4000 proves there are no duplicates, and the
// range first+1 to first+4000 shows no gaps, provided nothing else draws ids during the test.
TEST(GameIdCounterTest, NeverRepeatsAcrossThreads) {
    const int first = nextGameId();
    std::vector<std::vector<int>> ids(4);
    std::vector<std::thread> threads;
    for (auto& list : ids) {
        threads.emplace_back([&list] {
            for (int i = 0; i < 1000; ++i) {
                list.push_back(nextGameId());
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::set<int> all;
    for (const auto& list : ids) {
        all.insert(list.begin(), list.end());
    }
    EXPECT_EQ(all.size(), 4000u);
    EXPECT_EQ(*all.begin(), first + 1);
    EXPECT_EQ(*all.rbegin(), first + 4000);
}
