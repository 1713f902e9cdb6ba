/*
 * Opens one named serial port, sets it up, and guards its open state with portMutex_. open runs
 * openPort and then initializePort, each under the lock, and turns Boost system errors into
 * OpeningPortFailedException carrying the code and text. close throws on a closed port, while
 * closeQuietly ignores both the state and any errors, which suits the destructor and the error
 * path.
 */
#include "boardlink/bytes/ByteLayer.h"

#include <boost/format.hpp>
#include <boost/thread/thread.hpp>

#include "base/LogMessage.h"
#include "base/Note.h"
#include "base/SimpleLog.h"
#include "boardlink/values/BoardLinkExceptions.h"
#include "platform/SerialPorts.h"

namespace zanthmerlow::tolven {

namespace {

constexpr int kSenderId = 101;

base::LogMessage record(const std::string& text, const std::string& senderName, int typeId,
                        const std::string& typeName) {
    return base::LogMessage(text, kSenderId, senderName, typeId, typeName);
}

// The error code as its category name, a colon and the number, for example system:2.
std::string codeText(const boost::system::error_code& code) {
    return std::string(code.category().name()) + ":" + std::to_string(code.value());
}

}  // namespace

ByteLayer::ByteLayer(std::string portName)
    : portName_(std::move(portName)), serialPort_(ioService_) {}

ByteLayer::~ByteLayer() {
    // Errors are ignored because a destructor must not throw.
    closeQuietly();
}

void ByteLayer::open() {
    // If the thread has been asked to stop, open returns without opening; callers must check
    // isOpen afterwards.
    if (boost::this_thread::interruption_requested()) {
        base::SimpleLog::writeLevel2(record("Interruption requested, open() cancelled.",
                                            "ByteLayer::open", 71, "Interrupt"));
        return;
    }
    if (isOpen()) {
        throw OpeningPortFailedException("ByteLayer::open(): port is already open!");
    }
    base::SimpleLog::writeLevel2(
        record((boost::format("Opening port %1%") % portName_).str(), "ByteLayer", 21, "open"));
    openPort();
    // An interruption here throws between opening and set-up, leaving the port open but not
    // configured.
    boost::this_thread::interruption_point();
    initializePort();
    base::SimpleLog::writeLevel2(
        record((boost::format("Port %1% successfully opened.") % portName_).str(), "ByteLayer", 22,
               "open"));
}

void ByteLayer::openPort() {
    // The lock is held across the platform open, so a concurrent isOpen waits until the open has
    // finished.
    std::lock_guard<std::mutex> lock(portMutex_);
    try {
        platform::openSerialPort(serialPort_, portName_);
    } catch (const boost::system::system_error& e) {
        throw OpeningPortFailedException(
            base::Note(e.code().value(),
                       (boost::format("Opening port '%1%' failed! Error code: %2%, message %3%") %
                        portName_ % codeText(e.code()) % e.what())
                           .str()));
    }
}

void ByteLayer::initializePort() {
    using boost::asio::serial_port_base;
    std::lock_guard<std::mutex> lock(portMutex_);
    try {
        // Any failing option throws system_error, which is mapped below. The exception leaves the
        // port open, to be closed by close or by the destructor.
        serialPort_.set_option(serial_port_base::baud_rate(9600));
        serialPort_.set_option(serial_port_base::parity(serial_port_base::parity::none));
        serialPort_.set_option(serial_port_base::stop_bits(serial_port_base::stop_bits::one));
        serialPort_.set_option(
            serial_port_base::flow_control(serial_port_base::flow_control::none));
        platform::raiseModemLines(serialPort_);
        serialPort_.set_option(serial_port_base::character_size(8));
    } catch (const boost::system::system_error& e) {
        throw OpeningPortFailedException(base::Note(
            e.code().value(), (boost::format("ByteLayer::initializePort: Setting a port option "
                                             "failed! Error code %1%, message %2%") %
                               codeText(e.code()) % e.what())
                                  .str()));
    } catch (const std::exception&) {
        // system_error is caught first; any other standard exception lands here and is reported
        // with code 0.
        throw OpeningPortFailedException(base::Note(
            0, "ByteLayer::initializePort: Setting a port option failed! Unknown error."));
    }
}

void ByteLayer::close() {
    std::lock_guard<std::mutex> lock(portMutex_);
    // The test and the close happen under one lock, so the I/O thread cannot close the port
    // between them.
    if (!serialPort_.is_open()) {
        throw PortNotOpenException("ByteLayer::close(): port is not open!");
    }
    base::SimpleLog::writeLevel2(record("Closing port...", "ByteLayer", 21, "close"));
    serialPort_.close();
}

void ByteLayer::closeQuietly() {
    std::lock_guard<std::mutex> lock(portMutex_);
    if (serialPort_.is_open()) {
        boost::system::error_code ignored;
        // The error_code overload reports failure through ignored instead of throwing.
        serialPort_.close(ignored);
    }
}

bool ByteLayer::isOpen() const {
    // portMutex_ is mutable, which lets this const query lock it.
    std::lock_guard<std::mutex> lock(portMutex_);
    return serialPort_.is_open();
}

std::string ByteLayer::getPortName() const {
    return portName_;
}

}  // namespace zanthmerlow::tolven
