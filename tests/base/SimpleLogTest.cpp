/*
 * Checks SimpleLog, a CSV log that buffers records until a file is set, and its process-wide
 * static front end. An instance writes a header and its own entry and date records, then whatever
 * was buffered, an open notice, and later records; destruction adds level, date, exit and close
 * records. doSetFilename refuses a second file and any name already taken by a file, a link (even
 * a dangling one) or a directory, and throws IoException where no file can be made.
 * makeLogFileName builds a dated name with the first free counter. The static log gates records by
 * Debug level, keeps each record on one line under concurrent writers, and logs its own errors.
 */
#include "base/SimpleLog.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/filesystem.hpp>
#include <boost/format.hpp>

#include "TempDir.h"
#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "base/LevelGuard.h"
#include "support/LogCapture.h"

namespace zanthmerlow::base {
namespace {

namespace fs = boost::filesystem;
using testsupport::LogCapture;
using testsupport::LogLine;
using testsupport::parseLogLine;

// Returns the lines without their '\n'; a file that cannot be opened gives an empty vector.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Returns the whole content, or an empty string if the file cannot be opened.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Builds prefix, '_', today's local date with two-digit month and day, the counter and ".csv",
// e.g. "app_YYYY-MM-DD_1.csv" for counter "_1".
std::string todaysName(const std::string& prefix, const std::string& counter) {
    const boost::gregorian::date today = boost::gregorian::day_clock::local_day();
    return str(boost::format("%1%_%2%-%3$02d-%4$02d%5%.csv") % prefix %
               static_cast<int>(today.year()) % static_cast<int>(today.month()) %
               static_cast<int>(today.day()) % counter);
}

// Fixed sender id 5, sender name and type 1 "Info" make the test's own records recognisable, as
// the regex in the concurrency test expects.
LogMessage record(const std::string& text) {
    return LogMessage(text, 5, "SimpleLogTest::record", 1, "Info");
}

// Records produced by SimpleLog itself carry sender id 884, and the text must match the whole
// pattern, so literal dots in patterns are escaped.
void expectRecord(const std::string& line, const std::string& senderName, const std::string& typeId,
                  const std::string& typeName, const std::string& textPattern) {
    const LogLine parsed = parseLogLine(line);
    EXPECT_EQ("884", parsed.senderId) << line;
    EXPECT_EQ(senderName, parsed.senderName) << line;
    EXPECT_EQ(typeId, parsed.msgTypeId) << line;
    EXPECT_EQ(typeName, parsed.msgTypeName) << line;
    EXPECT_TRUE(std::regex_match(parsed.msgText, std::regex(textPattern))) << line;
}

// Only the shape of the two dates and the time is checked, since their values change from run to
// run.
const char* const kDateRecord =
    R"(Date/time is now \d{4}-[A-Z][a-z]{2}-\d\d \d{4}-[A-Z][a-z]{2}-\d\d \d\d:\d\d:\d\d)";

TEST(SimpleLogTest, FileStartsWithHeaderOwnRecordsAndEverythingBuffered) {
    const TempDir dir;
    const std::string path = dir.file("log.csv");
    {
        SimpleLog log;
        log.doWrite(record("first buffered"));
        log.doWrite(record("second buffered"));
        ASSERT_TRUE(log.doSetFilename(path));
        log.doWrite(record("written to the file"));
        EXPECT_TRUE(log.isFileOpen());
    }
    const std::vector<std::string> lines = readLines(path);
    // Twelve lines: header, constructor entry, date, two buffered records, open notice, the record
    // written after opening, and five records from destruction and closing.
    ASSERT_EQ(12u, lines.size());
    // getCsvHeader ends with its own newline, which getline strips from the line.
    EXPECT_EQ(LogMessage::getCsvHeader(), lines[0] + "\n");
    expectRecord(lines[1], "SimpleLog constructor", "10", "Entry", "SimpleLog constructed");
    expectRecord(lines[2], "SimpleLog::doWriteCurrentTime", "73", "Date and time", kDateRecord);
    // Records written before a file was set keep their order and land after the instance's first
    // two records, before the open notice.
    EXPECT_EQ("first buffered", parseLogLine(lines[3]).msgText);
    EXPECT_EQ("second buffered", parseLogLine(lines[4]).msgText);
    expectRecord(lines[5], "SimpleLog::doOpen", "41", "Ready",
                 "SimpleLog opened, file set to: " + path);
    EXPECT_EQ("written to the file", parseLogLine(lines[6]).msgText);
    // The destructor records the Debug level in force at that moment.
    expectRecord(lines[7], "SimpleLog destructor", "18", "Log level",
                 "Debug/Log level is " + std::to_string(Debug::getLevel()));
    expectRecord(lines[8], "SimpleLog::doWriteCurrentTime", "73", "Date and time", kDateRecord);
    expectRecord(lines[9], "SimpleLog destructor", "11", "Exit", "Destroying SimpleLog");
    expectRecord(lines[10], "SimpleLog::doClose", "61", "before calling file_.close()",
                 R"(Closing SimpleLog\.\.\.)");
    expectRecord(lines[11], "SimpleLog::doClose", "62", "Last line.",
                 R"(This should be the last line\.)");
}

TEST(SimpleLogTest, SecondFileIsRefused) {
    const TempDir dir;
    SimpleLog log;
    ASSERT_TRUE(log.doSetFilename(dir.file("one.csv")));
    try {
        log.doSetFilename(dir.file("two.csv"));
        FAIL() << "no exception";
    } catch (const IoException& e) {
        EXPECT_STREQ("SimpleLog::doSetFilename : file_ already opened!", e.what());
    }
    // The refused second name is not even created.
    EXPECT_FALSE(fs::exists(dir.file("two.csv")));
}

TEST(SimpleLogTest, TakenNameIsNeitherTruncatedNorFollowed) {
    const TempDir dir;
    const std::string existing = dir.file("existing.csv");
    const std::string target = dir.file("target.txt");
    const std::string link = dir.file("planted.csv");
    writeText(existing, "keep me");
    writeText(target, "keep me too");
    fs::create_symlink(target, link);
    fs::create_symlink(dir.file("nowhere.txt"), dir.file("dangling.csv"));

    SimpleLog log;
    // A taken name gives false rather than an exception, and the log stays closed.
    EXPECT_FALSE(log.doSetFilename(existing));
    EXPECT_FALSE(log.doSetFilename(link));
    EXPECT_FALSE(log.doSetFilename(dir.file("dangling.csv")));
    EXPECT_FALSE(log.doSetFilename(dir.path()));
    EXPECT_FALSE(log.isFileOpen());
    // Neither the existing file nor a link's target is truncated, and the dangling link's target
    // is not created.
    EXPECT_EQ("keep me", readText(existing));
    EXPECT_EQ("keep me too", readText(target));
    EXPECT_FALSE(fs::exists(dir.file("nowhere.txt")));
}

TEST(SimpleLogTest, UnusablePlaceRaisesIoException) {
    const TempDir dir;
    writeText(dir.file("plain"), "");
    // A missing parent directory, or a parent that is a plain file, makes the file impossible to
    // create, so each path raises IoException and the log stays closed.
    for (const std::string& path : {dir.file("missing/log.csv"), dir.file("plain/log.csv")}) {
        SimpleLog log;
        try {
            log.doSetFilename(path);
            ADD_FAILURE() << "no exception for " << path;
        } catch (const IoException& e) {
            EXPECT_STREQ("SimpleLog::doSetFilename : file_ not good!", e.what()) << path;
        }
        EXPECT_FALSE(log.isFileOpen()) << path;
    }
}

TEST(SimpleLogTest, FileNameTakesTheFirstFreeCounter) {
    const TempDir dir;
    const std::string base = dir.path() + "/";
    // The first free name has no counter, followed by _1, _2, _3; a dangling link and a directory
    // count as taken just like a file.
    EXPECT_EQ(base + todaysName("app", ""), SimpleLog::makeLogFileName(dir.path(), "app"));
    writeText(base + todaysName("app", ""), "");
    EXPECT_EQ(base + todaysName("app", "_1"), SimpleLog::makeLogFileName(dir.path(), "app"));
    fs::create_symlink(dir.file("nowhere"), base + todaysName("app", "_1"));
    EXPECT_EQ(base + todaysName("app", "_2"), SimpleLog::makeLogFileName(dir.path(), "app"));
    fs::create_directory(base + todaysName("app", "_2"));
    EXPECT_EQ(base + todaysName("app", "_3"), SimpleLog::makeLogFileName(dir.path(), "app"));
}

// Only the name is built, so the directory need not exist; a trailing '/' or '\' is kept, and a
// '/' is added only when neither is present.
TEST(SimpleLogTest, SeparatorIsAddedOnlyWhenMissing) {
    const std::string name = todaysName("p", "");
    const std::string missing = "/nonexistent-zm-dir";
    EXPECT_EQ(missing + "/" + name, SimpleLog::makeLogFileName(missing, "p"));
    EXPECT_EQ(missing + "/" + name, SimpleLog::makeLogFileName(missing + "/", "p"));
    EXPECT_EQ(missing + "\\" + name, SimpleLog::makeLogFileName(missing + "\\", "p"));
}

TEST(SimpleLogTest, EmptyDirectoryIsRefused) {
    EXPECT_THROW(SimpleLog::setFilename("", "p"), ArgumentException);
}

// Opening the process log for the first time needs a process of its own (ctest runs each test
// alone); in a run of the whole program another test has opened it already.
TEST(ProcessLogTest, FirstOpeningSurvivesAFailureAndSkipsTakenNames) {
    if (SimpleLog::isOpen()) {
        GTEST_SKIP() << "the process log is open already";
    }
    // The process log is expected to run at level 3 here.
    EXPECT_EQ(3, Debug::getLevel()) << "the level a freshly loaded library starts with";
    const TempDir dir;
    try {
        // The directory "missing" does not exist, so the first opening fails; the log stays closed
        // and a later call may still open it.
        SimpleLog::setFilename(dir.file("missing"), "app");
        FAIL() << "no exception";
    } catch (const IoException& e) {
        EXPECT_STREQ("SimpleLog::doSetFilename : file_ not good!", e.what());
    }
    EXPECT_FALSE(SimpleLog::isOpen());

    // The undated name is a dangling link and _1 holds an older log, so the log goes to _2; the
    // link's target is not created and the older log is left as it was.
    fs::create_symlink(dir.file("victim.csv"), dir.file(todaysName("app", "")));
    writeText(dir.file(todaysName("app", "_1")), "older log");
    SimpleLog::setFilename(dir.path(), "app");
    EXPECT_TRUE(SimpleLog::isOpen());
    EXPECT_FALSE(fs::exists(dir.file("victim.csv")));
    EXPECT_EQ("older log", readText(dir.file(todaysName("app", "_1"))));

    const std::vector<std::string> lines = readLines(dir.file(todaysName("app", "_2")));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(LogMessage::getCsvHeader(), lines[0] + "\n");
    expectRecord(lines[1], "SimpleLog constructor", "10", "Entry", "SimpleLog constructed");
    // -1 means not found; the failure text, buffered while no file was open, must land after the
    // constructor record and before the open notice.
    int failure = -1;
    int opened = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::string text = parseLogLine(lines[i]).msgText;
        if (text == "SimpleLog::doSetFilename : file_ not good!") {
            failure = i;
        } else if (text.rfind("SimpleLog opened, file set to: ", 0) == 0) {
            opened = i;
        }
    }
    EXPECT_GT(failure, 1) << "the failure was buffered and reached the file";
    EXPECT_GT(opened, failure);
}

// The gates of the process log: gate 0 is writeAlways, gate N writes from level N up.
TEST(ProcessLogTest, LevelGates) {
    const std::vector<std::function<void(LogMessage)>> gates = {
        SimpleLog::writeAlways, SimpleLog::writeLevel1, SimpleLog::writeLevel2,
        SimpleLog::writeLevel3, SimpleLog::writeLevel4, SimpleLog::writeLevel5,
        SimpleLog::writeLevel6};
    const LogCapture capture;
    // LevelGuard sets the Debug level while it lives. 7 levels × 7 gates give 49 distinct texts,
    // and gate g at level l is written only when g <= l: gate 2 at level 3 is written, gate 3 at
    // level 2 is dropped.
    for (int level = 0; level <= 6; ++level) {
        const LevelGuard guard(level);
        for (int gate = 0; gate <= 6; ++gate) {
            gates[gate](record(str(boost::format("gate %1% at level %2%") % gate % level)));
        }
    }
    std::set<std::string> written;
    for (const LogLine& line : capture.records()) {
        written.insert(line.msgText);
    }
    for (int level = 0; level <= 6; ++level) {
        for (int gate = 0; gate <= 6; ++gate) {
            const std::string text = str(boost::format("gate %1% at level %2%") % gate % level);
            EXPECT_EQ(gate <= level, written.count(text) == 1) << text;
        }
    }
}

TEST(ProcessLogTest, ConcurrentWritersNeverInterleaveLines) {
    // 8 threads × 300 records give 2400 texts, each holding a quote and a newline.
    const int threadCount = 8;
    const int perThread = 300;
    const LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < perThread; ++i) {
                SimpleLog::writeAlways(
                    record(str(boost::format("writer %1% record %2% \"q\"\nend") % t % i)));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Each captured line must be one whole record: the quote is doubled as CSV requires and the
    // newline becomes "<br>", so no record spans two lines.
    const std::regex wellFormed(
        R"re(\d+,"\d{1,2}:\d\d\.\d\d",\d+\.\d{3},[0-9a-f]+,5,"SimpleLogTest::record",1,"Info","writer \d+ record \d+ ""q""<br>end")re");
    std::set<std::string> texts;
    for (const std::string& line : capture.lines()) {
        EXPECT_TRUE(std::regex_match(line, wellFormed)) << line;
        texts.insert(parseLogLine(line).msgText);
    }
    // 2400 distinct texts show that no record was lost or merged with another.
    EXPECT_EQ(static_cast<std::size_t>(threadCount * perThread), texts.size());
}

// An error raised while the log holds its own lock is logged, not deadlocked on.
TEST(ProcessLogTest, ErrorOfOpeningReachesTheLog) {
    const LevelGuard guard(1);
    const TempDir dir;
    const LogCapture capture;
    try {
        // The process log is expected to be open already, so a second setFilename throws; the same
        // text must also reach the log exactly once, and the log stays open.
        SimpleLog::setFilename(dir.path(), "again");
        FAIL() << "no exception";
    } catch (const IoException& e) {
        EXPECT_STREQ("SimpleLog::doSetFilename : file_ already opened!", e.what());
    }
    EXPECT_EQ(1u,
              capture.recordsWithText("SimpleLog::doSetFilename : file_ already opened!").size());
    EXPECT_TRUE(SimpleLog::isOpen());
}

}  // namespace
}  // namespace zanthmerlow::base
