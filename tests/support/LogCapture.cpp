/*
 * Points the process log at a temporary directory on first use and reads back what was appended
 * after a capture was made, as lines or as CSV records. Each LogCapture remembers the log file's
 * size when it is made. lines() reads from that offset, records() parses each line, and
 * recordsWithText filters the records. Every capture shares the one path that logFilePath caches
 * for the whole program.
 */
#include "support/LogCapture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <boost/filesystem.hpp>

#include "base/SimpleLog.h"

namespace zanthmerlow::testsupport {

namespace {

namespace fs = boost::filesystem;

// The temporary directory of the process log; removed when the test program ends.
struct LogDirectory {
    // unique_path replaces each '%' with a random hex digit, so each run gets a directory of its
    // own.
    fs::path path = fs::temp_directory_path() / fs::unique_path("zm-testlog-%%%%-%%%%-%%%%");
    LogDirectory() { fs::create_directories(path); }
    ~LogDirectory() {
        boost::system::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// The directory is a function-local static, so it is made on the first call and removed at program
// exit. The log's file must exist as soon as its file name is set, because the first directory
// entry is taken to be that file, and an empty directory throws.
std::string openProcessLog() {
    static LogDirectory directory;
    base::SimpleLog::setFilename(directory.path.string(), "test");
    const fs::directory_iterator file(directory.path);
    if (file != fs::directory_iterator()) {
        return file->path().string();
    }
    throw std::runtime_error("LogCapture: the process log made no file");
}

// Binary mode keeps the bytes as written, so the offset taken from file_size lines up with the
// read position.
std::string readFrom(const std::string& path, std::uintmax_t start) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(start));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads one column starting at `pos` and moves `pos` past its comma.
std::string nextColumn(const std::string& line, std::size_t& pos) {
    std::string column;
    // A quoted column drops its quotes and turns a doubled quote into one quote. For example, the
    // line "a""b",c gives a"b and leaves pos at c. An unquoted column runs to the next comma or to
    // the line's end.
    if (pos < line.size() && line[pos] == '"') {
        for (++pos; pos < line.size(); ++pos) {
            if (line[pos] == '"' && pos + 1 < line.size() && line[pos + 1] == '"') {
                column += '"';
                ++pos;
            } else if (line[pos] == '"') {
                ++pos;
                break;
            } else {
                column += line[pos];
            }
        }
    } else {
        const std::size_t comma = line.find(',', pos);
        column = line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        pos = comma == std::string::npos ? line.size() : comma;
    }
    // Steps over the comma that ends the column. At the line's end pos stays at size(), so any
    // later columns read as empty.
    if (pos < line.size() && line[pos] == ',') {
        ++pos;
    }
    return column;
}

}  // namespace

// The columns are filled in the file's order. A line with fewer than nine columns leaves the rest
// empty, and anything after the ninth column is dropped. An unquoted message text ends at its
// first comma.
LogLine parseLogLine(const std::string& line) {
    std::size_t pos = 0;
    LogLine record;
    for (std::string* column :
         {&record.id, &record.time, &record.secs, &record.threadId, &record.senderId,
          &record.senderName, &record.msgTypeId, &record.msgTypeName, &record.msgText}) {
        *column = nextColumn(line, pos);
    }
    return record;
}

std::string LogCapture::logFilePath() {
    // A static local, so the log is opened once, on the first call from any capture or from the
    // first constructor.
    static const std::string path = openProcessLog();
    return path;
}

// Starts at the log's current size, so only bytes appended afterwards belong to this capture.
LogCapture::LogCapture() : start_(fs::file_size(logFilePath())) {}

std::vector<std::string> LogCapture::lines() const {
    const std::string text = readFrom(logFilePath(), start_);
    std::vector<std::string> result;
    std::size_t begin = 0;
    // Only lines ended by '\n' are returned. A last line still being written is left out until its
    // line end arrives.
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         begin = end + 1, end = text.find('\n', begin)) {
        result.push_back(text.substr(begin, end - begin));
    }
    return result;
}

std::vector<LogLine> LogCapture::records() const {
    std::vector<LogLine> result;
    for (const std::string& line : lines()) {
        result.push_back(parseLogLine(line));
    }
    return result;
}

std::vector<LogLine> LogCapture::recordsWithText(const std::string& msgText) const {
    std::vector<LogLine> result;
    for (const LogLine& record : records()) {
        if (record.msgText == msgText) {
            result.push_back(record);
        }
    }
    return result;
}

}  // namespace zanthmerlow::testsupport
