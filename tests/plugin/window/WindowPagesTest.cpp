// The battery, autosave pages and the tray icon on their own.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/filepicker.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include "base/LevelGuard.h"
#include "plugin/window/PluginTaskbarIcon.h"
#include "plugin/window/pages/AutosavePanel.h"
#include "plugin/window/pages/BatteryPanel.h"
#include "support/EventRecorder.h"
#include "support/GuiSession.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"
#include "wxtools/HubEventTypes.h"
#include "wxtools/SourceIds.h"

namespace {

using boost::posix_time::hours;
using boost::posix_time::minutes;
using boost::posix_time::seconds;
using zanthmerlow::base::AutosaveSettings;
using zanthmerlow::tolven::BatteryStatus;
using zanthmerlow::tolven::BoardStatus;
using zanthmerlow::tolven::PortDescriptor;
using zanthmerlow::tolven::PortStatus;

// The charge state text covers all four flag pairs, and the duration text never wraps hours at a
// day (123 hours stay "123:00:00") while minutes and seconds keep two digits.
TEST(BatteryTextsTest, ChargeStateAndTimes) {
    EXPECT_EQ(BatteryPanel::chargeStateText(true, false), "Charging.");
    EXPECT_EQ(BatteryPanel::chargeStateText(false, true), "Discharging.");
    EXPECT_EQ(BatteryPanel::chargeStateText(true, true), "Both charging and discharging.");
    EXPECT_EQ(BatteryPanel::chargeStateText(false, false), "Neither charging nor discharging.");
    EXPECT_EQ(BatteryPanel::durationText(hours(1) + minutes(5)), "01:05:00");
    EXPECT_EQ(BatteryPanel::durationText(seconds(90)), "00:01:30");
    EXPECT_EQ(BatteryPanel::durationText(hours(123)), "123:00:00");
    // The 900 milliseconds check that the time of day drops the fraction: 14:03:27.9 gives
    // "14:03:27", not "14:03:28".
    const boost::posix_time::ptime moment(boost::gregorian::date(2014, 7, 28),
                                          hours(14) + minutes(3) + seconds(27) +
                                              boost::posix_time::milliseconds(900));
    EXPECT_EQ(BatteryPanel::timeOfDayText(moment), "14:03:27");
}

// Each test builds its pages as children of a fresh frame, so deleting the frame deletes the pages
// too, and the tests can create them with a bare new.
class WindowPagesTest : public zanthmerlow::testsupport::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // When the base fixture has skipped the test, no frame is made, and frame_ stays null so
        // TearDown does nothing.
        if (!IsSkipped()) {
            frame_ = new wxFrame(nullptr, wxID_ANY, "pages");
        }
    }
    void TearDown() override {
        if (frame_ != nullptr) {
            frame_->Destroy();
        }
    }

    // Looks the id up only below frame_ and casts without a check, so the id must name a
    // wxStaticText of the page under test.
    wxString label(int id) const {
        return static_cast<wxStaticText*>(wxWindow::FindWindowById(id, frame_))->GetLabel();
    }

    wxFrame* frame_ = nullptr;
};

// Shows "-" before any report; after one, every field shows the last report.
TEST_F(WindowPagesTest, TheBatteryPageShowsTheLastReport) {
    auto* page = new BatteryPanel(frame_);
    EXPECT_EQ(label(BatteryPanel::ID_CAPACITY_LEFT), "-");
    // The last two arguments set both the charging and the discharging flag, as the charge state
    // text checked below shows.
    page->UpdateBatteryStatus(BatteryStatus(0.579f, hours(1) + minutes(5), hours(3), minutes(2),
                                            1, 1));
    // A capacity of 0.579 gives 57 on the gauge and "57 %" in the text, so the fraction is cut,
    // not rounded.
    EXPECT_EQ(static_cast<wxGauge*>(frame_->FindWindow(BatteryPanel::ID_GAUGE))->GetValue(), 57);
    EXPECT_EQ(label(BatteryPanel::ID_CAPACITY_LEFT), "57 %");
    EXPECT_EQ(label(BatteryPanel::ID_RUNNING_TIME_LEFT), "01:05:00");
    EXPECT_EQ(label(BatteryPanel::ID_CHARGE_STATE), "Both charging and discharging.");
    EXPECT_EQ(label(BatteryPanel::ID_ON_TIME), "03:00:00");
    // The on-time row gets its text but stays hidden, and so does the standby row.
    EXPECT_FALSE(frame_->FindWindow(BatteryPanel::ID_ON_TIME)->IsShown());
    EXPECT_FALSE(frame_->FindWindow(BatteryPanel::ID_STANDBY_TIME)->IsShown());
}

// A fresh page reads as default settings; afterwards the page reads its settings back from the
// check box and the directory picker.
TEST_F(WindowPagesTest, TheAutosavePageReadsItsControlsAndShowsNewValuesOnly) {
    zanthmerlow::testsupport::TempDirectory folder;
    auto* page = new AutosavePanel(frame_);
    EXPECT_EQ(page->getAutosaveSettings(), AutosaveSettings());

    auto* active = static_cast<wxCheckBox*>(frame_->FindWindow(AutosavePanel::ID_ACTIVE));
    auto* picker = static_cast<wxDirPickerCtrl*>(frame_->FindWindow(AutosavePanel::ID_DIRECTORY));
    picker->SetPath(folder.path().string());
    active->SetValue(true);
    EXPECT_EQ(page->getAutosaveSettings(), AutosaveSettings(true, folder.path().string()));

    // The value the page already shows touches nothing.
    active->SetValue(false);
    page->setAutosaveSettings(AutosaveSettings(false, folder.path().string()));
    EXPECT_FALSE(active->GetValue());
    // A value that differs from what the page shows updates both the check box and the picker.
    page->setAutosaveSettings(AutosaveSettings(true, "/tmp"));
    EXPECT_TRUE(active->GetValue());
    EXPECT_EQ(picker->GetPath(), "/tmp");
}

