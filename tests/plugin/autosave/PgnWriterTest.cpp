/*
 * Tests the autosave writer and its file layer. They cover how file names are built from
 * directory, date, counter and extension, and how names already taken are skipped. They also cover
 * when a save happens and what it writes, how failures are logged, reported as status events and
 * tried again, and that a file being replaced when its writer is killed stays whole. Most tests
 * hand a game list and settings to a PgnWriter and then poll with eventually() while its worker
 * thread changes the directory. FailingFolder injects errors through SafeFileWriter's failure
 * hook, and EventRecorder and LogCapture collect the status events and log lines that the tests
 * compare.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <system_error>
#include <string>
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
#include "support/ChessRecordFixture.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"
#include "support/Patience.h"
#include "support/PgnReader.h"
#include "support/RecordBuilder.h"
#include "support/TempDirectory.h"
#include "wxtools/HubEventTypes.h"

using namespace zanthmerlow::base;
using zanthmerlow::base::recordbuilder::RecordBuilder;
using zanthmerlow::games::InternationalChessCore;
using zanthmerlow::games::InternationalDraughtsCore;
using zanthmerlow::testsupport::EventRecorder;
using zanthmerlow::testsupport::eventually;
using zanthmerlow::testsupport::LogCapture;
using zanthmerlow::testsupport::TempDirectory;
namespace fs = std::filesystem;

namespace {

// A file that does not exist yet reads as an empty text, so the polling conditions simply see no
// match.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file without its header's time stamp, which changes with every save.
std::string gamesIn(const fs::path& file) {
    std::istringstream lines(contentOf(file));
    std::string text;
    for (std::string line; std::getline(lines, line);) {
        // rfind(prefix, 0) == 0 tests whether the line starts with the prefix. Because getline
        // strips the newline and each kept line gets one back, a last line without a newline gains
        // one.
        if (line.rfind("% Constructed at", 0) != 0) {
            text += line + "\n";
        }
    }
    return text;
}

GameDataSettings autosave(bool active, const std::string& directory) {
    GameDataSettings settings;
    settings.setAutosaveSettings(AutosaveSettings(active, directory));
    return settings;
}

// A core whose game text cannot be written.
class UnwritableChessCore : public InternationalChessCore {
public:
    // Returns the derived type, so a copy of this core also refuses to write its game.
    UnwritableChessCore* clone() const override { return new UnwritableChessCore(*this); }
    std::string writeGame(GameDataValHandle, NotatorOptions, int) const override {
        // The text of this exception appears in the log line that the unwritable-core test
        // expects.
        throw ApplicationException("no text today");
    }
};

// Longer than any test runs: a failed save waits for the next change.
constexpr std::chrono::hours kNoRetry(1);

// Only the names are kept, and they are sorted so that comparisons with expected vectors do not
// depend on the order the directory lists them in.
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
        // The expected name tests below show that counter 0 gives a name without a counter suffix,
        // so todays(0, ...) is the first name a writer picks today.
        return fs::path(PgnWriter::makeFileName(dir(), boost::gregorian::day_clock::local_day(),
                                                counter, extension))
            .filename()
            .string();
    }

    // Hands the list and the settings over and ends the writer, which finishes its saves.
    static void save(const GameDataListValHandle& list, const GameDataSettings& settings) {
        // The writer is destroyed when this function returns; the tests rely on its saves being
        // finished by then.
        PgnWriter writer;
        writer.setGameDataList(list);
        writer.setGameDataSettings(settings);
    }

    std::string dir() const { return directory_.path().string(); }

    TempDirectory directory_;
    GameCoreRefHandle chess_{new InternationalChessCore()};
};

}  // namespace

// A directory with no trailing separator gets "/" added, and one that ends in a backslash or a
// slash is used as it is. Counter 0 adds no suffix, while counters 2 and 11 add "_2" and "_11".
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
    // The link points at a path that does not exist, so a check that follows links would find
    // counter 2 free; the expected counter 3 requires the name itself to count as taken.
    fs::create_symlink(fs::path(dir()) / "nowhere", fs::path(dir()) / todays(2, "pgn"));
    EXPECT_EQ(fs::path(PgnWriter::makeUniqueFileName(dir(), "pgn")).filename(), todays(3, "pgn"));

    // The save goes to counter 3 and leaves the older file at counter 0 as it was.
    save(listOf(chess_, {"e4", "e5"}), autosave(true, dir()));
    EXPECT_EQ(contentOf(fs::path(dir()) / todays(0, "pgn")), "older games");
    const std::string text = contentOf(fs::path(dir()) / todays(3, "pgn"));
    EXPECT_NE(text.find("1. e4 e5"), std::string::npos) << text;
    // Nothing was written through the dangling link.
    EXPECT_FALSE(fs::exists(fs::path(dir()) / "nowhere"));
}

TEST_F(PgnWriterTest, TheExtensionFollowsTheFirstGame) {
    GameCoreRefHandle draughts(new InternationalDraughtsCore());
    // A list whose first game is draughts is saved with the "pdn" extension. An empty list is
    // still saved, with "pgn", and because the extensions differ both files use counter 0.
    save(listOf(draughts, {"32-28"}), autosave(true, dir()));
    save(GameDataListValHandle(new GameDataList()), autosave(true, dir()));
    EXPECT_EQ(filesIn(dir()), std::vector<fs::path>({todays(0, "pdn"), todays(0, "pgn")}));
}

TEST_F(PgnWriterTest, NothingIsWrittenWhileInactiveOrWithoutADirectoryOrList) {
    // Three ways to get no file: autosave inactive, an empty directory, and a null list handle.
    save(listOf(chess_, {"e4"}), autosave(false, dir()));
    save(listOf(chess_, {"e4"}), autosave(true, ""));
    save(GameDataListValHandle(), autosave(true, dir()));
    EXPECT_TRUE(filesIn(dir()).empty());
}

TEST_F(PgnWriterTest, EveryChangeRewritesTheSameFileWhole) {
    const fs::path file = fs::path(dir()) / todays(0, "pgn");
    PgnWriter writer;
    writer.setGameDataList(listOf(chess_, {"e4"}));
    // An inactive setting writes nothing; switching it to active then saves the list already held,
    // with no new list needed.
    writer.setGameDataSettings(autosave(false, dir()));
    writer.setGameDataSettings(autosave(true, dir()));
    ASSERT_TRUE(eventually([&file] { return fs::exists(file); }))
        << "a settings change alone saves the list";
    writer.setGameDataList(listOf(chess_, {"d4", "d5"}));
    EXPECT_TRUE(
        eventually([&file] { return contentOf(file).find("1. d4 d5") != std::string::npos; }));
    const std::string text = contentOf(file);
    // The second save rewrites the whole file, so the earlier e4 game is gone and there is still
    // just one file.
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
        // A case whose breaking did not take effect, such as a read-only folder when running as
        // the superuser, is skipped.
        if (!c.breakIt()) {
            continue;
        }
        // The capture is made per case, so the failure count includes only this case's log lines.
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
        // One list change in a broken folder is expected to give exactly one failure line.
        EXPECT_EQ(failures(), 1);
        c.mendIt();
        writer.setGameDataList(listOf(chess_, {"c4"}));
        // After mending, the next change writes the first file name of the day into the folder.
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
    // The expected line is the worker's prefix, then the writer's error context, then the
    // exception text from the unwritable core.
    EXPECT_EQ(log.recordsWithText("PgnWriter worker thread caught ApplicationException: Error in "
                                  "PgnWriter::generateAndSavePgn : no text today")
                  .size(),
              1u);
    // A fresh writer with a core that can write still gets counter 0, which shows that the failed
    // writer left no file behind.
    save(listOf(chess_, {"e4"}), autosave(true, dir()));
    EXPECT_EQ(filesIn(dir()), std::vector<fs::path>({todays(0, "pgn")}));
}

TEST_F(PgnWriterTest, AWriterKilledWhileSavingLeavesThePreviousFileWhole) {
    const fs::path file = fs::path(dir()) / "games.pgn";
    const std::string previous(100000, 'p');
    // The file must exist before the fork, so that there is a previous whole text the replacements
    // can fail to keep.
    SafeFileWriter::createWith(file.string(), previous);
    const fs::path temporary = SafeFileWriter::temporaryPathOf(file.string());

    // The child alternates a 64 MiB text (67108864 bytes) with the previous text, so each write
    // takes long enough to be caught in progress.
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
            // _exit leaves without running destructors or exit handlers, so the child does not go
            // on into the parent's test code.
            _exit(1);
        }
    }
    // Killed while its temporary file is being written.
    const bool midWrite = eventually([&temporary] {
        std::error_code error;
        // On error the error_code overload returns uintmax_t(-1), which is above 0, so the
        // separate !error check is needed.
        return fs::file_size(temporary, error) > 0 && !error;
    });
    // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up its write;
    // waitpid then reaps it.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(midWrite);
    const std::string text = contentOf(file);
    // The file must hold one of the two whole texts and never a cut-off mix of them.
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
    // createWith refuses a name that is already taken, whether by a regular file or by a link
    // whose target is missing. The link's target is not created, and the existing file keeps its
    // content.
    EXPECT_THROW(SafeFileWriter::createWith(file.string(), "mine"), IoException);
    fs::create_symlink(fs::path(dir()) / "target", fs::path(dir()) / "link.pgn");
    EXPECT_THROW(SafeFileWriter::createWith((fs::path(dir()) / "link.pgn").string(), "mine"),
                 IoException);
    EXPECT_FALSE(fs::exists(fs::path(dir()) / "target"));
    EXPECT_EQ(contentOf(file), "someone else's");
}

namespace {

// Makes the file layer fail at one step, for the files in one directory, while broken; counts
// the steps it failed.
class FailingFolder {
public:
    // The hook is set on SafeFileWriter as a whole, so only one FailingFolder works at a time, and
    // the destructor removes the hook. broken_ starts true, so a test that needs a working first
    // save calls mend() right away. The hook runs on the writer's thread, which is why broken_ and
    // failures_ are atomic.
    FailingFolder(fs::path folder, SafeFileWriter::Step step, std::errc error)
        : folder_(std::move(folder)), step_(step), error_(std::make_error_code(error)) {
        SafeFileWriter::setFailureHook([this](SafeFileWriter::Step step, const std::string& path) {
            // Only the chosen step fails, and only for paths whose parent is exactly this folder.
            // For every other call the hook returns an empty error_code, meaning no failure.
            if (!broken_ || step != step_ || fs::path(path).parent_path() != folder_) {
                return std::error_code();
            }
            ++failures_;
            return error_;
        });
    }
    ~FailingFolder() { SafeFileWriter::setFailureHook(nullptr); }
    FailingFolder(const FailingFolder&) = delete;
    FailingFolder& operator=(const FailingFolder&) = delete;

    void breakIt() { broken_ = true; }
    void mend() { broken_ = false; }
    int failures() const { return failures_; }

private:
    const fs::path folder_;
    const SafeFileWriter::Step step_;
    const std::error_code error_;
    std::atomic<bool> broken_{true};
    std::atomic<int> failures_{0};
};

std::vector<std::string> statusTexts(const EventRecorder& recorder) {
    std::vector<std::string> texts;
    for (const auto* event :
         recorder.eventsOf<wxThreadEvent>(zanthmerlow::wxtools::AUTOSAVE_STATUS_EVENT)) {
        // Every status event is expected to carry the writer's id; a mismatch is recorded and the
        // text is still collected.
        EXPECT_EQ(event->GetId(), PgnWriter::ID_PGN_WRITER);
        texts.push_back(event->GetString().utf8_string());
    }
    return texts;
}

std::size_t countRecordsStartingWith(const LogCapture& log, const std::string& start) {
    const auto records = log.records();
    return std::count_if(records.begin(), records.end(), [&start](const auto& record) {
        return record.msgText.rfind(start, 0) == 0;
    });
}

}  // namespace

// A full or read-only folder fails every save the same way: no file is left by a failed first
// save, the last good file stays whole, the user hears once per failure, and the next change
// writes into the same file.
TEST_F(PgnWriterTest, AFullOrReadOnlyFolderLeavesNoNewFileAndKeepsTheLastOneWhole) {
    const struct {
        const char* name;
        SafeFileWriter::Step step;
        std::errc error;
    } cases[] = {
        {"full folder", SafeFileWriter::Step::Write, std::errc::no_space_on_device},
        {"read-only folder", SafeFileWriter::Step::Create, std::errc::read_only_file_system},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = fs::path(dir()) / c.name;
        fs::create_directory(folder);
        const fs::path file = folder / todays(0, "pgn");
        // The status text must contain the file path followed by this system message for the
        // error.
        const std::string reason = std::make_error_code(c.error).message();
        FailingFolder failing(folder, c.step, c.error);
        EventRecorder recorder;
        const LogCapture log;
        // With kNoRetry the timer does not fire during the test, so every failure counted here
        // comes from a list change.
        PgnWriter writer(recorder.sink(), kNoRetry);
        writer.setGameDataSettings(autosave(true, folder.string()));
        const auto saveUntil = [&](const std::vector<std::string>& moves,
                                   const std::function<bool()>& done) {
            writer.setGameDataList(listOf(chess_, moves));
            return eventually(done);
        };

        // Failing from the first save on.
        ASSERT_TRUE(saveUntil({"e4"}, [&] { return failing.failures() == 1; }));
        // The writer cleans up after the failure has been injected: wait for it.
        EXPECT_TRUE(saveUntil({"e4", "e5"}, [&] {
            // The second failure arrives before the folder is checked, so an empty folder shows
            // that the failed first save left nothing behind.
            return failing.failures() == 2 && filesIn(folder).empty();
        }));

        failing.mend();
        ASSERT_TRUE(saveUntil({"e4", "e5", "Nf3"}, [&] {
            return contentOf(file).find("2. Nf3") != std::string::npos;
        }));
        // This is the last good text, which later failures must not touch.
        const std::string lastGood = contentOf(file);

        failing.breakIt();
        ASSERT_TRUE(saveUntil({"d4"}, [&] { return failing.failures() == 3; }));
        EXPECT_TRUE(saveUntil({"d4", "d5"}, [&] {
            return failing.failures() == 4 &&
                   filesIn(folder) == std::vector<fs::path>({todays(0, "pgn")});
        }));
        // Two failed saves over an existing file leave its content exactly as it was.
        EXPECT_EQ(contentOf(file), lastGood);

        failing.mend();
        EXPECT_TRUE(saveUntil({"c4"}, [&] {
            return contentOf(file).find("1. c4") != std::string::npos;
        }));
        EXPECT_EQ(filesIn(folder), std::vector<fs::path>({todays(0, "pgn")}));

        ASSERT_TRUE(recorder.waitForCount(zanthmerlow::wxtools::AUTOSAVE_STATUS_EVENT, 4));
        const std::vector<std::string> texts = statusTexts(recorder);
        ASSERT_EQ(texts.size(), 4u);
        // Four status events are expected for four failures, because a status is sent at the first
        // failure of each run of failures, plus an empty text when a save works again. The same
        // pattern gives two "could not save" and two "saved again" log lines.
        for (const std::string& failure : {texts[0], texts[2]}) {
            EXPECT_NE(failure.find(file.string() + ": " + reason), std::string::npos) << failure;
        }
        EXPECT_EQ(texts[1], "");
        EXPECT_EQ(texts[3], "");
        EXPECT_EQ(countRecordsStartingWith(log, "PgnWriter could not save the game list: "), 2u);
        EXPECT_EQ(log.recordsWithText("PgnWriter saved the game list again: " + file.string())
                      .size(),
                  2u);
    }
}

// The last save of a game that fails, with no move after it, is tried again until it works: on
// the writer's timer while it runs, else once more when it ends. The user still hears once.
TEST_F(PgnWriterTest, AFailedSaveIsTriedAgainWithoutAFurtherChange) {
    const struct {
        const char* name;
        std::chrono::milliseconds retryInterval;
        // Failed tries before the space comes back.
        int failures;
        bool endTheWriter;
    } cases[] = {
        {"on the timer", std::chrono::milliseconds(10), 3, false},
        {"at shut-down", kNoRetry, 1, true},
    };
    const GameDataListValHandle game = listOf(chess_, {"e4", "e5", "Nf3", "nc6", "Bb5", "a6"});
    const fs::path reference = fs::path(dir()) / "reference";
    fs::create_directory(reference);
    save(game, autosave(true, reference.string()));
    // The game saved into a separate folder, without its time-stamp line, is the expected whole
    // text.
    const std::string whole = gamesIn(reference / todays(0, "pgn"));
    ASSERT_NE(whole.find("3. Bb5 a6"), std::string::npos) << whole;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = fs::path(dir()) / c.name;
        fs::create_directory(folder);
        const fs::path file = folder / todays(0, "pgn");
        FailingFolder failing(folder, SafeFileWriter::Step::Write, std::errc::no_space_on_device);
        // The folder is created broken, so it is mended first and the first save can make the
        // file.
        failing.mend();
        EventRecorder recorder;
        const LogCapture log;
        {
            PgnWriter writer(recorder.sink(), c.retryInterval);
            writer.setGameDataSettings(autosave(true, folder.string()));
            writer.setGameDataList(listOf(chess_, {"e4", "e5"}));
            ASSERT_TRUE(eventually([&file] { return fs::exists(file); }));
            failing.breakIt();
            writer.setGameDataList(game);
            // >= is used because the timer may fail once more before mend() takes effect.
            ASSERT_TRUE(eventually([&] { return failing.failures() >= c.failures; }));
            failing.mend();
            // Only the timer case waits while the writer lives; in the other case the writer's end
            // at the close of the block must do the save.
            if (!c.endTheWriter) {
                EXPECT_TRUE(eventually([&] { return gamesIn(file) == whole; }));
            }
        }
        EXPECT_EQ(gamesIn(file), whole);
        EXPECT_EQ(filesIn(folder), std::vector<fs::path>({todays(0, "pgn")}));
        // However many tries failed, the user is told once: one log line, then one nonempty status
        // and one empty status.
        EXPECT_EQ(countRecordsStartingWith(log, "PgnWriter could not save the game list: "), 1u);
        ASSERT_TRUE(recorder.waitForCount(zanthmerlow::wxtools::AUTOSAVE_STATUS_EVENT, 2));
        const std::vector<std::string> texts = statusTexts(recorder);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_NE(texts[0], "");
        EXPECT_EQ(texts[1], "");
    }
}

TEST_F(PgnWriterTest, AfterAFailureANewDirectoryGetsANewFile) {
    const fs::path broken = fs::path(dir()) / "broken";
    const fs::path other = fs::path(dir()) / "other";
    fs::create_directory(broken);
    fs::create_directory(other);
    FailingFolder failing(broken, SafeFileWriter::Step::Write, std::errc::no_space_on_device);
    failing.mend();
    {
        PgnWriter writer;
        writer.setGameDataSettings(autosave(true, broken.string()));
        writer.setGameDataList(listOf(chess_, {"e4"}));
        ASSERT_TRUE(eventually([&] { return fs::exists(broken / todays(0, "pgn")); }));
        // A working file stays where it is when the directory changes.
        writer.setGameDataSettings(autosave(true, other.string()));
        writer.setGameDataList(listOf(chess_, {"e4", "e5"}));
        ASSERT_TRUE(eventually([&] {
            return contentOf(broken / todays(0, "pgn")).find("1. e4 e5") != std::string::npos;
        }));
        failing.breakIt();
        writer.setGameDataList(listOf(chess_, {"e4", "e5", "Nf3"}));
        ASSERT_TRUE(eventually([&] { return failing.failures() == 1; }));
        // The same directory was already set before the failure. The test expects that setting it
        // again after the failure sends the pending save to a new file there, which the writer's
        // end completes.
        writer.setGameDataSettings(autosave(true, other.string()));
    }
    EXPECT_NE(contentOf(other / todays(0, "pgn")).find("2. Nf3"), std::string::npos);
}

// The FEN's first field: where the pieces stand.
std::string placementOf(const std::string& fen) {
    // With no space in the text, find gives npos and the whole text is returned.
    return fen.substr(0, fen.find(' '));
}

TEST_F(PgnWriterTest, AStandardReaderReadsEveryMoveOfAGameWithASetupInside) {
    const std::optional<std::string> reader = zanthmerlow::testsupport::pgnReaderPath();
    if (!reader) {
        // Without a standard reader installed this test cannot run, so it is skipped.
        GTEST_SKIP() << "pgn-extract is not installed";
    }
    const PositionValHandle ending =
        chessrecord::fenPosition(chess_, "6k1/8/5K2/3B4/5N2/8/8/8 w - - 0 0");
    // One recorded game, made of three moves, a setup in the middle, and then four more moves. The
    // reader's log is expected to count two games in the file.
    const RecordBuilder game = RecordBuilder(chess_, 1)
                                   .play({"e4", "e5", "Nf3"})
                                   .setUp(ending)
                                   .play({"Be4", "kh8", "Ng6", "kg8"});
    GameDataListValHandle list(new GameDataList());
    list->setGameData(1, game.game());
    save(list, autosave(true, dir()));

    const fs::path out = fs::path(dir()) / "read.pgn";
    const fs::path log = fs::path(dir()) / "reader.log";
    const std::string command = *reader + " -F -l " + log.string() + " -o " + out.string() + " " +
                                (fs::path(dir()) / todays(0, "pgn")).string();
    // The reader's log is shown when the command fails.
    ASSERT_EQ(std::system(command.c_str()), 0) << contentOf(log);
    EXPECT_NE(contentOf(log).find("2 games matched out of 2."), std::string::npos)
        << contentOf(log);
    // The reader's own final positions, which it gives as comments: each game read to its end.
    const std::string read = contentOf(out);
    // The position after e4 e5 Nf3 is where the first game in the file ends, and the game's last
    // key position is where the second one ends.
    const PositionValHandle afterOpening = RecordBuilder(chess_).play({"e4", "e5", "Nf3"})
                                               .lastKeyPosition();
    for (const PositionValHandle& last : {afterOpening, game.lastKeyPosition()}) {
        // Only the piece placement is compared, so the move counters and the other FEN fields do
        // not matter. The leading `{ "` ties the match to the reader's comment.
        EXPECT_NE(read.find("{ \"" + placementOf(last.toString()) + " "), std::string::npos)
            << read;
    }
}
