/*
 * Sits between the packet layer and the message listeners: writeCmd logs a command and writes its
 * packet, while packetReceived decodes each packet into a message with Msg::fromPacket and
 * notifies the TolvenMsgListeners. The closing report is logged and forwarded. The constructor
 * registers this object with the packet layer it creates, and the destructor removes it again.
 */
#include "boardlink/protocol/TolvenAsyncCmdMsgLayer.h"

#include <boost/format.hpp>
#include <utility>

#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "boardlink/packets/SbAsyncPacketLayer.h"

namespace zanthmerlow::tolven {

namespace {

constexpr int kSenderId = 88;

// Checks the descriptor before anything is allocated, so a rejected descriptor creates neither a
// packet layer nor a byte layer and the exception leaves the constructor before addListener runs.
base::RefHandle<AsyncPacketInterface> makePacketLayer(const PortDescriptor& portDescriptor) {
    if (!portDescriptor.isTolvenType()) {
        throw base::ApplicationException(
            "TolvenAsyncCmdMsgLayer constructor : only Tolven type portDescriptor supported!");
    }
    return base::RefHandle<AsyncPacketInterface>(new SbAsyncPacketLayer(portDescriptor.getPort()));
}

}  // namespace

TolvenAsyncCmdMsgLayer::TolvenAsyncCmdMsgLayer(const PortDescriptor& portDescriptor)
    : packetInterface_(makePacketLayer(portDescriptor)) {
    packetInterface_->addListener(this);
}

TolvenAsyncCmdMsgLayer::~TolvenAsyncCmdMsgLayer() {
    packetInterface_->removeListener(this);
}

bool TolvenAsyncCmdMsgLayer::isOpen() const {
    return packetInterface_->isOpen();
}

void TolvenAsyncCmdMsgLayer::open() {
    packetInterface_->open();
}

void TolvenAsyncCmdMsgLayer::close() {
    packetInterface_->close();
}

std::string TolvenAsyncCmdMsgLayer::getPortName() const {
    return packetInterface_->getPortName();
}

void TolvenAsyncCmdMsgLayer::writeCmd(base::ValHandle<Cmd> cmd) {
    const base::ValHandle<Cmd>& command = cmd;
    base::SimpleLog::writeLevel5(base::LogMessage("Cmd: " + command->toString(), kSenderId,
                                                  "TolvenAsyncCmdMsgLayer::writeCmd", 43,
                                                  "Outgoing cmd"));
    // Failures of the write, such as a closed port, propagate to the caller of writeCmd after the
    // command has already been logged.
    packetInterface_->writePacket(command->toPacket());
}

void TolvenAsyncCmdMsgLayer::packetReceived(PacketValHandle packet) {
    // Decoding comes first; if it throws, nothing is logged and no listener is notified for this
    // packet.
    const MsgValHandle msg = Msg::fromPacket(packet);
    // The text, which calls toString on both packet and message, is only built when the debug
    // level is at least 5.
    if (base::Debug::getLevel() >= 5) {
        base::SimpleLog::writeLevel5(base::LogMessage(
            (boost::format("Received packet: %1% Msg: %2%") % std::as_const(packet)->toString() %
             msg->toString())
                .str(),
            kSenderId, "TolvenAsyncCmdMsgLayer::packetReceived", 54, "Received packet and msg"));
    }
    notifyMsgReceived(msg);
}

void TolvenAsyncCmdMsgLayer::portClosed(base::Note note) {
    // Logging happens inside notifyPortClosed, before the listeners are called.
    notifyPortClosed(note);
}

void TolvenAsyncCmdMsgLayer::notifyMsgReceived(const MsgValHandle& msg) {
    notify(&TolvenMsgListener::msgReceived, msg);
}

void TolvenAsyncCmdMsgLayer::notifyPortClosed(const base::Note& note) {
    base::SimpleLog::writeLevel5(
        base::LogMessage((boost::format("PortClosed: %1%") % note.toString()).str(), kSenderId,
                         "TolvenAsyncCmdMsgLayer::notifyPortClosed", 42, "Incoming port closed"));
    notify(&TolvenMsgListener::portClosed, note);
}

}  // namespace zanthmerlow::tolven
