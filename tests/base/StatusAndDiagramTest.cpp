/*
 * Checks three small value types. BaseStatus must format its time stamp to whole seconds and
 * default it to the current local time. NotatorOptions must have the listed defaults and map its
 * fifteen constructor arguments to fields in order. FontDiagramSettings must report its border and
 * markup flags and fixed colours, also through copies.
 */
#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/BaseStatus.h"
#include "base/FontDiagramSettings.h"
#include "base/NotatorOptions.h"

using namespace zanthmerlow::base;
namespace pt = boost::posix_time;

TEST(BaseStatusTest, TimeTextIsCutToWholeSeconds) {
    const boost::gregorian::date day(2014, 7, 28);
    EXPECT_EQ(BaseStatus(pt::ptime(day, pt::time_duration(14, 3, 9) + pt::milliseconds(750)))
                  .getTimeText(),
              "14:03:09");
    // Hours below ten are zero-padded, so 8 o'clock reads "08:00:00".
    EXPECT_EQ(BaseStatus(pt::ptime(day, pt::hours(8))).getTimeText(), "08:00:00");
    EXPECT_EQ(BaseStatus(pt::ptime(day, pt::time_duration(23, 59, 59) + pt::microseconds(999999)))
                  .getTimeText(),
              "23:59:59");
}

// The default stamp must lie between two whole-second clock readings taken around construction and
// have no fractional part; a copy keeps that stamp instead of taking a new one.
TEST(BaseStatusTest, DefaultStampIsNowAndCopiesKeepIt) {
    const pt::ptime before = pt::second_clock::local_time();
    const BaseStatus status;
    const pt::ptime after = pt::second_clock::local_time();
    EXPECT_LE(before, status.getTimeStamp());
    EXPECT_LE(status.getTimeStamp(), after);
    EXPECT_EQ(status.getTimeStamp().time_of_day().fractional_seconds(), 0);
    const BaseStatus copy(status);
    EXPECT_EQ(copy.getTimeStamp(), status.getTimeStamp());
}

TEST(NotatorOptionsTest, DefaultsAndFieldOrder) {
    const NotatorOptions d;
    EXPECT_FALSE(d.writeEepromData_);
    EXPECT_TRUE(d.writePreprocessedEepromData_);
    EXPECT_FALSE(d.writeOriginalScanList_);
    EXPECT_FALSE(d.writeEventList_);
    EXPECT_FALSE(d.writeNotes1000_);
    EXPECT_TRUE(d.writeNotes2000_);
    EXPECT_TRUE(d.writeNotes3000_);
    EXPECT_TRUE(d.writeTags_);
    EXPECT_TRUE(d.writeMovesWithTakebacks_);
    EXPECT_EQ(d.minFragmentMoves_, 1);
    EXPECT_FALSE(d.numberGamesConsecutively_);
    EXPECT_TRUE(d.writeClockComments_);
    EXPECT_TRUE(d.newGrammarDraughts_);
    EXPECT_FALSE(d.newGrammarOther_);
    EXPECT_FALSE(d.newestGameFirst_);

    // The inverse of every default, so that a swapped argument shows.
    const NotatorOptions o(true, false, true, true, true, false, false, false, false, 7, true,
                           false, false, true, true);
    EXPECT_TRUE(o.writeEepromData_);
    EXPECT_FALSE(o.writePreprocessedEepromData_);
    EXPECT_TRUE(o.writeOriginalScanList_);
    EXPECT_TRUE(o.writeEventList_);
    EXPECT_TRUE(o.writeNotes1000_);
    EXPECT_FALSE(o.writeNotes2000_);
    EXPECT_FALSE(o.writeNotes3000_);
    EXPECT_FALSE(o.writeTags_);
    EXPECT_FALSE(o.writeMovesWithTakebacks_);
    EXPECT_EQ(o.minFragmentMoves_, 7);
    EXPECT_TRUE(o.numberGamesConsecutively_);
    EXPECT_FALSE(o.writeClockComments_);
    EXPECT_FALSE(o.newGrammarDraughts_);
    EXPECT_TRUE(o.newGrammarOther_);
    EXPECT_TRUE(o.newestGameFirst_);
}

TEST(FontDiagramSettingsTest, BorderMarkupAndColours) {
    // Border width 0 means no border; the second argument alone decides markup.
    const FontDiagramSettings screen(0, true);
    EXPECT_TRUE(screen.hasMarkup());
    EXPECT_FALSE(screen.hasBorder());
    EXPECT_EQ(screen.getBorderWidth(), 0);

    const FontDiagramSettings clipboard(2, false);
    const FontDiagramSettings copy(clipboard);
    EXPECT_FALSE(copy.hasMarkup());
    EXPECT_TRUE(copy.hasBorder());
    EXPECT_EQ(copy.getBorderWidth(), 2);
    // The colours are fixed values that do not depend on width or markup, and a copy reports the
    // same ones.
    EXPECT_EQ(copy.getTextColour(), "#000000");
    EXPECT_EQ(copy.getBackgroundColour(), "#ffffff");
    EXPECT_EQ(copy.getAddedColour(), "#7fff7f");
    EXPECT_EQ(copy.getRemovedColour(), "#ff7f7f");
}
