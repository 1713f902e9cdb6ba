/*
 * Tests PacketFramer, which takes chunks of received bytes, buffers the unfinished tail and passes
 * each complete message packet to a callback. A fixture records each delivered packet as text, so
 * streams cut at different places can be compared. Further tests cover dropped leading noise,
 * error texts for damaged streams, MsgPacket::bytesNeeded counts, parsing by
 * SbMsgPacket::fromBytes, and the wire bytes SbCmdPacket writes.
 */
#include "boardlink/packets/PacketFramer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/HexText.h"
#include "base/ThrowsWithText.h"
#include "boardlink/ByteText.h"
#include "boardlink/packets/CmdPacket.h"
#include "boardlink/packets/MsgPacket.h"
#include "boardlink/values/BoardLinkExceptions.h"
#include "support/LogCapture.h"

namespace zanthmerlow::tolven {
namespace {

using Chunks = std::vector<std::string>;

// Feeds chunks to a framer and keeps each delivered packet as its text.
class FramerFixture : public ::testing::Test {
protected:
    void feed(const std::string& chunk) {
        // The callback runs inside addBytes for each packet completed by this chunk, so delivered_
        // is up to date when feed returns.
        framer_.addBytes(hexBytes(chunk), [this](const PacketValHandle& packet) {
            delivered_.push_back(packet->toString());
        });
    }

    void feedAll(const Chunks& chunks) {
        for (const std::string& chunk : chunks) {
            feed(chunk);
        }
    }

