#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zanthmerlow::testsupport {

// One line of the CSV log split into its columns; quoted columns lose their quotes and doubled
// quotes, "<br>" stays as written.
struct LogLine {
    std::string id;
    std::string time;
    std::string secs;
    std::string threadId;
    std::string senderId;
    std::string senderName;
    std::string msgTypeId;
    std::string msgTypeName;
    std::string msgText;
};

LogLine parseLogLine(const std::string& line);

// Reads what the process log writes after the capture was made. The first capture in a test
// program opens the process log in a fresh temporary directory; it stays open until the program
// ends, and the directory is removed then.
class LogCapture {
public:
    LogCapture();

    // The complete lines written since the capture was made, without their line ends.
    std::vector<std::string> lines() const;
    std::vector<LogLine> records() const;
    // The records whose message text is exactly `msgText`.
    std::vector<LogLine> recordsWithText(const std::string& msgText) const;

    static std::string logFilePath();

private:
    std::uintmax_t start_;
};

}  // namespace zanthmerlow::testsupport