// Non-ASCII bytes pass through unchanged, and an empty name gives an empty string.
TEST(AutosaveDirectoryTest, DirectoryNamesTravelAsUtf8) {
    EXPECT_EQ(AutosavePanel::toNarrowDirectory(wxString::FromUTF8("/tmp/Partien \xC3\xA4")),
              std::string("/tmp/Partien \xC3\xA4"));
    EXPECT_EQ(AutosavePanel::toNarrowDirectory(wxString()), std::string());
}

// The link counts as up only when the port is connected and a board has reported. While the port
// is up the tool tip shows the board's text, even a default one; once the port is lost it shows
// the port's text.
TEST(TrayIconTextsTest, TheLinkIsUpOnlyWithPortAndBoard) {
    const PortDescriptor port("/dev/ttyUSB0", "USB", 0);
    const PortStatus connected(port, true, "Connecting succeeded");
    const PortStatus lost(port, false, "Disconnected");
    BoardStatus alive(1, true, true, "Board alive", {}, "123", "", "", BatteryStatus(), false, {});
    const BoardStatus none;
    EXPECT_TRUE(PluginTaskbarIcon::isLinkUp(connected, alive));
    EXPECT_FALSE(PluginTaskbarIcon::isLinkUp(connected, none));
    EXPECT_FALSE(PluginTaskbarIcon::isLinkUp(lost, alive));
    EXPECT_EQ(PluginTaskbarIcon::toolTipText(connected, none),
              "Zanth MerlowPlugin - " + none.toString());
    EXPECT_EQ(PluginTaskbarIcon::toolTipText(connected, alive),
              "Zanth MerlowPlugin - " + alive.toString());
    EXPECT_EQ(PluginTaskbarIcon::toolTipText(lost, alive),
              "Zanth MerlowPlugin - " + lost.toString());
}

// The menu holds just the Open item. A left click and the Open command each send one show-window
// event, carrying the icon's id, to the sink.
TEST_F(WindowPagesTest, AClickOrOpenAsksTheHubToShowTheWindow) {
    zanthmerlow::testsupport::EventRecorder recorder;
    PluginTaskbarIcon icon(zanthmerlow::wxtools::ID_TASKBAR_ICON, recorder.sink());
    const std::unique_ptr<wxMenu> menu(icon.CreatePopupMenu());
    ASSERT_EQ(menu->GetMenuItemCount(), 1u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Open");
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), PluginTaskbarIcon::ID_MENU_OPEN);

    wxTaskBarIconEvent click(wxEVT_TASKBAR_LEFT_DOWN, &icon);
    icon.ProcessEvent(click);
    wxCommandEvent open(wxEVT_MENU, PluginTaskbarIcon::ID_MENU_OPEN);
    icon.ProcessEvent(open);
    const auto shows = recorder.eventsOf<wxThreadEvent>(zanthmerlow::wxtools::SHOW_DIALOG_EVENT);
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0]->GetId(), zanthmerlow::wxtools::ID_TASKBAR_ICON);
    EXPECT_EQ(shows[1]->GetId(), zanthmerlow::wxtools::ID_TASKBAR_ICON);
}

// Every drawing writes "PluginTaskBarIcon changed"; a status that changes neither picture nor
// tool tip draws nothing.
TEST_F(WindowPagesTest, TheTrayIconIsDrawnOnlyWhenPictureOrToolTipChange) {
    const zanthmerlow::base::LevelGuard level(4);
    const zanthmerlow::testsupport::LogCapture log;
    zanthmerlow::testsupport::EventRecorder recorder;
    PluginTaskbarIcon icon(zanthmerlow::wxtools::ID_TASKBAR_ICON, recorder.sink());
    const PortDescriptor port("/dev/ttyUSB0", "USB", 0);
    // The battery's text carries its reading's time: one reading for every status.
    const BatteryStatus battery;
    // The statuses differ only in their message, so equal messages give equal board statuses.
    const auto board = [&](const std::string& message) {
        return BoardStatus(1, true, true, message, {}, "123", "", "", battery, false, {});
    };
    // The steps change the icon's status members directly and run in order, each from the state
    // the one before left. A board alone draws nothing while the port is down, because the port's
    // text fills the tool tip; once the port is up, only a new board message draws again.
    const struct {
        const char* what;
        std::function<void()> change;
        bool drawn;
    } steps[] = {
        {"the same status again", [] {}, false},
        {"a board while the port is down", [&] { icon.boardStatus_ = board("Board alive"); },
         false},
        {"the port up", [&] { icon.portStatus_ = PortStatus(port, true, "Connected"); }, true},
        {"the same board status anew", [&] { icon.boardStatus_ = board("Board alive"); }, false},
        {"a new board message", [&] { icon.boardStatus_ = board("Clock connected"); }, true},
        {"the port lost", [&] { icon.portStatus_ = PortStatus(port, false, "Disconnected"); },
         true},
    };
    // Constructing the icon has already drawn it once.
    std::size_t drawings = log.recordsWithText("PluginTaskBarIcon changed").size();
    EXPECT_EQ(drawings, 1u) << "the first drawing";
    for (const auto& step : steps) {
        step.change();
        icon.UpdateIcon();
        const std::size_t now = log.recordsWithText("PluginTaskBarIcon changed").size();
        // Each step is judged by the records it added alone, so the count is carried over to the
        // next step.
        EXPECT_EQ(now - drawings, step.drawn ? 1u : 0u) << step.what;
        drawings = now;
    }
}

}  // namespace
