#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <wx/config.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/filesystem.hpp>

#include "base/LoggingSettings.h"
#include "base/SettingsPersistence.h"
#include "platform/ConfigStore.h"
#include "support/LogCapture.h"
#include "support/ToolkitLogRecorder.h"

using namespace zanthmerlow::base;
namespace fs = boost::filesystem;

namespace {

// Points the user's configuration directory at a fresh temporary one while it lives.
class TemporaryConfigHome {
public:
    TemporaryConfigHome() {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        oldXdgHome_ = old != nullptr ? old : "";
        fs::create_directories(home_);
        setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    }
    ~TemporaryConfigHome() {
        fs::remove_all(home_);
        if (oldXdgHome_.empty()) {
            unsetenv("XDG_CONFIG_HOME");
        } else {
            setenv("XDG_CONFIG_HOME", oldXdgHome_.c_str(), 1);
        }
    }
    const fs::path& path() const { return home_; }
    fs::path storeFile() const { return home_ / "Zanth" / "MerlowFileTest.conf"; }

private:
    fs::path home_ = fs::temp_directory_path() / fs::unique_path("zm-xdg-%%%%-%%%%");
    std::string oldXdgHome_;
};

std::string contentOf(const fs::path& file) {
    std::ifstream in(file.string(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Texts that a settings file must quote or escape come back byte for byte from the disk; the
// clock's texts hold one byte per character.
TEST(SettingsFileStoreTest, AwkwardTextsSurviveTheFile) {
    std::optional<TemporaryConfigHome> home(std::in_place);
    const std::string directory = " /tmp/a=b #c \"q\" \\d\\ \xc3\xa4\xe2\x82\xac\t ";
    const std::string language =
        "Fran\xc3\xa7"
        "ais";
    ZanthQuarnSettings::PieceTranslationTable table = {
        {'=', "#"}, {'"', "\\"}, {' ', " "}, {'\xe4', "\xc3\xa4"}, {'[', "]\xff"}};
    const ZanthQuarnSettings clock(
        true, true, NotationFormat::Long, CoordinateFormat::NumericAll, false, false, false, false,
        false, boost::posix_time::milliseconds(1), boost::posix_time::milliseconds(2),
        boost::posix_time::milliseconds(3), boost::posix_time::milliseconds(4), table);
    const VoiceSettings voice(true, language, NotationFormat::Short, CoordinateFormat::Default,
                              true, true, true, true, true);
    GameDataSettings saved;
    saved.setAnnouncementSettings(AnnouncementSettings(clock, voice));
    saved.setAutosaveSettings(AutosaveSettings(true, directory));

    saveGameDataSettings(*zanthmerlow::platform::openConfigStore("Zanth", "MerlowFileTest"), saved);
    const GameDataSettings loaded =
        loadGameDataSettings(*zanthmerlow::platform::openConfigStore("Zanth", "MerlowFileTest"));
    home.reset();

    EXPECT_EQ(loaded.getAutosaveSettings().getDirectory(), directory);
    EXPECT_EQ(loaded.getAnnouncementSettings().getVoiceSettings().getSoundLanguage(), language);
    EXPECT_EQ(loaded.getAnnouncementSettings().getZanthQuarnSettings().getPieceTranslationTable(),
              table);
    EXPECT_EQ(loaded, saved);
}

// Paths in any language are UTF-8 in the file, as every other reader of the file expects, and
// come back as they were.
TEST(SettingsFileStoreTest, PathsInAnyLanguageAreStoredAsUtf8) {
    for (const std::string path :
         {"/home/user/\xd0\x9f\xd0\xb0\xd1\x80\xd1\x82\xd0\xb8\xd0\xb8",
          "/home/user/games-\xc3\xa4", "/home/user/\xe6\xa3\x8b\xe8\xad\x9c"}) {
        SCOPED_TRACE(path);
        const TemporaryConfigHome home;
        GameDataSettings saved;
        saved.setAutosaveSettings(AutosaveSettings(true, path));
        {
            const auto store = zanthmerlow::platform::openConfigStore("Zanth", "MerlowFileTest");
            saveGameDataSettings(*store, saved);
            zanthmerlow::wxtools::LoggingSettings(3, path).save(*store);
        }
        const std::string file = contentOf(home.storeFile());
        EXPECT_NE(file.find("Directory=" + path + "\n"), std::string::npos) << file;
        EXPECT_NE(file.find("directory=" + path + "\n"), std::string::npos) << file;

        const auto store = zanthmerlow::platform::openConfigStore("Zanth", "MerlowFileTest");
        EXPECT_EQ(loadGameDataSettings(*store).getAutosaveSettings().getDirectory(), path);
        zanthmerlow::wxtools::LoggingSettings logging;
        logging.load(*store);
        EXPECT_EQ(logging.getDirectory(), path);
    }
}

// Earlier builds stored each byte of a path as one Latin-1 character, and a file may have been
// edited in Latin-1.
TEST(SettingsFileStoreTest, FilesOfEarlierBuildsAndInLatin1StillRead) {
    const struct {
        const char* name;
        std::string stored;
        std::string path;
    } cases[] = {
        {"Cyrillic from an earlier build",
         "/home/user/\xc3\x90\xc2\x9f\xc3\x90\xc2\xb0\xc3\x91\xc2\x80\xc3\x91\xc2\x82\xc3\x90"
         "\xc2\xb8\xc3\x90\xc2\xb8",
         "/home/user/\xd0\x9f\xd0\xb0\xd1\x80\xd1\x82\xd0\xb8\xd0\xb8"},
        {"UTF-8 from an earlier build", "/home/user/games-\xc3\x83\xc2\xa4",
         "/home/user/games-\xc3\xa4"},
        {"Latin-1 from an earlier build", "/home/user/games-\xc3\xa4", "/home/user/games-\xc3\xa4"},
        {"a file in Latin-1", "/home/user/games-\xe4", "/home/user/games-\xc3\xa4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryConfigHome home;
        fs::create_directories(home.storeFile().parent_path());
        std::ofstream(home.storeFile().string()) << "[GameData/Autosave]\nDirectory=" << c.stored
                                                 << "\n[logging]\ndirectory=" << c.stored << "\n";
        const auto store = zanthmerlow::platform::openConfigStore("Zanth", "MerlowFileTest");
        EXPECT_EQ(loadGameDataSettings(*store).getAutosaveSettings().getDirectory(), c.path);
        zanthmerlow::wxtools::LoggingSettings logging;
        logging.load(*store);
        EXPECT_EQ(logging.getDirectory(), c.path);
    }
}

// A settings folder that is a dangling link cannot take the file: each save says so in the log.
TEST(SettingsFileStoreTest, ASaveThatCannotBeWrittenIsLogged) {
    const TemporaryConfigHome home;
    fs::create_symlink(home.path() / "missing", home.path() / "Zanth");
    const zanthmerlow::testsupport::LogCapture log;
    {
        const auto store = zanthmerlow::platform::openConfigStore("Zanth", "MerlowFileTest");
        saveGameDataSettings(*store, GameDataSettings());
        zanthmerlow::wxtools::LoggingSettings(3, "/tmp").save(*store);
    }

    for (const char* what : {"Game settings", "Logging settings"}) {
        EXPECT_EQ(log.recordsWithText(std::string(what) +
                                      " could not be saved: the settings store cannot be written.")
                      .size(),
                  1u)
            << what;
    }
}

// A text that reads like one of an earlier build ("Ã©" for "é") stays as typed: in the session
// that typed it, in the file this build wrote, and in the next session that saves again.
TEST(SettingsFileStoreTest, ATypedTextStaysAsTypedWhateverItLooksLike) {
    const TemporaryConfigHome home;
    const std::string path = "/home/user/\xc3\x83\xc2\xa9";
    GameDataSettings saved;
    saved.setAutosaveSettings(AutosaveSettings(true, path));
    {
        const auto store = zanthmerlow::platform::openConfigStore("Zanth", "MerlowFileTest");
        saveGameDataSettings(*store, saved);
        zanthmerlow::wxtools::LoggingSettings(3, path).save(*store);
        EXPECT_EQ(loadGameDataSettings(*store).getAutosaveSettings().getDirectory(), path);
    }
    for (const char* session : {"first reopening", "second reopening"}) {
        SCOPED_TRACE(session);
        const auto store = zanthmerlow::platform::openConfigStore("Zanth", "MerlowFileTest");
        EXPECT_EQ(loadGameDataSettings(*store).getAutosaveSettings().getDirectory(), path);
        zanthmerlow::wxtools::LoggingSettings logging;
        logging.load(*store);
        EXPECT_EQ(logging.getDirectory(), path);
        store->Write("GameData/StableTimeMs", 300L);
    }
    EXPECT_NE(contentOf(home.storeFile()).find("Directory=" + path + "\n"), std::string::npos);
}

// A value too long to be a setting reads as its default; a session that saves that default back,
// as every page saves its keys, keeps the stored value, and only a value set in the session
// replaces it. The page keys are read both through the settings records and straight from the
// store.
TEST(SettingsFileStoreTest, AnOverLongValueStaysUnlessTheSessionSetsItsKey) {
    const std::string longValue(zanthmerlow::platform::kMaxSettingValueLength + 1, 'v');
    for (const bool setInSession : {false, true}) {
        SCOPED_TRACE(setInSession ? "set in the session" : "saved as read");
        const TemporaryConfigHome home;
        fs::create_directories(home.storeFile().parent_path());
        std::ofstream(home.storeFile().string())
            << "PortName=" << longValue << "\n[GameData/Autosave]\nDirectory=" << longValue
            << "\n[GameData/Announcements/VoiceSettings]\nSoundLanguage=" << longValue << "\n";
        zanthmerlow::testsupport::ToolkitLogRecorder log;
        {
            const auto store = zanthmerlow::platform::openConfigStore("Zanth", "MerlowFileTest");
            GameDataSettings settings = loadGameDataSettings(*store);
            EXPECT_EQ(settings, GameDataSettings());
            wxString port = store->Read("PortName", "/dev/ttyS0");
            EXPECT_EQ(port, "/dev/ttyS0");
            if (setInSession) {
                settings.setAutosaveSettings(AutosaveSettings(true, "/home/user/games"));
                port = "/dev/ttyUSB0";
            }
            saveGameDataSettings(*store, settings);
            store->Write("PortName", port);
        }
        const std::string file = contentOf(home.storeFile());
        EXPECT_EQ(file.find("PortName=" + longValue) == std::string::npos, setInSession);
        EXPECT_EQ(file.find("Directory=" + longValue) == std::string::npos, setInSession);
        EXPECT_NE(file.find("SoundLanguage=" + longValue), std::string::npos);
        const std::string logged = log.text();
        for (const char* key : {"/PortName", "/GameData/Autosave/Directory"}) {
            EXPECT_EQ(logged.find("Settings value '" + std::string(key) +
                                  "' is longer than 4096 characters: it is replaced by the value "
                                  "set in this session.") != std::string::npos,
                      setInSession)
                << logged;
        }
    }
}
