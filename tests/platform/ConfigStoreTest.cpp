/*
 * Tests openConfigStore, which hands out one shared store per vendor and application while any
 * handle lives. Its Read, Write, Flush and HasGroup calls follow the wxWidgets configuration
 * interface. The fixture points XDG_CONFIG_HOME at a fresh temporary directory and clears
 * XDG_CONFIG_DIRS. Its destructor removes the save hooks, puts back the saved variables and
 * deletes the tree. Through setReplaceStepHook and setWriteCall, tests make single steps of a save
 * fail and check that the file holds the old text or the new one and that no temporary file stays.
 * Other cases cover machine-wide files, size, depth and value-length limits, encodings, symbolic
 * links, read-only files and ownership.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/config.h>
#include <boost/filesystem.hpp>

#include "platform/ConfigStore.h"
#include "platform/FileReplace.h"
#include "support/ToolkitLogRecorder.h"

using zanthmerlow::platform::openConfigStore;
using zanthmerlow::platform::detail::ReplaceStep;
using zanthmerlow::platform::detail::setReplaceStepHook;
using zanthmerlow::platform::detail::setWriteCall;
using zanthmerlow::testsupport::ToolkitLogRecorder;
namespace fs = boost::filesystem;

namespace {

// Points the user's configuration directory at a fresh temporary one for the test.
class ConfigStoreTest : public ::testing::Test {
protected:
    // unique_path replaces each '%' with a random hex digit, so runs get distinct directories.
    // Nothing is created until a test writes into it.
    ConfigStoreTest() : home_(fs::temp_directory_path() / fs::unique_path("zm-xdg-%%%%-%%%%")) {
        // The old values are kept so the destructor can restore them after the test.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old != nullptr) {
            oldXdgHome_ = old;
        }
        setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
        const char* oldDirs = std::getenv("XDG_CONFIG_DIRS");
        if (oldDirs != nullptr) {
            oldXdgDirs_ = oldDirs;
        }
        // With XDG_CONFIG_DIRS unset, no machine-wide file of the host feeds values into a test.
        // Tests that need one set the variable themselves.
        unsetenv("XDG_CONFIG_DIRS");
    }
    ~ConfigStoreTest() override {
        // Empty hooks put the real step and write calls back for the next test.
        setReplaceStepHook({});
        setWriteCall({});
        if (oldXdgHome_.empty()) {
            unsetenv("XDG_CONFIG_HOME");
        } else {
            setenv("XDG_CONFIG_HOME", oldXdgHome_.c_str(), 1);
        }
        if (!oldXdgDirs_.empty()) {
            setenv("XDG_CONFIG_DIRS", oldXdgDirs_.c_str(), 1);
        }
        // remove_all deletes the whole temporary tree, read-only files and symbolic links
        // included, without following the links.
        fs::remove_all(home_);
    }

    // Vendor Zanth and application MerlowTest map to Zanth/MerlowTest.conf below the configuration
    // directory, as every test here relies on.
    fs::path storeFile() const { return home_ / "Zanth" / "MerlowTest.conf"; }

    void writeStoreFile(const std::string& text) const {
        fs::create_directories(storeFile().parent_path());
        // The temporary stream writes and closes by the end of the statement, before any store is
        // opened.
        std::ofstream(storeFile().string()) << text;
    }

    // The names in the settings folder, in order.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(storeFile().parent_path())) {
            names.push_back(entry.path().filename().string());
        }
        // Sorted because directory_iterator gives no fixed order, so the result compares with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Writes a machine-wide file of the test application below `directory` of the temporary tree.
    fs::path writeMachineFile(const std::string& directory, const std::string& text) const {
        // Mirrors the user file's relative path, so a directory named in XDG_CONFIG_DIRS holds
        // Zanth/MerlowTest.conf.
        const fs::path file = home_ / directory / "Zanth" / "MerlowTest.conf";
        fs::create_directories(file.parent_path());
        std::ofstream(file.string()) << text;
        return file;
    }

    static std::string contentOf(const fs::path& file) {
        // Binary mode keeps Latin-1 bytes and a missing final line end for exact comparison.
        std::ifstream in(file.string(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path home_;
    std::string oldXdgHome_;
    std::string oldXdgDirs_;
};

}  // namespace

TEST_F(ConfigStoreTest, OneApplicationSharesOneStoreWhileItLives) {
    const auto first = openConfigStore("Zanth", "MerlowTest");
    const auto second = openConfigStore("Zanth", "MerlowTest");
    const auto other = openConfigStore("Zanth", "MerlowOther");
    // Handles for one vendor and application share one object, so a write through one handle is
    // read through the other before anything is saved.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_NE(first.get(), other.get());

    first->Write("GameData/Autosave/Active", true);
    second->Write("logging/level", 4L);
    EXPECT_TRUE(first->ReadBool("GameData/Autosave/Active", false));
    EXPECT_EQ(first->ReadLong("logging/level", 0), 4);
}

TEST_F(ConfigStoreTest, WritesAPrivateFileInTheUsersConfigDirectoryOnLastRelease) {
    {
        const auto store = openConfigStore("Zanth", "MerlowTest");
        store->Write("GameData/Reconstructor/MainType", 3L);
        // Nothing reaches the disk while a handle lives.
        EXPECT_FALSE(fs::exists(storeFile()));
    }
    // The last handle going out of scope saves the file.
    ASSERT_TRUE(fs::exists(storeFile()));
    struct stat info {};
    ASSERT_EQ(stat(storeFile().parent_path().c_str(), &info), 0);
    // The folder is created so that only its owner may read, write or enter it.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const auto reopened = openConfigStore("Zanth", "MerlowTest");
    EXPECT_EQ(reopened->ReadLong("GameData/Reconstructor/MainType", -1), 3);
    // "/" in a key path makes nested groups.
    EXPECT_TRUE(reopened->HasGroup("GameData/Reconstructor"));
}

TEST_F(ConfigStoreTest, FlushWritesWhileTheStoreLives) {
    const auto store = openConfigStore("Zanth", "MerlowTest");
    store->Write("logging/directory", "/var/log/merlow");
    // Flush saves at once without releasing the store, and returns true on success.
    ASSERT_TRUE(store->Flush());
    EXPECT_TRUE(fs::exists(storeFile()));
}

TEST_F(ConfigStoreTest, FallsBackToTheHomeDirectoryForARelativeXdgPath) {
    // A relative XDG_CONFIG_HOME is ignored and $HOME/.config is used instead, so HOME points at
    // the temporary tree for this test.
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    const char* home = std::getenv("HOME");
    const std::string oldHome = home != nullptr ? home : "";
    setenv("HOME", home_.c_str(), 1);
    {
        const auto store = openConfigStore("Zanth", "MerlowTest");
        store->Write("logging/level", 1L);
    }
    // Restored before the checks, so later tests see the real HOME.
    setenv("HOME", oldHome.c_str(), 1);
    EXPECT_TRUE(fs::exists(home_ / ".config" / "Zanth" / "MerlowTest.conf"));
    // No directory is created relative to the working directory.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(ConfigStoreTest, MissingValuesComeFromTheFirstMachineWideFileAndAreNeverWritten) {
    const fs::path machine = writeMachineFile("first", "SoundDir=/usr/share/sounds\nlevel=2\n");
    writeMachineFile("second", "SoundDir=/elsewhere\nUserManualPath=/doc/manual.pdf\n");
    const std::string machineText = contentOf(machine);
    // A relative entry and a directory without the file are passed over.
    setenv("XDG_CONFIG_DIRS",
           ("relative:" + (home_ / "empty").string() + ":" + (home_ / "first").string() + ":" +
            (home_ / "second").string())
               .c_str(),
           1);
    {
        const auto store = openConfigStore("Zanth", "MerlowTest");
        // A key missing from the user file reads from the machine-wide file.
        EXPECT_EQ(store->Read("SoundDir", "N/A"), "/usr/share/sounds");
        // Only the first file found serves.
        EXPECT_EQ(store->Read("UserManualPath", ""), "");
        store->Write("level", 5L);
        store->Write("logging/level", 4L);
        // A user value overrides the machine one: level is 2 in the machine file and reads back as
        // 5.
        EXPECT_EQ(store->ReadLong("level", 0), 5);
    }
    // The machine file is never written.
    EXPECT_EQ(contentOf(machine), machineText);
    const std::string userText = contentOf(storeFile());
    // Machine values are not copied into the user file, yet SoundDir still reads through after
    // reopening.
    EXPECT_EQ(userText.find("SoundDir"), std::string::npos) << userText;

    const auto reopened = openConfigStore("Zanth", "MerlowTest");
    EXPECT_EQ(reopened->ReadLong("level", 0), 5);
    EXPECT_EQ(reopened->Read("SoundDir", "N/A"), "/usr/share/sounds");
}

TEST_F(ConfigStoreTest, WithoutAMachineWideFileAMissingValueReadsAsItsDefault) {
    // A listed folder without the file gives no fallback, so the caller's default comes back.
    setenv("XDG_CONFIG_DIRS", (home_ / "nothing").c_str(), 1);
    const auto store = openConfigStore("Zanth", "MerlowTest");
    EXPECT_EQ(store->Read("SoundDir", "N/A"), "N/A");
}

// Files that the toolkit would take minutes to read, and as long to write back.
TEST_F(ConfigStoreTest, AHugeOrDeeplyNestedUserFileIsNeitherReadNorWritten) {
    // 'g' plus 4999 more '/g' makes a group path of 5000 levels.
    std::string deepGroup = "g";
    for (int level = 1; level < 5000; ++level) {
        deepGroup += "/g";
    }
    // The first case's value alone is kMaxSettingsFileBytes long, so with its key and the other
    // lines the file is over the limit.
    const struct {
        const char* name;
        std::string junk;
        std::string logged;
    } cases[] = {
        {"over 1 MB", "Junk=" + std::string(zanthmerlow::platform::kMaxSettingsFileBytes, 'x'),
         "more than 1048576: it is neither read nor written"},
        {"a group path of 5000 levels", "[" + deepGroup + "]\nJunk=1",
         "holds a group path of 5000 levels, more than 32: it is neither read nor written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(storeFile().parent_path());
        const std::string refused = "[GameData]\nStableTimeMs=300\n" + c.junk + "\n";
        // Each case rewrites the file, so the second case starts from the same valid lines.
        std::ofstream(storeFile().string()) << refused;
        // The recorder collects the toolkit's log messages while it lives.
        ToolkitLogRecorder log;
        {
            const auto store = openConfigStore("Zanth", "MerlowTest");
            // A refused file supplies no values, so the stored 300 reads as the default 400.
            EXPECT_EQ(store->ReadLong("GameData/StableTimeMs", 400), 400);
            store->Write("GameData/StableTimeMs", 500L);
            // The write and the flush succeed, yet the file stays byte for byte as it was.
            EXPECT_TRUE(store->Flush());
        }
        EXPECT_EQ(contentOf(storeFile()), refused);
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    }
}

// A refused value is the user's all the same: it stays in the file, whatever its group.
TEST_F(ConfigStoreTest, AValueLongerThanAnySettingNeedsReadsAsItsDefaultAndStaysInTheFile) {
    // One character over kMaxSettingValueLength, which the log gives as 4096.
    const std::string longValue(zanthmerlow::platform::kMaxSettingValueLength + 1, 'd');
    writeStoreFile("[GameData/Autosave]\nDirectory=" + longValue +
                   "\nActive=1\n[Foreign]\nNote=" + longValue + "\n");
    ToolkitLogRecorder log;
    {
        const auto store = openConfigStore("Zanth", "MerlowTest");
        EXPECT_EQ(store->Read("GameData/Autosave/Directory", "none"), "none");
        EXPECT_EQ(store->Read("Foreign/Note", "none"), "none");
        // Other values of the same group still read normally.
        EXPECT_TRUE(store->ReadBool("GameData/Autosave/Active", false));
        store->Write("GameData/Autosave/Active", false);
    }
    // The save writes the changed Active as 0 and copies both long values back unchanged, each in
    // its own group.
    EXPECT_EQ(contentOf(storeFile()), "[GameData/Autosave]\nDirectory=" + longValue +
                                          "\nActive=0\n[Foreign]\nNote=" + longValue + "\n");
    // Each refused key is logged with its full path from the root.
    for (const char* key : {"/GameData/Autosave/Directory", "/Foreign/Note"}) {
        EXPECT_NE(log.text().find("Settings value '" + std::string(key) +
                                  "' is longer than 4096 characters: it is ignored and its default "
                                  "used; the file keeps it."),
                  std::string::npos)
            << log.text();
    }
}

// Reading such a value, with a default or without, leaves the reads after it as they were: they
// write nothing.
TEST_F(ConfigStoreTest, ReadingAValueLongerThanAnySettingNeedsWritesNothing) {
    const std::string text = "[GameData]\nStableTimeMs=" +
                             std::string(zanthmerlow::platform::kMaxSettingValueLength + 1, '1') +
                             "\n";
    writeStoreFile(text);
    {
        const auto store = openConfigStore("Zanth", "MerlowTest");
        long milliseconds = 0;
        // The read with an output pointer reports failure for the refused value.
        EXPECT_FALSE(store->Read("GameData/StableTimeMs", &milliseconds));
        EXPECT_EQ(store->Read("GameData/Directory", "/tmp"), "/tmp");
        EXPECT_EQ(store->ReadLong("GameData/StableTimeMs", 400), 400);
        // None of these reads of a refused or missing key marks the store as changed, so nothing
        // is saved and the file keeps its text.
        EXPECT_EQ(store->ReadLong("GameData/MainType", 6), 6);
    }
    EXPECT_EQ(contentOf(storeFile()), text);
}

// Whatever step of a save fails before the new file takes the old one's place, as a full disk or
// a killed process would stop it there, the settings file holds the old settings or the new ones
// at every instant, and no stray file stays.
TEST_F(ConfigStoreTest, ASaveStoppedAtAnyStepLeavesTheOldFileOrTheNew) {
    const std::string oldText = "[GameData]\nStableTimeMs=300\n";
    const std::string newText = "[GameData]\nStableTimeMs=500\n";
    const struct {
        ReplaceStep failing;
        const char* name;
    } cases[] = {
        {ReplaceStep::CreateTemporary, "create"},
        {ReplaceStep::WriteTemporary, "write"},
        {ReplaceStep::SyncTemporary, "sync"},
        {ReplaceStep::Rename, "rename"},
    };
    // Each case fails one step that comes before the rename has finished.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeStoreFile(oldText);
        std::vector<ReplaceStep> steps;
        bool failing = true;
        // Called with each step of a save and returns whether that step may go on. Returning false
        // makes it fail, so it is the last step reported.
        setReplaceStepHook([&](ReplaceStep step) {
            // At every step reached, the settings file must already hold the whole old text or the
            // whole new text.
            const std::string text = contentOf(storeFile());
            EXPECT_TRUE(text == oldText || text == newText) << text;
            steps.push_back(step);
            return !failing || step != c.failing;
        });
        const auto store = openConfigStore("Zanth", "MerlowTest");
        store->Write("GameData/StableTimeMs", 500L);
        ToolkitLogRecorder log;
        // ToolkitLogRecorder is created just before Flush, so only the failed save's messages are
        // checked.
        EXPECT_FALSE(store->Flush());
        ASSERT_FALSE(steps.empty());
        // The save stopped at the failing step.
        EXPECT_EQ(steps.back(), c.failing);
        EXPECT_EQ(contentOf(storeFile()), oldText);
        // The temporary file of the stopped save is removed, so only the settings file is left.
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"MerlowTest.conf"});
        EXPECT_NE(log.text().find("Settings file '" + storeFile().string() + "' is not saved: "),
                  std::string::npos)
            << log.text();

        // The next save tries again.
        failing = false;
        // The store still holds its unsaved change, so the next Flush runs all five steps and
        // writes the new text.
        steps.clear();
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(steps.size(), 5u);
        EXPECT_EQ(contentOf(storeFile()), newText);
    }
}

// Once the new file has taken the old one's place, the save is done; only the folder's entry may
// not have reached the disk yet.
TEST_F(ConfigStoreTest, ASaveWhoseFolderCannotBeFlushedCountsAsSavedWithAWarning) {
    writeStoreFile("[GameData]\nStableTimeMs=300\n");
    int steps = 0;
    setReplaceStepHook([&](ReplaceStep step) {
        ++steps;
        // Only SyncFolder fails, and it comes after the rename.
        return step != ReplaceStep::SyncFolder;
    });
    const auto store = openConfigStore("Zanth", "MerlowTest");
    store->Write("GameData/StableTimeMs", 500L);
    ToolkitLogRecorder log;
    // The rename has already put the new file in place, so Flush returns true and only a warning
    // is logged.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(contentOf(storeFile()), "[GameData]\nStableTimeMs=500\n");
    EXPECT_NE(log.text().find("Settings file '" + storeFile().string() +
                              "' is saved, but may not be on the disk yet: its folder cannot be "
                              "flushed to disk: Input/output error."),
              std::string::npos)
        << log.text();
    // No "left as it was" line is logged, since the file did change.
    EXPECT_EQ(log.text().find("left as it was"), std::string::npos) << log.text();

    steps = 0;
    // The save counted as done, so a second Flush has nothing to write and reports no step.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(steps, 0);
}

// A write that takes nothing, as on a full disk, ends the save instead of trying for ever.
TEST_F(ConfigStoreTest, AWriteThatTakesNothingFailsTheSave) {
    const std::string text = "[GameData]\nStableTimeMs=300\n";
    writeStoreFile(text);
    // Every write takes no bytes. Treating 0 as an error ends the save instead of looping, and the
    // log gives the full-disk text.
    setWriteCall([](int, const char*, std::size_t) { return ssize_t(0); });
    const auto store = openConfigStore("Zanth", "MerlowTest");
    store->Write("GameData/StableTimeMs", 500L);
    ToolkitLogRecorder log;
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(contentOf(storeFile()), text);
    // The temporary file is removed after the failed write.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"MerlowTest.conf"});
    EXPECT_NE(log.text().find("Settings file '" + storeFile().string() +
                              "' is not saved: the new content cannot be written: No space left "
                              "on device. It is left as it was."),
              std::string::npos)
        << log.text();
}

// A save killed before its rename leaves its new file behind; a later save removes it once its
// process is gone, and never one that a running process may still rename. Files of the older
// naming carry no process and stay.
TEST_F(ConfigStoreTest, ASaveRemovesTheNewFilesOfProcessesThatAreGone) {
    // A child that exits at once and is reaped gives the id of a finished process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        _exit(0);
    }
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    // Leftover new files are named .MerlowTest.conf.<pid>.<suffix>: one of the finished child, one
    // of this running process, and one older name with no process id.
    const std::string gone = ".MerlowTest.conf." + std::to_string(child) + ".k1LL3d";
    const std::string running = ".MerlowTest.conf." + std::to_string(getpid()) + ".5av1ng";
    const std::string older = ".MerlowTest.conf.0ld5tY";
    writeStoreFile("[GameData]\nStableTimeMs=300\n");
    for (const std::string& name : {gone, running, older}) {
        std::ofstream((storeFile().parent_path() / name).string()) << "[GameData]\n";
    }
    {
        const auto store = openConfigStore("Zanth", "MerlowTest");
        // The save when this handle is released removes the child's leftover file.
        store->Write("GameData/StableTimeMs", 500L);
    }
    // Only the child's file is gone: this process is running, and the older name carries no id.
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{older, running, "MerlowTest.conf"}));
}

// A save by another user, root through sudo with the user's home say, leaves the file the user's.
TEST_F(ConfigStoreTest, ASavedFileKeepsItsOwnerGroupAndMode) {
    if (geteuid() != 0) {
        // Changing a file's owner needs root, so other users skip the test.
        GTEST_SKIP() << "only root can give a file to another user";
    }
    writeStoreFile("[GameData]\nStableTimeMs=300\n");
    // Another user and group than root's, with mode 0640, must carry over to the file that
    // replaces this one.
    ASSERT_EQ(chown(storeFile().c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(storeFile().c_str(), 0640), 0);
    {
        const auto store = openConfigStore("Zanth", "MerlowTest");
        store->Write("GameData/StableTimeMs", 500L);
    }
    struct stat info {};
    ASSERT_EQ(stat(storeFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(contentOf(storeFile()), "[GameData]\nStableTimeMs=500\n");
}

// Every value comes back as written: one line in Latin-1 costs no other line its characters, and
// nothing in a value is taken for an environment variable.
TEST_F(ConfigStoreTest, EachValueIsReadOnItsOwnAndWrittenBackAsItWas) {
    // One line holds UTF-8 and another a single Latin-1 byte. Each line is decoded on its own.
    writeStoreFile(
        "[Extra]\nName=M\xc3\xbcller\nNote=Fu\xdf\nFolder=$HOME/games\n"
        "[GameData]\nStableTimeMs=300\n");
    {
        const auto store = openConfigStore("Zanth", "MerlowTest");
        EXPECT_EQ(store->Read("Extra/Name", "").utf8_string(), "M\xc3\xbcller");
        EXPECT_EQ(store->Read("Extra/Note", "").utf8_string(), "Fu\xc3\x9f");
        // "$HOME" is read literally, not expanded.
        EXPECT_EQ(store->Read("Extra/Folder", ""), "$HOME/games");
        store->Write("GameData/StableTimeMs", 500L);
    }
    // The changed value forces a save, which writes the Latin-1 line back as UTF-8 and every other
    // line as it was.
    EXPECT_EQ(contentOf(storeFile()),
              "[Extra]\nName=M\xc3\xbcller\nNote=Fu\xc3\x9f\nFolder=$HOME/games\n"
              "[GameData]\nStableTimeMs=500\n");
}

TEST_F(ConfigStoreTest, NothingIsWrittenWhenNothingChanged) {
    // Latin-1 and a missing line end, which a save would put right, are kept as well.
    const std::string text = "[GameData]\nStableTimeMs=300\nDirectory=/home/\xe4";
    writeStoreFile(text);
    int steps = 0;
    setReplaceStepHook([&](ReplaceStep) {
        ++steps;
        return true;
    });
    {
        const auto store = openConfigStore("Zanth", "MerlowTest");
        // Writing the value already stored leaves the store unchanged, so Flush succeeds without
        // any replace step.
        store->Write("GameData/StableTimeMs", 300L);
        EXPECT_TRUE(store->Flush());
    }
    EXPECT_EQ(steps, 0);
    // The Latin-1 byte and the missing final newline stay as they were.
    EXPECT_EQ(contentOf(storeFile()), text);
}

TEST_F(ConfigStoreTest, ThroughASymbolicLinkTheTargetIsWritten) {
    const fs::path target = home_ / "dotfiles" / "merlow.conf";
    fs::create_directories(target.parent_path());
    std::ofstream(target.string()) << "[GameData]\nStableTimeMs=300\n";
    fs::create_directories(storeFile().parent_path());
    // The link is relative, so its target resolves from the link's folder.
    fs::create_symlink("../dotfiles/merlow.conf", storeFile());
    {
        const auto store = openConfigStore("Zanth", "MerlowTest");
        EXPECT_EQ(store->ReadLong("GameData/StableTimeMs", 0), 300);
        store->Write("GameData/StableTimeMs", 500L);
    }
    // The save writes through to the target and leaves the link itself in place.
    EXPECT_TRUE(fs::is_symlink(storeFile()));
    EXPECT_EQ(contentOf(target), "[GameData]\nStableTimeMs=500\n");
}

TEST_F(ConfigStoreTest, AReadOnlyFileIsLeftAsItIsAndTheLogSaysWhy) {
    const std::string text = "[GameData]\nStableTimeMs=300\n";
    writeStoreFile(text);
    // No one may write the file, so the save cannot replace it.
    fs::permissions(storeFile(), fs::owner_read | fs::group_read);
    ToolkitLogRecorder log;
    {
        const auto store = openConfigStore("Zanth", "MerlowTest");
        store->Write("GameData/StableTimeMs", 500L);
        // Flush reports the failure, and the log says why.
        EXPECT_FALSE(store->Flush());
    }
    EXPECT_EQ(contentOf(storeFile()), text);
    // The mode of the file is kept as well as its content.
    EXPECT_EQ(fs::status(storeFile()).permissions(), fs::owner_read | fs::group_read);
    EXPECT_NE(log.text().find("Settings file '" + storeFile().string() +
                              "' is not saved: the file is read-only. It is left as it was."),
              std::string::npos)
        << log.text();
}
