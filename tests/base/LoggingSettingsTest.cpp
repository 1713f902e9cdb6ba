#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/memconf.h>
#include <boost/filesystem.hpp>

#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "base/LoggingSettings.h"
#include "base/SimpleLog.h"

using zanthmerlow::base::ArgumentException;
using zanthmerlow::base::Debug;
using zanthmerlow::base::SimpleLog;
using zanthmerlow::wxtools::LoggingSettings;
namespace fs = boost::filesystem;

namespace {

// A fresh empty directory, removed again with the object.
class TempDir {
public:
    // unique_path replaces each % with a random hex digit, so each TempDir gets its own folder.
    TempDir() : path_(fs::temp_directory_path() / fs::unique_path("zm-log-%%%%-%%%%")) {
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string str() const { return path_.string(); }
    std::size_t fileCount() const {
        return std::distance(fs::directory_iterator(path_), fs::directory_iterator());
    }
    std::string onlyFileText() const {
        // Reads the first directory entry only; callers use it where exactly one file is expected.
        std::ifstream in(fs::directory_iterator(path_)->path().string());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path path_;
};

void apply(const LoggingSettings& settings) {
    // __DATE__ is passed as the build date, so the banner test can look for its "Mmm dd yyyy"
    // form.
    settings.apply("MerlowPlugin", "Zanth", "2.0.24_Release", __DATE__);
}

// The date of the banner's build date record and a ";", or "none".
std::string buildDateIn(const std::string& logText) {
    const std::string label = "Build date: ";
    const std::size_t start = logText.find(label);
    if (start == std::string::npos) {
        return "none";
    }
    // The date ends at the first quote, comma or line end after the label. The appended ";" pins
    // that end for the caller's regex.
    const std::size_t end = logText.find_first_of("\",\r\n", start);
    return logText.substr(start + label.size(), end - start - label.size()) + ";";
}

// The log file is opened once per process, so each case runs in a fresh one; body reports on
// stderr what it saw and the caller matches that text.
void expectInFreshProcess(const std::function<std::string()>& body, const std::string& seen) {
    // The threadsafe style runs the test binary again for the child, so the child's log file and
    // level never reach the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // seen is a regular expression, so callers escape characters such as | and the dot.
    EXPECT_EXIT(
        {
            std::cerr << "seen: " << body() << std::endl;
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "seen: " + seen);
}

}  // namespace

TEST(LoggingSettingsTest, LoadClampsTheLevelAndKeepsCurrentValuesForMissingKeys) {
    const struct {
        const char* stored;
        int loaded;
    } cases[] = {{"9", 6},
                 {"-2", 0},
                 {"0", 0},
                 {"6", 6},
                 {"3", 3},
                 {"99999999999", 6},
                 {"-99999999999", 0},
                 {"999999999999999999999999", 6},
                 {"-999999999999999999999999", 0},
                 {"four", 0}};
    // Levels are clamped to 0..6, even for numbers too large for a long. The word "four" is
    // expected to load as level 0.
    for (const auto& c : cases) {
        wxMemoryConfig config;
        config.Write("logging/level", c.stored);
        LoggingSettings settings;
        settings.load(config);
        EXPECT_EQ(settings.getLevel(), c.loaded) << c.stored;
    }

    // With no stored keys, load keeps the level 4 and the directory given to the constructor.
    wxMemoryConfig empty;
    LoggingSettings settings(4, "/var/log/merlow");
    settings.load(empty);
    EXPECT_EQ(settings.getLevel(), 4);
    EXPECT_EQ(settings.getDirectory(), "/var/log/merlow");
}

TEST(LoggingSettingsTest, SaveThenLoad) {
    wxMemoryConfig config;
    LoggingSettings(5, "/tmp/logs with space").save(config);
    // The level is stored as a number under logging/level.
    EXPECT_EQ(config.ReadLong("logging/level", -1), 5);
    LoggingSettings loaded;
    loaded.load(config);
    EXPECT_EQ(loaded.getLevel(), 5);
    EXPECT_EQ(loaded.getDirectory(), "/tmp/logs with space");
}

TEST(LoggingSettingsTest, ApplyRefusesALevelOutsideTheRange) {
    const int before = Debug::getLevel();
    // This runs in the test process, because the refused call must neither change the Debug level
    // nor open a log.
    EXPECT_THROW(apply(LoggingSettings(9, "")), ArgumentException);
    EXPECT_EQ(Debug::getLevel(), before);
}

TEST(LoggingSettingsTest, ApplyOpensNoLogWithoutLevelOrDirectory) {
    const TempDir dir;
    expectInFreshProcess(
        [&] {
            // Level 0 with a directory, and level 1 without one, each leave the log closed and the
            // folder empty. The level is read after the first call.
            apply(LoggingSettings(0, dir.str()));
            const int level = Debug::getLevel();
            apply(LoggingSettings(1, ""));
            return "level=" + std::to_string(level) +
                   " open=" + std::to_string(SimpleLog::isOpen()) +
                   " files=" + std::to_string(dir.fileCount());
        },
        "level=0 open=0 files=0");
}

TEST(LoggingSettingsTest, ApplyOpensTheLogOnceWithItsBanner) {
    const TempDir dir;
    const TempDir other;
    expectInFreshProcess(
        [&] {
            wxMemoryConfig config;
            // initLoggingFromConfig opens the file in dir. The later apply lowers the level to 1
            // but creates nothing in the other folder.
            LoggingSettings(2, dir.str()).save(config);
            zanthmerlow::wxtools::initLoggingFromConfig(config, "MerlowPlugin", "Zanth",
                                                        "2.0.24_Release", __DATE__);
            apply(LoggingSettings(1, other.str()));
            // The expected file name is the plugin name, digits and dashes, then .csv. The build
            // date must match __DATE__'s month, blank-padded day and year.
            const std::string text = dir.onlyFileText();
            return "level=" + std::to_string(Debug::getLevel()) +
                   " files=" + std::to_string(dir.fileCount()) +
                   " other=" + std::to_string(other.fileCount()) +
                   " name=" + fs::directory_iterator(dir.str())->path().filename().string() +
                   " banner=" +
                   std::to_string(text.find("Zanth MerlowPlugin 2.0.24_Release") !=
                                  std::string::npos) +
                   " build=" + buildDateIn(text);
        },
        "level=1 files=1 other=0 name=MerlowPlugin_[-0-9]+\\.csv banner=1 "
        "build=[A-Z][a-z][a-z] [ 1-3][0-9] [0-9][0-9][0-9][0-9];");
}

TEST(LoggingSettingsTest, AFileThatCannotBeMadeIsReportedAndApplyGoesOn) {
    const TempDir dir;
    expectInFreshProcess(
        [&] {
            std::string reported;
            // The reporter is process-wide; setting it only in the child keeps it away from every
            // other test.
            LoggingSettings::setErrorReporter(
                [&](const std::string& message, const std::string& caption) {
                    reported += message + "|" + caption;
                });
            // The target sits two levels below a folder that does not exist, so the log file
            // cannot be created.
            apply(LoggingSettings(3, dir.str() + "/missing/deeper"));
            return "reported=" + reported + " open=" + std::to_string(SimpleLog::isOpen());
        },
        "reported=Failed to create logging file!\\|Error open=0");
}

TEST(LoggingSettingsTest, WithoutAReporterTheFailureGoesToTheLog) {
    const TempDir dir;
    expectInFreshProcess(
        [&] {
            apply(LoggingSettings(3, dir.str() + "/missing/deeper"));
            // With no reporter set, the failure text is expected inside the log that setFilename
            // opens afterwards in dir.
            SimpleLog::setFilename(dir.str(), "Check");
            return "logged=" +
                   std::to_string(dir.onlyFileText().find("Failed to create logging file!") !=
                                  std::string::npos);
        },
        "logged=1");
}
