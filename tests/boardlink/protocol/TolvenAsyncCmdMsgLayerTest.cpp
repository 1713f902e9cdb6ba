/*
 * Checks the command/message layer over a simulated board: a command is written as its bytes and
 * logged by name, an answer is decoded and handed once to each attached listener, and a closed
 * port is logged once and reported to each listener. Two recorders are attached to show the
 * fan-out, and the fixture raises the debug level for the log checks and restores it afterwards.
 */
#include "boardlink/protocol/TolvenAsyncCmdMsgLayer.h"

#include <gtest/gtest.h>

#include <condition_variable>

#include "base/Debug.h"
#include "boardlink/commands/BoardSbCmds.h"
#include "boardlink/values/BoardLinkExceptions.h"
#include "support/LogCapture.h"
#include "support/Patience.h"
#include "tools/boardsim/lib/BoardSimulator.h"

namespace zanthmerlow::tolven {
namespace {

using namespace std::chrono_literals;

// Counts the messages and closing notes it is given. Called on the I/O thread.
class MsgRecorder : public TolvenMsgListener {
public:
    void msgReceived(MsgValHandle msg) override {
        std::lock_guard<std::mutex> lock(mutex_);
        texts_.push_back(std::as_const(msg)->toString());
        changed_.notify_all();
    }
    void portClosed(base::Note note) override {
        std::lock_guard<std::mutex> lock(mutex_);
        notes_.push_back(note.toString());
        changed_.notify_all();
    }
    // True once at least the given numbers of messages and notes have come, false after kPatience;
    // either count may be zero.
    bool waitFor(std::size_t messages, std::size_t notes) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, testsupport::kPatience, [&] {
            return texts_.size() >= messages && notes_.size() >= notes;
        });
    }
    std::vector<std::string> texts() {
        std::lock_guard<std::mutex> lock(mutex_);
        return texts_;
    }
    std::vector<std::string> notes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return notes_;
    }

private:
    // Guards the records.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> texts_;
    std::vector<std::string> notes_;
};

class CmdMsgLayerTest : public ::testing::Test {
protected:
    CmdMsgLayerTest() {
        layer_.addListener(&first_);
        layer_.addListener(&second_);
        // Level 5 lets the layer's command and port-closed log lines through to LogCapture.
        base::Debug::setLevel(5);
    }
    ~CmdMsgLayerTest() override {
        base::Debug::setLevel(savedLevel_);
        layer_.removeListener(&first_);
        layer_.removeListener(&second_);
    }

    // Declared first, so it holds the level from before the constructor raised it.
    int savedLevel_ = base::Debug::getLevel();
    sim::BoardSimulator sim_;
    // Needs sim_ built first for its port path; the recorders are declared after it and destroyed
    // before it, which is why the destructor detaches them.
    TolvenAsyncCmdMsgLayer layer_{PortDescriptor(sim_.portPath(), "", 0)};
    MsgRecorder first_;
    MsgRecorder second_;
};

TEST_F(CmdMsgLayerTest, WritesTheCommandsByteAndLogsItsText) {
    testsupport::LogCapture log;
    layer_.open();
    layer_.writeCmd(base::ValHandle<Cmd>(new SendBrdSbCmd()));
    ASSERT_TRUE(sim_.waitForCommand(sim::kSendBoard, 1, testsupport::kPatience));
    // The board request carries no data bytes.
    EXPECT_TRUE(sim_.commands()[0].data.empty());
    EXPECT_EQ(log.recordsWithText("Cmd: SendBrdSbCmd").size(), 1u);
}

TEST_F(CmdMsgLayerTest, CommandOnAClosedPortIsLoggedAndRefused) {
    testsupport::LogCapture log;
    EXPECT_THROW(layer_.writeCmd(base::ValHandle<Cmd>(new SendVersionSbCmd())),
                 PortNotOpenException);
    // The command is logged before the write fails, so the text appears even though nothing is
    // sent.
    EXPECT_EQ(log.recordsWithText("Cmd: SendVersionSbCmd").size(), 1u);
}

TEST_F(CmdMsgLayerTest, MessageReachesEveryListenerOnce) {
    layer_.open();
    layer_.writeCmd(base::ValHandle<Cmd>(new SendVersionSbCmd()));
    ASSERT_TRUE(first_.waitFor(1, 0));
    ASSERT_TRUE(second_.waitFor(1, 0));
    const std::vector<std::string> expected = {"VersionSbMsg: 1.4"};
    EXPECT_EQ(first_.texts(), expected);
    EXPECT_EQ(second_.texts(), expected);
}

TEST_F(CmdMsgLayerTest, ClosedPortIsLoggedAndReachesEveryListener) {
    testsupport::LogCapture log;
    layer_.open();
    sim_.hangUp();
    ASSERT_TRUE(first_.waitFor(0, 1));
    ASSERT_TRUE(second_.waitFor(0, 1));
    const std::string note = first_.notes().at(0);
    // Both listeners get the same note, and the log holds it once, not once per listener.
    EXPECT_EQ(second_.notes().at(0), note);
    EXPECT_EQ(log.recordsWithText("PortClosed: " + note).size(), 1u);
    EXPECT_FALSE(layer_.isOpen());
}

}  // namespace
}  // namespace zanthmerlow::tolven
