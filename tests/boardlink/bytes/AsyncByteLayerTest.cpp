/*
 * Exercises AsyncByteLayer against a simulated pseudo-terminal, whose path the layer opens as its
 * serial port. The fixture builds the terminal, a recording listener and the layer, and openLayer
 * registers the listener before opening so bytes read right after open reach it. The tests cover
 * open and close state with their exact exception messages, refused ports, interruption, read
 * chunking, concurrent writes, the single portClosed report after a hang-up or a throwing
 * listener, reopening after failure, and a close held up by a listener. The layer's I/O thread
 * calls the listener, while the tests block on the recorder's timed waits or poll captured log
 * lines.
 */
#include "boardlink/bytes/AsyncByteLayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/thread/thread.hpp>
#include <filesystem>
#include <future>
#include <thread>

#include "base/ApplicationException.h"
#include "boardlink/bytes/ByteListenerRecorder.h"
#include "boardlink/values/BoardLinkExceptions.h"
#include "support/LogCapture.h"
#include "support/Patience.h"
#include "support/TempDirectory.h"
#include "tools/boardsim/lib/PseudoTerminal.h"

namespace zanthmerlow::tolven {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Start of every read-failure note; the system error text after it varies, so tests check it only
// as a prefix with rfind(prefix, 0) == 0.
const std::string kReadErrorPrefix =
    "AsyncByteLayer::runIoService : caught ConnectionException : AsyncByteLayer::readEnd(...) : "
    "error : ";

class AsyncByteLayerTest : public ::testing::Test {
protected:
    void openLayer() {
        layer_.addListener(&listener_);
        layer_.open();
    }

    // Declared before layer_ so its path exists when layer_ is built from it, and destroyed after
    // layer_, so the layer shuts down while the terminal still exists.
    sim::PseudoTerminal terminal_;
    // Declared before layer_, so it outlives the layer that holds a pointer to it.
    ByteListenerRecorder listener_;
    AsyncByteLayer layer_{terminal_.path()};
};

TEST_F(AsyncByteLayerTest, OpensAndCloses) {
    EXPECT_FALSE(layer_.isOpen());
    EXPECT_EQ(layer_.getPortName(), terminal_.path());
    openLayer();
    EXPECT_TRUE(layer_.isOpen());
    layer_.close();
    EXPECT_FALSE(layer_.isOpen());
    try {
        layer_.close();
        FAIL() << "closed twice";
    } catch (const ConnectionException& e) {
        EXPECT_EQ(e.getMessage(), "AsyncByteLayer::close() : already closed!");
    }
    // A deliberate close, even a refused second one, sends no portClosed note.
    EXPECT_TRUE(listener_.notes().empty());
}

TEST_F(AsyncByteLayerTest, OpeningTwiceKeepsTheFirstConnection) {
    openLayer();
    try {
        layer_.open();
        FAIL() << "opened twice";
    } catch (const ConnectionException& e) {
        EXPECT_EQ(e.getMessage(), "AsyncByteLayer::open() : already open!");
    }
    // The refused second open must leave the first connection working: two bytes written by the
    // terminal still reach the listener.
    ASSERT_TRUE(terminal_.write({0x8e, 0x00}));
    EXPECT_TRUE(listener_.waitForBytes(2, testsupport::kPatience));
}

struct RefusedPort {
    std::string name;
    int code;
    std::string systemText;
};

TEST(AsyncByteLayerOpen, RefusedPortsReportTheSystemError) {
    // Codes are system errno values: 2 for a missing path, 25 when the path is not a terminal, as
    // for /dev/null and a directory.
    const std::vector<RefusedPort> cases = {
        {"/dev/zm-no-such-port", 2, "open: No such file or directory"},
        {"/dev/null", 25, "open: Inappropriate ioctl for device"},
        {"/tmp", 25, "open: Inappropriate ioctl for device"},
    };
    for (const RefusedPort& c : cases) {
        AsyncByteLayer layer(c.name);
        try {
            layer.open();
            ADD_FAILURE() << "opened " << c.name;
        } catch (const OpeningPortFailedException& e) {
            const std::string text = "Opening port '" + c.name +
                                     "' failed! Error code: system:" + std::to_string(c.code) +
                                     ", message " + c.systemText;
            EXPECT_EQ(e.getNote().code, c.code);
            EXPECT_EQ(e.getNote().text, text);
            // getMessage puts the numeric code and a space in front of the note text, so the first
            // case reads "2 Opening port '...".
            EXPECT_EQ(e.getMessage(), std::to_string(c.code) + " " + text);
        }
        EXPECT_FALSE(layer.isOpen());
    }
}

TEST_F(AsyncByteLayerTest, PortInUseIsRefused) {
    openLayer();
    AsyncByteLayer second(terminal_.path());
    // The first layer holds the terminal, so a second open of the same path fails while the first
    // stays open.
    EXPECT_THROW(second.open(), OpeningPortFailedException);
    EXPECT_TRUE(layer_.isOpen());
}

TEST_F(AsyncByteLayerTest, OpenOnAThreadAskedToStopOpensNothing) {
    testsupport::LogCapture log;
    std::promise<void> go;
    std::atomic<bool> threw{false};
    boost::thread opener([&] {
        go.get_future().wait();
        try {
            layer_.open();
        } catch (...) {
            threw = true;
        }
    });
    // Interrupting while the thread still waits on the promise leaves the request pending, since a
    // std::future wait is not a Boost interruption point; open then sees it, cancels without
    // throwing and logs each line once.
    opener.interrupt();
    go.set_value();
    opener.join();
    EXPECT_FALSE(threw);
    EXPECT_FALSE(layer_.isOpen());
    EXPECT_EQ(log.recordsWithText("Interruption requested, open() cancelled.").size(), 1u);
    EXPECT_EQ(log.recordsWithText("Not opened; service will not be started.").size(), 1u);
}

TEST_F(AsyncByteLayerTest, WritingBeforeOpenIsRefused) {
    try {
        layer_.writeBytes({0x42});
        FAIL() << "wrote to a closed port";
    } catch (const PortNotOpenException& e) {
        EXPECT_EQ(e.getMessage(), "AsyncByteLayer::writeBytes(...) : port not open!");
    }
}

TEST_F(AsyncByteLayerTest, ReadsInChunksOfAtMostFiftyBytes) {
    openLayer();
    Bytes sent(103);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        sent[i] = static_cast<std::uint8_t>(i);
    }
    ASSERT_TRUE(terminal_.write(sent));
    ASSERT_TRUE(listener_.waitForBytes(sent.size(), testsupport::kPatience));
    EXPECT_EQ(listener_.received(), sent);
    std::vector<Bytes> chunks = listener_.chunks();
    // 103 bytes need at least ceil(103 / 50) = 3 chunks if no read hands up more than 50; chunk
    // sizes depend on timing, so only bounds are checked.
    EXPECT_GE(chunks.size(), 3u);
    for (const Bytes& chunk : chunks) {
        EXPECT_GE(chunk.size(), 1u);
        EXPECT_LE(chunk.size(), 50u);
    }
}

