#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/config.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/filesystem.hpp>

#include "base/SettingsPersistence.h"
#include "platform/ConfigStore.h"

using namespace zanthmerlow::base;
namespace fs = boost::filesystem;

// Texts that a settings file must quote or escape come back byte for byte from the disk.
TEST(SettingsFileStoreTest, AwkwardTextsSurviveTheFile) {
    const fs::path home = fs::temp_directory_path() / fs::unique_path("zm-xdg-%%%%-%%%%");
    const char* oldHome = std::getenv("XDG_CONFIG_HOME");
    const std::string oldXdgHome = oldHome != nullptr ? oldHome : "";
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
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
    fs::remove_all(home);
    if (oldXdgHome.empty()) {
        unsetenv("XDG_CONFIG_HOME");
    } else {
        setenv("XDG_CONFIG_HOME", oldXdgHome.c_str(), 1);
    }

    EXPECT_EQ(loaded.getAutosaveSettings().getDirectory(), directory);
    EXPECT_EQ(loaded.getAnnouncementSettings().getVoiceSettings().getSoundLanguage(), language);
    EXPECT_EQ(loaded.getAnnouncementSettings().getZanthQuarnSettings().getPieceTranslationTable(),
              table);
    EXPECT_EQ(loaded, saved);
}
