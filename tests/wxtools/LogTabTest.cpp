/*
 * Drives a LogTab_Plugin page on a test frame through its level choice and its two data transfers.
 * Settings given to setLoggingSettings stay in the page until TransferDataToWindow shows them in
 * the choice. TransferDataFromWindow reads the choice back into the settings. Picking an item
 * sends the choice event, whose handler sets the process-wide debug level at once. Level n is item
 * 5 - n, so the top item is level 5 and item 5 is "Off", level 0.
 */
#include "wxtools/LogTab_Plugin.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Debug.h"
#include "base/LevelGuard.h"
#include "support/GuiSession.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace zanthmerlow::wxtools {
namespace {

using base::LevelGuard;

class LogTabTest : public testsupport::GuiFrameTest {
protected:
    // The page is built only when the fixture is not skipped, as a child of frame_, so no test
    // deletes it itself.
    void SetUp() override {
        GuiFrameTest::SetUp();
        if (!IsSkipped()) {
            page_ = new LogTab_Plugin(frame_, 10016);
        }
    }

    // What the user does: pick a level item.
    void choose(int index) {
        // SetSelection alone sends no event in wxWidgets, so the choice event is built and
        // processed by hand, as a click would send it.
        page_->getLevelChoice()->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, LogTab_Plugin::ID_LEVEL_CHOICE);
        event.SetEventObject(page_->getLevelChoice());
        event.SetInt(index);
        page_->getLevelChoice()->GetEventHandler()->ProcessEvent(event);
    }

    LogTab_Plugin* page_ = nullptr;
};

TEST_F(LogTabTest, FreshPageReadsBackOffAndNoDirectory) {
    EXPECT_EQ(page_->getLevelChoice()->GetStringSelection(), "Off");
    page_->TransferDataFromWindow();
    const LoggingSettings settings = page_->getLoggingSettings();
    EXPECT_EQ(settings.getLevel(), 0);
    EXPECT_EQ(settings.getDirectory(), "");
}

TEST_F(LogTabTest, LevelsMapToChoiceItems) {
    const testsupport::TempDirectory directory;
    for (int level = 0; level <= 6; ++level) {
        page_->setLoggingSettings(LoggingSettings(level, directory.path().string()));
        page_->TransferDataToWindow();
        // Levels 0 to 5 select item 5 - level, e.g. level 2 selects item 3. Level 6 has no item
        // and leaves no selection, yet reading back must still give 6.
        EXPECT_EQ(page_->getLevelChoice()->GetSelection(), level == 6 ? wxNOT_FOUND : 5 - level);
        page_->TransferDataFromWindow();
        EXPECT_EQ(page_->getLoggingSettings().getLevel(), level);
        EXPECT_EQ(page_->getLoggingSettings().getDirectory(), directory.path().string());
    }
}

TEST_F(LogTabTest, ValuesWaitForTheTransfer) {
    // A directory with a space and non-ASCII bytes must come back byte for byte. Only the choice
    // waits for TransferDataToWindow.
    const std::string directory = "/tmp/Protokoll \xC3\xA4";
    page_->setLoggingSettings(LoggingSettings(3, directory));
    EXPECT_EQ(page_->getLevelChoice()->GetStringSelection(), "Off");
    const LoggingSettings settings = page_->getLoggingSettings();
    EXPECT_EQ(settings.getLevel(), 3);
    EXPECT_EQ(settings.getDirectory(), directory);
}

TEST_F(LogTabTest, ChoosingALevelRulesTheProcessAtOnce) {
    const LevelGuard guard(2);
    const testsupport::LogCapture capture;
    // Item 5 is level 0. The change to 0 must leave no log record, while the later change to 5
    // must leave exactly one, with the handler's name as sender.
    choose(5);
    EXPECT_EQ(base::Debug::getLevel(), 0);
    EXPECT_EQ(page_->getLoggingSettings().getLevel(), 0);

    choose(0);
    EXPECT_EQ(base::Debug::getLevel(), 5);
    const auto records = capture.recordsWithText("Changed debug/log level to 5");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].senderName, "LogTab::OnLogLevelSpinctrlUpdated");
    EXPECT_TRUE(capture.recordsWithText("Changed debug/log level to 0").empty());
}

TEST_F(LogTabTest, CreationAndDestructionAreLoggedFromLevelFour) {
    const LevelGuard guard(4);
    const testsupport::LogCapture capture;
    auto* page = new LogTab_Plugin(frame_);
    page->Destroy();
    EXPECT_EQ(capture.recordsWithText("LogTab created").size(), 1u);
    EXPECT_EQ(capture.recordsWithText("LogTab destroyed").size(), 1u);
}

TEST_F(LogTabTest, CanBeCreatedByItsRegisteredName) {
    // This works only if the class is registered for dynamic creation with a default constructor.
    // The page has no parent here, so the unique_ptr deletes it.
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("LogTab_Plugin"));
    auto* page = dynamic_cast<LogTab_Plugin*>(object.get());
    ASSERT_NE(page, nullptr);
    page->setLoggingSettings(LoggingSettings(2, "logs"));
    EXPECT_EQ(page->getLoggingSettings().getLevel(), 2);
}

}  // namespace
}  // namespace zanthmerlow::wxtools
