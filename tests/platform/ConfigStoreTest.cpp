#include <cstdlib>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/config.h>
#include <boost/filesystem.hpp>

#include "platform/ConfigStore.h"

using zanthmerlow::platform::openConfigStore;
namespace fs = boost::filesystem;

namespace {

// Points the user's configuration directory at a fresh temporary one for the test.
class ConfigStoreTest : public ::testing::Test {
protected:
    ConfigStoreTest() : home_(fs::temp_directory_path() / fs::unique_path("zm-xdg-%%%%-%%%%")) {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old != nullptr) {
            oldXdgHome_ = old;
        }
        setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    }
    ~ConfigStoreTest() override {
        if (oldXdgHome_.empty()) {
            unsetenv("XDG_CONFIG_HOME");
        } else {
            setenv("XDG_CONFIG_HOME", oldXdgHome_.c_str(), 1);
        }
        fs::remove_all(home_);
    }

    fs::path storeFile() const { return home_ / "Zanth" / "MerlowTest.conf"; }

    fs::path home_;
    std::string oldXdgHome_;
};

}  // namespace

TEST_F(ConfigStoreTest, OneApplicationSharesOneStoreWhileItLives) {
    const auto first = openConfigStore("Zanth", "MerlowTest");
    const auto second = openConfigStore("Zanth", "MerlowTest");
    const auto other = openConfigStore("Zanth", "MerlowOther");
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
        EXPECT_FALSE(fs::exists(storeFile()));
    }
    ASSERT_TRUE(fs::exists(storeFile()));
    struct stat info {};
    ASSERT_EQ(stat(storeFile().parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const auto reopened = openConfigStore("Zanth", "MerlowTest");
    EXPECT_EQ(reopened->ReadLong("GameData/Reconstructor/MainType", -1), 3);
    // "/" in a key path makes nested groups.
    EXPECT_TRUE(reopened->HasGroup("GameData/Reconstructor"));
}

TEST_F(ConfigStoreTest, FlushWritesWhileTheStoreLives) {
    const auto store = openConfigStore("Zanth", "MerlowTest");
    store->Write("logging/directory", "/var/log/merlow");
    ASSERT_TRUE(store->Flush());
    EXPECT_TRUE(fs::exists(storeFile()));
}

TEST_F(ConfigStoreTest, FallsBackToTheHomeDirectoryForARelativeXdgPath) {
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    const char* home = std::getenv("HOME");
    const std::string oldHome = home != nullptr ? home : "";
    setenv("HOME", home_.c_str(), 1);
    {
        const auto store = openConfigStore("Zanth", "MerlowTest");
        store->Write("logging/level", 1L);
    }
    setenv("HOME", oldHome.c_str(), 1);
    EXPECT_TRUE(fs::exists(home_ / ".config" / "Zanth" / "MerlowTest.conf"));
    EXPECT_FALSE(fs::exists("relative"));
}