// Each call writes one record: a writer mark and a two-byte counter. Records must arrive
// whole and, per writer, in call order.
TEST_F(AsyncByteLayerTest, ConcurrentWritersReachTheLineInCallOrderWithoutInterleaving) {
    openLayer();
    constexpr int kWriters = 4;
    constexpr int kRecords = 300;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([this, w] {
            for (int i = 0; i < kRecords; ++i) {
                // The counter is split into 7-bit halves, so i = 299 sends 2 and 43 and the check
                // below rebuilds 2 * 128 + 43 = 299; both halves stay below the 0xA0 marks.
                layer_.writeBytes({static_cast<std::uint8_t>(0xA0 + w),
                                   static_cast<std::uint8_t>(i >> 7),
                                   static_cast<std::uint8_t>(i & 0x7F)});
            }
        });
    }
    for (std::thread& t : writers) {
        t.join();
    }
    // Writers are joined first, so all 4 * 300 * 3 = 3600 bytes have been handed to the layer; the
    // read waits up to 10 s for them.
    Bytes line = terminal_.readAtLeast(kWriters * kRecords * 3, 10s);
    ASSERT_EQ(line.size(), static_cast<std::size_t>(kWriters * kRecords * 3));
    std::vector<int> next(kWriters, 0);
    // Stepping by three only lands on marks if every record arrived whole; a split record puts a
    // counter byte where a mark is expected and fails the range check.
    for (std::size_t at = 0; at < line.size(); at += 3) {
        const int w = line[at] - 0xA0;
        ASSERT_TRUE(w >= 0 && w < kWriters) << "record broken at " << at;
        // next holds, per writer, the counter expected next, so any reordering of one writer's
        // calls shows up here.
        EXPECT_EQ(line[at + 1] * 128 + line[at + 2], next[w]) << "writer " << w;
        ++next[w];
    }

    // And the other way round at the same time as the line is busy.
    Bytes incoming(500, 0x11);
    // Reading must still work on the same connection after the write load.
    ASSERT_TRUE(terminal_.write(incoming));
    EXPECT_TRUE(listener_.waitForBytes(incoming.size(), testsupport::kPatience));
}

