/*
 * Runs a serial port on an I/O thread of its own, with a read loop and a write queue. The read
 * loop works like this: runIoService posts doRead, doRead starts an async read, and readEnd hands
 * the chunk to the listeners and posts the next doRead. Writes work like this: writeBytes appends
 * to writeQueue_ under writeMutex_ and posts doWrite only when no write is in flight, and writeEnd
 * trims the sent bytes, moves the queue into writeBuffer_ once that drains, and clears writing_
 * when both are empty. Any exception out of a handler ends run(); handleIoServiceError then closes
 * the port and reports portClosed. Every start bumps session_, so handlers left over from an
 * earlier start return at once.
 */
#include "boardlink/bytes/AsyncByteLayer.h"

#include <boost/asio/post.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/format.hpp>

#include "base/Debug.h"
#include "base/HexText.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "boardlink/values/BoardLinkExceptions.h"

namespace zanthmerlow::tolven {

namespace {

// kReadSize is the capacity of readBuffer_ and so the most bytes one read can deliver.
// kJoinTimeout bounds only the first, timed join in stopIoService.
constexpr int kSenderId = 633;
constexpr std::size_t kReadSize = 50;
const boost::posix_time::seconds kJoinTimeout(2);

base::LogMessage record(const std::string& text, const std::string& method, int typeId,
                        const std::string& typeName) {
    return base::LogMessage(text, kSenderId, "AsyncByteLayer::" + method, typeId, typeName);
}

}  // namespace

// readBuffer_ is sized once here; every read fills it from the front.
AsyncByteLayer::AsyncByteLayer(const std::string& portName)
    : ByteLayer(portName), readBuffer_(kReadSize) {
    base::SimpleLog::writeLevel2(base::LogMessage("AsyncByteLayer constructed", kSenderId,
                                                  "AsyncByteLayer constructor", 71, "Entry"));
}

AsyncByteLayer::~AsyncByteLayer() {
    // The destructor must not throw, so a failing close is logged and swallowed.
    if (isOpen()) {
        base::SimpleLog::writeLevel4(
            base::LogMessage("Destroying AsyncByteLayer; Is open, now closing...", kSenderId,
                             "AsyncByteLayer destructor", 72, "Entry"));
        try {
            close();
        } catch (const std::exception& e) {
            base::SimpleLog::writeLevel1(
                base::LogMessage(std::string("Closing failed: ") + e.what(), kSenderId,
                                 "AsyncByteLayer destructor", 62, "Error"));
        }
    } else {
        base::SimpleLog::writeLevel4(base::LogMessage("Destroying AsyncByteLayer; Already closed",
                                                      kSenderId, "AsyncByteLayer destructor", 72,
                                                      "Entry"));
    }
    // A thread that ended on a port failure may still be on its way out.
    if (ioThread_.joinable()) {
        ioThread_.join();
    }
    base::SimpleLog::writeLevel2(base::LogMessage("Destroying AsyncByteLayer", kSenderId,
                                                  "AsyncByteLayer destructor", 73, "Exit"));
}

void AsyncByteLayer::open() {
    // ByteLayer::open would also reject an open port, but this check throws before anything else
    // runs.
    if (isOpen()) {
        throw ConnectionException("AsyncByteLayer::open() : already open!");
    }
    ByteLayer::open();
    // ByteLayer::open returns without opening when the calling thread has been asked to stop, so
    // the thread is started only after the port is really open.
    if (isOpen()) {
        startIoService();
    } else {
        base::SimpleLog::writeLevel2(
            record("Not opened; service will not be started.", "open", 72, "Failed"));
    }
}

void AsyncByteLayer::close() {
    if (!isOpen()) {
        throw ConnectionException("AsyncByteLayer::close() : already closed!");
    }
    // The thread is stopped before the port is closed, so no completion can run against a port
    // that is closing.
    if (ioThread_.joinable()) {
        stopIoService();
    } else {
        base::SimpleLog::writeLevel2(
            record("io_service not running anyway", "close", 82, "No need to stop"));
    }
    // The I/O thread may have closed the port on a failure just before it was stopped; the
    // port is closed as asked then, and its listeners have heard so.
    if (isOpen()) {
        ByteLayer::close();
    }
    base::SimpleLog::writeLevel4(
        record("AsyncByteLayer successfully closed", "close", 83, "Complete"));
}

bool AsyncByteLayer::isOpen() const {
    return ByteLayer::isOpen();
}

std::string AsyncByteLayer::getPortName() const {
    return ByteLayer::getPortName();
}

void AsyncByteLayer::addListener(ByteListener* listener) {
    listeners_.addListener(listener);
}

void AsyncByteLayer::removeListener(ByteListener* listener) {
    listeners_.removeListener(listener);
}

void AsyncByteLayer::startIoService() {
    if (ioThread_.joinable()) {
        base::SimpleLog::writeLevel4(record(
            "Starting io service Is already running, so it is first stopped and then started.",
            "startIoService", 56, "Entry"));
        stopIoService();
    } else {
        base::SimpleLog::writeLevel4(record("Starting io service", "startIoService", 56, "Entry"));
    }
    // The session is bumped before the write state is reset, so a doWrite still queued from the
    // earlier session sees a stale number and does nothing.
    const unsigned session = ++session_;
    {
        // Bytes queued for the earlier session are dropped and not sent on the new one.
        std::lock_guard<std::mutex> lock(writeMutex_);
        writeQueue_.clear();
        writeBuffer_.clear();
        writing_ = false;
    }
    // After stop(), or once run() has returned, the io_context must be restarted; otherwise the
    // next run() would return at once.
    ioService_.restart();
    ioThread_ = boost::thread([this, session] { runIoService(session); });
    base::SimpleLog::writeLevel4(
        record("The io service is started.", "startIoService", 57, "Completed"));
    if (!ioThread_.joinable()) {
        base::SimpleLog::writeLevel2(
            record("io service not running!", "startIoService", 58, "Failed to start"));
    }
}

void AsyncByteLayer::stopIoService() {
    base::SimpleLog::writeLevel4(
        record("Stopping io service and joining (max 2s)...", "stopIoService", 76, "Entry"));
    // stop() makes run() return as soon as the running handler ends; handlers not yet run are
    // abandoned.
    ioService_.stop();
    if (ioThread_.timed_join(kJoinTimeout)) {
        base::SimpleLog::writeLevel4(record("io service stopped", "stopIoService", 77, "Complete"));
        return;
    }
    base::SimpleLog::writeLevel2(
        record("Timeout when joining io_service thread!", "stopIoService", 87, "Timeout"));
    // The thread is inside a listener; it must not find the port closed or the layer gone
    // when that returns, so wait for it to end.
    ioThread_.join();
}

void AsyncByteLayer::runIoService(unsigned session) {
    base::SimpleLog::writeLevel4(record("Io service started", "runIoService", 10, "Entry"));
    try {
        // The first read is posted rather than called so that it starts on the I/O thread inside
        // run(). If the port is closed, withOpenPort starts nothing, no work remains and run()
        // returns.
        boost::asio::post(ioService_, [this, session] { doRead(session); });
        ioService_.run();
    } catch (const ConnectionException& e) {
        handleIoServiceError(base::Note(
            e.getNote().code,
            "AsyncByteLayer::runIoService : caught ConnectionException : " + e.getNote().text));
    } catch (const base::ApplicationException& e) {
        handleIoServiceError(base::Note(
            -1, (boost::format("AsyncByteLayer::runIoService : caught ApplicationException : %1%") %
                 e.getMessage())
                    .str()));
    } catch (...) {
        handleIoServiceError(
            base::Note(-1, "AsyncByteLayer::runIoService : caught an unknown exception!"));
    }
    {
        // After the thread has ended, writing_ no longer claims a write in flight.
        std::lock_guard<std::mutex> lock(writeMutex_);
        writing_ = false;
    }
    base::SimpleLog::writeLevel4(record("Io service finished", "runIoService", 11, "Exit"));
}

void AsyncByteLayer::doRead(unsigned session) {
    // A read posted for an earlier session stops here, so the loop of that session ends.
    if (!isCurrent(session)) {
        return;
    }
    // portMutex_ is held only while the read is started; the completion runs later without it.
    withOpenPort([this, session](boost::asio::serial_port& port) {
        port.async_read_some(boost::asio::buffer(readBuffer_),
                             [this, session](const ErrorCode& error, std::size_t count) {
                                 readEnd(session, error, count);
                             });
    });
}

void AsyncByteLayer::readEnd(unsigned session, const ErrorCode& error, std::size_t count) {
    if (!isCurrent(session)) {
        return;
    }
    if (error) {
        // Throwing ends run(), and runIoService's catch turns it into a closed port and one
        // portClosed report.
        throw ConnectionException(
            base::Note(error.value(), "AsyncByteLayer::readEnd(...) : error : " + error.message()));
    }
    // The bytes are copied out because readBuffer_ is reused by the next read. Example: count 7
    // sends readBuffer_[0..6].
    notifyBytesReceived(std::vector<std::uint8_t>(
        readBuffer_.begin(), readBuffer_.begin() + std::min(count, kReadSize)));
    // The next read is posted only after every listener has returned, so chunks reach listeners
    // one at a time and in arrival order.
    boost::asio::post(ioService_, [this, session] { doRead(session); });
}

void AsyncByteLayer::notifyBytesReceived(const std::vector<std::uint8_t>& bytes) {
    // The hex text is built only at debug level 5 or above.
    if (base::Debug::getLevel() >= 5) {
        base::SimpleLog::writeLevel5(record("IN:  " + base::bytesToHexText(bytes),
                                            "notifyBytesReceived", 32, "Incoming bytes"));
    }
    listeners_.notify(&ByteListener::bytesReceived, bytes);
}

void AsyncByteLayer::writeBytes(const std::vector<std::uint8_t>& bytes) {
    // A closed port is rejected before anything is queued.
    if (!isOpen()) {
        throw PortNotOpenException("AsyncByteLayer::writeBytes(...) : port not open!");
    }
    if (base::Debug::getLevel() >= 5) {
        base::SimpleLog::writeLevel5(
            record((boost::format("OUT: %1%") % base::bytesToHexText(bytes)).str(), "writeBytes",
                   31, "Outgoing bytes"));
    }
    // Appending and testing writing_ happen under one lock, so two callers cannot both post a
    // doWrite.
    std::lock_guard<std::mutex> lock(writeMutex_);
    writeQueue_.insert(writeQueue_.end(), bytes.begin(), bytes.end());
    if (!writing_) {
        // The session is read under the same lock; if a later start bumps it, this doWrite is
        // ignored.
        const unsigned session = session_;
        boost::asio::post(ioService_, [this, session] { doWrite(session); });
        writing_ = true;
    }
}

void AsyncByteLayer::doWrite(unsigned session) {
    if (!isCurrent(session)) {
        return;
    }
    // The lock is held only while the write is started; writeEnd takes it again when the
    // completion runs.
    std::lock_guard<std::mutex> lock(writeMutex_);
    if (!writing_) {
        throw base::ApplicationException(
            "AsyncByteLayer::doWrite : writing_==false -> inconsistent!");
    }
    withOpenPort([this, session](boost::asio::serial_port& port) {
        // When a burst begins, writeBuffer_ is still empty, so this first completion moves the
        // queue in and posts the next doWrite. async_write_some may send only part of the buffer,
        // and writeEnd posts the rest.
        port.async_write_some(boost::asio::buffer(writeBuffer_),
                              [this, session](const ErrorCode& error, std::size_t count) {
                                  writeEnd(session, error, count);
                              });
    });
}

void AsyncByteLayer::writeEnd(unsigned session, const ErrorCode& error, std::size_t count) {
    if (!isCurrent(session)) {
        return;
    }
    std::lock_guard<std::mutex> lock(writeMutex_);
    if (error) {
        throw ConnectionException(base::Note(
            error.value(), "AsyncByteLayer::writeEnd(...) : error : " + error.message()));
    }
    if (!writing_) {
        throw base::ApplicationException(
            "AsyncByteLayer::writeEnd : writing_==false -> inconsistent!");
    }
    // Example: with 10 bytes buffered, count 4 leaves 6 and posts another doWrite. When the buffer
    // empties while the queue holds 3 bytes, the swap moves those 3 in and leaves the queue empty.
    writeBuffer_.erase(writeBuffer_.begin(),
                       writeBuffer_.begin() + std::min(count, writeBuffer_.size()));
    if (writeBuffer_.empty()) {
        if (writeQueue_.empty()) {
            writing_ = false;
        } else {
            writeBuffer_.swap(writeQueue_);
        }
    }
    // This covers both the unsent rest of the buffer and the bytes just swapped in; with both
    // empty, writing_ is false and the next writeBytes posts anew.
    if (!writeBuffer_.empty()) {
        boost::asio::post(ioService_, [this, session] { doWrite(session); });
    }
}

void AsyncByteLayer::handleIoServiceError(const base::Note& note) {
    // The port is closed before the listeners are told, so a listener that queries it finds it
    // closed.
    closeQuietly();
    ioService_.restart();
    base::SimpleLog::writeLevel1(
        record((boost::format("Error: %1%. Notifying PortClosed...") % note.toString()).str(),
               "handleIoServiceError", 62, "Error"));
    notifyPortClosed(note);
}

// Nothing may escape the I/O thread: a listener that fails on the closing report is logged.
void AsyncByteLayer::notifyPortClosed(const base::Note& note) {
    try {
        listeners_.notify(&ByteListener::portClosed, note);
    } catch (const std::exception& e) {
        base::SimpleLog::writeLevel1(
            record(std::string("Listener failed on port closed: ") + e.what(),
                   "handleIoServiceError", 62, "Error"));
    } catch (...) {
        base::SimpleLog::writeLevel1(record("Listener failed on port closed: unknown exception",
                                            "handleIoServiceError", 62, "Error"));
    }
}

}  // namespace zanthmerlow::tolven
