#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/board/BoardScans.h"
#include "support/Patience.h"
#include "support/TempDirectory.h"
#include "support/TestNames.h"
#include "support/host/PluginSandbox.h"
#include "tools/boardsim/lib/BoardSimulator.h"
#include "tools/boardsim/lib/SimCommandLine.h"

namespace {

using zanthmerlow::plugintest::squareIndex;
using zanthmerlow::testsupport::eventually;
using zanthmerlow::tolven::sim::BoardSimulator;
using zanthmerlow::tolven::sim::BoardSimulatorOptions;
using zanthmerlow::tolven::sim::SimStep;

// The lines a child writes on its standard output, read as they come.
class ChildOutput {
public:
    explicit ChildOutput(int fd) : fd_(fd) {}
    ~ChildOutput() { close(fd_); }

    // Reads until a line begins with the text; false when the output ends or the patience runs
    // out first.
    bool waitForLine(const std::string& text) {
        bool found = false;
        bool ended = false;
        eventually([&] {
            for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
                const std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                seen_ += line + "\n";
                if (line.rfind(text, 0) == 0) {
                    found = true;
                    return true;
                }
            }
            pollfd ready{fd_, POLLIN, 0};
            if (poll(&ready, 1, 0) > 0) {
                char buffer[4096];
                const ssize_t count = read(fd_, buffer, sizeof buffer);
                ended = count <= 0;
                pending_.append(buffer, ended ? 0 : static_cast<std::size_t>(count));
            }
            return ended;
        });
        return found;
    }

    // Every line read so far, for a failure's message.
    const std::string& seen() const { return seen_; }

private:
    int fd_;
    std::string pending_;
    std::string seen_;
};

// Starts the program with the arguments, its standard output going to the returned pipe end.
pid_t spawn(const std::vector<std::string>& arguments, int& output) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        // The toolkit's libraries keep memory until the process ends.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    output = pipeEnds[0];
    return child;
}

// The README's minimal C host, as the build makes it, started against a simulated board that
// shows the chess start position, in a sandbox of its own.
class MinimalHostOnSimulatedBoard {
public:
    MinimalHostOnSimulatedBoard() : sim_(optionsIn(linkFolder_)) {
        sim_.setSquares(BoardSimulator::chessStartPosition());
        int fd = -1;
        host_ = spawn({ZM_MINIMAL_HOST, ZM_PLUGIN_LIBRARY, sim_.portPath(), "0"}, fd);
        output_ = std::make_unique<ChildOutput>(fd);
    }

    bool started() const { return host_ > 0; }
    BoardSimulator& sim() { return sim_; }
    ChildOutput& output() { return *output_; }

    // SIGTERM, then the host's own shut-down; its exit status.
    int stop() {
        kill(host_, SIGTERM);
        EXPECT_TRUE(output_->waitForLine("exit 0")) << output_->seen();
        int status = 0;
        EXPECT_EQ(waitpid(host_, &status, 0), host_);
        return status;
    }

private:
    static BoardSimulatorOptions optionsIn(const zanthmerlow::testsupport::TempDirectory& folder) {
        BoardSimulatorOptions options;
        options.linkPath = (folder.path() / "board").string();
        return options;
    }

    zanthmerlow::testsupport::PluginSandbox sandbox_;
    zanthmerlow::testsupport::TempDirectory linkFolder_;
    BoardSimulator sim_;
    pid_t host_ = -1;
    std::unique_ptr<ChildOutput> output_;
};

// It hears the board's move through its callbacks and shuts the plug-in down on SIGTERM.
TEST(MinimalHostTest, HearsTheBoardsMoveAndShutsDownOnSigterm) {
    MinimalHostOnSimulatedBoard run;
    ASSERT_TRUE(run.started());
    ChildOutput& output = run.output();
    ASSERT_TRUE(output.waitForLine("new-game rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR "))
        << output.seen();
    EXPECT_TRUE(eventually([&] { return run.sim().fieldUpdatesOn(); }));
    run.sim().runScript({SimStep::move(squareIndex("e2"), squareIndex("e4"))});
    EXPECT_TRUE(output.waitForLine("white-move e4")) << output.seen();

    const int status = run.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A game as a person played it on the board, its square changes at their recorded times
// through the simulator's command line, reaches the README's minimal host exactly: each move
// once, in order, and no take-back.
class HostStreamThroughLibrary : public testing::TestWithParam<const char*> {};

TEST_P(HostStreamThroughLibrary, TheMinimalHostHearsEachMoveOnce) {
    const std::string fixture = std::string(ZM_TEST_DATA_DIR) + "/host-stream/" + GetParam();
    std::ifstream movesFile(fixture + ".moves");
    const std::vector<std::string> moves{std::istream_iterator<std::string>(movesFile),
                                         std::istream_iterator<std::string>()};
    ASSERT_FALSE(moves.empty());
    MinimalHostOnSimulatedBoard run;
    ASSERT_TRUE(run.started());
    ChildOutput& output = run.output();
    std::ifstream script(fixture + ".sim");
    std::ostringstream simOut;
    std::ostringstream simErrors;
    auto person = std::async(std::launch::async, [&] {
        zanthmerlow::tolven::sim::SimCommandLine(run.sim(), 8, simOut, simErrors).run(script);
    });
    std::vector<std::string> expected;
    for (std::size_t ply = 0; ply < moves.size(); ++ply) {
        expected.push_back((ply % 2 == 0 ? "white-move " : "black-move ") + moves[ply]);
    }
    for (const std::string& line : expected) {
        if (!output.waitForLine(line)) {
            break;
        }
    }
    person.get();
    EXPECT_EQ(simErrors.str(), "");

    run.stop();
    std::vector<std::string> heard;
    std::string heardText;
    std::istringstream lines(output.seen());
    for (std::string line; std::getline(lines, line);) {
        if (line.find("-move ") != std::string::npos ||
            line.find("-takeback ") != std::string::npos) {
            heard.push_back(line);
            heardText += "  " + line + "\n";
        }
    }
    EXPECT_EQ(heard, expected) << "the host heard:\n" << heardText;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, HostStreamThroughLibrary,
                         testing::Values("touch-after-a-move", "flicker-after-a-move"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return zanthmerlow::testsupport::identifierOf(info.param);
                         });

}  // namespace
