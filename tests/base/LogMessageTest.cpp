/*
 * Checks LogMessage's CSV output. A line built from fixed fields is checked for its tail, and its
 * head's id, time, seconds and thread columns are checked against the message's own getters and
 * clock. The file also covers the quoting of text fields, the time-of-day form, the header and
 * copying. Finally, eight threads build messages at once, and each thread's ids must rise while no
 * id repeats.
 */
#include "base/LogMessage.h"

#include <algorithm>
#include <ctime>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/c_time.hpp>

#include "platform/ProcessInfo.h"

namespace zanthmerlow::base {
namespace {

// Lower-case hex, the form the fourth CSV field is expected to have.
std::string hexThreadId() {
    std::ostringstream text;
    text << std::hex << platform::currentThreadId();
    return text.str();
}

TEST(LogMessageTest, GoldenCsvLine) {
    const LogMessage message("He said \"hi\"\nthen left", 7, "Golden::line", 3, "Info");
    const std::string line = message.toCsvLine();

    // The message text is quoted, with its inner quotes doubled and its line feed written as <br>.
    // Sender id 7, the sender name, type id 3 and the type name come before it.
    const std::string tail = ",7,\"Golden::line\",3,\"Info\",\"He said \"\"hi\"\"<br>then left\"\n";
    ASSERT_GE(line.size(), tail.size());
    EXPECT_EQ(tail, line.substr(line.size() - tail.size()));

    std::smatch head;
    // The head is the id, the quoted time of day, seconds with three decimals and the hex thread
    // id, in that order.
    ASSERT_TRUE(std::regex_search(
        line, head, std::regex(R"re(^(\d+),"([^"]+)",(\d+\.\d{3}),([0-9a-f]+),7,)re")))
        << line;
    EXPECT_EQ(std::to_string(message.getId()), head[1].str());
    std::tm local{};
    const std::time_t time = static_cast<std::time_t>(message.getTime());
    boost::date_time::c_time::localtime(&time, &local);
    EXPECT_EQ(LogMessage::formatTimeOfDay(local), head[2].str());
    // Three printed decimals round by at most half a thousandth, hence the 0.0005 tolerance.
    EXPECT_NEAR(message.getSecs(), std::stod(head[3].str()), 0.0005);
    EXPECT_EQ(hexThreadId(), head[4].str());
}

TEST(LogMessageTest, QuotesAreDoubledBeforeLineFeedsBecomeBreaks) {
    const std::string line = LogMessage("\"\n\"", 1, "a\"b", 2, "c\nd").toCsvLine();
    // The text quote, line feed, quote becomes a quoted field holding a doubled quote, <br> and a
    // doubled quote. The quote in the sender name is doubled, and the line feed in the type name
    // becomes <br>.
    EXPECT_NE(std::string::npos, line.find(",\"a\"\"b\",2,\"c<br>d\",\"\"\"<br>\"\"\"\n")) << line;
}

TEST(LogMessageTest, TimeOfDayHasNoLeadingZeroOnTheHour) {
    struct Case {
        int hour, minute, second;
        const char* text;
    };
    // The hour is unpadded, the minutes have two digits, and two-digit seconds follow a dot. For
    // example, 9, 5 and 7 give 9:05.07.
    const Case cases[] = {{9, 5, 7, "9:05.07"},
                          {0, 0, 0, "0:00.00"},
                          {12, 30, 5, "12:30.05"},
                          {23, 59, 59, "23:59.59"}};
    for (const Case& c : cases) {
        std::tm time{};
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        time.tm_sec = c.second;
        EXPECT_EQ(c.text, LogMessage::formatTimeOfDay(time));
    }
}

TEST(LogMessageTest, HeaderNamesTheColumns) {
    EXPECT_EQ("Id,Time,Secs,ProcessId,SenderId,SenderName,MsgTypeId,MsgTypeName,MsgText\n",
              LogMessage::getCsvHeader());
}

TEST(LogMessageTest, KeepsEveryFieldAndCopiesThemAll) {
    const LogMessage message("text", 11, "Sender::op", 12, "Type", 13, 14);
    const LogMessage copy(message);
    EXPECT_EQ(message.getId(), copy.getId());
    EXPECT_EQ("text", copy.getMsgText());
    EXPECT_EQ(11, copy.getSenderId());
    EXPECT_EQ("Sender::op", copy.getSenderName());
    EXPECT_EQ(12, copy.getMsgTypeId());
    EXPECT_EQ("Type", copy.getMsgTypeName());
    EXPECT_EQ(13, copy.getExtraValue1());
    EXPECT_EQ(14, copy.getExtraValue2());
    EXPECT_EQ(platform::currentProcessId(), copy.getProcessId());
    EXPECT_EQ(message.toCsvLine(), copy.toCsvLine());
}

TEST(LogMessageTest, IdsAreUniqueAcrossThreads) {
    const int threadCount = 8;
    const int perThread = 500;
    // Each thread gets its own vector, all created before any thread starts, so no two threads
    // push into the same vector.
    std::vector<std::vector<int>> ids(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&ids, t] {
            for (int i = 0; i < perThread; ++i) {
                ids[t].push_back(LogMessage("id", 1, "IdTest", 1, "Info").getId());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<int> all;
    for (const std::vector<int>& list : ids) {
        // Ids taken on one thread must rise. A set of 8 x 500 = 4000 distinct values means no id
        // was handed out twice.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        all.insert(list.begin(), list.end());
    }
    EXPECT_EQ(static_cast<std::size_t>(threadCount * perThread), all.size());
}

}  // namespace
}  // namespace zanthmerlow::base
