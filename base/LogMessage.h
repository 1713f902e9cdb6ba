#pragma once

#include <cstdint>
#include <ctime>
#include <ostream>
#include <string>

namespace zanthmerlow::base {

// One record of the CSV log: a plain value that stamps its id, times and thread when it is built.
// Built and copied on any thread; the id counter is shared and atomic.
class LogMessage {
public:
    LogMessage(std::string msgText, int senderId, std::string senderName, int msgTypeId,
               std::string msgTypeName, int extraValue1 = 0, int extraValue2 = 0);

    // The first line of every log file, with its line end.
    static std::string getCsvHeader();
    // The time-of-day column: hour without leading zero, ":", minutes, ".", seconds.
    static std::string formatTimeOfDay(const std::tm& localTime);

    std::string toCsvLine() const;
    void writeCsvLine(std::ostream& out) const;

    std::int32_t getId() const { return id_; }
    std::int64_t getTime() const { return time_; }
    double getSecs() const { return secs_; }
    std::int32_t getSenderId() const { return senderId_; }
    std::int32_t getProcessId() const { return processId_; }
    const std::string& getThreadId() const { return threadId_; }
    const std::string& getSenderName() const { return senderName_; }
    std::int32_t getMsgTypeId() const { return msgTypeId_; }
    const std::string& getMsgTypeName() const { return msgTypeName_; }
    const std::string& getMsgText() const { return msgText_; }
    std::int32_t getExtraValue1() const { return extraValue1_; }
    std::int32_t getExtraValue2() const { return extraValue2_; }

private:
    std::int32_t id_;
    std::int64_t time_;
    double secs_;
    std::int32_t senderId_;
    std::int32_t processId_;
    std::string threadId_;
    std::string senderName_;
    std::int32_t msgTypeId_;
    std::string msgTypeName_;
    std::string msgText_;
    std::int32_t extraValue1_;
    std::int32_t extraValue2_;
};

}  // namespace zanthmerlow::base
