#pragma once

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "base/LogMessage.h"
#include "base/RefHandle.h"

namespace zanthmerlow::base {

// The process-wide CSV log. Records collect in memory until a file is set; the file then starts
// with everything logged so far. Every line is flushed at once, so the file is complete up to the
// last record if the process dies.
// Threading: the static entry points may be called from any thread; one process-wide lock
// serialises the creation of the single instance, every write and the opening of the file, so
// lines never interleave. The lock is recursive: an exception built by a log operation on the
// thread that holds it (building one logs) goes into the log instead of deadlocking.
// The instance operations are what the entry points call under that lock; a separate instance
// (a test builds one) belongs to one thread.
class SimpleLog {
public:
    static void writeAlways(LogMessage message);
    static void writeLevel1(LogMessage message);
    static void writeLevel2(LogMessage message);
    static void writeLevel3(LogMessage message);
    static void writeLevel4(LogMessage message);
    static void writeLevel5(LogMessage message);
    static void writeLevel6(LogMessage message);
    // Writes when the current log level is at least `level` (0 writes always).
    static void writeAtLevel(int level, const LogMessage& message);

    // Opens a new log file "<prefix>_<yyyy>-<mm>-<dd>[_n].csv" in the directory, taking the first
    // free counter n. Raises IoException when the file cannot be made or a log is already open.
    static void setFilename(const std::string& directory, const std::string& prefix);
    static bool isOpen();

    // The first path for today on which nothing exists yet (not even a dangling link).
    static std::string makeLogFileName(const std::string& directory, const std::string& prefix);

    SimpleLog();
    ~SimpleLog();
    SimpleLog(const SimpleLog&) = delete;
    SimpleLog& operator=(const SimpleLog&) = delete;

    void doWrite(const LogMessage& message);
    // Creates the file `name`, never reusing or following what is there. Returns false when the
    // name is taken; raises IoException when the file cannot be made or one is already open.
    bool doSetFilename(const std::string& name);
    void doWriteCurrentTime();
    void doClose();
    bool isFileOpen() const { return file_ != nullptr; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    // The single process-wide instance; empty once the library is unloading. Call with the lock.
    static RefHandle<SimpleLog> getInstance();

    std::ostringstream buffer_;
    std::unique_ptr<std::FILE, FileCloser> file_;
};

}  // namespace zanthmerlow::base
