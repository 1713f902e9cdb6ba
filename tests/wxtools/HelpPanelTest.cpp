/*
 * Checks HelpPanel_Plugin, whose link opens the user manual named by the UserManualPath setting.
 * The launcher and the failure report are replaced by recorders, so each click either hands the
 * path to the launcher or counts one failure. Paths that are missing, a folder, an executable
 * file, a relative name or a URL are never launched. A launcher that answers false is reported as
 * a failure.
 */
#include "wxtools/HelpPanel_Plugin.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>

#include "support/GuiSession.h"
#include "support/TempDirectory.h"

namespace zanthmerlow::wxtools {
namespace {

class HelpPanelTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        frame_ = new wxFrame(nullptr, wxID_ANY, "help");
        page_ = new HelpPanel_Plugin(frame_, 10009);
        page_->setLauncher([this](const wxString& path) {
            launched_.push_back(path.utf8_string());
            return true;
        });
        page_->setFailureReport([this] { ++failures_; });
    }

    void TearDown() override {
        // The frame owns the page, so destroying the frame destroys the page as well; a skipped
        // setup leaves frame_ null.
        if (frame_ != nullptr) {
            frame_->Destroy();
        }
    }

    // Loads the page from a store whose "UserManualPath" is the path (none when empty).
    void load(const std::string& path) {
        // Each load uses settings.conf in the temporary folder, and an empty path writes no key.
        wxFileConfig config("t", "t", (folder_.path() / "settings.conf").string(), wxString(),
                            wxCONFIG_USE_LOCAL_FILE);
        if (!path.empty()) {
            config.Write("UserManualPath", wxString::FromUTF8(path));
        }
        page_->LoadSettings(config);
    }

    std::string file(const std::string& name, std::filesystem::perms perms) {
        const std::filesystem::path path = folder_.path() / name;
        // The file holds one PDF header line and gets exactly the given permissions.
        std::ofstream(path) << "%PDF-1.4\n";
        std::filesystem::permissions(path, perms);
        return path.string();
    }

    void click() {
        // The event is handled directly on the link, as a click on it would produce it.
        wxHyperlinkEvent event(page_->getLink(), HelpPanel_Plugin::ID_LINK, wxString());
        page_->getLink()->HandleWindowEvent(event);
    }

    testsupport::TempDirectory folder_;
    wxFrame* frame_ = nullptr;
    HelpPanel_Plugin* page_ = nullptr;
    std::vector<std::string> launched_;
    int failures_ = 0;
};

TEST_F(HelpPanelTest, AnExistingDocumentIsOpenedWithoutAMessage) {
    const std::string manual = file("guide.pdf", std::filesystem::perms::owner_read);
    load(manual);
    EXPECT_EQ(page_->getLink()->GetLabel(), "Open user manual (pdf)");
    click();
    EXPECT_EQ(launched_, std::vector<std::string>{manual});
    EXPECT_EQ(failures_, 0);
}

TEST_F(HelpPanelTest, WhatIsNoDocumentIsNeverHandedOn) {
    using std::filesystem::perms;
    // Each of the five paths counts one failure, so five in all.
    const std::string cases[] = {
        (folder_.path() / "missing.pdf").string(),
        folder_.path().string(),
        file("setup.sh", perms::owner_read | perms::owner_exec),
        "guide.pdf",
        "https://example.org/guide.pdf",
    };
    for (const std::string& path : cases) {
        load(path);
        click();
        EXPECT_TRUE(launched_.empty()) << path;
    }
    EXPECT_EQ(failures_, 5);
}

TEST_F(HelpPanelTest, WithoutAPathTheLinkSaysSoAndAClickFails) {
    EXPECT_EQ(page_->getLink()->GetLabel(), "HelpPanel:: LoadSettings not called yet...");
    // A click before LoadSettings fails too, so the count reaches 2 with the click after the empty
    // load.
    click();
    load("");
    EXPECT_EQ(page_->getLink()->GetLabel(), "No user manual found!");
    click();
    EXPECT_TRUE(launched_.empty());
    EXPECT_EQ(failures_, 2);
}

TEST_F(HelpPanelTest, AFailedLaunchIsReported) {
    load(file("guide.pdf", std::filesystem::perms::owner_read));
    // The path is valid, so the only failure counted comes from the launcher's false answer.
    page_->setLauncher([](const wxString&) { return false; });
    click();
    EXPECT_EQ(failures_, 1);
}

}  // namespace
}  // namespace zanthmerlow::wxtools
