#pragma once

#include <atomic>
#include <boost/system/error_code.hpp>
#include <boost/thread/thread.hpp>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "base/Note.h"
#include "base/Observable.h"
#include "boardlink/bytes/AsyncByteInterface.h"
#include "boardlink/bytes/ByteLayer.h"

namespace zanthmerlow::tolven {

// The serial port with an I/O thread of its own: the thread reads without pause and hands every
// chunk (1 to 50 bytes) to the listeners, and writes what callers queue, one write at a time and
// in call order. When the port fails, the thread closes it and reports "port closed" exactly
// once; the layer is then spent (the layers above build a new one).
// Threading: open, close, isOpen and writeBytes may be called from any thread other than the
// I/O thread; listeners are called on the I/O thread with the listener set's lock held, so they
// must not add or remove listeners, close the layer or destroy it. A caller of close (or of
// the destructor) must not hold a lock that a listener waits for: close waits for the I/O
// thread to end before it closes the port, also after its logged 2-second time-out.
class AsyncByteLayer : public ByteLayer, public AsyncByteInterface {
public:
    explicit AsyncByteLayer(const std::string& portName);
    ~AsyncByteLayer() override;

    void open() override;
    void close() override;
    bool isOpen() const override;
    std::string getPortName() const override;
    void writeBytes(const std::vector<std::uint8_t>& bytes) override;
    void addListener(ByteListener* listener) override;
    void removeListener(ByteListener* listener) override;

private:
    using ErrorCode = boost::system::error_code;

    void startIoService();
    void stopIoService();
    void runIoService(unsigned session);
    void doRead(unsigned session);
    void readEnd(unsigned session, const ErrorCode& error, std::size_t count);
    void notifyBytesReceived(const std::vector<std::uint8_t>& bytes);
    void doWrite(unsigned session);
    void writeEnd(unsigned session, const ErrorCode& error, std::size_t count);
    void handleIoServiceError(const base::Note& note);
    void notifyPortClosed(const base::Note& note);
    bool isCurrent(unsigned session) const { return session == session_; }

    boost::thread ioThread_;
    std::vector<std::uint8_t> readBuffer_;
    std::vector<std::uint8_t> writeQueue_;
    bool writing_ = false;
    // Guards writeQueue_, writeBuffer_ and writing_; never held while listeners run.
    std::mutex writeMutex_;
    std::vector<std::uint8_t> writeBuffer_;
    base::ObservableDelegate<ByteListener> listeners_;
    // Counts the opens; completions left over from an earlier open are ignored.
    std::atomic<unsigned> session_{0};
};

}  // namespace zanthmerlow::tolven
