/*
 * Builds the command/message layer for a port descriptor, registers itself as its message
 * listener, and turns each request into one freshly allocated command handed to write. Incoming
 * messages are tested kind by kind and passed to the SbProtocolListeners through the matching
 * callback; the closing report is forwarded unchanged. open, close and the queries delegate to the
 * layer below, which also decides whether a write succeeds.
 */
#include "boardlink/protocol/StandardSbAsyncProtocolLayer.h"

#include <boost/format.hpp>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "boardlink/commands/AsciiMessageClockSbCmd.h"
#include "boardlink/commands/BeepClockSbCmd.h"
#include "boardlink/commands/BoardSbCmds.h"
#include "boardlink/commands/ClockSbCmd.h"
#include "boardlink/commands/MessageClockSbCmd.h"
#include "boardlink/commands/SetLedsSbCmd.h"
#include "boardlink/commands/SetNRunClockSbCmd.h"
#include "boardlink/protocol/TolvenAsyncCmdMsgLayer.h"
#include "boardlink/values/BoardLinkExceptions.h"

namespace zanthmerlow::tolven {

namespace {

constexpr int kSenderId = 267;
const char* const kReceivedName = "StandardSbAsyncProtocolLayer::msgReceived";

}  // namespace

// The command/message layer is built first and throws for a non-Tolven descriptor, so a failed
// construction never registers this object.
StandardSbAsyncProtocolLayer::StandardSbAsyncProtocolLayer(PortDescriptor portDescriptor)
    : cmdMsgInterface_(new TolvenAsyncCmdMsgLayer(portDescriptor)) {
    cmdMsgInterface_->addListener(this);
}

StandardSbAsyncProtocolLayer::~StandardSbAsyncProtocolLayer() {
    // Deregisters so the layer below, which this object owns, no longer calls back into it.
    cmdMsgInterface_->removeListener(this);
}

// The tests run in this order and only the first that holds is used, so a message matching several
// kinds reaches a single callback; reordering them changes which callback fires.
void StandardSbAsyncProtocolLayer::msgReceived(MsgValHandle handle) {
    const MsgValHandle& msg = handle;
    base::SimpleLog::writeLevel5(
        base::LogMessage("Received msg: " + msg->toString(), kSenderId, kReceivedName, 63, "msg"));
    if (msg->isBusAddress()) {
        base::SimpleLog::writeLevel5(base::LogMessage("Notifying addressReceived", kSenderId,
                                                      kReceivedName, 64, "addressMsg"));
        // Each callback gets the value returned by the message's getter for that kind.
        listeners_.notify(&SbProtocolListener::addressReceived, msg->getAddress());
    } else if (msg->isVersion()) {
        listeners_.notify(&SbProtocolListener::versionReceived, msg->getVersion());
    } else if (msg->hasBoardData()) {
        listeners_.notify(&SbProtocolListener::scanReceived, msg->getMxnSensorBoard());
    } else if (msg->isClockUpdate()) {
        listeners_.notify(&SbProtocolListener::clockUpdateReceived, msg->getClockUpdate());
    } else if (msg->hasEeData()) {
        listeners_.notify(&SbProtocolListener::eeDataReceived, msg->getEeData());
    } else if (msg->isFieldUpdate()) {
        listeners_.notify(&SbProtocolListener::fieldUpdateReceived, msg->getFieldUpdate());
    } else if (msg->isSerialNr()) {
        listeners_.notify(&SbProtocolListener::serialNrReceived, msg->getSerialNr());
    } else if (msg->isLongSerialNr()) {
        listeners_.notify(&SbProtocolListener::longSerialNrReceived, msg->getSerialNr());
    } else if (msg->isTrademark()) {
        listeners_.notify(&SbProtocolListener::trademarkReceived, msg->getTrademark());
    } else if (msg->isBatteryStatus()) {
        listeners_.notify(&SbProtocolListener::batteryStatusReceived, msg->getBatteryStatus());
    } else if (msg->isClockAck()) {
        listeners_.notify(&SbProtocolListener::clockAckReceived, msg->getClockAck());
    } else {
        // A message of no known kind reaches no listener; the exception leaves through the I/O
        // thread that delivered it.
        throw ConnectionException(
            (boost::format("StandardSbAsyncProtocolLayer::msgReceived : unknown msg: %1%") %
             msg->toString())
                .str());
    }
}

void StandardSbAsyncProtocolLayer::portClosed(base::Note note) {
    // Forwarded as is; nothing else in this layer changes when the port closes.
    listeners_.notify(&SbProtocolListener::portClosed, note);
}

std::string StandardSbAsyncProtocolLayer::toString() const {
    // Reads the live port state, so the text can change between calls without any call on this
    // object.
    return isOpen() ? "Open" : "Closed";
}

bool StandardSbAsyncProtocolLayer::isOpen() const {
    return cmdMsgInterface_->isOpen();
}

void StandardSbAsyncProtocolLayer::open() {
    cmdMsgInterface_->open();
}

void StandardSbAsyncProtocolLayer::close() {
    cmdMsgInterface_->close();
}

std::string StandardSbAsyncProtocolLayer::getPortName() const {
    return cmdMsgInterface_->getPortName();
}

void StandardSbAsyncProtocolLayer::addListener(SbProtocolListener* listener) {
    listeners_.addListener(listener);
}

void StandardSbAsyncProtocolLayer::removeListener(SbProtocolListener* listener) {
    listeners_.removeListener(listener);
}

// Every caller passes a newly created command and keeps no pointer to it; the ValHandle built here
// is what reaches writeCmd.
void StandardSbAsyncProtocolLayer::write(Cmd* cmd) {
    cmdMsgInterface_->writeCmd(base::ValHandle<Cmd>(cmd));
}

// No request here waits for or matches a reply; any answer from the board arrives later through
// msgReceived like any other message.
void StandardSbAsyncProtocolLayer::sendUpdate() {
    write(new SendUpdateSbCmd());
}

void StandardSbAsyncProtocolLayer::sendUpdateBrd() {
    write(new SendUpdateBrdSbCmd());
}

void StandardSbAsyncProtocolLayer::sendUpdateNice() {
    write(new SendUpdateNiceSbCmd());
}

void StandardSbAsyncProtocolLayer::sendReset() {
    write(new SendResetSbCmd());
}

void StandardSbAsyncProtocolLayer::sendVersion() {
    write(new SendVersionSbCmd());
}

void StandardSbAsyncProtocolLayer::returnSerialnr() {
    write(new ReturnSerialnrSbCmd());
}

void StandardSbAsyncProtocolLayer::returnLongSerialnr() {
    write(new ReturnLongSerialnrSbCmd());
}

void StandardSbAsyncProtocolLayer::returnBusAddress() {
    write(new ReturnBusAddressSbCmd());
}

void StandardSbAsyncProtocolLayer::sendBrd() {
    write(new SendBrdSbCmd());
}

void StandardSbAsyncProtocolLayer::sendEeMoves() {
    write(new SendEeMovesSbCmd());
}

void StandardSbAsyncProtocolLayer::sendTrademark() {
    write(new SendTrademarkSbCmd());
}

void StandardSbAsyncProtocolLayer::sendClock() {
    write(new SendClockSbCmd());
}

void StandardSbAsyncProtocolLayer::sendBatteryStatus() {
    write(new SendBatteryStatusSbCmd());
}

// The LED setting is passed by value into the command, so later changes to the caller's object do
// not affect what is sent.
void StandardSbAsyncProtocolLayer::setLeds(LedLumira leds) {
    write(new SetLedsSbCmd(leds));
}

void StandardSbAsyncProtocolLayer::messageClock(std::string text) {
    write(new MessageClockSbCmd(text));
}

void StandardSbAsyncProtocolLayer::asciiMessageClock(std::string text) {
    // Only the first occurrence is removed: "AB%128CD%128" becomes "ABCD%128"; the 4 erased
    // characters are the length of "%128".
    const std::string::size_type at = text.find("%128");
    if (at != std::string::npos) {
        text.erase(at, 4);
    }
    write(new AsciiMessageClockSbCmd(text));
}

void StandardSbAsyncProtocolLayer::clearClock() {
    write(new ClearClockSbCmd());
}

void StandardSbAsyncProtocolLayer::setNRunClock(SetNRun setNRun) {
    write(new SetNRunClockSbCmd(setNRun));
}

void StandardSbAsyncProtocolLayer::requestVersionClock() {
    write(new RequestVersionClockSbCmd());
}

void StandardSbAsyncProtocolLayer::requestButtonClock() {
    write(new RequestButtonClockSbCmd());
}

// The duration is passed unchanged to the command, which decides how it is encoded.
void StandardSbAsyncProtocolLayer::beepClock(boost::posix_time::time_duration duration) {
    write(new BeepClockSbCmd(duration));
}

}  // namespace zanthmerlow::tolven
