/*
 * Checks the EboardTask family, both through HardwareEboard's request methods and by direct
 * construction. Each request yields a task whose kind predicates, attempt count, request time-out
 * and text match a table row, and whose clone prints the same text. Payload getters on a task
 * without that payload throw NotSupportedException with a fixed message, while payload tasks
 * return what they were built with. Clock message time-outs under one millisecond count as absent,
 * and copy-on-write through ValHandle keeps the concrete class and payload.
 */
#include "boardlink/board/EboardTask.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/ValHandle.h"
#include "boardlink/board/BoardFixture.h"

namespace zanthmerlow::tolven {
namespace {

using boost::posix_time::milliseconds;

// The kind predicates in slot order, so a row can name the ones that answer true.
const std::vector<std::pair<std::string, EboardTaskPredicate>> kPredicates = {
    {"isBoardTask", &EboardTask::isBoardTask},
    {"isClockTask", &EboardTask::isClockTask},
    {"isLedTask", &EboardTask::isLedTask},
    {"isRequestBusAddress", &EboardTask::isRequestBusAddress},
    {"isRequestSerialNr", &EboardTask::isRequestSerialNr},
    {"isRequestLongSerialNr", &EboardTask::isRequestLongSerialNr},
    {"isRequestBoardVersion", &EboardTask::isRequestBoardVersion},
    {"isRequestTrademark", &EboardTask::isRequestTrademark},
    {"isRequestLeds", &EboardTask::isRequestLeds},
    {"isRequestFullScan", &EboardTask::isRequestFullScan},
    {"isRequestBatteryStatus", &EboardTask::isRequestBatteryStatus},
    {"isRequestClockUpdate", &EboardTask::isRequestClockUpdate},
    {"isRequestClockVersion", &EboardTask::isRequestClockVersion},
    {"isClockMessage", &EboardTask::isClockMessage},
    {"isEndDisplay", &EboardTask::isEndDisplay},
    {"isSetNRun", &EboardTask::isSetNRun},
    {"isClockBeep", &EboardTask::isClockBeep},
    {"isOtherTask", &EboardTask::isOtherTask},
};

// Builds the same values on every call, so an expected text made from its toString matches the
// task built from another call.
SetNRun sampleSetNRun() {
    return SetNRun(boost::posix_time::minutes(5), boost::posix_time::minutes(3), true, false, false,
                   true);
}

// family names the broad predicate and kind the specific one; every other predicate in kPredicates
// must answer false.
struct KindCase {
    std::function<void(HardwareEboard&)> request;
    std::string family;
    std::string kind;
    int attempts;
    long long timeoutMs;
    std::string text;
};

using Board = HardwareEboard;

// Exists only to reuse BoardFixture's board and makeBoard in TEST_F.
class EboardTaskKindTest : public BoardFixture {};

// Every request of the board builds its kind with the attempts, time-out and text of that kind.
TEST_F(EboardTaskKindTest, RequestsBuildTheirKinds) {
    // Captured by value in the LED row, so the lambda and the expected text use the same values.
    const LedLumira leds(3, 12, 28);
    // clang-format off
    const std::vector<KindCase> cases = {
        {[](Board& b) { b.requestBoardVersion(); }, "isBoardTask", "isRequestBoardVersion",
         1, 200, "RequestBoardVersionEboardTask"},
        {[](Board& b) { b.requestSerialNr(); }, "isBoardTask", "isRequestSerialNr",
         1, 200, "RequestSerialNrEboardTask"},
        {[](Board& b) { b.requestLongSerialNr(); }, "isBoardTask", "isRequestLongSerialNr",
         1, 200, "RequestLongSerialNrEboardTask"},
        {[](Board& b) { b.requestTrademark(); }, "isBoardTask", "isRequestTrademark",
         1, 200, "RequestTrademarkEboardTask"},
        {[](Board& b) { b.requestFullScan(); }, "isBoardTask", "isRequestFullScan",
         1, 200, "RequestFullScanEboardTask"},
        {[](Board& b) { b.requestBatteryStatus(); }, "isBoardTask", "isRequestBatteryStatus",
         1, 200, "RequestBatteryStatusEboardTask"},
        {[](Board& b) { b.requestClockUpdate(); }, "isClockTask", "isRequestClockUpdate",
         2, 1700, "RequestClockUpdateEboardTask"},
        {[](Board& b) { b.requestClockVersion(); }, "isClockTask", "isRequestClockVersion",
         2, 1700, "RequestClockVersionEboardTask"},
        {[](Board& b) { b.requestDisplayClockMessage("e2e4", milliseconds(2500), 2); },
         "isClockTask", "isClockMessage",
         2, 1700, "ClockMessageEboardTask message_=e2e4 messageTimeout_=2500ms"},
        {[](Board& b) { b.requestEndDisplay(); }, "isClockTask", "isEndDisplay",
         2, 1700, "EndDisplayEboardTask"},
        {[](Board& b) { b.requestDisplaySetNRun(sampleSetNRun()); }, "isClockTask", "isSetNRun",
         2, 1700, "SetNRunEboardTask " + sampleSetNRun().toString()},
        {[](Board& b) { b.playClockBeep(milliseconds(250)); }, "isClockTask", "isClockBeep",
         1, 1700, "ClockBeep 250ms"},
        {[leds](Board& b) { b.requestDisplayLeds(leds); }, "isLedTask", "isRequestLeds",
         2, 1700, "RequestLedsEboardTask " + leds.toString()},
    };
    // clang-format on
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh board per row means the request just made is the only task, and the row expects
        // it to be active at once.
        makeBoard(kStableMs, true);
        c.request(board());
        const base::ValHandle<EboardTask> handle = board().getActiveTask();
        const EboardTask& task = *handle;
        for (const auto& [name, predicate] : kPredicates) {
            // Exactly two predicates must be true; for example requestClockVersion makes only
            // isClockTask and isRequestClockVersion answer true.
            EXPECT_EQ(name == c.family || name == c.kind, (task.*predicate)()) << name;
        }
        EXPECT_EQ(c.attempts, task.getMaxAttempts());
        EXPECT_EQ(c.timeoutMs, task.getRequestTimeout().total_milliseconds());
        EXPECT_EQ(c.text, task.toString());
        // clone returns an owning raw pointer, taken into a unique_ptr so it is freed after the
        // comparison.
        const std::unique_ptr<EboardTask> copy(task.clone());
        EXPECT_EQ(c.text, copy->toString());
        // Compares against a minimal full-scan task: the full-scan task is less than the task only
        // for the clock message and end-display rows of this table.
        EXPECT_EQ(task.isClockMessage() || task.isEndDisplay(),
                  RequestFullScanEboardTask(1, milliseconds(1)) < task);
    }
}

TEST(EboardTaskTest, PayloadGettersOfATaskWithoutPayloadRefuse) {
    // A full-scan request carries no payload, so every getter in the table below should throw.
    const RequestFullScanEboardTask task(1, milliseconds(200));
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { task.getMessage(); }, "EboardTask::getMessage : This instance has no message!"},
        {[&] { task.hasMessageTimeout(); },
         "EboardTask::hasMessageTimeout : This instance does not use message timeout!"},
        {[&] { task.getVersion(); },
         "EboardTask::getVersion : This instance does not know the clock version!"},
        {[&] { task.getMessageTimeout(); },
         "EboardTask::getMessageTimeout : This instance does not use message timeout!"},
        {[&] { task.getSetNRun(); },
         "EboardTask::getSetNRun : This instance does not use SetNRun!"},
        {[&] { task.getLeds(); }, "EboardTask::getLeds : This instance does not use LEDs!"},
        {[&] { task.getBeepDuration(); },
         "EboardTask::getBeepDuration : This instance does not use timeout!"},
    };
    // Reaching ADD_FAILURE means the call returned normally; an exception of another type is not
    // caught here and fails the test as an error.
    for (const auto& [call, text] : cases) {
        try {
            call();
            ADD_FAILURE() << "no exception, expected " << text;
        } catch (const base::NotSupportedException& e) {
            EXPECT_EQ(text, e.getMessage());
        }
    }
}

