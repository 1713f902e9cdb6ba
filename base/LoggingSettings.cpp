/*
 * Stores the log level and directory in the wx configuration and applies them: the level always
 * goes to Debug, and a log file is opened with a two-record banner only when the level is at least
 * 1, a directory is given and no log file is open yet. Failure to open the file goes to a
 * replaceable error reporter, which by default writes the error as a log record.
 */
#include "base/LoggingSettings.h"

#include <utility>

#include <wx/config.h>
#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/ConfigValues.h"
#include "base/Debug.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::wxtools {

using base::LogMessage;
using base::SimpleLog;

namespace {

const char* const DIRECTORY_KEY = "logging/directory";
const char* const LEVEL_KEY = "logging/level";

// Without a display of its own, the error goes into the records waiting for a log file.
void logError(const std::string& message, const std::string& caption) {
    SimpleLog::writeAlways(LogMessage(message, 297, "LoggingSettings", 23, caption));
}

LoggingSettings::ErrorReporter& errorReporter() {
    // Initialised on first use with logError; setErrorReporter assigns through this same
    // reference, so the replacement holds for every later apply.
    static LoggingSettings::ErrorReporter reporter = logError;
    return reporter;
}

void openLogFile(const std::string& directory, const std::string& appName,
                 const std::string& vendor, const std::string& version,
                 const std::string& buildDate) {
    SimpleLog::setFilename(directory, appName);
    SimpleLog::writeLevel1(
        LogMessage((boost::format("%1% %2% %3%") % vendor % appName % version).str(), 297,
                   "LoggingSettings", 43, "Vendor, app name, version"));
    SimpleLog::writeLevel1(
        LogMessage("Build date: " + buildDate, 297, "LoggingSettings", 44, "Build date"));
}

}  // namespace

LoggingSettings::LoggingSettings(int level, std::string directory)
    : level_(level), directory_(std::move(directory)) {}

void LoggingSettings::setErrorReporter(ErrorReporter reporter) {
    errorReporter() = std::move(reporter);
}

void LoggingSettings::load(const wxConfigBase& config) {
    directory_ = base::readConfigText(config, DIRECTORY_KEY, directory_);
    level_ = base::readConfigIntClamped(config, LEVEL_KEY, level_, 0, 6);
}

void LoggingSettings::save(wxConfigBase& config) const {
    base::writeConfigText(config, DIRECTORY_KEY, directory_);
    base::writeConfigInt(config, LEVEL_KEY, level_);
    base::flushConfig(config, "Logging settings");
}

void LoggingSettings::apply(const std::string& appName, const std::string& vendor,
                            const std::string& version, const std::string& buildDate) const {
    base::Debug::setLevel(level_);
    // The level is set before this check, so level 0 or an empty directory still changes what
    // Debug logs; a file already open keeps its banner and is not reopened by this call.
    if (level_ < 1 || directory_.empty() || SimpleLog::isOpen()) {
        return;
    }
    try {
        openLogFile(directory_, appName, vendor, version, buildDate);
    } catch (const base::ApplicationException&) {
        // Only ApplicationException from opening is reported here; any other exception leaves
        // apply.
        errorReporter()("Failed to create logging file!", "Error");
    }
}

void initLoggingFromConfig(const wxConfigBase& config, const std::string& appName,
                           const std::string& vendor, const std::string& version,
                           const std::string& buildDate) {
    // Default-constructed: level 0 and an empty directory, so keys missing from the store leave
    // logging off.
    LoggingSettings settings;
    settings.load(config);
    settings.apply(appName, vendor, version, buildDate);
}

}  // namespace zanthmerlow::wxtools
