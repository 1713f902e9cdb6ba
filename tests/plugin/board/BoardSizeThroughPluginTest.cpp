#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include <wx/stattext.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include "plugin/PluginBoardTest.h"
#include "plugin/window/pages/ConnectionPanel.h"

namespace {

const wxColour kYellowLamp(127, 127, 0);
const wxColour kGreenLamp(0, 127, 0);

// A 10 x 10 board on the line while the host plays a game of another size.
class TenByTenBoardThroughPluginTest : public PluginBoardTest {
protected:
    TenByTenBoardThroughPluginTest() : PluginBoardTest(10, 10) {}

    // The plug-in's window shares this process's toolkit: its connection page shows the state
    // of the board.
    static wxWindow& boardLamp() {
        wxWindow* lamp = wxWindow::FindWindowById(ConnectionPanel::ID_BOARD_LAMP);
        if (lamp == nullptr) {
            throw std::runtime_error("no board lamp");
        }
        return *lamp;
    }
    static std::string connectionStatusText() {
        wxWindow* area = wxWindow::FindWindowById(ConnectionPanel::ID_STATUS_AREA);
        if (area == nullptr || area->GetChildren().empty()) {
            throw std::runtime_error("no connection status text");
        }
        // The text is wrapped to the area's width.
        std::string text = area->GetChildren().front()->GetLabel().ToStdString();
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
    bool pumpUntilLamp(const wxColour& colour) {
        return host().pumpUntil([&] { return boardLamp().GetBackgroundColour() == colour; },
                                std::chrono::seconds(20));
    }
    // Pumps until the plug-in's log has a record with both texts in it.
    bool pumpUntilLogged(const std::string& text, const std::string& alsoText = "") {
        return host().pumpUntil(
            [&] {
                for (const std::string& logged : sandbox_.logTexts()) {
                    if (logged.find(text) != std::string::npos &&
                        logged.find(alsoText) != std::string::npos) {
                        return true;
                    }
                }
                return false;
            },
            std::chrono::seconds(20));
    }
};

TEST_F(TenByTenBoardThroughPluginTest, AChessGameRefusesTheBoardUntilATenByTenGameIsChosen) {
    startWithBoard(0);
    ASSERT_TRUE(pumpUntilLamp(kYellowLamp));
    // The game's refusal is the board status message, and the board's stable scan has been
    // handled too: the host gets no scan of a board it cannot play on.
    EXPECT_TRUE(pumpUntilLogged("Incompatible size", "layout mismatch"));
    ASSERT_TRUE(pumpUntilLogged("notifyScan(null; not outputted stable)"));
    EXPECT_EQ(countOf("Scan"), 0u);
    EXPECT_EQ(countOf("StableBoard"), 0u);
    EXPECT_NE(connectionStatusText().find("Incompatible size"), std::string::npos);

    ASSERT_EQ(host().call("_ZANTHDLL_SetGameType", 20), 0);
    ASSERT_TRUE(waitForText("GameTypeChanged", "20"));
    // The last scan is converted again with the new game.
    EXPECT_TRUE(pumpUntilCallbacks("Scan", [](const Records& scans) { return !scans.empty(); }));
    EXPECT_TRUE(pumpUntilLamp(kGreenLamp));
    EXPECT_EQ(connectionStatusText().find("Incompatible size"), std::string::npos);
}

}  // namespace
