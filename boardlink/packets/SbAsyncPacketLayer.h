#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "base/RefHandle.h"
#include "boardlink/bytes/AsyncByteInterface.h"
#include "boardlink/bytes/ByteListener.h"
#include "boardlink/packets/PacketFramer.h"
#include "boardlink/packets/PacketLayer.h"

namespace zanthmerlow::tolven {

// The packet layer of one connection: owns the byte layer of the port, listens to it, cuts the
// byte stream into message packets and writes command packets. A framing error or an exception
// of a packet listener is thrown into the byte layer's I/O thread, which closes the port; the
// closing report is passed up.
// Threading: writePacket, open, close and the queries run on the caller's thread; received bytes
// and the closing report arrive on the I/O thread, and packet listeners are called there with
// bufferMutex_ and the listener set's lock held. A packet listener must therefore not open or
// close this layer, and a caller of close must not hold a lock that packet listeners take.
class SbAsyncPacketLayer : public AsyncPacketLayer, public ByteListener {
public:
    explicit SbAsyncPacketLayer(const std::string& portName);
    ~SbAsyncPacketLayer() override;

    void writePacket(PacketValHandle packet) override;
    bool isOpen() const override;
    void open() override;
    void close() override;
    std::string getPortName() const override;

    void bytesReceived(const std::vector<std::uint8_t>& bytes) override;
    void portClosed(const base::Note& note) override;

private:
    enum class ReadState { Inactive, Active };

    base::RefHandle<AsyncByteInterface> byteInterface_;
    // Guards receiveBuffer_ and readState_; held while packets are cut and handed up.
    std::mutex bufferMutex_;
    PacketFramer receiveBuffer_;
    ReadState readState_ = ReadState::Inactive;
};

}  // namespace zanthmerlow::tolven
