/*
 * Runs the full protocol stack against a simulated board on a pseudo port and checks that each
 * request reaches the board, each answer is decoded and passed to the matching listener callback,
 * and how the connection ends on bad input, a throwing listener or a hang-up. The fixture builds
 * the simulator first so the protocol layer can use its port path, and a recorder collects
 * callbacks from the I/O thread. Tests send a request, wait for a recorder line or a simulator
 * command, then compare; a subclass sets options for a 10 by 10 board that splits its dumps.
 */
#include "boardlink/protocol/StandardSbAsyncProtocolLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "base/ApplicationException.h"
#include "boardlink/protocol/ProtocolRecorder.h"
#include "boardlink/values/BoardLinkExceptions.h"
#include "support/Patience.h"
#include "tools/boardsim/lib/BoardSimulator.h"

namespace zanthmerlow::tolven {
namespace {

using namespace std::chrono_literals;
using boost::posix_time::hours;
using boost::posix_time::milliseconds;
using boost::posix_time::minutes;
using boost::posix_time::seconds;
using sim::BoardSimulator;

const std::string kConnectionPrefix =
    "AsyncByteLayer::runIoService : caught ConnectionException : ";
// The closing note's prefix tells which exception ended the connection: ConnectionException for
// framing and dispatch errors, ApplicationException for unknown ids and listener failures.
const std::string kApplicationPrefix =
    "AsyncByteLayer::runIoService : caught ApplicationException : ";

class ProtocolLayerTest : public ::testing::Test {
protected:
    explicit ProtocolLayerTest(sim::BoardSimulatorOptions options = {})
        : sim_(options), protocol_(PortDescriptor(sim_.portPath(), "", 0)) {
        protocol_.addListener(&listener_);
    }
    // listener_ is declared after protocol_, so it is destroyed first; the port is closed and the
    // recorder detached before that happens.
    ~ProtocolLayerTest() override {
        if (protocol_.isOpen()) {
            protocol_.close();
        }
        protocol_.removeListener(&listener_);
    }

    // The closing note after it came; exactly one is expected.
    base::Note closingNote() {
        EXPECT_TRUE(listener_.waitForClosed());
        // Waits a little longer so a second closing note would be caught by the size check.
        std::this_thread::sleep_for(30ms);
        std::vector<base::Note> notes = listener_.notes();
        EXPECT_EQ(notes.size(), 1u);
        return notes.empty() ? base::Note(0, "") : notes[0];
    }

