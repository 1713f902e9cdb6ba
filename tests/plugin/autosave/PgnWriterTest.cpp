#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include "base/ApplicationException.h"
#include "base/AutosaveSettings.h"
#include "base/GameCoreRefHandle.h"
#include "base/GameDataList.h"
#include "base/GameDataListValHandle.h"
#include "base/GameDataSettings.h"
#include "games/InternationalChessCore.h"
#include "games/InternationalDraughtsCore.h"
#include "plugin/autosave/PgnWriter.h"
#include "plugin/autosave/SafeFileWriter.h"
#include "support/LogCapture.h"
#include "support/Patience.h"
#include "support/RecordBuilder.h"
#include "support/TempDirectory.h"

using namespace zanthmerlow::base;
using zanthmerlow::base::recordbuilder::RecordBuilder;
using zanthmerlow::games::InternationalChessCore;
using zanthmerlow::games::InternationalDraughtsCore;
using zanthmerlow::testsupport::LogCapture;
using zanthmerlow::testsupport::TempDirectory;
namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

GameDataSettings autosave(bool active, const std::string& directory) {
    GameDataSettings settings;
    settings.setAutosaveSettings(AutosaveSettings(active, directory));
    return settings;
}

// A core whose game text cannot be written.
class UnwritableChessCore : public InternationalChessCore {
public:
    UnwritableChessCore* clone() const override { return new UnwritableChessCore(*this); }
    std::string writeGame(GameDataValHandle, NotatorOptions, int) const override {
        throw ApplicationException("no text today");
    }
};

// Waits up to ten seconds for the condition; false when it never held.
bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + zanthmerlow::testsupport::kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

std::vector<fs::path> filesIn(const fs::path& directory) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(directory)) {
        files.push_back(entry.path().filename());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class PgnWriterTest : public ::testing::Test {
protected:
    GameDataListValHandle listOf(const GameCoreRefHandle& core,
                                 const std::vector<std::string>& moves) const {
        GameDataListValHandle list(new GameDataList());
        list->setGameData(1, RecordBuilder(core, 1).play(moves).game());
        return list;
    }

    // The writer's file name of today with counter n.
    std::string todays(int counter, const std::string& extension) const {
        return fs::path(PgnWriter::makeFileName(dir(), boost::gregorian::day_clock::local_day(),
                                                counter, extension))
            .filename()
            .string();
    }

    // Hands the list and the settings over and ends the writer, which finishes its saves.
    static void save(const GameDataListValHandle& list, const GameDataSettings& settings) {
        PgnWriter writer;
        writer.setGameDataList(list);
        writer.setGameDataSettings(settings);
    }

    std::string dir() const { return directory_.path().string(); }

    TempDirectory directory_;
    GameCoreRefHandle chess_{new InternationalChessCore()};
};

}  // namespace

TEST(PgnWriterNameTest, NamesCarryDateCounterAndExtension) {
    const boost::gregorian::date day(2015, 3, 9);
    const struct {
        std::string directory;
        int counter;
        std::string extension;
        std::string path;
    } cases[] = {
        {"C:\\games", 0, "pgn", "C:\\games/MerlowPlugin_2015-03-09.pgn"},
        {"C:\\games\\", 0, "pgn", "C:\\games\\MerlowPlugin_2015-03-09.pgn"},
        {"/home/ann/games/", 2, "pgn", "/home/ann/games/MerlowPlugin_2015-03-09_2.pgn"},
        {"/home/ann/games", 11, "pdn", "/home/ann/games/MerlowPlugin_2015-03-09_11.pdn"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PgnWriter::makeFileName(c.directory, day, c.counter, c.extension), c.path);
    }
    EXPECT_EQ(PgnWriter::makeFileName("/g", boost::gregorian::date(2024, 12, 31), 0, "pgn"),
              "/g/MerlowPlugin_2024-12-31.pgn");
}

TEST_F(PgnWriterTest, TakenNamesOfAnyKindAreSkipped) {
    std::ofstream(fs::path(dir()) / todays(0, "pgn")) << "older games";
    fs::create_directory(fs::path(dir()) / todays(1, "pgn"));
    fs::create_symlink(fs::path(dir()) / "nowhere", fs::path(dir()) / todays(2, "pgn"));
    EXPECT_EQ(fs::path(PgnWriter::makeUniqueFileName(dir(), "pgn")).filename(), todays(3, "pgn"));

    save(listOf(chess_, {"e4", "e5"}), autosave(true, dir()));
    EXPECT_EQ(contentOf(fs::path(dir()) / todays(0, "pgn")), "older games");
    const std::string text = contentOf(fs::path(dir()) / todays(3, "pgn"));
    EXPECT_NE(text.find("1. e4 e5"), std::string::npos) << text;
    // Nothing was written through the dangling link.
    EXPECT_FALSE(fs::exists(fs::path(dir()) / "nowhere"));
}

TEST_F(PgnWriterTest, TheExtensionFollowsTheFirstGame) {
    GameCoreRefHandle draughts(new InternationalDraughtsCore());
    save(listOf(draughts, {"32-28"}), autosave(true, dir()));
    save(GameDataListValHandle(new GameDataList()), autosave(true, dir()));
    EXPECT_EQ(filesIn(dir()), std::vector<fs::path>({todays(0, "pdn"), todays(0, "pgn")}));
}

