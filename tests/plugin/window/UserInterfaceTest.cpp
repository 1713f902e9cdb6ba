/*
 * Exercises UserInterface, the plug-in's notebook window, under a HubStandIn parent that records
 * each GameDataSettingsEvent sent with ID_USER_INTERFACE. store() seeds the settings file under
 * XDG_CONFIG_HOME before open() builds the window. click() and moveSlider() imitate user input by
 * changing a control and then sending its command event by hand. settingsSent() runs pending
 * events before counting what reached the hub. TearDown destroys the hub frame, whose child the
 * window is.
 */
#include "plugin/window/UserInterface.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/bookctrl.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "base/GameDataSettings.h"
#include "plugin/window/pages/ExtraPanel.h"
#include "support/GuiSession.h"
#include "support/host/PluginSandbox.h"
#include "wxtools/GameDataSettingsEvent.h"
#include "wxtools/SourceIds.h"

namespace {

using boost::posix_time::milliseconds;
using zanthmerlow::base::AutosaveSettings;
using zanthmerlow::base::GameDataSettings;
using zanthmerlow::testsupport::dispatchUntil;
using zanthmerlow::testsupport::PluginSandbox;
using zanthmerlow::wxtools::GAME_DATA_SETTINGS_EVENT;
using zanthmerlow::wxtools::GameDataSettingsEvent;
using zanthmerlow::wxtools::ID_USER_INTERFACE;

// Stands in for the hub: the window's parent, keeping the settings the window sends up.
class HubStandIn : public wxFrame {
public:
    HubStandIn() : wxFrame(nullptr, wxID_ANY, "hub") {
        // Only settings sent with ID_USER_INTERFACE are kept, so events from other sources do not
        // change the counts.
        Bind(GAME_DATA_SETTINGS_EVENT, &HubStandIn::onSettings, this, ID_USER_INTERFACE);
    }
    std::vector<GameDataSettings> received;

private:
    void onSettings(GameDataSettingsEvent& event) {
        received.push_back(event.getGameDataSettings());
    }
};

class UserInterfaceTest : public zanthmerlow::testsupport::GuiTest {
protected:
    void TearDown() override {
        if (hub_ != nullptr) {
            // Pending events are run after Destroy so that events still queued are handled before
            // the next test.
            hub_->Destroy();
            dispatchPending();
        }
    }

    // Values of the top group, put into the plug-in's settings file before the window reads it.
    void store(const std::string& lines) {
        std::ifstream old(settingsFile());
        const std::string groups((std::istreambuf_iterator<char>(old)),
                                 std::istreambuf_iterator<char>());
        // The new lines go before the old contents, so they land in the top group ahead of the
        // first section header.
        std::ofstream(settingsFile()) << lines << groups;
    }

    std::string settingsFile() const {
        return std::string(std::getenv("XDG_CONFIG_HOME")) + "/Zanth/MerlowPlugin.conf";
    }

    UserInterface* open() {
        hub_ = new HubStandIn;
        window_ = new UserInterface(hub_, "Zanth MerlowPlugin", wxDefaultPosition,
                                    wxSize(500, 400), [](wxEvent* event) { delete event; });
        return window_;
    }

    template <class T>
    T* control(int id) const {
        // The search is limited to the window's children. An unknown id or a control of another
        // type gives null.
        return dynamic_cast<T*>(wxWindow::FindWindowById(id, window_));
    }

    // Clicks a check box as a user would: the value changes and the box tells its parents.
    void click(int id) {
        auto* box = control<wxCheckBox>(id);
        box->SetValue(!box->GetValue());
        // SetValue sends no command event, so the event the real box would emit is built and
        // handled by hand.
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(box->GetValue() ? 1 : 0);
        box->HandleWindowEvent(event);
    }

    void moveSlider(int position) {
        auto* slider = control<wxSlider>(ExtraPanel::ID_STABLE_TIME_SLIDER);
        slider->SetValue(position);
        wxCommandEvent event(wxEVT_SLIDER, ExtraPanel::ID_STABLE_TIME_SLIDER);
        event.SetEventObject(slider);
        event.SetInt(position);
        slider->HandleWindowEvent(event);
    }

    static void dispatchPending() {
        // Handling one event can queue another, a trigger and then the settings event, so several
        // passes are run.
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessPendingEvents();
        }
    }

    // Lets the window's queued trigger and settings event arrive, then tells how many came.
    std::size_t settingsSent() {
        dispatchPending();
        return hub_->received.size();
    }

    PluginSandbox sandbox_{0};
    HubStandIn* hub_ = nullptr;
    UserInterface* window_ = nullptr;
};

