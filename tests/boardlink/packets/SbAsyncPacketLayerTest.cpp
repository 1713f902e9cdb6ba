/*
 * Drives the packet layer over a pseudo terminal and checks how it frames incoming bytes into (id,
 * data) packets, drops leading noise, ends the connection on damaged framing or a throwing
 * listener, and writes command packets. Bytes either come through the terminal and are read on the
 * layer's I/O thread, so tests wait on the recorder, or they are pushed with bytesReceived on the
 * test thread and checked at once. In these tests the first header byte has its top bit set and
 * gives the id (0x8e is 14), and the two size bytes count the whole packet (0x00 0x05 is three
 * header bytes plus two data bytes).
 */
#include "boardlink/packets/SbAsyncPacketLayer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

#include "base/ApplicationException.h"
#include "boardlink/packets/CmdPacket.h"
#include "boardlink/packets/MsgPacket.h"
#include "boardlink/values/BoardLinkExceptions.h"
#include "support/Patience.h"
#include "tools/boardsim/lib/PseudoTerminal.h"

namespace zanthmerlow::tolven {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Prefix the layer puts before the text of a ConnectionException in the closing note.
const std::string kConnectionPrefix =
    "AsyncByteLayer::runIoService : caught ConnectionException : ";

// Records packets as (id, data) and closing notes. Called on the I/O thread.
class PacketRecorder : public PacketListener {
public:
    void packetReceived(PacketValHandle packet) override {
        // The throw comes before the lock and before anything is recorded, so a refusing listener
        // leaves packets_ empty and the layer gets the exception instead.
        if (throwOnPacket) {
            throw base::ArgumentException("listener refuses");
        }
        std::lock_guard<std::mutex> lock(mutex_);
        packets_.emplace_back(packet->getId(), packet->getData());
        changed_.notify_all();
    }
    void portClosed(base::Note note) override {
        std::lock_guard<std::mutex> lock(mutex_);
        notes_.push_back(note);
        changed_.notify_all();
    }
    bool waitForPackets(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Waits at most kPatience; the predicate also covers spurious wakeups, and true means at
        // least count packets have come.
        return changed_.wait_for(lock, testsupport::kPatience,
                                 [&] { return packets_.size() >= count; });
    }
    bool waitForClosed() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, testsupport::kPatience, [&] { return !notes_.empty(); });
    }
    std::vector<std::pair<int, Bytes>> packets() {
        std::lock_guard<std::mutex> lock(mutex_);
        return packets_;
    }
    std::vector<base::Note> notes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return notes_;
    }

    // Read on the I/O thread without the lock, so tests set it before open.
    bool throwOnPacket = false;

private:
    // Guards the records.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::pair<int, Bytes>> packets_;
    std::vector<base::Note> notes_;
};

class SbAsyncPacketLayerTest : public ::testing::Test {
protected:
    // The recorder is attached before any open and detached in the destructor; listener_ is
    // declared before layer_, so it outlives the layer.
    SbAsyncPacketLayerTest() { layer_.addListener(&listener_); }
    ~SbAsyncPacketLayerTest() override { layer_.removeListener(&listener_); }

    // The single closing note, after it has come.
    base::Note closingNote() {
        EXPECT_TRUE(listener_.waitForClosed());
        // The pause lets a second, unwanted closing note arrive so the size check below can catch
        // it.
        std::this_thread::sleep_for(20ms);
        std::vector<base::Note> notes = listener_.notes();
        EXPECT_EQ(notes.size(), 1u);
        // Returns an empty note when none came, so a failed expectation does not also index an
        // empty vector.
        return notes.empty() ? base::Note(0, "") : notes[0];
    }

    sim::PseudoTerminal terminal_;
    PacketRecorder listener_;
    // Built from terminal_.path(), which needs terminal_ declared first so it is constructed
    // before the layer.
    SbAsyncPacketLayer layer_{terminal_.path()};
};

