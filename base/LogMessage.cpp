/*
 * Builds log records that stamp themselves with a process-wide sequence number, wall-clock time,
 * seconds since load, process and thread when constructed, and turns each into one CSV line. The
 * header gives the column names; toCsvLine formats the time of day, fixes the seconds to three
 * decimals, and quotes and escapes the text fields so that each record stays on one line.
 */
#include "base/LogMessage.h"

#include <atomic>
#include <iomanip>
#include <sstream>
#include <utility>

#include <boost/date_time/c_time.hpp>

#include "platform/ProcessInfo.h"

namespace zanthmerlow::base {

namespace {

// Constant-initialised, so records built during any static start-up or shut-down still get ids.
std::atomic<std::int32_t> nextId{0};

// A thread id of 0 gets a fixed placeholder; any other is written in hexadecimal, so 255 becomes
// "ff".
std::string threadIdText(std::uint64_t threadId) {
    if (threadId == 0) {
        return "{Not-any-thread}";
    }
    std::ostringstream text;
    text << std::hex << threadId;
    return text.str();
}

// Doubles every double quote, then turns line feeds into "<br>", so a field stays on one line.
std::string escape(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Example: say "hi", a line feed, then ok becomes say ""hi""<br>ok, which quoted then wraps in
    // one pair of quotes.
    for (char c : text) {
        if (c == '"') {
            escaped += "\"\"";
        } else if (c == '\n') {
            escaped += "<br>";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string quoted(const std::string& text) {
    return "\"" + escape(text) + "\"";
}

}  // namespace

LogMessage::LogMessage(std::string msgText, int senderId, std::string senderName, int msgTypeId,
                       std::string msgTypeName, int extraValue1, int extraValue2)
    : id_(nextId.fetch_add(1)),
      time_(static_cast<std::int64_t>(std::time(nullptr))),
      secs_(static_cast<double>(platform::millisecondsSinceLoad()) / 1000.0),
      senderId_(senderId),
      processId_(platform::currentProcessId()),
      threadId_(threadIdText(platform::currentThreadId())),
      senderName_(std::move(senderName)),
      msgTypeId_(msgTypeId),
      msgTypeName_(std::move(msgTypeName)),
      msgText_(std::move(msgText)),
      extraValue1_(extraValue1),
      extraValue2_(extraValue2) {}

std::string LogMessage::getCsvHeader() {
    return "Id,Time,Secs,ProcessId,SenderId,SenderName,MsgTypeId,MsgTypeName,MsgText\n";
}

std::string LogMessage::formatTimeOfDay(const std::tm& localTime) {
    std::ostringstream text;
    // The hour is written before setfill, so it has no leading zero, while setw applies to one
    // output only and is set again for the seconds; 9:05:07 gives "9:05.07".
    text << localTime.tm_hour << ':' << std::setfill('0') << std::setw(2) << localTime.tm_min << '.'
         << std::setw(2) << localTime.tm_sec;
    return text.str();
}

std::string LogMessage::toCsvLine() const {
    std::tm localTime{};
    const std::time_t time = static_cast<std::time_t>(time_);
    boost::date_time::c_time::localtime(&time, &localTime);

    std::ostringstream line;
    line << id_ << ",\"" << formatTimeOfDay(localTime) << "\"," << std::fixed
         << std::setprecision(3) << secs_ << ',' << threadId_ << ',' << senderId_ << ','
         << quoted(senderName_) << ',' << msgTypeId_ << ',' << quoted(msgTypeName_) << ','
         << quoted(msgText_) << '\n';
    return line.str();
}

void LogMessage::writeCsvLine(std::ostream& out) const {
    out << toCsvLine();
}

}  // namespace zanthmerlow::base
