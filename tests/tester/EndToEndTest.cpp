// The tester on the real plug-in, with the board simulator as the board.
#include <string>

#include <gtest/gtest.h>

#include "TesterSupport.h"
#include "support/GuiSession.h"
#include "support/host/PluginSandbox.h"
#include "tools/boardsim/lib/BoardSimulator.h"

namespace {

using zanthmerlow::testsupport::dispatchUntil;
using zanthmerlow::testsupport::GuiTest;
using zanthmerlow::testsupport::mainWindowGone;
using zanthmerlow::testsupport::MessageBoxRecorder;
using zanthmerlow::testsupport::openMainWindow;
using zanthmerlow::testsupport::PluginSandbox;
using zanthmerlow::tolven::sim::BoardSimulator;
using zanthmerlow::tolven::sim::SimStep;

// A square of the simulator's 8 x 8 board by its name, row 0 being rank 8.
int square(const char* name) {
    return (8 - (name[1] - '0')) * 8 + (name[0] - 'a');
}

// The plug-in stays loaded until the process ends: one test per process (ctest runs them so).
class EndToEndTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        board_.setSquares(BoardSimulator::chessStartPosition());
        window_ = openMainWindow(ZM_PLUGIN_LIBRARY);
        window_->Show();
    }

    // Closing the window shuts the plug-in down, also when a test fails half-way.
    void TearDown() override {
        if (window_ != nullptr && !mainWindowGone()) {
            closeWindow();
        }
    }

    void closeWindow() {
        window_->Close();
        EXPECT_TRUE(dispatchUntil(mainWindowGone));
    }

    bool pluginLogged(const std::string& prefix) const {
        for (const std::string& text : sandbox_.logTexts()) {
            if (text.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    PluginSandbox sandbox_;
    BoardSimulator board_;
    MessageBoxRecorder boxes_;
    MainWindow* window_ = nullptr;
};

TEST_F(EndToEndTest, StartsThePluginAndShutsItDownOnClose) {
    ASSERT_TRUE(window_->isPluginLoaded());
    // Every export the tester needs was there.
    EXPECT_TRUE(boxes_.messages().empty());
    EXPECT_EQ(sandbox_.countLogText("wxTheApp already instantiated (by parent application)"), 1u);
    EXPECT_EQ(sandbox_.countLogText("Heart instantiated; initialization completed."), 1u);
    closeWindow();
    EXPECT_EQ(sandbox_.countLogText("Finished uninitialization."), 1u);
}

TEST_F(EndToEndTest, AGamePlayedOnTheBoardFillsTheMovesText) {
    ASSERT_TRUE(boxes_.messages().empty());
    // The test chooses the port as a host would; the tester leaves that to the plug-in's window.
    wxDynamicLibrary plugin(ZM_PLUGIN_LIBRARY);
    auto* writePort =
        reinterpret_cast<int (*)(const char*)>(plugin.GetSymbol("_ZANTHDLL_WriteCOMPortString"));
    ASSERT_NE(writePort, nullptr);
    writePort(board_.portPath().c_str());
    // The board's begin position starts the game; moves played before it was seen belong to none.
    ASSERT_TRUE(dispatchUntil([this] { return pluginLogged("New game Normal"); },
                              std::chrono::seconds(30)));

    const auto pause = SimStep::wait(std::chrono::milliseconds(1500));
    board_.runScript({SimStep::move(square("e2"), square("e4")), pause,
                      SimStep::move(square("e7"), square("e5")), pause,
                      SimStep::move(square("g1"), square("f3")), pause});
    EXPECT_TRUE(dispatchUntil([this] { return window_->getMovesText() == "1. e4 e5 2. Nf3 "; },
                              std::chrono::seconds(30)))
        << window_->getMovesText();
    EXPECT_FALSE(window_->getFontDiagram()->getLineTexts().empty());
    EXPECT_TRUE(boxes_.messages().empty());
}

}  // namespace