TEST_F(SbAsyncPacketLayerTest, DropsLeadingNoiseAndDeliversThePacket) {
    layer_.open();
    // 0x05 and 0x06 lack the top bit, so they cannot start a packet and are skipped; 0x8e starts
    // id 14, 0x00 0x05 sizes it at five bytes, and 0x22 0x01 is the data.
    ASSERT_TRUE(terminal_.write({0x05, 0x06, 0x8e, 0x00, 0x05, 0x22, 0x01}));
    ASSERT_TRUE(listener_.waitForPackets(1));
    EXPECT_EQ(listener_.packets()[0], std::make_pair(14, Bytes{0x22, 0x01}));
    EXPECT_TRUE(layer_.isOpen());
}

TEST_F(SbAsyncPacketLayerTest, PacketSplitOverChunksIsDeliveredOnceWhole) {
    layer_.open();
    layer_.bytesReceived({0x8e});
    layer_.bytesReceived({0x00});
    EXPECT_TRUE(listener_.packets().empty());
    // This chunk completes the first packet and also holds a whole second one, 0x80 0x00 0x03,
    // which is id 0 with no data; both come out in order from one call.
    layer_.bytesReceived({0x05, 0x22, 0x01, 0x80, 0x00, 0x03});
    const std::vector<std::pair<int, Bytes>> expected = {{14, {0x22, 0x01}}, {0, {}}};
    EXPECT_EQ(listener_.packets(), expected);
}

TEST_F(SbAsyncPacketLayerTest, BytesWhileInactiveAreDropped) {
    // Bytes pushed before open are thrown away, so they cannot prefix the packet that follows.
    layer_.bytesReceived({0x8e, 0x00, 0x05});
    layer_.open();
    layer_.bytesReceived({0x80, 0x00, 0x03});
    ASSERT_EQ(listener_.packets().size(), 1u);
    EXPECT_EQ(listener_.packets()[0].first, 0);
    // This partial header is dropped by close, so the rest fed after close makes no packet.
    layer_.bytesReceived({0x8e, 0x00});
    layer_.close();
    layer_.bytesReceived({0x05, 0x22, 0x01});
    EXPECT_EQ(listener_.packets().size(), 1u);
}

struct BrokenStream {
    Bytes bytes;
    std::size_t packetsBefore;
    std::string text;
};

// Damage other than leading noise ends the connection with the framing error's text.
TEST(SbAsyncPacketLayerFailure, DamagedStreamClosesThePortWithTheErrorText) {
    // Each case gives the bytes, the number of packets delivered before the damage, and the
    // framing error's text. A stray 0x05 after a whole packet is not leading noise and fails as an
    // id; 0x80 as a size byte has its top bit set; a size of six means three data bytes, and 0x86
    // among them has its top bit set.
    const std::vector<BrokenStream> cases = {
        {{0x8e, 0x00, 0x05, 0x22, 0x01, 0x05},
         1,
         "MsgPacket::retrievePacketId: MSB of id is not 1!"},
        {{0x8e, 0x80, 0x05},
         0,
         "MsgPacket::bytesNeeded : error: [MsgPacket::retrievePacketSize: MSB of size bytes is not "
         "0! bytes=80 05] originalBytes=8e 80 05"},
        {{0x8e, 0x00, 0x06, 0x22, 0x01, 0x86},
         0,
         "SbMsgPacket::retrievePacketData: in the data a MSB is 1! dataSize=3 bytes=22 01 86"},
    };
    for (const BrokenStream& c : cases) {
        // Each case gets its own terminal and layer, because the damaged stream closes the port.
        sim::PseudoTerminal terminal;
        PacketRecorder listener;
        SbAsyncPacketLayer layer(terminal.path());
        layer.addListener(&listener);
        layer.open();
        ASSERT_TRUE(terminal.write(c.bytes));
        ASSERT_TRUE(listener.waitForClosed()) << c.text;
        EXPECT_EQ(listener.packets().size(), c.packetsBefore) << c.text;
        ASSERT_EQ(listener.notes().size(), 1u);
        // Framing errors reach the listener as notes with code -1.
        EXPECT_EQ(listener.notes()[0].code, -1);
        EXPECT_EQ(listener.notes()[0].text, kConnectionPrefix + c.text);
        EXPECT_FALSE(layer.isOpen());
        layer.removeListener(&listener);
    }
}

