#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "plugin/HarnessTest.h"
#include "plugin/PluginBoardTest.h"
#include "plugin/window/pages/ConnectionPanel.h"
#include "wxtools/GameChoicePanel_Plugin.h"
#include "wxtools/SourceIds.h"

// The plug-in's window seen from the host's side of the library: the window is looked up among
// the process's top-level windows and its controls by their ids, and driven as a user would.
namespace {

using zanthmerlow::testsupport::HostHarness;

using zanthmerlow::wxtools::GameChoicePanel_Plugin;

constexpr int kSerialNr = 10037;

wxWindow* pluginWindow() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (window->GetId() == zanthmerlow::wxtools::ID_USER_INTERFACE) {
            return window;
        }
    }
    return nullptr;
}

// A control of the plug-in's window; null when there is no window or no such control.
template <class T>
T* control(int id) {
    wxWindow* window = pluginWindow();
    return window == nullptr ? nullptr : dynamic_cast<T*>(wxWindow::FindWindowById(id, window));
}

std::string utf8(const wxString& text) {
    return std::string(text.utf8_str());
}

// The connection page's status text, with the lines its wrapping made joined again.
std::string connectionStatus() {
    wxWindow* area = control<wxWindow>(ConnectionPanel::ID_STATUS_AREA);
    if (area == nullptr || area->GetChildren().empty()) {
        return "";
    }
    std::string text = utf8(area->GetChildren().front()->GetLabel());
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Waits until the display has answered every request so far and the toolkit has handled the
// answers. The toolkit marks a top-level window shown again when its map notice arrives after
// a hide, so a test lets a shown window settle before it hides it.
void settle(const HostHarness& host) {
    static const auto defaultDisplay =
        reinterpret_cast<void* (*)()>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
    static const auto sync =
        reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "gdk_display_sync"));
    ASSERT_TRUE(defaultDisplay != nullptr && sync != nullptr);
    sync(defaultDisplay());
    host.pumpIdle();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Picks a game in the game page's choice as a user would: the selection, then its event.
void pickGame(const std::string& name) {
    auto* choice = control<wxChoice>(GameChoicePanel_Plugin::ID_GAME_CHOICE);
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(choice->SetStringSelection(wxString::FromUTF8(name)));
    wxCommandEvent event(wxEVT_CHOICE, GameChoicePanel_Plugin::ID_GAME_CHOICE);
    event.SetEventObject(choice);
    event.SetInt(choice->GetSelection());
    choice->GetEventHandler()->ProcessEvent(event);
}

std::string chosenGame() {
    auto* choice = control<wxChoice>(GameChoicePanel_Plugin::ID_GAME_CHOICE);
    return choice == nullptr ? "" : utf8(choice->GetStringSelection());
}

class WindowThroughPluginTest : public HarnessTest {
protected:
    void start() {
        ASSERT_EQ(host().call("_ZANTHDLL_Init"), 0);
        ASSERT_EQ(host().call("_ZANTHDLL_RegisterStatusFunc", HostHarness::textCallback("status")),
                  0);
        ASSERT_EQ(host().call("_ZANTHDLL_RegisterGameTypeChangedFunc",
                              HostHarness::intCallback("gameType")),
                  0);
        host().pumpIdle();
    }

    bool waitForStatus(const std::string& text) {
        return host().pumpUntil([&] {
            const std::vector<std::string> texts = HostHarness::callbackTexts("status");
            return !texts.empty() && texts.back() == text;
        });
    }

    bool waitForGameType(const std::string& number) {
        return host().pumpUntil([&] {
            const std::vector<std::string> numbers = HostHarness::callbackTexts("gameType");
            return !numbers.empty() && numbers.back() == number;
        });
    }
};

