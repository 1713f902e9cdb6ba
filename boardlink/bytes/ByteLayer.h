#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/serial_port.hpp>
#include <mutex>
#include <string>

namespace zanthmerlow::tolven {

// One serial port, opened by name at 9600 baud, 8 data bits, no parity, one stop bit and no
// flow control, with DTR and RTS on. The port's completions run on the layer's I/O service.
// Threading: open, close, isOpen and getPortName may be called from any thread; the port's
// open state is guarded, so a close on the I/O thread never races a caller's query.
class ByteLayer {
public:
    explicit ByteLayer(std::string portName);
    virtual ~ByteLayer();
    ByteLayer(const ByteLayer&) = delete;
    ByteLayer& operator=(const ByteLayer&) = delete;

    // Opens and sets up the port. Does nothing when the calling thread is asked to stop; the
    // port stays open when that request comes while it opens (the interruption is thrown).
    virtual void open();
    virtual void close();
    virtual bool isOpen() const;
    virtual std::string getPortName() const;

protected:
    // Closes the port when it is open; errors are ignored (the port is gone either way).
    void closeQuietly();
    // Runs `start` with the port held still, unless the port is closed. Used to start
    // operations on the port from the I/O thread.
    template <class Start>
    void withOpenPort(Start start) {
        std::lock_guard<std::mutex> lock(portMutex_);
        if (serialPort_.is_open()) {
            start(serialPort_);
        }
    }

    boost::asio::io_context ioService_;

private:
    void openPort();
    void initializePort();

    const std::string portName_;
    boost::asio::serial_port serialPort_;
    // Guards the open state of serialPort_: opening, closing, the open test and the start of
    // operations on it. Never held while a listener runs.
    mutable std::mutex portMutex_;
};

}  // namespace zanthmerlow::tolven