    BoardSimulator sim_;
    StandardSbAsyncProtocolLayer protocol_;
    ProtocolRecorder listener_;
};

struct Request {
    std::string name;
    std::function<void(StandardSbAsyncProtocolLayer&)> send;
    std::string line;
};

TEST_F(ProtocolLayerTest, EveryRequestIsAnsweredAndDispatchedToItsCallback) {
    sim_.setAddress(133);
    protocol_.open();
    const std::vector<Request> requests = {
        {"address", [](auto& p) { p.returnBusAddress(); }, "address:133"},
        {"version", [](auto& p) { p.sendVersion(); }, "version:1.4"},
        {"serial", [](auto& p) { p.returnSerialnr(); }, "serial:00042"},
        {"long serial", [](auto& p) { p.returnLongSerialnr(); }, "longSerial:SIM-00042-A"},
        {"trademark", [](auto& p) { p.sendTrademark(); }, "trademark:Board simulator\r\nfor tests"},
        {"battery", [](auto& p) { p.sendBatteryStatus(); }, "battery:100"},
        {"board", [](auto& p) { p.sendBrd(); }, "scan:6"},
        {"clock", [](auto& p) { p.sendClock(); }, "clock"},
        {"stored events", [](auto& p) { p.sendEeMoves(); }, "ee:0"},
        {"clock version", [](auto& p) { p.requestVersionClock(); }, "ack:Ack type=RcVersion:2.1"},
        {"clock buttons", [](auto& p) { p.requestButtonClock(); },
         "ack:Ack type=RcButtons:Invalid"},
        {"clear", [](auto& p) { p.clearClock(); }, "ack:Ack type=RcEnd"},
        {"beep", [](auto& p) { p.beepClock(milliseconds(100)); }, "ack:Ack type=RcBeep"},
    };
    // Each request is sent only after the previous answer arrived, so line i belongs to request i
    // and a mismatch names the request.
    for (std::size_t i = 0; i < requests.size(); ++i) {
        requests[i].send(protocol_);
        ASSERT_TRUE(listener_.waitForLines(i + 1)) << requests[i].name;
        EXPECT_EQ(listener_.lines()[i], requests[i].line) << requests[i].name;
    }
    EXPECT_TRUE(listener_.notes().empty());
}

TEST_F(ProtocolLayerTest, FullScanArrivesSquareBySquare) {
    sim_.setSquares(BoardSimulator::chessStartPosition());
    protocol_.open();
    protocol_.sendBrd();
    ASSERT_TRUE(listener_.waitForLines(1));
    const base::MxnSensorBoard scan = listener_.scans().at(0);
    EXPECT_EQ(scan.getLayout(), base::MxnLayout(8, 8));
    EXPECT_EQ(scan[0][0], 8);  // a black rook in the top left corner
    EXPECT_EQ(scan[4][7], 5);  // the white king on the bottom row
    EXPECT_EQ(scan[4][4], 0);
    EXPECT_TRUE(scan.isWithoutUnknownFields());
}

TEST_F(ProtocolLayerTest, ClockReadingCarriesTheSimulatedTimes) {
    sim::ClockState clock;
    // 59:59 is 3599 seconds and 3600 + 1380 + 45 = 5025 seconds is 1:23:45, which the reading must
    // give back as durations.
    clock.leftSeconds = 59 * 60 + 59;
    clock.rightSeconds = 3600 + 23 * 60 + 45;
    clock.running = true;
    sim_.setClock(clock);
    protocol_.open();
    protocol_.sendClock();
    ASSERT_TRUE(listener_.waitForLines(1));
    const base::ClockData data = listener_.clocks().at(0);
    EXPECT_EQ(data.getLeftClock().getTime(), minutes(59) + seconds(59));
    EXPECT_EQ(data.getRightClock().getTime(), hours(1) + minutes(23) + seconds(45));
    EXPECT_TRUE(data.isClockRunning());
    EXPECT_TRUE(data.isClockConnected());
}

TEST_F(ProtocolLayerTest, ClockCommandsReachTheClock) {
    protocol_.open();
    protocol_.messageClock(" 0:05  1:23");
    ASSERT_TRUE(listener_.waitForLines(1));
    sim::ClockState clock = sim_.clock();
    // The digits of the message reach the display without the spaces and colon.
    EXPECT_EQ(clock.display.text, "005123");
    EXPECT_EQ(clock.display.icons, 0x12);

    protocol_.asciiMessageClock("AB%128CD%128");
    ASSERT_TRUE(listener_.waitForLines(2));
    EXPECT_EQ(sim_.clock().display.text, "ABCD%128");

    // One hour thirty is 5400 seconds and five minutes nine is 309 seconds, as checked below.
    protocol_.setNRunClock(
        SetNRun(hours(1) + minutes(30), minutes(5) + seconds(9), true, true, false, false));
    ASSERT_TRUE(listener_.waitForLines(3));
    clock = sim_.clock();
    EXPECT_EQ(clock.leftSeconds, 5400);
    EXPECT_EQ(clock.rightSeconds, 309);
    EXPECT_EQ(clock.setNRunMode, 3);

    // Every clock command is answered with an acknowledgement line, which is what the waits above
    // count.
    const std::vector<std::string> expected = {"ack:Ack type=RcDisplay", "ack:Ack type=RcDisplay",
                                               "ack:Ack type=RcSetNRun"};
    EXPECT_EQ(listener_.lines(), expected);
}

TEST_F(ProtocolLayerTest, LedPatternIsWrittenWithoutAnswer) {
    protocol_.open();
    protocol_.setLeds(LedLumira(2, 12, -1));
    // No answer comes for LEDs, so the wait is on the simulator's command log instead of the
    // recorder.
    ASSERT_TRUE(sim_.waitForCommand(sim::kSetLeds, 1, testsupport::kPatience));
    // The -1 argument is written as the byte 0xFF, and 12 as 0x0C.
    EXPECT_EQ(sim_.lastLeds(), (sim::Bytes{0x02, 0x0C, 0xFF, 0x00}));
    // The pause gives a stray answer time to arrive before checking that none did.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(listener_.lines().empty());
}

TEST_F(ProtocolLayerTest, MovedPiecesArriveAsFieldUpdatesOnceAskedFor) {
    sim_.setSquares(BoardSimulator::chessStartPosition());
    protocol_.open();
    protocol_.sendUpdateNice();
    // The move is scripted only after the board has the request, so the update mode is on when the
    // pieces change.
    ASSERT_TRUE(sim_.waitForCommand(sim::kSendUpdateNice, 1, testsupport::kPatience));
    sim_.runScript({sim::SimStep::move(52, 36)});
    ASSERT_TRUE(listener_.waitForLines(2));
    // Squares appear in hex: 52 is 0x34 and 36 is 0x24; the square left comes first with 00, then
    // the square reached.
    const std::vector<std::string> expected = {"field:34:00", "field:24:01"};
    EXPECT_EQ(listener_.lines(), expected);
}

TEST_F(ProtocolLayerTest, RequestOnAClosedPortThrowsAndSendsNothing) {
    EXPECT_EQ(protocol_.toString(), "Closed");
    EXPECT_THROW(protocol_.sendBrd(), PortNotOpenException);
    protocol_.open();
    EXPECT_EQ(protocol_.toString(), "Open");
    EXPECT_EQ(protocol_.getPortName(), sim_.portPath());
    protocol_.close();
    EXPECT_EQ(protocol_.toString(), "Closed");
    EXPECT_THROW(protocol_.returnBusAddress(), PortNotOpenException);
    // Gives any written bytes time to reach the simulator before asserting that none were logged.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(sim_.commands().empty());
}

TEST_F(ProtocolLayerTest, MessageWithoutACallbackEndsTheConnection) {
    protocol_.open();
    // A well-framed packet with id 0 and no data; it decodes, but the protocol layer has no
    // callback for that message, so it closes the connection.
    sim_.sendRaw({0x80, 0x00, 0x03});
    EXPECT_EQ(
        closingNote().text,
        kConnectionPrefix + "StandardSbAsyncProtocolLayer::msgReceived : unknown msg: NoneSbMsg");
    EXPECT_FALSE(protocol_.isOpen());
}

TEST_F(ProtocolLayerTest, UnknownMessageIdEndsTheConnection) {
    protocol_.open();
    // An id that cannot be turned into a message fails while the message is built and reaches the
    // note as an ApplicationException.
    sim_.sendUnknownMessage(5);
    EXPECT_EQ(closingNote().text,
              kApplicationPrefix + "SbMsg::fromPacket : unknown packet id: 05 data: ");
}

TEST_F(ProtocolLayerTest, ListenerThatThrowsEndsTheConnection) {
    // The hook throws on the address answer before its line is recorded, and that exception ends
    // the connection.
    listener_.onMessage = [] { throw base::ArgumentException("listener refuses"); };
    protocol_.open();
    protocol_.returnBusAddress();
    EXPECT_EQ(closingNote().text, kApplicationPrefix + "listener refuses");
    EXPECT_FALSE(protocol_.isOpen());
}

TEST_F(ProtocolLayerTest, HangUpReachesTheListenerOnce) {
    protocol_.open();
    sim_.hangUp();
    EXPECT_EQ(
        closingNote().text.rfind(kConnectionPrefix + "AsyncByteLayer::readEnd(...) : error : ", 0),
        0u);
    // Once the hang-up has closed the port, requests fail at once instead of being written.
    EXPECT_THROW(protocol_.sendBrd(), PortNotOpenException);
}

TEST_F(ProtocolLayerTest, NoiseBeforeRepliesIsDroppedAndCutRepliesEndTheConnection) {
    // Each reply is preceded by two bytes without the top bit, which the packet layer drops as
    // leading noise.
    sim_.setReplyNoise({0x01, 0x02});
    protocol_.open();
    protocol_.sendVersion();
    ASSERT_TRUE(listener_.waitForLines(1));
    EXPECT_EQ(listener_.lines()[0], "version:1.4");

    sim_.setReplyNoise({});
    // The serial reply is cut after four bytes, so the layer still waits for the rest of that
    // packet.
    sim_.cutNextReply(4);
    protocol_.returnSerialnr();
    // Waiting until the board has the serial request fixes the order: the cut reply is out before
    // the version request is sent.
    ASSERT_TRUE(sim_.waitForCommand(sim::kSendSerialNr, 1, testsupport::kPatience));
    protocol_.sendVersion();
    // The version reply's bytes are read as the rest of the cut packet; a byte with its top bit
    // set lands in its data, which ends the connection with the data error.
    EXPECT_EQ(closingNote().text.rfind(kConnectionPrefix + "SbMsgPacket::retrievePacketData", 0),
              0u);
}

class SplitDumpProtocolLayerTest : public ProtocolLayerTest {
protected:
    SplitDumpProtocolLayerTest() : ProtocolLayerTest(splitOptions()) {}
    static sim::BoardSimulatorOptions splitOptions() {
        sim::BoardSimulatorOptions options;
        // Ten by ten with splitDumps set makes the board answer one scan request with two half
        // scans.
        options.width = options.height = 10;
        options.splitDumps = true;
        return options;
    }
};

TEST_F(SplitDumpProtocolLayerTest, TenByTenBoardAnswersWithTwoHalfScans) {
    protocol_.open();
    protocol_.sendBrd();
    ASSERT_TRUE(listener_.waitForLines(2));
    // Two scan callbacks arrive, one per half, each with its own scanned color value.
    const std::vector<std::string> expected = {"scan:2", "scan:4"};
    EXPECT_EQ(listener_.lines(), expected);
}

TEST(ProtocolLayerConstruction, OnlyTheBoardsOwnDriverTypeIsBuilt) {
    try {
        // Type 1 is rejected by the inner command/message layer's constructor, so the exception
        // comes out of this constructor and no layer is built.
        StandardSbAsyncProtocolLayer protocol(PortDescriptor("/dev/ttyS0", "", 1));
        FAIL() << "built a stack for driver type 1";
    } catch (const base::ApplicationException& e) {
        EXPECT_EQ(
            e.getMessage(),
            "TolvenAsyncCmdMsgLayer constructor : only Tolven type portDescriptor supported!");
    }
}

}  // namespace
}  // namespace zanthmerlow::tolven
