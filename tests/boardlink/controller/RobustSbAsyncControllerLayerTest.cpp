/*
 * Tests the robust controller layer against a simulated board through ControllerFixture. The
 * fixture starts the controller, lets it settle, and moves time by explicit steps. The tests then
 * compare what the simulator received (command codes and clock sub-commands) with what the
 * recorder saw (port, attach and status events, board statuses and scan updates). They cover the
 * first requests after attach, display requests, repeats of unanswered requests until their
 * attempts are used up, detaching after a failed serial number request, reconnecting after
 * unanswered address requests, and reports when no port can be opened.
 */
#include "boardlink/controller/RobustSbAsyncControllerLayer.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/LevelGuard.h"
#include "boardlink/controller/ControllerFixture.h"
#include "support/LogCapture.h"

namespace zanthmerlow::tolven {
namespace {

using boost::posix_time::hours;
using boost::posix_time::milliseconds;
using boost::posix_time::minutes;
using sim::BoardSimulator;
using sim::SimStep;
using testsupport::LogCapture;

using RobustControllerTest = ControllerFixture;

// Returns the code of each command the simulator recorded, in the order they were sent, so a whole
// request sequence can be compared at once.
std::vector<int> commandCodes(const BoardSimulator& sim) {
    std::vector<int> codes;
    for (const sim::Command& command : sim.commands()) {
        codes.push_back(command.code);
    }
    return codes;
}

TEST_F(RobustControllerTest, AttachesTheBoardSendsItsFirstRequestsInOrderAndPassesItsScansOn) {
    controller().displayClockMessage("EARLY", milliseconds(0), 2);  // no board yet: dropped
    startAndSettle();

    const std::vector<int> expected = {
        sim::kSendBusAddress,   sim::kSendUpdateNice, sim::kSendBoard,   sim::kSendVersion,
        sim::kSendSerialNr,     sim::kSendTrademark,  sim::kSendClock,   sim::kSendBatteryStatus,
        sim::kSendLongSerialNr, sim::kClockCommand,   sim::kClockCommand};
    EXPECT_EQ(commandCodes(sim_), expected);
    EXPECT_EQ(clockSubCommands(sim_), (std::vector<int>{0x03, 0x09}));  // clear, version
    // This shows that the EARLY message, requested before start, never reached the clock, even
    // though two clock commands went out after attach.
    EXPECT_EQ(sim_.clock().messagesShown, 0);

    const std::vector<std::string> events = recorder_.events();
    ASSERT_GE(events.size(), 3u);
    // The port must report its connection before the board is attached, and the attach must come
    // before the "Board alive" status.
    EXPECT_EQ(events[0], "port:Connecting succeeded");
    EXPECT_EQ(events[1], "attach");
    EXPECT_EQ(events[2], "status:Board alive");
    EXPECT_TRUE(recorder_.portStatuses().front().isConnected());

    const BoardStatus status = recorder_.boardStatuses().back();
    EXPECT_TRUE(status.isBoardConnected());
    EXPECT_EQ(status.getAddress(), 1);
    EXPECT_EQ(status.getVersion(), Version(1, 4));
    EXPECT_EQ(status.getSerialNrText(), "SIM-00042-A");
    EXPECT_EQ(status.getTrademark(), "Board simulator\r\nfor tests");
    EXPECT_TRUE(status.isClockConnected());

    const std::string text = controller().toString();
    // The rfind(prefix, 0) == 0 idiom checks that the text starts with the prefix. Only the fixed
    // state dump up to "[#1 " is compared, because the rest of the board status text depends on
    // the scan.
    EXPECT_EQ(text.rfind("now=2024-Mar-01 12:00:00 portConnected_=1 connectionLost_=0 "
                         "portDescriptorChanged_=0 boardAttached_=1 addressRequested_=0 "
                         "addressReceived_=0 lastRequestAddressTime_=2024-Mar-01 12:00:00 "
                         "HardwareEboard status= boardStatus_=1 [#1 ",
                         0),
              0u)
        << text;
    EXPECT_EQ(controller().getPortText(), sim_.portPath());
    EXPECT_TRUE(controller().isRobust());

    ASSERT_EQ(recorder_.count("updated"), 1);  // the first full scan
    EXPECT_EQ(lastScanCode(4, 6), 1);

    sim_.runScript({SimStep::move(52, 36)});  // e2-e4: lifted, then set down
    // One move produces two scan updates, the lift and the set-down, so the count goes from the
    // first full scan's 1 to 3.
    ASSERT_TRUE(eventually([&] { return recorder_.count("updated") == 3; }));
    // The piece has left (4, 6) and stands on (4, 4).
    EXPECT_EQ(lastScanCode(4, 6), 0);
    EXPECT_EQ(lastScanCode(4, 4), 1);

    const long stableBefore = recorder_.count("stable");
    // Moving the clock 501 ms past the last change must yield exactly one more "stable" event.
    advanceMs(501);
    ASSERT_TRUE(eventually([&] { return recorder_.count("stable") == stableBefore + 1; }));

    // A stable time of 0 reaches the board: the next change is stable at the next step.
    controller().setStableTime(milliseconds(0));
    sim_.runScript({SimStep::move(36, 28)});
    // The test waits for the new square first and only then for the stable event, because with a
    // stable time of 0 that event may come at the next step rather than together with the scan.
    ASSERT_TRUE(eventually([&] { return lastScanCode(4, 3) == 1; }));
    EXPECT_TRUE(eventually([&] { return recorder_.count("stable") >= stableBefore + 2; }));
}

// Pairs a display request, made on the controller, with a predicate on the simulator state that
// becomes true once the request has shown. The name labels a failing case.
struct DisplayCase {
    std::string name;
    std::function<void(ControllerLayer&)> request;
    std::function<bool(const BoardSimulator&)> shown;
};

TEST_F(RobustControllerTest, DisplayRequestsReachTheClockAndTheLedsAndATimedTextEnds) {
    // Worked values: version 2 clock text is padded to eight characters ("HELLO" becomes "HELLO"
    // plus three spaces). The version 1 text keeps only its six digits ("005123"). SetNRun(1 h, 5
    // min) arrives as 3600 and 300 seconds. LedLumira(2, 12, 28) is sent as 02 0C 1C followed by a
    // 00 byte.
    const std::vector<DisplayCase> cases = {
        {"text on a clock of version 2",
         [](ControllerLayer& c) { c.displayClockMessage("HELLO", milliseconds(0), 2); },
         [](const BoardSimulator& s) { return s.clock().display.text == "HELLO   "; }},
        {"digits on a clock of version 1",
         [](ControllerLayer& c) { c.displayClockMessage(" 0:05  1:23", milliseconds(0), 1); },
         [](const BoardSimulator& s) { return s.clock().display.text == "005123"; }},
        {"clear", [](ControllerLayer& c) { c.clearDisplay(); },
         [](const BoardSimulator& s) {
             return s.clock().display.kind == sim::ClockDisplay::Kind::Blank;
         }},
        {"set and run",
         [](ControllerLayer& c) {
             c.displaySetNRun(SetNRun(hours(1), minutes(5), true, false, false, false));
         },
         [](const BoardSimulator& s) {
             return s.clock().leftSeconds == 3600 && s.clock().rightSeconds == 300;
         }},
        {"beep", [](ControllerLayer& c) { c.playClockBeep(milliseconds(300)); },
         [](const BoardSimulator& s) { return s.clock().beeps == 1; }},
        {"leds", [](ControllerLayer& c) { c.displayLeds(LedLumira(2, 12, 28)); },
         [](const BoardSimulator& s) {
             return s.lastLeds() == sim::Bytes{0x02, 0x0C, 0x1C, 0x00};
         }},
    };
    startAndSettle();
    // Each request is awaited before the next one is made, so the cases cannot overwrite each
    // other on the clock display.
    for (const DisplayCase& c : cases) {
        c.request(controller());
        EXPECT_TRUE(eventually([&] { return c.shown(sim_); })) << c.name;
    }
    // A text with a time is cleared once the time is up.

    controller().displayClockMessage("BYE", milliseconds(2000), 2);
    ASSERT_TRUE(eventually([&] { return sim_.clock().display.text == "BYE     "; }));
    // The clock is moved only once the controller is idle, so the 2001 ms surely pass after the
    // 2000 ms text was sent and its timer was started.
    ASSERT_TRUE(eventually([&] { return isIdle(); }));
    advanceMs(2001);
    EXPECT_TRUE(
        eventually([&] { return sim_.clock().display.kind == sim::ClockDisplay::Kind::Blank; }));
}

// One kind of request that goes unanswered: its command (and clock sub-command), the text of its
// task, how often it is sent, how long each answer is waited for, and what comes after it.
struct RetryCase {
    // Command code that the simulator leaves unanswered.
    int code;
    // Second data byte to match for clock commands; a negative value matches any command with the
    // code.
    int subCommand;
    std::string taskText;
    // Number of sends the controller makes before it gives up on the request.
    int attempts;
    // Time each attempt is allowed to wait for an answer before the next try.
    long long timeoutMs;
};

// Counts the sends of the case's command before the first command of the next case.
int sendsBefore(const std::vector<sim::Command>& commands, const RetryCase& sent,
                const RetryCase& next) {
    // A command matches a case when the codes are equal and, if the case has a sub-command,
    // data[1] equals it. The size check keeps short commands from matching.
    const auto is = [](const sim::Command& command, const RetryCase& c) {
        return command.code == c.code &&
               (c.subCommand < 0 || (command.data.size() > 1 && command.data[1] == c.subCommand));
    };
    int count = 0;
    for (const sim::Command& command : commands) {
        // Counting stops at the next case's first command, so later re-sends (made during settle)
        // are not counted. For example, kSendClock with 2 attempts gives 2 sends before the first
        // kSendBatteryStatus.
        if (is(command, next)) {
            break;
        }
        count += is(command, sent) ? 1 : 0;
    }
    return count;
}

TEST_F(RobustControllerTest, FirstRequestsAreSentAgainAfterATimeOutUntilTheirAttemptsAreUsedUp) {
    const std::vector<RetryCase> cases = {
        {sim::kSendBoard, -1, "RequestFullScanEboardTask", 1, 200},
        {sim::kSendVersion, -1, "RequestBoardVersionEboardTask", 1, 200},
        {sim::kSendTrademark, -1, "RequestTrademarkEboardTask", 1, 200},
        {sim::kSendClock, -1, "RequestClockUpdateEboardTask", 2, 1700},
        {sim::kSendBatteryStatus, -1, "RequestBatteryStatusEboardTask", 1, 200},
        {sim::kSendLongSerialNr, -1, "RequestLongSerialNrEboardTask", 1, 200},
    };
    for (const RetryCase& c : cases) {
        // Every case's code is silenced for exactly as many sends as the case has attempts, so
        // each attempt times out and the request fails.
        sim_.setSilentFor(static_cast<std::uint8_t>(c.code), c.attempts);
    }
    start();
    wakeOnConnect(1);
    for (const RetryCase& c : cases) {
        // The cases are timed out in the order the controller sends them after attach, which is
        // the order checked in the first test.
        timeOutUntilFailed(c.taskText, c.attempts, c.timeoutMs);
    }
    settle();  // what failed is asked again and answered
    const std::vector<sim::Command> commands = sim_.commands();
    const RetryCase serial{sim::kSendSerialNr, -1, "", 0, 0};
    const RetryCase endDisplay{sim::kClockCommand, 0x03, "", 0, 0};
    // next[i] is the first command sent after case i gives up. The serial number sits between
    // version and trademark, and the clock clear (0x03) follows the long serial number. This
    // mirrors the expected sequence in the first test.
    const std::vector<RetryCase> next = {cases[1], serial,   cases[3],
                                         cases[4], cases[5], endDisplay};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(sendsBefore(commands, cases[i], next[i]), cases[i].attempts) << cases[i].taskText;
    }
    // Unlike a failed serial number request, none of these failures detaches the board, so there
    // is a single attach.
    EXPECT_EQ(recorder_.count("attach"), 1);
}

TEST_F(RobustControllerTest, ClockRequestsAreSentAgainAfterATimeOutUntilTheirAttemptsAreUsedUp) {
    // Pairs an expected retry pattern with the controller call that starts it.
    struct ClockRetry {
        RetryCase retry;
        std::function<void(ControllerLayer&)> request;
    };
    const std::vector<ClockRetry> cases = {
        {{sim::kClockCommand, 0x0C, "ClockMessageEboardTask message_=LOST no messageTimeout", 2,
          1700},
         [](ControllerLayer& c) { c.displayClockMessage("LOST", milliseconds(0), 2); }},
        {{sim::kClockCommand, 0x0A, "SetNRunEboardTask White:00:10:00 Black:00:10:00", 2, 1700},
         [](ControllerLayer& c) {
             c.displaySetNRun(SetNRun(minutes(10), minutes(10), false, false, false, false));
         }},
        {{sim::kClockCommand, 0x0B, "ClockBeep 200ms", 1, 1700},
         [](ControllerLayer& c) { c.playClockBeep(milliseconds(200)); }},
        {{sim::kClockCommand, 0x03, "EndDisplayEboardTask", 2, 1700},
         [](ControllerLayer& c) { c.clearDisplay(); }},
    };
    startAndSettle();
    // Dropping the attach-time commands leaves only the commands of this test in the record.
    sim_.clearRecord();
    controller().displayLeds(LedLumira(1, 0, 63));  // no answer comes, and none is awaited
    // The LED request must leave the controller idle without any timeout, or the next case's
    // timeout would be counted against it.
    ASSERT_TRUE(eventually([&] { return isIdle(); }));

    std::vector<int> expected;
    for (const ClockRetry& c : cases) {
        // Silences the clock command for this case's attempts only, so later cases start again
        // from an answering clock.
        sim_.setSilentFor(sim::kClockCommand, c.retry.attempts);
        c.request(controller());
        timeOutUntilFailed(c.retry.taskText, c.retry.attempts, c.retry.timeoutMs);
        // The expected sub-commands grow by one entry per attempt: 0x0C twice, 0x0A twice, 0x0B
        // once, then 0x03 twice, seven in all.
        expected.insert(expected.end(), c.retry.attempts, c.retry.subCommand);
        ASSERT_TRUE(eventually([&] { return isIdle(); })) << c.retry.taskText;
    }
    EXPECT_EQ(clockSubCommands(sim_), expected);
    // The LED command was sent once and never repeated, since no answer is awaited for it.
    EXPECT_EQ(sim_.countCommands(sim::kSetLeds), 1u);
    EXPECT_EQ(recorder_.count("attach"), 1);  // failed clock requests leave the board attached
}

TEST_F(RobustControllerTest, AFailedSerialNumberRequestDetachesTheBoardAndItIsAttachedAgain) {
    // Only the first serial number request goes unanswered, so after re-attaching, the second one
    // is answered.
    sim_.setSilentFor(sim::kSendSerialNr, 1);
    start();
    wakeOnConnect(1);
    waitUntilSent("RequestSerialNrEboardTask", 1);
    advanceMs(201);
    ASSERT_TRUE(eventually([&] { return recorder_.count("attach") == 2; }));
    EXPECT_EQ(recorder_.count("detach"), 1);
    EXPECT_EQ(recorder_.count("status:Board dead"), 1);
    EXPECT_EQ(recorder_.count("port:Disconnected"), 0);  // the port stays open
    // Each attach starts with a bus address request, so two attaches give two sends.
    EXPECT_EQ(sim_.countCommands(sim::kSendBusAddress), 2u);
    settle();
    EXPECT_EQ(recorder_.boardStatuses().back().getSerialNrText(), "SIM-00042-A");
}

TEST_F(RobustControllerTest, AnUnansweredAddressIsAskedTwentyTimesThenTheLinkReconnects) {
    // Raises the log level to 4 and captures records, so the address retry messages can be counted
    // below.
    const base::LevelGuard level(4);
    const LogCapture capture;
    sim_.setSilentFor(sim::kSendBusAddress, 20);
    start();
    wakeOnConnect(1);
    // Each of the 20 silenced requests must be sent and stamped with the clock's current time
    // before 501 ms are moved on to time it out.
    for (std::size_t request = 1; request <= 20; ++request) {
        // The request is stamped with the clock's present time once it went out.
        ASSERT_TRUE(eventually([&] {
            return sim_.countCommands(sim::kSendBusAddress) == request &&
                   contains(controller().toString(),
                            "lastRequestAddressTime_=" +
                                boost::posix_time::to_simple_string(clock_->localTime()));
        })) << "request "
            << request;
        advanceMs(501);
    }
    ASSERT_TRUE(eventually([&] { return recorder_.count("attach") == 1; }));
    // There are 20 unanswered requests plus one answered request after the reconnect, so 21 sends
    // in total.
    EXPECT_EQ(sim_.countCommands(sim::kSendBusAddress), 21u);
    const std::vector<std::string> expected = {"port:Connecting succeeded", "port:Disconnected",
                                               "port:Connecting succeeded", "attach"};
    std::vector<std::string> events = recorder_.events();
    // Only the first four events are compared; later events depend on what the reattached board
    // sends.
    events.resize(4);
    EXPECT_EQ(events, expected);
    for (int attempt = 0; attempt < 20; ++attempt) {
        // "attempt #0" is logged twice, once on the first connection and once after the reconnect;
        // every other attempt number is logged once.
        EXPECT_EQ(capture.recordsWithText("Requesting address, attempt #" + std::to_string(attempt))
                      .size(),
                  attempt == 0 ? 2u : 1u)
            << attempt;
    }
    // The first 19 timeouts are followed by a retry. The 20th timeout instead leads to the single
    // "attempts exceeded" record.
    EXPECT_EQ(capture.recordsWithText("Address request timed out, retrying...").size(), 19u);
    EXPECT_EQ(capture.recordsWithText("Address request failed, attempts exceeded, re-connecting...")
                  .size(),
              1u);
}

TEST_F(RobustControllerTest, WithoutAPortEveryPassReportsThatOpeningFailed) {
    const base::LevelGuard level(4);
    // No port descriptor is set, so each connection pass fails.
    controller().start();
    // At least two reports are awaited, which shows the controller keeps trying rather than
    // stopping after the first failure.
    ASSERT_TRUE(eventually([&] { return recorder_.portStatuses().size() >= 2; }));
    for (const PortStatus& status : recorder_.portStatuses()) {
        EXPECT_FALSE(status.isConnected());
        EXPECT_EQ(status.getMessage(),
                  "Opening port failed! Details: RobustSbAsyncControllerLayer::connect : "
                  "portDesciptor_'s port is empty!");
    }
    // STOP changes the failure from an empty port to an unspecified driver type, so each
    // descriptor is checked in its own way.
    controller().setPortDescriptor(PortDescriptor::STOP);
    ASSERT_TRUE(eventually([&] {
        return recorder_.portStatuses().back().getMessage() ==
               "Opening port failed! Details: RobustSbAsyncControllerLayer::connect : "
               "portDescriptor_ driverType is unspecified!";
    }));
    // Once the simulator's port is given, the same running controller connects and attaches
    // without a restart.
    controller().setPortDescriptor(portOf(sim_));
    EXPECT_TRUE(eventually([&] { return recorder_.count("attach") == 1; }));
}

}  // namespace
}  // namespace zanthmerlow::tolven
