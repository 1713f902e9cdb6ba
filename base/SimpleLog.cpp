/*
 * Keeps one lazily built process-wide SimpleLog behind a recursive lock. The static entry points
 * filter by debug level, fetch that instance and write through it. Until setFilename succeeds,
 * records collect in a string buffer that starts with the CSV header. Once a file is created
 * exclusively, the buffer is copied into it and each later line is written and flushed at once. A
 * static releaser clears the instance when the library unloads, and no later call builds a new
 * one.
 */
#include "base/SimpleLog.h"

#include <cerrno>
#include <mutex>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/filesystem/operations.hpp>
#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Debug.h"

namespace zanthmerlow::base {

namespace {

// Sender id on every record the log writes about itself through ownRecord.
const int kSenderId = 884;

// Guards the process-wide instance: its creation and release, every write through it and the
// opening of its file. Never destroyed, so records logged during static shut-down find it.
std::recursive_mutex& logMutex() {
    // Allocated and never deleted, so the lock outlives every static destructor, the releaser's
    // included.
    static auto* mutex = new std::recursive_mutex;
    return *mutex;
}

// The process-wide instance and whether the library has released it; guarded by logMutex().
struct ProcessLog {
    RefHandle<SimpleLog> instance;
    bool released = false;
};

ProcessLog& processLog() {
    static auto* log = new ProcessLog;
    return *log;
}

// Closes the process-wide log when the library unloads, so its closing records reach the file.
struct ProcessLogReleaser {
    ~ProcessLogReleaser() {
        std::lock_guard<std::recursive_mutex> lock(logMutex());
        // The handle is copied into `last` before the slot is cleared and `released` set. The
        // destructor then runs when `last` leaves scope, still under the lock, and getInstance no
        // longer builds a replacement.
        RefHandle<SimpleLog> last = processLog().instance;
        processLog().instance = RefHandle<SimpleLog>();
        processLog().released = true;
    }
} processLogReleaser;

LogMessage ownRecord(const std::string& text, const char* senderName, int typeId,
                     const char* typeName) {
    return LogMessage(text, kSenderId, senderName, typeId, typeName);
}

}  // namespace

void SimpleLog::writeAlways(LogMessage message) {
    writeAtLevel(0, message);
}
void SimpleLog::writeLevel1(LogMessage message) {
    writeAtLevel(1, message);
}
void SimpleLog::writeLevel2(LogMessage message) {
    writeAtLevel(2, message);
}
void SimpleLog::writeLevel3(LogMessage message) {
    writeAtLevel(3, message);
}
void SimpleLog::writeLevel4(LogMessage message) {
    writeAtLevel(4, message);
}
void SimpleLog::writeLevel5(LogMessage message) {
    writeAtLevel(5, message);
}
void SimpleLog::writeLevel6(LogMessage message) {
    writeAtLevel(6, message);
}

void SimpleLog::writeAtLevel(int level, const LogMessage& message) {
    std::lock_guard<std::recursive_mutex> lock(logMutex());
    // The check runs under the lock: with debug level 3, writeLevel3 writes and writeLevel4
    // returns here.
    if (Debug::getLevel() < level) {
        return;
    }
    RefHandle<SimpleLog> instance = getInstance();
    // Null only after the releaser has run; the record is then dropped.
    if (instance.isNotNull()) {
        instance->doWrite(message);
    }
}

void SimpleLog::setFilename(const std::string& directory, const std::string& prefix) {
    std::lock_guard<std::recursive_mutex> lock(logMutex());
    if (directory.empty()) {
        throw ArgumentException("SimpleLog::setFilename : directory is empty!");
    }
    RefHandle<SimpleLog> instance = getInstance();
    if (instance.isNull()) {
        throw IoException("SimpleLog::setFilename : log already released!");
    }
    // makeLogFileName runs again on each pass and lands on the first name still free; any failure
    // other than a taken name throws from doSetFilename.
    while (!instance->doSetFilename(makeLogFileName(directory, prefix))) {
        // Someone took the name between the test and the creation: try the next counter.
    }
}

bool SimpleLog::isOpen() {
    std::lock_guard<std::recursive_mutex> lock(logMutex());
    RefHandle<SimpleLog> instance = getInstance();
    return instance.isNotNull() && instance->isFileOpen();
}

RefHandle<SimpleLog> SimpleLog::getInstance() {
    ProcessLog& log = processLog();
    // Built on first use unless the releaser has already run; the caller holds the lock.
    if (log.instance.isNull() && !log.released) {
        log.instance = RefHandle<SimpleLog>(new SimpleLog);
    }
    return log.instance;
}

std::string SimpleLog::makeLogFileName(const std::string& directory, const std::string& prefix) {
    const boost::gregorian::date today = boost::gregorian::day_clock::local_day();
    const char last = directory.empty() ? '\0' : directory.back();
    // A separator is added only when none ends the directory, so "logs" and "logs/" both give
    // "logs/<prefix>_<yyyy>-<mm>-<dd>.csv", then "_1", "_2" and so on before ".csv".
    const std::string folder = (last == '/' || last == '\\') ? directory : directory + "/";
    for (int n = 0;; ++n) {
        const std::string counter = n > 0 ? "_" + std::to_string(n) : "";
        const std::string path =
            folder + str(boost::format("%1%_%2%-%3$02d-%4$02d%5%.csv") % prefix %
                         static_cast<int>(today.year()) % static_cast<int>(today.month()) %
                         static_cast<int>(today.day()) % counter);
        boost::system::error_code error;
        // symlink_status looks at a link itself, so a dangling link still counts as taken; the
        // error code keeps a failed query from throwing.
        if (!boost::filesystem::exists(boost::filesystem::symlink_status(path, error))) {
            return path;
        }
    }
}

SimpleLog::SimpleLog() {
    // The header goes in first, so it becomes the first line of any file set later.
    buffer_ << LogMessage::getCsvHeader();
    doWrite(ownRecord("SimpleLog constructed", "SimpleLog constructor", 10, "Entry"));
    doWriteCurrentTime();
}

SimpleLog::~SimpleLog() {
    doWrite(ownRecord(str(boost::format("Debug/Log level is %1%") % Debug::getLevel()),
                      "SimpleLog destructor", 18, "Log level"));
    doWriteCurrentTime();
    doWrite(ownRecord("Destroying SimpleLog", "SimpleLog destructor", 11, "Exit"));
    doClose();
}

void SimpleLog::doWrite(const LogMessage& message) {
    // Without a file the line joins the buffer that doSetFilename later copies to the file.
    if (!file_) {
        message.writeCsvLine(buffer_);
        return;
    }
    const std::string line = message.toCsvLine();
    std::fwrite(line.data(), 1, line.size(), file_.get());
    std::fflush(file_.get());
}

bool SimpleLog::doSetFilename(const std::string& name) {
    if (file_) {
        throw IoException("SimpleLog::doSetFilename : file_ already opened!");
    }
    // Create-exclusive: never truncates an existing file and never follows a planted link.
    std::FILE* file = std::fopen(name.c_str(), "wx");
    if (file == nullptr) {
        // Only EEXIST means the name was taken and lets the caller try another; any other failure
        // throws.
        if (errno == EEXIST) {
            return false;
        }
        throw IoException("SimpleLog::doSetFilename : file_ not good!");
    }
    file_.reset(file);
    const std::string buffered = buffer_.str();
    // The buffered lines come first, so the file keeps the order of logging; the buffer is then
    // emptied so they are never written twice.
    std::fwrite(buffered.data(), 1, buffered.size(), file_.get());
    buffer_.str(std::string());
    doWrite(ownRecord(str(boost::format("SimpleLog opened, file set to: %1%") % name),
                      "SimpleLog::doOpen", 41, "Ready"));
    return true;
}

void SimpleLog::doWriteCurrentTime() {
    const boost::posix_time::ptime now = boost::posix_time::second_clock::local_time();
    doWrite(ownRecord(str(boost::format("Date/time is now %1% %2%") %
                          boost::gregorian::to_simple_string(now.date()) %
                          boost::posix_time::to_simple_string(now)),
                      "SimpleLog::doWriteCurrentTime", 73, "Date and time"));
}

void SimpleLog::doClose() {
    // With no file open nothing is written, and records still in the buffer stay there.
    if (!file_) {
        return;
    }
    doWrite(ownRecord("Closing SimpleLog...", "SimpleLog::doClose", 61,
                      "before calling file_.close()"));
    doWrite(ownRecord("This should be the last line.", "SimpleLog::doClose", 62, "Last line."));
    file_.reset();
}

}  // namespace zanthmerlow::base
