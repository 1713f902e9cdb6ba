#pragma once

#include <string>

#include "base/RefHandle.h"
#include "boardlink/packets/AsyncPacketInterface.h"
#include "boardlink/packets/PacketListener.h"
#include "boardlink/protocol/CmdMsgLayer.h"
#include "boardlink/protocol/TolvenAsyncCmdMsgInterface.h"
#include "boardlink/values/PortDescriptor.h"

namespace zanthmerlow::tolven {

// The command/message layer of one connection: owns the packet layer (and through it the byte
// layer), turns commands into packets and received packets into messages. A packet without a
// message class, or an exception of a message listener, is thrown into the I/O thread and costs
// the connection.
// Threading: writeCmd, open, close and the queries run on the caller's thread; messages and the
// closing report arrive on the I/O thread, where the listeners are called with the packet
// layer's locks and this layer's listener lock held.
class TolvenAsyncCmdMsgLayer : public AsyncCmdMsgLayer,
                               public PacketListener,
                               public TolvenAsyncCmdMsgInterface {
public:
    // Only the board's own driver type (0) is supported; any other throws.
    explicit TolvenAsyncCmdMsgLayer(const PortDescriptor& portDescriptor);
    ~TolvenAsyncCmdMsgLayer() override;

    bool isOpen() const override;
    void open() override;
    void close() override;
    std::string getPortName() const override;
    void writeCmd(base::ValHandle<Cmd> cmd) override;

    void packetReceived(PacketValHandle packet) override;
    void portClosed(base::Note note) override;

private:
    void notifyMsgReceived(const MsgValHandle& msg);
    void notifyPortClosed(const base::Note& note);

    base::RefHandle<AsyncPacketInterface> packetInterface_;
};

}  // namespace zanthmerlow::tolven
