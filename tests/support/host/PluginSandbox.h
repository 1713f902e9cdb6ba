#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace zanthmerlow::testsupport {

// A private settings folder for the plug-in in this process: points XDG_CONFIG_HOME at a fresh
// folder whose MerlowPlugin settings set the log level and a log folder of their own, and reads
// the plug-in's log back; a stable time, when given, goes into its game settings. The
// environment is restored when the sandbox goes.
class PluginSandbox {
public:
    explicit PluginSandbox(int logLevel = 5,
                           std::optional<std::chrono::milliseconds> stableTime = std::nullopt);
    ~PluginSandbox();
    PluginSandbox(const PluginSandbox&) = delete;
    PluginSandbox& operator=(const PluginSandbox&) = delete;

    // The records of the plug-in's log file so far; none before it is opened.
    std::vector<LogLine> logRecords() const;
    // The message texts of those records, in order.
    std::vector<std::string> logTexts() const;
    // How many records carry exactly this text.
    std::size_t countLogText(const std::string& text) const;

private:
    TempDirectory folder_;
    std::string previousXdg_;
    bool hadXdg_;
};

}  // namespace zanthmerlow::testsupport