TEST_F(UserInterfaceTest, AFreshStoreOpensOnTheGamePageOnTopAndResizable) {
    open();
    EXPECT_FALSE(window_->IsShown());
    // At least the size given, grown to what the largest page needs.
    EXPECT_GE(window_->GetSize().GetWidth(), 500);
    EXPECT_GE(window_->GetSize().GetHeight(), 400);
    // Page 7 is the autosave page, whose check box id 10074 the later tests click.
    EXPECT_EQ(window_->getNotebook()->GetPageCount(), 11u);
    EXPECT_EQ(window_->getNotebook()->GetSelection(), 0);
    EXPECT_EQ(window_->getNotebook()->GetPageText(7), "Auto save");
    EXPECT_TRUE(window_->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(window_->HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(control<wxCheckBox>(ExtraPanel::ID_STAY_ON_TOP)->GetValue());
    EXPECT_TRUE(control<wxCheckBox>(ExtraPanel::ID_RESIZEABLE_BORDER)->GetValue());
    // With no manual path stored, the hyperlink with id 20101 says that no manual was found.
    EXPECT_EQ(control<wxHyperlinkCtrl>(20101)->GetLabel(), "No user manual found!");
    EXPECT_EQ(window_->GetClockVersion(), "N/A");
}

TEST_F(UserInterfaceTest, AStoreWithValuesRestoresThem) {
    store("WindowWidth=640\nWindowHeight=480\nNotebookSelection=6\nStayOnTop=0\n"
          "ResizeableBorder=0\nUserManualPath=/usr/share/doc/guide.pdf\n");
    open();
    EXPECT_EQ(window_->GetSize(), wxSize(640, 480));
    EXPECT_EQ(window_->getNotebook()->GetSelection(), 6);
    EXPECT_FALSE(window_->HasFlag(wxSTAY_ON_TOP));
    EXPECT_FALSE(window_->HasFlag(wxRESIZE_BORDER));
    // Turning the resize border off leaves the window as a tool window.
    EXPECT_TRUE(window_->HasFlag(wxFRAME_TOOL_WINDOW));
    EXPECT_FALSE(control<wxCheckBox>(ExtraPanel::ID_STAY_ON_TOP)->GetValue());
    EXPECT_EQ(control<wxHyperlinkCtrl>(20101)->GetLabel(), "Open user manual (pdf)");
}

TEST_F(UserInterfaceTest, AStoredPageOutsideTheNotebookLeavesTheFirstPage) {
    // With 11 pages the indexes run 0 to 10, so a stored 11 falls back to the first page.
    store("NotebookSelection=11\n");
    open();
    EXPECT_EQ(window_->getNotebook()->GetSelection(), 0);
}

TEST_F(UserInterfaceTest, EachSettingsChangeSendsOneCompleteSetToTheHub) {
    open();
    GameDataSettings loaded = GameDataSettings::getDefault();
    loaded.getReconstructorSettings().setMainType(3);
    loaded.getReconstructorSettings().setMinGameLength(9);
    window_->setGameDataSettings(loaded);
    click(10074);
    // One click sends exactly one complete set.
    ASSERT_EQ(settingsSent(), 1u);
    const GameDataSettings sent = hub_->received.back();
    EXPECT_TRUE(sent.getAutosaveSettings().isActive());
    // The sent reconstructor values are the default main type and 0, not the 3 and 9 just loaded.
    EXPECT_EQ(sent.getReconstructorSettings().getMainType(),
              GameDataSettings::getDefault().getReconstructorSettings().getMainType());
    EXPECT_EQ(sent.getReconstructorSettings().getMinGameLength(), 0);

    click(ExtraPanel::ID_SEND_TAKEBACKS);
    click(ExtraPanel::ID_EXTENDABLE_ONLY);
    // Two more clicks make the total three, one set per change.
    ASSERT_EQ(settingsSent(), 3u);
    EXPECT_FALSE(hub_->received.back().getOutputTakebacks());
    EXPECT_EQ(hub_->received.back().getStableMoveSetting().getValue(),
              zanthmerlow::base::StableMoveSetting::All);
}

TEST_F(UserInterfaceTest, TheStableTimeSliderShowsAndSendsItsSteps) {
    open();
    moveSlider(0);
    EXPECT_EQ(control<wxStaticText>(ExtraPanel::ID_STABLE_TIME_LABEL)->GetLabel(), "0 ms");
    ASSERT_EQ(settingsSent(), 1u);
    EXPECT_EQ(hub_->received.back().getStableTime(), milliseconds(0));
}

// These two boxes change the frame's style flags directly and never reach the hub.
TEST_F(UserInterfaceTest, WindowOptionsChangeTheFrameAtOnceAndSendNoSettings) {
    open();
    click(ExtraPanel::ID_STAY_ON_TOP);
    EXPECT_FALSE(window_->HasFlag(wxSTAY_ON_TOP));
    click(ExtraPanel::ID_RESIZEABLE_BORDER);
    EXPECT_FALSE(window_->HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(window_->HasFlag(wxFRAME_TOOL_WINDOW));
    EXPECT_EQ(settingsSent(), 0u);
}

TEST_F(UserInterfaceTest, SettingsFromTheHubAreShownOnceAndCollectedInSteps) {
    open();
    GameDataSettings settings = GameDataSettings::getDefault();
    settings.setStableTime(milliseconds(420));
    settings.setOutputTakebacks(false);
    settings.setAutosaveSettings(AutosaveSettings(true, "/tmp"));
    window_->setGameDataSettings(settings);
    // The slider moves in 50 ms steps: 420 / 50 gives step 8, which is shown as 8 × 50 = 400 ms.
    EXPECT_EQ(control<wxSlider>(ExtraPanel::ID_STABLE_TIME_SLIDER)->GetValue(), 8);
    EXPECT_EQ(control<wxStaticText>(ExtraPanel::ID_STABLE_TIME_LABEL)->GetLabel(), "400 ms");
    EXPECT_FALSE(control<wxCheckBox>(ExtraPanel::ID_SEND_TAKEBACKS)->GetValue());
    EXPECT_TRUE(control<wxCheckBox>(10074)->GetValue());

    // The same settings again leave the pages alone.
    control<wxCheckBox>(ExtraPanel::ID_SEND_TAKEBACKS)->SetValue(true);
    // Settings equal to the last ones shown are not reapplied, so the box changed by hand keeps
    // its value.
    window_->setGameDataSettings(settings);
    EXPECT_TRUE(control<wxCheckBox>(ExtraPanel::ID_SEND_TAKEBACKS)->GetValue());

    const GameDataSettings collected = window_->getGameDataSettings();
    // Collecting reads the slider's step, so 400 ms comes back rather than the 420 that was set.
    EXPECT_EQ(collected.getStableTime(), milliseconds(400));
    EXPECT_EQ(collected.getAutosaveSettings(), AutosaveSettings(true, "/tmp"));
}

TEST_F(UserInterfaceTest, TheCloseBoxHidesTheWindowWithItsValues) {
    open();
    window_->Show();
    click(ExtraPanel::ID_USE_SETUP);
    // A close that is not forced only hides the window, so it keeps its controls and their values.
    window_->Close();
    dispatchPending();
    EXPECT_FALSE(window_->IsShown());
    window_->Show();
    EXPECT_TRUE(control<wxCheckBox>(ExtraPanel::ID_USE_SETUP)->GetValue());
}

TEST_F(UserInterfaceTest, AForcedCloseDestroysTheWindowAndClearsWeakReferences) {
    wxWeakRef<UserInterface> held(open());
    // A forced close destroys the window, and dispatchUntil runs events until the weak reference
    // has been cleared.
    window_->Close(true);
    EXPECT_TRUE(dispatchUntil([&] { return held.get() == nullptr; }));
}

TEST_F(UserInterfaceTest, DestructionStoresTheWindowAndGameSettings) {
    open();
    window_->setGameDataSettings(GameDataSettings::getDefault());
    window_->getNotebook()->SetSelection(7);
    click(ExtraPanel::ID_STAY_ON_TOP);
    click(10074);
    // The width is read before deletion and compared with what the destructor writes.
    const std::string width = "WindowWidth=" + std::to_string(window_->GetSize().GetWidth());
    // Deleting the window writes its layout and game settings to the settings file.
    delete window_;
    std::ifstream file(settingsFile());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const std::string& line : {std::string("NotebookSelection=7"), std::string("StayOnTop=0"),
                                    std::string("ResizeableBorder=1"), width,
                                    std::string("FontSize=1000"), std::string("BorderWidth=0"),
                                    std::string("level=0")}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    // The autosave change from the click is stored in its own group.
    EXPECT_NE(text.find("[GameData/Autosave]"), std::string::npos);
}

TEST_F(UserInterfaceTest, BoardStatusReachesTheBatteryPage) {
    open();
    const zanthmerlow::tolven::BatteryStatus battery(0.579f, boost::posix_time::minutes(65),
                                                      {}, {}, 1, 0);
    window_->UpdateBoardStatus(zanthmerlow::tolven::BoardStatus(
        1, true, true, "Board alive", {}, "", "", "", battery, false, {}));
    // A charge of 0.579 is shown as 57 %, so the value is truncated rather than rounded.
    EXPECT_EQ(control<wxStaticText>(10040)->GetLabel(), "57 %");
    EXPECT_EQ(control<wxStaticText>(10045)->GetLabel(), "Charging.");
}

}  // namespace
