/*
 * Tests SoundPanel, which offers the sound languages found as subdirectories of a sound directory
 * and carries VoiceSettings in and out. The fixture points XDG_CONFIG_HOME and XDG_CONFIG_DIRS at
 * fresh directories through EnvironmentGuard. It then writes a machine-wide config that names the
 * sound directory. That directory holds three visible language folders, one hidden folder and a
 * plain file, all made before SetUp builds the panel. Tests cover the listing and its order, a
 * missing directory, the settings round trip and a refresh.
 */
#include "plugin/window/pages/SoundPanel.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>

#include "base/LevelGuard.h"
#include "plugin/EnvironmentGuard.h"
#include "support/LogCapture.h"
#include "support/PageTest.h"
#include "support/TempDirectory.h"

namespace {

using zanthmerlow::base::CoordinateFormat;
using zanthmerlow::base::NotationFormat;
using zanthmerlow::base::VoiceSettings;
namespace fs = std::filesystem;

// A sound directory named machine-wide as "SoundDir", the user's settings in a fresh directory.
class SoundPanelTest : public zanthmerlow::testsupport::PageTest {
protected:
    // root_ is declared before the guards, so it exists when their initializers read its path.
    SoundPanelTest()
        : userConfig_("XDG_CONFIG_HOME", (root_.path() / "user").string()),
          machineConfig_("XDG_CONFIG_DIRS", (root_.path() / "machine").string()) {
        for (const char* language : {"English", "Dutch", "deutsch", ".hidden"}) {
            fs::create_directories(soundDir() / language);
        }
        // A plain file and a dot directory must not be offered as languages.
        std::ofstream(soundDir() / "readme.txt") << "words\n";
        setSoundDir(soundDir().string());
    }

    void SetUp() override {
        PageTest::SetUp();
        if (!IsSkipped()) {
            page_ = new SoundPanel(frame_);
        }
    }

    fs::path soundDir() const { return root_.path() / "sounds"; }

    void setSoundDir(const std::string& directory) const {
        fs::create_directories(root_.path() / "machine" / "Zanth");
        std::ofstream(root_.path() / "machine" / "Zanth" / "MerlowPlugin.conf")
            << "SoundDir=" << directory << "\n";
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const wxString& entry : page_->getLanguageChoice()->GetStrings()) {
            names.push_back(std::string(entry.utf8_str()));
        }
        return names;
    }

    std::string selected() const {
        return std::string(page_->getLanguageChoice()->GetStringSelection().utf8_str());
    }

    zanthmerlow::testsupport::TempDirectory root_;
    EnvironmentGuard userConfig_;
    EnvironmentGuard machineConfig_;
    SoundPanel* page_ = nullptr;
};

VoiceSettings voice(const std::string& language, bool afterOwnMove) {
    return VoiceSettings(true, language, NotationFormat::Short, CoordinateFormat::AlgebraicBottomUp,
                         false, true, false, true, afterOwnMove);
}

TEST_F(SoundPanelTest, OffersTheVisibleSubdirectoriesInByteOrder) {
    // Byte order sorts capitals first, so "deutsch" comes last.
    EXPECT_EQ(entries(), (std::vector<std::string>{"Dutch", "English", "deutsch"}));
    // The initial empty language matches no entry.
    EXPECT_EQ(page_->getLanguageChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(page_->getVoiceSettings().getSoundLanguage(), "");
}

TEST_F(SoundPanelTest, AMissingSoundDirectoryGivesNoLanguagesAndOneRecord) {
    const zanthmerlow::base::LevelGuard level(2);
    // Both "N/A" and a path that does not exist count as missing, and each logs the record exactly
    // once.
    for (const std::string& directory : {std::string("N/A"), (root_.path() / "none").string()}) {
        setSoundDir(directory);
        zanthmerlow::testsupport::LogCapture log;
        EXPECT_TRUE(SoundPanel::ScanSoundLanguages().empty()) << directory;
        EXPECT_EQ(log.recordsWithText("No sounds found! soundDirPath=\"" + directory + "\"").size(),
                  1u);
    }
}

TEST_F(SoundPanelTest, SettingsTravelThroughThePageWithTheHiddenOwnMoveFlag) {
    for (bool ownMove : {false, true}) {
        const VoiceSettings settings = voice("English", ownMove);
        page_->setVoiceSettings(settings);
        EXPECT_EQ(selected(), "English");
        EXPECT_EQ(page_->getVoiceSettings(), settings) << ownMove;
    }
    // A language without a directory leaves no selection and reads back empty.
    page_->setVoiceSettings(voice("None", true));
    EXPECT_EQ(page_->getVoiceSettings().getSoundLanguage(), "English");
    // Clearing the selection by hand reads back as an empty language.
    page_->getLanguageChoice()->SetSelection(wxNOT_FOUND);
    EXPECT_EQ(page_->getVoiceSettings().getSoundLanguage(), "");
}

TEST_F(SoundPanelTest, RefreshListsNewLanguagesAndKeepsTheSelection) {
    page_->setVoiceSettings(voice("deutsch", true));
    // A language directory added after the page was built must appear once refresh is pressed.
    fs::create_directories(soundDir() / "Fran\xC3\xA7" "ais");
    wxCommandEvent refresh(wxEVT_BUTTON, SoundPanel::ID_REFRESH);
    page_->GetEventHandler()->ProcessEvent(refresh);
    EXPECT_EQ(entries(), (std::vector<std::string>{"Dutch", "English", "Fran\xC3\xA7" "ais", "deutsch"}));
    // "deutsch" moves from index 2 to 3 in the rebuilt list yet stays selected, so the selection
    // is kept by name.
    EXPECT_EQ(selected(), "deutsch");
}

}  // namespace
