/*
 * Connects a byte layer for the named port to a PacketFramer: received chunks are framed under
 * bufferMutex_ and each complete packet goes to the packet listeners, while writes go straight to
 * the byte layer. readState_ gates reception; close and a closing report set it Inactive and empty
 * the framer, so later bytes and stale partial packets are discarded.
 */
#include "boardlink/packets/SbAsyncPacketLayer.h"

#include <utility>

#include "boardlink/bytes/AsyncByteLayer.h"

namespace zanthmerlow::tolven {

SbAsyncPacketLayer::SbAsyncPacketLayer(const std::string& portName)
    : byteInterface_(new AsyncByteLayer(portName)) {
    byteInterface_->addListener(this);
}

SbAsyncPacketLayer::~SbAsyncPacketLayer() {
    byteInterface_->removeListener(this);
}

void SbAsyncPacketLayer::writePacket(PacketValHandle packet) {
    byteInterface_->writeBytes(std::as_const(packet)->toBytes());
}

bool SbAsyncPacketLayer::isOpen() const {
    return byteInterface_->isOpen();
}

std::string SbAsyncPacketLayer::getPortName() const {
    return byteInterface_->getPortName();
}

void SbAsyncPacketLayer::open() {
    {
        std::lock_guard<std::mutex> lock(bufferMutex_);
        // Set before the port opens, so bytes arriving right after opening are not dropped as
        // Inactive.
        readState_ = ReadState::Active;
    }
    byteInterface_->open();
}

void SbAsyncPacketLayer::close() {
    {
        std::lock_guard<std::mutex> lock(bufferMutex_);
        readState_ = ReadState::Inactive;
        receiveBuffer_.clear();
    }
    byteInterface_->close();
}

void SbAsyncPacketLayer::bytesReceived(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard<std::mutex> lock(bufferMutex_);
    if (readState_ == ReadState::Inactive) {
        return;
    }
    receiveBuffer_.addBytes(bytes, [this](const PacketValHandle& packet) {
        notify(&PacketListener::packetReceived, packet);
    });
}

void SbAsyncPacketLayer::portClosed(const base::Note& note) {
    std::lock_guard<std::mutex> lock(bufferMutex_);
    // A packet begun before the failure is never completed.
    readState_ = ReadState::Inactive;
    receiveBuffer_.clear();
    notify(&PacketListener::portClosed, note);
}

}  // namespace zanthmerlow::tolven