TEST_F(AsyncByteLayerTest, HangUpOfTheOtherSideReportsPortClosedOnce) {
    openLayer();
    terminal_.hangUp();
    ASSERT_TRUE(listener_.waitForClosed(testsupport::kPatience));
    // Waiting a little longer gives a duplicate report time to arrive before the notes are
    // counted.
    std::this_thread::sleep_for(100ms);
    std::vector<base::Note> notes = listener_.notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].text.rfind(kReadErrorPrefix, 0), 0u) << notes[0].text;
    EXPECT_FALSE(layer_.isOpen());
    // After the failure the layer counts as closed: writes are refused and close reports it
    // already closed.
    EXPECT_THROW(layer_.writeBytes({0x42}), PortNotOpenException);
    try {
        layer_.close();
        FAIL() << "closed a failed layer";
    } catch (const ConnectionException& e) {
        EXPECT_EQ(e.getMessage(), "AsyncByteLayer::close() : already closed!");
    }
}

// Reads end with eof and writes with I/O errors; whatever comes first, one report.
TEST(AsyncByteLayerFailure, HangUpDuringBusyWritingReportsPortClosedOnce) {
    // Twenty rounds with the hang-up 0 to 4 ms after writing starts (round % 5) vary which side
    // fails first.
    for (int round = 0; round < 20; ++round) {
        sim::PseudoTerminal terminal;
        ByteListenerRecorder listener;
        AsyncByteLayer layer(terminal.path());
        layer.addListener(&listener);
        layer.open();
        std::atomic<bool> stop{false};
        std::thread writer([&] {
            while (!stop) {
                try {
                    // Once the port has failed, writes throw PortNotOpenException; the writer
                    // ignores it and keeps the line busy until stop is set.
                    layer.writeBytes(Bytes(20, 0x42));
                } catch (const PortNotOpenException&) {
                }
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 5));
        terminal.hangUp();
        EXPECT_TRUE(listener.waitForClosed(testsupport::kPatience)) << "round " << round;
        // Leaves time for a late second report before the notes are counted.
        std::this_thread::sleep_for(20ms);
        stop = true;
        writer.join();
        EXPECT_EQ(listener.notes().size(), 1u) << "round " << round;
        EXPECT_FALSE(layer.isOpen());
    }
}

struct ThrowingListenerCase {
    std::string name;
    std::function<void()> raise;
    int code;
    std::string text;
};

TEST(AsyncByteLayerFailure, ListenerThatThrowsClosesThePortWithItsText) {
    // Each exception kind gives its own note text; only a ConnectionException built from a Note
    // keeps its code (7), the others report -1, and an exception outside these types gets a fixed
    // text.
    const std::vector<ThrowingListenerCase> cases = {
        {"framing",
         [] { throw InvalidHeaderException("MsgPacket::retrievePacketId: MSB of id is not 1!"); },
         -1,
         "AsyncByteLayer::runIoService : caught ConnectionException : "
         "MsgPacket::retrievePacketId: MSB of id is not 1!"},
        {"note", [] { throw ConnectionException(base::Note(7, "seven")); }, 7,
         "AsyncByteLayer::runIoService : caught ConnectionException : seven"},
        {"application", [] { throw base::ArgumentException("bad message"); }, -1,
         "AsyncByteLayer::runIoService : caught ApplicationException : bad message"},
        {"other", [] { throw std::runtime_error("odd"); }, -1,
         "AsyncByteLayer::runIoService : caught an unknown exception!"},
    };
    for (const ThrowingListenerCase& c : cases) {
        sim::PseudoTerminal terminal;
        ByteListenerRecorder listener;
        // The hook runs before the recorder stores the chunk, so throwing here leaves received()
        // empty.
        listener.onBytes = [&c](const Bytes&) { c.raise(); };
        AsyncByteLayer layer(terminal.path());
        layer.addListener(&listener);
        layer.open();
        ASSERT_TRUE(terminal.write({0x01}));
        ASSERT_TRUE(listener.waitForClosed(testsupport::kPatience)) << c.name;
        // Bytes sent after the close must not reach the listener nor add a note; the write result
        // is not asserted because the far end may already be gone.
        terminal.write({0x02, 0x03});
        std::this_thread::sleep_for(50ms);
        ASSERT_EQ(listener.notes().size(), 1u) << c.name;
        EXPECT_EQ(listener.notes()[0].code, c.code) << c.name;
        EXPECT_EQ(listener.notes()[0].text, c.text) << c.name;
        EXPECT_TRUE(listener.received().empty()) << c.name;
        EXPECT_FALSE(layer.isOpen()) << c.name;
    }
}

// A listener failing on the closing report must not take the process down with the I/O thread.
TEST_F(AsyncByteLayerTest, ListenerFailingOnPortClosedIsContained) {
    // closed is atomic because portClosed runs on the I/O thread while the test polls it.
    struct FailingOnClose : ByteListener {
        void bytesReceived(const Bytes&) override {}
        void portClosed(const base::Note&) override {
            closed = true;
            throw base::ArgumentException("refused");
        }
        std::atomic<bool> closed{false};
    } failing;
    layer_.addListener(&failing);
    layer_.open();
    terminal_.hangUp();
    // Polls up to 200 * 10 ms = 2 s for the closing report.
    for (int i = 0; i < 200 && !failing.closed; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(failing.closed);
    EXPECT_FALSE(layer_.isOpen());
    // failing is a local that is destroyed before the fixture's layer_, so it is unregistered
    // here.
    layer_.removeListener(&failing);
}

TEST_F(AsyncByteLayerTest, DestroyingAnOpenLayerClosesThePort) {
    {
        AsyncByteLayer layer(terminal_.path());
        layer.open();
    }
    // The scoped layer's destructor released the port; an open layer would refuse this second
    // open, as PortInUseIsRefused shows.
    AsyncByteLayer again(terminal_.path());
    EXPECT_NO_THROW(again.open());
}

// A spent layer opened again must not see completions left over from its first connection.
TEST(AsyncByteLayerFailure, LayerOpenedAgainAfterAFailureReadsCleanly) {
    namespace fs = std::filesystem;
    testsupport::TempDirectory dir;
    // The layer opens by this link, so repointing the link lets one layer object reach a second
    // terminal.
    const fs::path link = dir.path() / "board";
    auto first = std::make_unique<sim::PseudoTerminal>();
    fs::create_symlink(first->path(), link);
    ByteListenerRecorder listener;
    AsyncByteLayer layer(link.string());
    layer.addListener(&listener);
    layer.open();
    // Ten bytes written just before the hang-up may leave write work from the first connection
    // pending when it fails.
    layer.writeBytes(Bytes(10, 0x42));
    first->hangUp();
    ASSERT_TRUE(listener.waitForClosed(testsupport::kPatience));

    sim::PseudoTerminal second;
    fs::remove(link);
    fs::create_symlink(second.path(), link);
    layer.open();
    ASSERT_TRUE(second.write({0x8e, 0x00, 0x05}));
    EXPECT_TRUE(listener.waitForBytes(3, testsupport::kPatience));
    layer.writeBytes({0x46});
    // Only the new byte arrives: none of the ten 0x42 bytes from the first connection are written
    // to the second.
    EXPECT_EQ(second.readAtLeast(1, 2s), Bytes{0x46});
    std::this_thread::sleep_for(50ms);
    // Still only the first connection's report: nothing left over from it raised a second note.
    EXPECT_EQ(listener.notes().size(), 1u);
    EXPECT_TRUE(layer.isOpen());
    layer.close();
}

// The I/O thread is held inside a listener past the 2-second join: close logs the time-out and
// still waits, so the thread never finds the port closed under it.
TEST_F(AsyncByteLayerTest, CloseWaitsForAListenerPastTheJoinTimeOut) {
    testsupport::LogCapture log;
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    listener_.onBytes = [&](const Bytes&) {
        entered.set_value();
        released.wait();
    };
    openLayer();
    ASSERT_TRUE(terminal_.write({0x01}));
    // Waits until the I/O thread is held inside the hook before closing.
    entered.get_future().wait();
    // close runs on its own thread because it blocks until the hook returns.
    auto closing = std::async(std::launch::async, [this] { layer_.close(); });
    ASSERT_TRUE(testsupport::eventually([&] {
        return !log.recordsWithText("Timeout when joining io_service thread!").empty();
    }));
    // After the join time-out is logged, close is still waiting and the layer is still open.
    EXPECT_EQ(closing.wait_for(0ms), std::future_status::timeout);
    EXPECT_TRUE(layer_.isOpen());
    EXPECT_EQ(log.recordsWithText("Timeout when joining io_service thread!").size(), 1u);
    release.set_value();
    EXPECT_EQ(closing.wait_for(testsupport::kPatience), std::future_status::ready);
    closing.get();
    EXPECT_FALSE(layer_.isOpen());
    // Closing by request, even after a time-out, sends no portClosed note.
    EXPECT_TRUE(listener_.notes().empty());
}

}  // namespace
}  // namespace zanthmerlow::tolven