TEST_F(PgnWriterTest, NothingIsWrittenWhileInactiveOrWithoutADirectoryOrList) {
    save(listOf(chess_, {"e4"}), autosave(false, dir()));
    save(listOf(chess_, {"e4"}), autosave(true, ""));
    save(GameDataListValHandle(), autosave(true, dir()));
    EXPECT_TRUE(filesIn(dir()).empty());
}

TEST_F(PgnWriterTest, EveryChangeRewritesTheSameFileWhole) {
    const fs::path file = fs::path(dir()) / todays(0, "pgn");
    PgnWriter writer;
    writer.setGameDataList(listOf(chess_, {"e4"}));
    writer.setGameDataSettings(autosave(false, dir()));
    writer.setGameDataSettings(autosave(true, dir()));
    ASSERT_TRUE(eventually([&file] { return fs::exists(file); }))
        << "a settings change alone saves the list";
    writer.setGameDataList(listOf(chess_, {"d4", "d5"}));
    EXPECT_TRUE(
        eventually([&file] { return contentOf(file).find("1. d4 d5") != std::string::npos; }));
    const std::string text = contentOf(file);
    EXPECT_EQ(text.find("1. e4"), std::string::npos) << text;
    EXPECT_EQ(filesIn(dir()), std::vector<fs::path>({todays(0, "pgn")}));
}

TEST_F(PgnWriterTest, AFailedSaveIsLoggedAndTheNextOneWorks) {
    const fs::path games = fs::path(dir()) / "games";
    const struct {
        const char* name;
        std::function<bool()> breakIt;
        std::function<void()> mendIt;
    } cases[] = {
        {"missing directory", [] { return true; }, [&games] { fs::create_directory(games); }},
        {"read-only directory",
         [&games] {
             fs::create_directory(games);
             fs::permissions(games, fs::perms::owner_read | fs::perms::owner_exec);
             // The superuser writes anywhere.
             return access(games.c_str(), W_OK) != 0;
         },
         [&games] { fs::permissions(games, fs::perms::owner_all); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(games);
        if (!c.breakIt()) {
            continue;
        }
        const LogCapture log;
        const auto failures = [&log] {
            const auto records = log.records();
            return std::count_if(records.begin(), records.end(), [](const auto& record) {
                return record.msgText.rfind("PgnWriter could not save the game list: ", 0) == 0;
            });
        };
        PgnWriter writer;
        writer.setGameDataList(listOf(chess_, {"e4"}));
        writer.setGameDataSettings(autosave(true, games.string()));
        EXPECT_TRUE(eventually([&failures] { return failures() > 0; }));
        EXPECT_EQ(failures(), 1);
        c.mendIt();
        writer.setGameDataList(listOf(chess_, {"c4"}));
        const fs::path file = games / todays(0, "pgn");
        EXPECT_TRUE(
            eventually([&file] { return contentOf(file).find("1. c4") != std::string::npos; }));
    }
}

TEST_F(PgnWriterTest, AGameTextThatCannotBeMadeIsLoggedAndLaterListsAreSaved) {
    const LogCapture log;
    {
        PgnWriter writer;
        writer.setGameDataSettings(autosave(true, dir()));
        writer.setGameDataList(listOf(GameCoreRefHandle(new UnwritableChessCore()), {"e4"}));
    }
    EXPECT_TRUE(filesIn(dir()).empty());
    EXPECT_EQ(log.recordsWithText("PgnWriter worker thread caught ApplicationException: Error in "
                                  "PgnWriter::generateAndSavePgn : no text today")
                  .size(),
              1u);
    save(listOf(chess_, {"e4"}), autosave(true, dir()));
    EXPECT_EQ(filesIn(dir()), std::vector<fs::path>({todays(0, "pgn")}));
}

TEST_F(PgnWriterTest, AWriterKilledWhileSavingLeavesThePreviousFileWhole) {
    const fs::path file = fs::path(dir()) / "games.pgn";
    const std::string previous(100000, 'p');
    SafeFileWriter::createNew(file.string());
    SafeFileWriter::replace(file.string(), previous);
    const fs::path temporary = SafeFileWriter::temporaryPathOf(file.string());

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Saves a large text over and over until it is killed.
        const std::string large(64 * 1024 * 1024, 'n');
        try {
            for (;;) {
                SafeFileWriter::replace(file.string(), large);
                SafeFileWriter::replace(file.string(), previous);
            }
        } catch (...) {
            _exit(1);
        }
    }
    // Killed while its temporary file is being written.
    const bool midWrite = eventually([&temporary] {
        std::error_code error;
        return fs::file_size(temporary, error) > 0 && !error;
    });
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(midWrite);
    const std::string text = contentOf(file);
    EXPECT_TRUE(text == previous || text == std::string(64 * 1024 * 1024, 'n'))
        << "the file holds " << text.size() << " bytes";

    // The temporary file left behind does not stop the next save.
    SafeFileWriter::replace(file.string(), "after");
    EXPECT_EQ(contentOf(file), "after");
    EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(PgnWriterTest, TheFirstFileIsNeverMadeOverAnExistingOne) {
    const fs::path file = fs::path(dir()) / "taken.pgn";
    std::ofstream(file) << "someone else's";
    EXPECT_THROW(SafeFileWriter::createNew(file.string()), IoException);
    fs::create_symlink(fs::path(dir()) / "target", fs::path(dir()) / "link.pgn");
    EXPECT_THROW(SafeFileWriter::createNew((fs::path(dir()) / "link.pgn").string()), IoException);
    EXPECT_FALSE(fs::exists(fs::path(dir()) / "target"));
    EXPECT_EQ(contentOf(file), "someone else's");
}