    PacketFramer framer_;
    std::vector<std::string> delivered_;
};

TEST_F(FramerFixture, LeadingNoiseIsDroppedWithOneWarning) {
    testsupport::LogCapture log;
    // 05 and 06 lack the high bit and come before the header byte 0x8e, so they are dropped, and
    // the packet after them is still delivered whole.
    feed("05 06 8e 00 05 22 01");
    EXPECT_EQ(delivered_, std::vector<std::string>{"SbMsgPacket id: 0e data: 22 01"});
    EXPECT_EQ(log.recordsWithText("Warning: leading bytes found with MSB not set!").size(), 1u);
    EXPECT_EQ(framer_.bufferedByteCount(), 0u);
}

TEST_F(FramerFixture, ChunkWithoutHeaderByteIsDroppedWhole) {
    // With no header byte anywhere, nothing is kept, so later bytes cannot join this noise.
    feed("05 06 07");
    EXPECT_TRUE(delivered_.empty());
    EXPECT_EQ(framer_.bufferedByteCount(), 0u);
}

// The same stream cut into chunks at different places gives the same packets.
TEST_F(FramerFixture, DeliversWholePacketsWhateverTheChunkBoundaries) {
    const std::vector<Chunks> cuts = {
        {"8e 00 05 22 01 90 00 05 01 05"},
        {"8e", "00", "05 22 01", "90 00 05 01 05"},
        {"8e 00", "05 22", "01 90", "00", "05 01", "05"},
        {"8e 00 05 22 01 90 00 05 01", "05"},
    };
    for (const Chunks& chunks : cuts) {
        delivered_.clear();
        feedAll(chunks);
        EXPECT_EQ(delivered_, (std::vector<std::string>{"SbMsgPacket id: 0e data: 22 01",
                                                        "SbMsgPacket id: 10 data: 01 05"}))
            << chunks.size() << " chunks";
    }
}

// No byte of a valid message (data up to 7f, a size above 127) is taken for a header byte,
// wherever the chunk boundaries fall.
TEST_F(FramerFixture, MessageSplitAtEveryByteStillFrames) {
    // 127 counting bytes plus 0x7f give 128 data bytes, so the size needs both size bytes, while
    // every data byte stays below 0x80.
    std::vector<std::uint8_t> data = countingBytes(127);
    data.push_back(0x7f);
    const std::vector<std::uint8_t> wire = wireMessage(6, data);
    const std::string expected = SbMsgPacket(6, data).toString();
    for (std::size_t cut = 1; cut < wire.size(); ++cut) {
        delivered_.clear();
        // The first part must never complete the packet; any delivery from it fails the test.
        framer_.addBytes({wire.begin(), wire.begin() + cut}, [](const PacketValHandle&) {
            ADD_FAILURE() << "delivered before its last byte";
        });
        framer_.addBytes({wire.begin() + cut, wire.end()},
                         [this](const PacketValHandle& p) { delivered_.push_back(p->toString()); });
        EXPECT_EQ(delivered_, std::vector<std::string>{expected}) << "cut at " << cut;
    }
    delivered_.clear();
    // Feeding one byte at a time covers every cut in a single pass.
    for (const std::uint8_t byte : wire) {
        framer_.addBytes({byte},
                         [this](const PacketValHandle& p) { delivered_.push_back(p->toString()); });
    }
    EXPECT_EQ(delivered_, std::vector<std::string>{expected}) << "byte by byte";
}

TEST_F(FramerFixture, SplitMessageIsDeliveredWhenItsLastChunkArrives) {
    feed("8e");
    feed("00");
    EXPECT_TRUE(delivered_.empty());
    feed("05 22 01");
    EXPECT_EQ(delivered_.size(), 1u);
}

TEST_F(FramerFixture, WaitsForEveryAnnouncedDataByte) {
    std::vector<std::uint8_t> data(100, 0x01);
    std::vector<std::uint8_t> wire = wireMessage(6, data);
    const std::vector<std::uint8_t> last(wire.end() - 1, wire.end());
    wire.pop_back();
    framer_.addBytes(wire,
                     [this](const PacketValHandle& p) { delivered_.push_back(p->toString()); });
    EXPECT_TRUE(delivered_.empty());
    // The wire holds 1 header, 2 size and 100 data bytes, 103 in all; without the last byte, 102
    // stay buffered.
    EXPECT_EQ(framer_.bufferedByteCount(), 102u);
    framer_.addBytes(last,
                     [this](const PacketValHandle& p) { delivered_.push_back(p->toString()); });
    EXPECT_EQ(delivered_.size(), 1u);
}

TEST_F(FramerFixture, TrailingNoiseAfterAPacketFailsAfterThatPacketIsDelivered) {
    EXPECT_TRUE(throwsWithText<InvalidHeaderException>(
        [this] { feed("8e 00 05 22 01 05"); }, "MsgPacket::retrievePacketId: MSB of id is not 1!"));
    EXPECT_EQ(delivered_.size(), 1u);
}

TEST_F(FramerFixture, ClearForgetsAPartialPacket) {
    feed("8e 00 05 22");
    // The half packet 8e 00 05 22 is discarded, so the next chunk starts a fresh packet instead of
    // finishing the old one.
    framer_.clear();
    feed("01 90 00 05 01 05");
    EXPECT_EQ(delivered_, std::vector<std::string>{"SbMsgPacket id: 10 data: 01 05"});
}

struct DamagedStream {
    std::string bytes;
    std::string error;
};

TEST(PacketFramerTest, DamagedStreamEndsWithAnInvalidMessageError) {
    const std::vector<DamagedStream> table = {
        {"8e 80 05",
         "MsgPacket::bytesNeeded : error: [MsgPacket::retrievePacketSize: MSB of size bytes is not "
         "0! bytes=80 05] originalBytes=8e 80 05"},
        {"8e 00 02",
         "MsgPacket::bytesNeeded : error: [MsgPacket::retrievePacketSize: packet size less than 3, "
         "this is impossible!] originalBytes=8e 00 02"},
        {"8e 00 06 22 01 86",
         "SbMsgPacket::retrievePacketData: in the data a MSB is 1! dataSize=3 bytes=22 01 86"},
        {"8e 00 85 22",
         "MsgPacket::bytesNeeded : error: [MsgPacket::retrievePacketSize: MSB of size bytes is not "
         "0! bytes=00 85 22] originalBytes=8e 00 85 22"},
        // Line noise read as the header of a long message fails at the next message's header
        // byte, not once thousands of bytes have come.
        {"9e 45 30 07 8e 00 05 22 01",
         "SbAsyncPacketLayer::makeAndNotifyPackets: header byte inside an incomplete packet! "
         "bytes=9e 45 30 07 8e 00 05 22 01"},
        {"ff 49 79 8e 00 05 22 01",
         "SbAsyncPacketLayer::makeAndNotifyPackets: header byte inside an incomplete packet! "
         "bytes=ff 49 79 8e 00 05 22 01"},
        {"8e 7f 7f 22 8e 00 05 22 01",
         "SbAsyncPacketLayer::makeAndNotifyPackets: header byte inside an incomplete packet! "
         "bytes=8e 7f 7f 22 8e 00 05 22 01"},
        {"a2 00 11 8e 00 05 22 01",
         "SbAsyncPacketLayer::makeAndNotifyPackets: header byte inside an incomplete packet! "
         "bytes=a2 00 11 8e 00 05 22 01"},
        {"ff 8e",
         "SbAsyncPacketLayer::makeAndNotifyPackets: header byte inside an incomplete packet! "
         "bytes=ff 8e"},
    };
    for (const DamagedStream& row : table) {
        PacketFramer framer;
        int delivered = 0;
        try {
            framer.addBytes(hexBytes(row.bytes), [&](const PacketValHandle&) { ++delivered; });
            ADD_FAILURE() << row.bytes << " did not throw";
        } catch (const InvalidMessageException& e) {
            EXPECT_EQ(e.getMessage(), row.error);
            EXPECT_EQ(e.getNote().code, -1);
            EXPECT_EQ(e.getNote().text, row.error);
        }
        EXPECT_EQ(delivered, 0) << row.bytes;
    }
}

TEST(MsgPacketTest, BytesNeededCountsTowardsTheAnnouncedSize) {
    // Worked counts: an empty buffer needs the header byte (1), and "8e" needs two size bytes (2).
    // "05 06" has no header and needs 0. "8e 00 05" still needs two data bytes. A buffer longer
    // than its packet gives -1.
    EXPECT_EQ(MsgPacket::bytesNeeded({}), 1);
    EXPECT_EQ(MsgPacket::bytesNeeded(hexBytes("8e")), 2);
    EXPECT_EQ(MsgPacket::bytesNeeded(hexBytes("8e 00")), 1);
    EXPECT_EQ(MsgPacket::bytesNeeded(hexBytes("05 06")), 0);
    EXPECT_EQ(MsgPacket::bytesNeeded(hexBytes("8e 00 05")), 2);
    EXPECT_EQ(MsgPacket::bytesNeeded(hexBytes("8e 00 05 22 01 90")), -1);
    // 7f 7f announce 127 * 128 + 127 = 16383 bytes; 3 are present, so 16380 remain.
    EXPECT_EQ(MsgPacket::bytesNeeded(hexBytes("8e 7f 7f")), 16380);
}

TEST(MsgPacketTest, FromBytesReadsIdAndData) {
    const PacketValHandle packet = SbMsgPacket::fromBytes(hexBytes("8e 00 05 22 01"));
    // One packet answers to both the message and sensor board kinds, but not to the command kind.
    EXPECT_TRUE(packet->isMsgPacket());
    EXPECT_TRUE(packet->isSbPacket());
    EXPECT_FALSE(packet->isCmdPacket());
    EXPECT_EQ(packet->getId(), 14);
    EXPECT_EQ(packet->getData(), hexBytes("22 01"));
}

TEST(MsgPacketTest, FromBytesRefusesDamagedPackets) {
    EXPECT_TRUE(throwsWithText<InvalidHeaderException>(
        [] { SbMsgPacket::fromBytes({}); }, "MsgPacket::retrievePacketId: packet size too small!"));
    // Two bytes are too few to read a size, so the size error comes wrapped in fromBytes' own
    // text.
    EXPECT_TRUE(throwsWithText<InvalidBodyException>(
        [] { SbMsgPacket::fromBytes(hexBytes("8e 00")); },
        "SbMsgPacket::fromBytes : error: [MsgPacket::retrievePacketSize: packet size too small!] "
        "originalBytes=8e 00"));
    EXPECT_TRUE(throwsWithText<InvalidHeaderException>(
        [] { SbMsgPacket::fromBytes(hexBytes("8e 00 06 22 01")); },
        "SbMsgPacket::retrievePacketData: packet size incorrect! dataSize=3 bytes=22 01"));
}

TEST(MsgPacketTest, MessagePacketHasNoWireBytes) {
    const SbMsgPacket packet(14, hexBytes("22 01"));
    // Only command packets can be written back to bytes; a message packet throws instead.
    EXPECT_TRUE(throwsWithText<base::NotSupportedException>(
        [&] { packet.toBytes(); }, "Packet::toBytes : is not a CmdPacket!"));
}

struct CommandBytes {
    int id;
    std::vector<std::uint8_t> data;
    std::string wire;
};

TEST(SbCmdPacketTest, WritesCodeThenLengthAndDataOnlyWhenThereIsData) {
    // A command without data is just its code byte; with data, a length byte comes between the
    // code and the data.
    const std::vector<CommandBytes> table = {
        {0x42, {}, "42"},
        {0x60, hexBytes("02 0c 1c"), "60 03 02 0c 1c"},
        {0x2b, hexBytes("03 03 00"), "2b 03 03 03 00"},
    };
    for (const CommandBytes& row : table) {
        EXPECT_EQ(base::bytesToHexText(SbCmdPacket(row.id, row.data).toBytes()), row.wire);
    }
}

TEST(SbCmdPacketTest, AcceptsAtMost127DataBytes) {
    // 127 data bytes plus code and length make 129 bytes; 128 data bytes no longer fit the length
    // byte and throw.
    const std::vector<std::uint8_t> bytes = SbCmdPacket(0x60, countingBytes(127)).toBytes();
    EXPECT_EQ(bytes.size(), 129u);
    EXPECT_EQ(bytes[1], 127);
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [] { SbCmdPacket(0x60, countingBytes(128)).toBytes(); },
        "SbCmdPacket::toBytes : data is larger than 127 bytes; cannot write size!"));
}

TEST(SbCmdPacketTest, TextAndCopy) {
    const PacketValHandle packet(new SbCmdPacket(0x60, hexBytes("02 0c")));
    EXPECT_EQ(packet->toString(), "SbCmdPacket id: 60 data: 02 0c");
    EXPECT_TRUE(packet->isCmdPacket());
    const std::unique_ptr<Packet> copy(packet->clone());
    EXPECT_EQ(copy->toString(), packet->toString());
}

}  // namespace
}  // namespace zanthmerlow::tolven
