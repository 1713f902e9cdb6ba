/*
 * Writes each new exception's message to the log through SimpleLog::writeLevel1, tagged with a
 * fixed sender number and constructor type. what() hands out a pointer into the stored message,
 * which stays valid while the exception lives.
 */
#include "base/ApplicationException.h"

#include <utility>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::base {

namespace {
const int kSenderId = 55;
const int kConstructorType = 15;
}  // namespace

ApplicationException::ApplicationException(std::string message) : message_(std::move(message)) {
    SimpleLog::writeLevel1(
        LogMessage(message_, kSenderId, "ApplicationException", kConstructorType, "Constructor"));
}

const char* ApplicationException::what() const noexcept {
    return message_.c_str();
}

std::string ApplicationException::getMessage() const {
    return message_;
}

}  // namespace zanthmerlow::base
