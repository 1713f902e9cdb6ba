#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <wx/config.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/filesystem.hpp>

#include "base/LoggingSettings.h"
#include "base/SettingsPersistence.h"
#include "platform/ConfigStore.h"
#include "support/LogCapture.h"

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

private:
    fs::path home_ = fs::temp_directory_path() / fs::unique_path("zm-xdg-%%%%-%%%%");
    std::string oldXdgHome_;
};

}  // namespace

// Texts that a settings file must quote or escape come back byte for byte from the disk.
TEST(SettingsFileStoreTest, AwkwardTextsSurviveTheFile) {
    std::optional<TemporaryConfigHome> home(std::in_place);
    const std::string directory = " /tmp/a=b #c \"q\" \\d\\ \xc3\xa4\xff\t ";
    const std::string language =
        "Fran\xe7"
        "ais";
    ZanthQuarnSettings::PieceTranslationTable table = {
        {'=', "#"}, {'"', "\\"}, {' ', " "}, {'\xe4', "\xc3\xa4"}, {'[', "]"}};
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