TEST_F(SbAsyncPacketLayerTest, ListenerThatThrowsClosesThePort) {
    listener_.throwOnPacket = true;
    layer_.open();
    // A listener's exception becomes an ApplicationException note, not a ConnectionException one.
    ASSERT_TRUE(terminal_.write({0x80, 0x00, 0x03}));
    EXPECT_EQ(closingNote().text,
              "AsyncByteLayer::runIoService : caught ApplicationException : listener refuses");
    EXPECT_FALSE(layer_.isOpen());
}

TEST_F(SbAsyncPacketLayerTest, HangUpIsPassedUpAndForgetsAPartialPacket) {
    layer_.open();
    ASSERT_TRUE(terminal_.write({0x8e, 0x00}));
    // Gives the I/O thread time to read the partial header before the hang-up.
    std::this_thread::sleep_for(50ms);
    terminal_.hangUp();
    // The text is compared only up to readEnd(...), so whatever follows may vary.
    EXPECT_EQ(closingNote().text.rfind(kConnectionPrefix + "AsyncByteLayer::readEnd(...)", 0), 0u);
    EXPECT_TRUE(listener_.packets().empty());
    // The partial header from before the hang-up is gone: completing it by hand delivers nothing.
    layer_.bytesReceived({0x05, 0x22, 0x01});
    EXPECT_TRUE(listener_.packets().empty());
}

TEST_F(SbAsyncPacketLayerTest, WritesCommandPacketsAndRefusesMessages) {
    EXPECT_THROW(layer_.writePacket(PacketValHandle(new SbCmdPacket(0x42))), PortNotOpenException);
    layer_.open();
    layer_.writePacket(PacketValHandle(new SbCmdPacket(0x42)));
    layer_.writePacket(PacketValHandle(new SbCmdPacket(0x60, {1, 2, 3})));
    // A command without data is one byte, its id; with data it is the id, the data count and the
    // data, so 0x60 with {1, 2, 3} becomes 0x60 0x03 0x01 0x02 0x03.
    EXPECT_EQ(terminal_.readAtLeast(6, 2s), (Bytes{0x42, 0x60, 0x03, 0x01, 0x02, 0x03}));
    try {
        // Only command packets can be written; a message packet is refused during byte conversion
        // with NotSupportedException.
        layer_.writePacket(PacketValHandle(new SbMsgPacket(0x0e, {})));
        FAIL() << "wrote a message packet";
    } catch (const base::NotSupportedException& e) {
        EXPECT_EQ(e.getMessage(), "Packet::toBytes : is not a CmdPacket!");
    }
}

TEST_F(SbAsyncPacketLayerTest, ForwardsPortStateAndName) {
    EXPECT_EQ(layer_.getPortName(), terminal_.path());
    EXPECT_FALSE(layer_.isOpen());
    layer_.open();
    EXPECT_TRUE(layer_.isOpen());
    layer_.close();
    EXPECT_FALSE(layer_.isOpen());
}

TEST(SbAsyncPacketLayerLifetime, DestroyingAnOpenLayerReleasesThePort) {
    sim::PseudoTerminal terminal;
    {
        // Leaving this scope destroys the layer while it is open; the second open below succeeds
        // only if that released the device.
        SbAsyncPacketLayer layer(terminal.path());
        layer.open();
    }
    SbAsyncPacketLayer again(terminal.path());
    EXPECT_NO_THROW(again.open());
}

}  // namespace
}  // namespace zanthmerlow::tolven
