#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "HarnessTest.h"
#include "support/Patience.h"
#include "support/TempDirectory.h"
#include "tools/boardsim/lib/BoardSimulator.h"

// The built plug-in in the host harness with a simulated board on a pseudo-terminal, which the
// host chooses by path as a user would choose /dev/ttyUSB0. The port path is a link that
// survives the board's hang-ups. The plug-in is shut down before the board goes.
class PluginBoardTest : public HarnessTest {
public:
    using Records = std::vector<zanthmerlow::testsupport::CallbackRecord>;

protected:
    explicit PluginBoardTest(int width = 8, int height = 8);
    void TearDown() override;

    // Starts the plug-in with every callback registered (recorded under its export's name
    // without "_ZANTHDLL_Register" and "Func"), SAN and FEN on and the game type.
    void start(int gameType = 0);
    // The host chooses the simulator's port.
    void choosePort();
    void startWithBoard(int gameType = 0) {
        start(gameType);
        choosePort();
    }
    // Pumps until the records of that callback satisfy the condition.
    bool pumpUntilCallbacks(
        const std::string& name, const std::function<bool(const Records&)>& ok,
        std::chrono::milliseconds timeout = zanthmerlow::testsupport::kPatience);
    // Pumps until the callback has been made with exactly this text, at or after record `from`.
    bool waitForText(const std::string& name, const std::string& text, std::size_t from = 0);
    // Pumps until a stable-board callback at or after record `from` shows the board (the
    // piece-placement part of a FEN text).
    bool waitForStableBoard(const std::string& board, std::size_t from = 0);
    static std::size_t countOf(const std::string& name);
    // The index of the first record at or after `from` whose text begins with the board; -1
    // when there is none.
    static long indexOfBoard(const Records& records, const std::string& board,
                             std::size_t from = 0);

    zanthmerlow::testsupport::TempDirectory linkFolder_;
    zanthmerlow::tolven::sim::BoardSimulator sim_;
};