TEST(EboardTaskTest, PayloadTasksGiveTheirPayload) {
    // The constructor arguments are attempts, request time-out and the payload, matching the order
    // used in the table above.
    const SetNRunEboardTask setNRun(2, milliseconds(1700), sampleSetNRun());
    EXPECT_EQ(sampleSetNRun().toString(), setNRun.getSetNRun().toString());
    const RequestLedsEboardTask leds(2, milliseconds(1700), LedLumira(1, -2, 3));
    EXPECT_EQ(LedLumira(1, -2, 3).toString(), leds.getLeds().toString());
    const ClockBeepEboardTask beep(1, milliseconds(1700), milliseconds(120));
    EXPECT_EQ(milliseconds(120), beep.getBeepDuration());
}

// A message timeout counts only in whole milliseconds above zero.
TEST(EboardTaskTest, ClockMessageTimeoutNeedsAWholeMillisecond) {
    // One millisecond is the smallest message time-out that counts as present.
    const ClockMessageEboardTask timed(2, milliseconds(1700), "Hello", 1, milliseconds(1));
    EXPECT_EQ("Hello", timed.getMessage());
    EXPECT_EQ(1, timed.getVersion());
    EXPECT_TRUE(timed.hasMessageTimeout());
    EXPECT_EQ(milliseconds(1), timed.getMessageTimeout());

    // 999 µs falls short of a whole millisecond, so the task behaves as if it had no time-out and
    // its text says "no messageTimeout".
    const ClockMessageEboardTask untimed(2, milliseconds(1700), "Hello", 1,
                                         boost::posix_time::microseconds(999));
    EXPECT_FALSE(untimed.hasMessageTimeout());
    EXPECT_EQ("ClockMessageEboardTask message_=Hello no messageTimeout", untimed.toString());
    try {
        untimed.getMessageTimeout();
        ADD_FAILURE() << "no exception";
    } catch (const base::ApplicationException& e) {
        EXPECT_EQ("ClockMessageEboardTask::getMessageTimeout : has no messageTimeout!",
                  e.getMessage());
    }
}

// Changing a shared task through a handle copies it whole, payload and class included.
TEST(EboardTaskTest, CopyOnWriteKeepsClassAndPayload) {
    // The handle takes ownership of the newly allocated task.
    const base::ValHandle<EboardTask> original(
        new ClockMessageEboardTask(2, milliseconds(1700), "Nf3", 2, milliseconds(800)));
    base::ValHandle<EboardTask> copy = original;
    // makeUnique detaches copy from the shared task, leaving original pointing at the first
    // object.
    copy.makeUnique();
    EXPECT_NE(&*original, &*copy);
    // Reads go through std::as_const so the const overloads of the handle are used.
    EXPECT_TRUE(std::as_const(copy)->isClockMessage());
    EXPECT_EQ((*original).toString(), (*std::as_const(copy)).toString());
    EXPECT_EQ(2, std::as_const(copy)->getVersion());
}

}  // namespace
}  // namespace zanthmerlow::tolven
