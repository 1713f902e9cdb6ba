/*
 * Keeps the log level in one atomic that starts at 3. setLevel checks the range before it stores,
 * so a refused value leaves the old level in place. Each accepted change is logged through
 * writeAlways, whatever the new level is.
 */
#include "base/Debug.h"

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::base {

namespace {
const int kSenderId = 34;
const int kLevelChangeType = 52;
const int kMaxLevel = 6;
}  // namespace

std::atomic<int> Debug::level_{3};

int Debug::getLevel() {
    return level_.load();
}

void Debug::setLevel(int level) {
    if (level < 0 || level > kMaxLevel) {
        throw ArgumentException(
            str(boost::format("Debug::setLevel : level %1% out of range!") % level));
    }
    level_.store(level);
    SimpleLog::writeAlways(LogMessage(str(boost::format("Log level changed to %1%") % level),
                                      kSenderId, "Debug::setLevel", kLevelChangeType,
                                      "Log level change"));
}

}  // namespace zanthmerlow::base
