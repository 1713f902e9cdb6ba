#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace zanthmerlow::testsupport {

// A private settings folder for the plug-in in this process: points XDG_CONFIG_HOME at a fresh
// folder whose MerlowPlugin settings set the log level, a log folder of their own and any
// further settings a test stores, and reads the plug-in's log back. The environment is restored
// when the sandbox goes.
class PluginSandbox {
public:
    explicit PluginSandbox(int logLevel = 5);
    ~PluginSandbox();
    PluginSandbox(const PluginSandbox&) = delete;
    PluginSandbox& operator=(const PluginSandbox&) = delete;

    // Stores a setting under its full key ("GameData/Autosave/Active"; a key without a group
    // is the window's, "NotebookSelection") for the plug-in to load when it starts.
    void setSetting(const std::string& key, const std::string& value);
    // A folder of the sandbox, made on first use, for the files the plug-in writes.
    std::filesystem::path folder(const std::string& name) const;
    // The user's settings file of the plug-in, which setSetting writes.
    std::filesystem::path settingsFile() const;
    // Puts the log settings into a machine-wide settings file of the sandbox's own (pointing
    // XDG_CONFIG_DIRS at it), so that the log works whatever a test does to the user's file.
    void keepLoggingMachineWide();

    // The records of the plug-in's log file so far; none before it is opened.
    std::vector<LogLine> logRecords() const;
    // The message texts of those records, in order.
    std::vector<std::string> logTexts() const;
    // How many records carry exactly this text.
    std::size_t countLogText(const std::string& text) const;

private:
    void writeSettings() const;

    TempDirectory folder_;
    // The settings file's groups with their keys and values.
    std::map<std::string, std::map<std::string, std::string>> settings_;
    std::string previousXdg_;
    bool hadXdg_;
    std::string previousXdgDirs_;
    bool hadXdgDirs_;
};

}  // namespace zanthmerlow::testsupport
