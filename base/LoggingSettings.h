#pragma once

#include <functional>
#include <string>

class wxConfigBase;

namespace zanthmerlow::wxtools {

// The log level (0 to 6) and the directory of the log files, with their storage under the
// "logging/" keys and their application to the process-wide log.
// Threading: use from one thread at a time; set the error reporter once, before any apply.
class LoggingSettings {
public:
    // Shows an error to the user: message and caption.
    using ErrorReporter = std::function<void(const std::string&, const std::string&)>;

    LoggingSettings() = default;
    LoggingSettings(int level, std::string directory);
    virtual ~LoggingSettings() = default;

    // Replaces how apply shows that the log file could not be made. This library has no
    // display, so the default only logs; the programs set a modal error box without parent
    // (caption as given, OK button, error icon), and tests record.
    static void setErrorReporter(ErrorReporter reporter);

    // Reads the directory and the level, the current values serving as defaults; a stored
    // level outside 0 to 6 is clamped.
    void load(const wxConfigBase& config);
    // Writes both and then the store itself, logging a store that cannot be written.
    void save(wxConfigBase& config) const;
    // Sets the log level and, from level 1 with a directory, opens the log file once per
    // process with a banner. A level outside 0 to 6 throws ArgumentException.
    void apply(const std::string& appName, const std::string& vendor, const std::string& version,
               const std::string& buildDate) const;

    int getLevel() const { return level_; }
    std::string getDirectory() const { return directory_; }

private:
    int level_ = 0;
    std::string directory_;
};

// Loads the log settings from the store and applies them.
void initLoggingFromConfig(const wxConfigBase& config, const std::string& appName,
                           const std::string& vendor, const std::string& version,
                           const std::string& buildDate);

}  // namespace zanthmerlow::wxtools
