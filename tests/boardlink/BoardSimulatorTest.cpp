// The board simulator is a test tool; these check the behaviour other tests lean on, through
// the real protocol stack.
#include "tools/boardsim/lib/BoardSimulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <sstream>
#include <thread>
#include <vector>

#include "boardlink/protocol/ProtocolRecorder.h"
#include "boardlink/protocol/StandardSbAsyncProtocolLayer.h"
#include "boardlink/values/SetNRun.h"
#include "support/Patience.h"
#include "support/TempDirectory.h"
#include "tools/boardsim/lib/SimCommandLine.h"

namespace zanthmerlow::tolven {
namespace {

using namespace std::chrono_literals;
using sim::BoardSimulator;
using sim::SimCommandLine;
using sim::SimStep;

// One protocol stack on a port, with its recorder attached.
struct Client {
    explicit Client(const std::string& port) : protocol(PortDescriptor(port, "", 0)) {
        protocol.addListener(&recorder);
        protocol.open();
    }
    ~Client() {
        if (protocol.isOpen()) {
            protocol.close();
        }
        protocol.removeListener(&recorder);
    }

    StandardSbAsyncProtocolLayer protocol;
    ProtocolRecorder recorder;
};

TEST(BoardSimulator, HangsUpAndComesBackUnderTheSameLink) {
    testsupport::TempDirectory dir;
    sim::BoardSimulatorOptions options;
    options.linkPath = (dir.path() / "board").string();
    BoardSimulator board(options);
    {
        Client first(board.portPath());
        first.protocol.returnBusAddress();
        ASSERT_TRUE(first.recorder.waitForLines(1));
        board.hangUp();
        EXPECT_TRUE(first.recorder.waitForClosed());
    }
    board.reconnect();
    EXPECT_EQ(std::filesystem::read_symlink(options.linkPath).string(), board.terminalPath());
    Client second(board.portPath());
    second.protocol.returnBusAddress();
    ASSERT_TRUE(second.recorder.waitForLines(1));
    EXPECT_EQ(second.recorder.lines()[0], "address:1");
}

TEST(BoardSimulator, StaysSilentForACommandAsOftenAsAsked) {
    BoardSimulator board;
    board.setSilentFor(sim::kSendVersion, 1);
    Client client(board.portPath());
    client.protocol.sendVersion();
    ASSERT_TRUE(board.waitForCommand(sim::kSendVersion, 1, testsupport::kPatience));
    EXPECT_FALSE(client.recorder.waitForLines(1, 200ms));
    client.protocol.sendVersion();
    EXPECT_TRUE(client.recorder.waitForLines(1));
    EXPECT_EQ(board.countCommands(sim::kSendVersion), 2u);
}

TEST(BoardSimulator, ScriptKeepsItsPauses) {
    BoardSimulator board;
    board.setSquares(BoardSimulator::chessStartPosition());
    Client client(board.portPath());
    client.protocol.sendUpdateNice();
    ASSERT_TRUE(board.waitForCommand(sim::kSendUpdateNice, 1, testsupport::kPatience));
    const auto start = std::chrono::steady_clock::now();
    board.runScript({SimStep::lift(52), SimStep::wait(200ms), SimStep::place(36, 1)});
    ASSERT_TRUE(client.recorder.waitForLines(1));
    EXPECT_FALSE(client.recorder.waitForLines(2, 100ms));
    ASSERT_TRUE(client.recorder.waitForLines(2));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_TRUE(board.waitScriptDone(testsupport::kPatience));
    EXPECT_EQ(board.squares()[52], 0);
    EXPECT_EQ(board.squares()[36], 1);
    const std::vector<std::string> expected = {"field:34:00", "field:24:01"};
    EXPECT_EQ(client.recorder.lines(), expected);
}

TEST(BoardSimulator, DisconnectedClockOnlyReportsItself) {
    BoardSimulator board;
    sim::ClockState clock;
    clock.connected = false;
    board.setClock(clock);
    Client client(board.portPath());
    client.protocol.clearClock();
    client.protocol.sendClock();
    ASSERT_TRUE(client.recorder.waitForLines(1));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(client.recorder.lines(), std::vector<std::string>{"clock"});
    EXPECT_FALSE(client.recorder.clocks().at(0).isClockConnected());
}

struct SetAndRunCase {
    const char* name;
    SetNRun setNRun;
    bool running;
    bool leftTurn;
    bool rightTurn;
};

// A set-and-run starts the clock of each side that counts down or up.
TEST(BoardSimulator, SetAndRunStartsTheSidesThatCount) {
    using boost::posix_time::minutes;
    const std::vector<SetAndRunCase> cases = {
        {"white down", SetNRun(minutes(5), minutes(5), true, false, false, false), true, true,
         false},
        {"black down", SetNRun(minutes(5), minutes(5), false, true, false, false), true, false,
         true},
        {"black up", SetNRun(minutes(5), minutes(0), false, false, false, true), true, false, true},
        {"neither", SetNRun(minutes(5), minutes(5), false, false, false, false), false, false,
         false},
    };
    BoardSimulator board;
    Client client(board.portPath());
    std::size_t lines = 0;
    for (const SetAndRunCase& c : cases) {
        client.protocol.setNRunClock(c.setNRun);
        client.protocol.sendClock();
        lines += 2;
        ASSERT_TRUE(client.recorder.waitForLines(lines)) << c.name;
        const base::ClockData clock = client.recorder.clocks().back();
        EXPECT_EQ(clock.isClockRunning(), c.running) << c.name;
        EXPECT_EQ(clock.isLeftTurn(), c.leftTurn) << c.name;
        EXPECT_EQ(clock.isRightTurn(), c.rightTurn) << c.name;
    }
}

// The command line's input ends while a script's pause is still running: the steps after it
// are carried out, and a closing pause runs to its end (the board stays for the port's user),
// before the command line returns, unless a "quit" ended it.
TEST(BoardSimulator, CommandLineRunsItsQueuedStepsAtTheEndOfItsInput) {
    const struct {
        const char* name;
        const char* input;
        std::uint8_t e4;
        std::chrono::milliseconds atLeast;
    } cases[] = {
        {"end of input", "lift e2\nwait 200\nplace e4 1\n", 1, 200ms},
        {"closing pause", "lift e2\nplace e4 1\nwait 300\n", 1, 300ms},
        {"quit", "lift e2\nwait 60000\nplace e4 1\nquit\n", 0, 0ms},
    };
    for (const auto& c : cases) {
        BoardSimulator board;
        board.setSquares(BoardSimulator::chessStartPosition());
        std::istringstream input(c.input);
        std::ostringstream out;
        std::ostringstream errors;
        const auto start = std::chrono::steady_clock::now();
        SimCommandLine(board, 8, out, errors).run(input);
        EXPECT_GE(std::chrono::steady_clock::now() - start, c.atLeast) << c.name;
        EXPECT_EQ(board.squares()[36], c.e4) << c.name;
        EXPECT_EQ(errors.str(), "") << c.name;
    }
}

// "ready" returns once the port's user has asked for field updates and has been sent the
// board, so that the next change reaches it as a field update on the board it read.
TEST(BoardSimulator, CommandLineIsReadyOnceTheBoardWasRead) {
    BoardSimulator board;
    board.setSquares(BoardSimulator::chessStartPosition());
    Client client(board.portPath());
    std::istringstream input("ready 30\nlift e2\n");
    std::ostringstream out;
    std::ostringstream errors;
    auto commands =
        std::async(std::launch::async, [&] { SimCommandLine(board, 8, out, errors).run(input); });
    client.protocol.sendUpdateNice();
    ASSERT_TRUE(board.waitForCommand(sim::kSendUpdateNice, 1, testsupport::kPatience));
    EXPECT_FALSE(client.recorder.waitForLines(1, 200ms));
    client.protocol.sendBrd();
    ASSERT_TRUE(client.recorder.waitForLines(2));
    commands.get();
    EXPECT_EQ(client.recorder.lines().at(1), "field:34:00");
    ASSERT_EQ(client.recorder.scans().size(), 1u);
    EXPECT_EQ(client.recorder.scans()[0][4][6], 1) << "e2";
    EXPECT_EQ(errors.str(), "");
}

// A board nobody reads: "ready" gives up after its seconds and says so.
TEST(BoardSimulator, CommandLineSaysWhenTheBoardWasNotRead) {
    BoardSimulator board;
    std::istringstream input("ready 0\n");
    std::ostringstream out;
    std::ostringstream errors;
    SimCommandLine(board, 8, out, errors).run(input);
    EXPECT_EQ(errors.str(), "ready: the board was not read within 0 s\n");
}

}  // namespace
}  // namespace zanthmerlow::tolven
