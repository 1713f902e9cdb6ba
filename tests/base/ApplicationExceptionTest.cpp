/*
 * Checks that each exception kind is an ApplicationException, keeps its message in what() and
 * getMessage(), and writes one log record when built at debug level 1 but none at level 0. A copy
 * keeps the message without writing a second record, and an empty message is accepted.
 */
#include "base/ApplicationException.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "base/LevelGuard.h"
#include "support/LogCapture.h"

namespace zanthmerlow::base {
namespace {

using testsupport::LogCapture;

// Each kind is raised through a function, so all the cases can sit in one table.
template <class E>
std::function<void(const std::string&)> thrower() {
    return [](const std::string& text) { throw E(text); };
}

TEST(ApplicationExceptionTest, EveryKindLogsOnceWhenBuiltAtLevelOne) {
    const LevelGuard level(1);
    struct Case {
        const char* kind;
        std::function<void(const std::string&)> raise;
    };
    const Case cases[] = {
        {"ApplicationException", thrower<ApplicationException>()},
        {"NullPointerException", thrower<NullPointerException>()},
        {"ArgumentException", thrower<ArgumentException>()},
        {"NotSupportedException", thrower<NotSupportedException>()},
        {"NotImplementedException", thrower<NotImplementedException>()},
        {"NotAllowedException", thrower<NotAllowedException>()},
        {"InvalidMoveException", thrower<InvalidMoveException>()},
        {"IoException", thrower<IoException>()},
        {"ClassCastException", thrower<ClassCastException>()},
        {"ArrayIndexOutOfBoundsException", thrower<ArrayIndexOutOfBoundsException>()},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("Kind::raise : ") + c.kind + " \"raised\"!";
        // A fresh capture for each case, so the expected count of one covers only this kind's
        // construction.
        const LogCapture capture;
        try {
            // Catching as ApplicationException shows that the kind derives from it; any other
            // exception would escape the test.
            c.raise(text);
        } catch (const ApplicationException& caught) {
            EXPECT_EQ(text, caught.what()) << c.kind;
            EXPECT_EQ(text, caught.getMessage()) << c.kind;
        }
        const auto records = capture.recordsWithText(text);
        ASSERT_EQ(1u, records.size()) << c.kind;
        // The sender and the message type are pinned as the logger writes them, and they are the
        // same for every kind.
        EXPECT_EQ("55", records[0].senderId) << c.kind;
        EXPECT_EQ("ApplicationException", records[0].senderName) << c.kind;
        EXPECT_EQ("15", records[0].msgTypeId) << c.kind;
        EXPECT_EQ("Constructor", records[0].msgTypeName) << c.kind;
    }
}

TEST(ApplicationExceptionTest, WritesNothingAtLevelZero) {
    const LevelGuard level(0);
    const LogCapture capture;
    const ArgumentException silent("Quiet::test : not logged at level 0!");
    EXPECT_TRUE(capture.recordsWithText(silent.what()).empty());
}

TEST(ApplicationExceptionTest, CopyKeepsMessageWithoutLoggingAgain) {
    const LevelGuard level(1);
    const LogCapture capture;
    const InvalidMoveException original("Copy::test : copied once!");
    const InvalidMoveException copy(original);
    EXPECT_STREQ(original.what(), copy.what());
    // Still one record: building the copy wrote none.
    EXPECT_EQ(1u, capture.recordsWithText("Copy::test : copied once!").size());
}

TEST(ApplicationExceptionTest, EmptyMessageIsAllowed) {
    const NotSupportedException empty("");
    EXPECT_STREQ("", empty.what());
}

}  // namespace
}  // namespace zanthmerlow::base