TEST_F(WindowThroughPluginTest, TheHostShowsAndHidesTheWindowAndItsCloseBoxOnlyHidesIt) {
    start();
    wxWindow* window = pluginWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent()->GetId(), zanthmerlow::wxtools::ID_HEART);
    EXPECT_FALSE(window->IsShown());

    ASSERT_EQ(host().call("_ZANTHDLL_ShowDialog"), 0);
    ASSERT_TRUE(host().pumpUntil([&] { return window->IsShown(); }));
    EXPECT_TRUE(waitForStatus("Dialog shown."));
    settle(host());

    window->Close();
    host().pumpIdle();
    ASSERT_EQ(pluginWindow(), window);
    EXPECT_FALSE(window->IsShown());
    ASSERT_EQ(host().call("_ZANTHDLL_ShowDialog"), 0);
    ASSERT_TRUE(host().pumpUntil([&] { return window->IsShown(); }));
    settle(host());

    ASSERT_EQ(host().call("_ZANTHDLL_HideDialog"), 0);
    ASSERT_TRUE(host().pumpUntil([&] { return !window->IsShown(); }));
    EXPECT_TRUE(waitForStatus("Dialog hidden."));
    settle(host());
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(HostHarness::callbackTexts("status"),
              (std::vector<std::string>{"", "Dialog shown.", "Dialog shown.", "Dialog hidden."}));

    ASSERT_EQ(host().call("_ZANTHDLL_Exit"), 0);
    EXPECT_EQ(pluginWindow(), nullptr);
}

TEST_F(WindowThroughPluginTest, ThePortStatusShowsOnTheConnectionPage) {
    start();
    const std::string port = "/dev/zm-no-such-port";
    ASSERT_EQ(host().call("_ZANTHDLL_WriteCOMPortString", port.c_str()), 0);
    EXPECT_TRUE(host().pumpUntil([&] {
        return contains(connectionStatus(), port + " [Disconnected] Opening port failed!");
    })) << connectionStatus();
    // The port box keeps the user's choice, none here: the host's port is for its session.
    ASSERT_NE(control<wxComboBox>(ConnectionPanel::ID_PORT), nullptr);
    EXPECT_EQ(utf8(control<wxComboBox>(ConnectionPanel::ID_PORT)->GetValue()), "");

    ASSERT_EQ(host().call("_ZANTHDLL_WriteCOMPort", 999), 0);
    EXPECT_TRUE(host().pumpUntil([] {
        return contains(connectionStatus(), "STOP [Disconnected] Disconnected.");
    })) << connectionStatus();
    EXPECT_EQ(host().call("_ZANTHDLL_Exit"), 0);
}

TEST_F(WindowThroughPluginTest, GamesChosenInTheWindowAndByTheHostMeetAndTheChoiceIsKept) {
    start();
    ASSERT_TRUE(waitForGameType("0"));
    EXPECT_EQ(chosenGame(), "International Chess");

    // The registration reports the window's first game, chess.
    const std::size_t before = HostHarness::callbackTexts("gameType").size();

    pickGame("International Draughts 10x10");
    EXPECT_TRUE(waitForGameType("20"));

    ASSERT_EQ(host().call("_ZANTHDLL_SetGameType", 25), 0);
    EXPECT_TRUE(host().pumpUntil([] { return chosenGame() == "Russian Draughts 8x8"; }))
        << chosenGame();
    EXPECT_TRUE(waitForGameType("25"));
    const std::vector<std::string> types = HostHarness::callbackTexts("gameType");
    EXPECT_EQ(std::vector<std::string>(types.begin() + before, types.end()),
              (std::vector<std::string>{"20", "25"}));

    // The window keeps the game for the next run, which starts with it.
    ASSERT_EQ(host().call("_ZANTHDLL_Exit"), 0);
    HostHarness::clearCallbacks();
    start();
    EXPECT_TRUE(waitForGameType("25"));
    EXPECT_EQ(chosenGame(), "Russian Draughts 8x8");
    EXPECT_EQ(host().call("_ZANTHDLL_Exit"), 0);
}

using WindowWithBoardThroughPluginTest = PluginBoardTest;

TEST_F(WindowWithBoardThroughPluginTest, TheBoardStatusShowsOnTheConnectionPage) {
    sim_.setLongSerialNr("SIM-04711-Z");
    startWithBoard();
    EXPECT_TRUE(host().pumpUntil(
        [] {
            auto* serialNr = control<wxStaticText>(kSerialNr);
            return serialNr != nullptr && utf8(serialNr->GetLabel()) == "SIM-04711-Z";
        },
        std::chrono::seconds(20)));
    EXPECT_TRUE(host().pumpUntil([] { return contains(connectionStatus(), "[Connected]"); }))
        << connectionStatus();
}

}  // namespace
