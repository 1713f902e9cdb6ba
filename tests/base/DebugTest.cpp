/*
 * Checks that Debug accepts the levels 0 through 6, refuses any other level with ArgumentException
 * while keeping the old one, and logs each change even at level 0.
 */
#include "base/Debug.h"

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/LevelGuard.h"
#include "support/LogCapture.h"

namespace zanthmerlow::base {
namespace {

TEST(DebugTest, AcceptsZeroToSixOnly) {
    const LevelGuard guard(2);
    struct Case {
        int level;
        bool accepted;
    };
    const Case cases[] = {{-1, false}, {0, true}, {3, true}, {6, true}, {7, false}};
    for (const Case& c : cases) {
        // Each case starts again from level 2, so a refused level can be seen to leave 2 in place.
        Debug::setLevel(2);
        if (c.accepted) {
            Debug::setLevel(c.level);
            EXPECT_EQ(c.level, Debug::getLevel());
        } else {
            EXPECT_THROW(Debug::setLevel(c.level), ArgumentException) << c.level;
            EXPECT_EQ(2, Debug::getLevel()) << c.level;
        }
    }
}

TEST(DebugTest, ChangeIsLoggedAtEveryLevel) {
    const LevelGuard guard(0);
    const testsupport::LogCapture capture;
    // Level 0 still writes the change record; its sender and type are pinned below.
    Debug::setLevel(0);
    const auto records = capture.recordsWithText("Log level changed to 0");
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("34", records[0].senderId);
    EXPECT_EQ("Debug::setLevel", records[0].senderName);
    EXPECT_EQ("52", records[0].msgTypeId);
    EXPECT_EQ("Log level change", records[0].msgTypeName);
}

}  // namespace
}  // namespace zanthmerlow::base
