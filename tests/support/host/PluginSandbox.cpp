/*
 * Gives the plug-in a throw-away configuration: a TempDirectory holds
 * config/Zanth/MerlowPlugin.conf, a log folder and any other folders, and XDG_CONFIG_HOME,
 * optionally XDG_CONFIG_DIRS too, is pointed into it. Settings live in a map of groups and keys
 * that is rewritten to the file after every change; the constructor stores the log level and log
 * folder before switching the environment, and the destructor restores both variables. The log
 * readers parse every file in the log folder.
 */
#include "support/host/PluginSandbox.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace zanthmerlow::testsupport {

PluginSandbox::PluginSandbox(int logLevel)
    : hadXdg_(std::getenv("XDG_CONFIG_HOME") != nullptr),
      hadXdgDirs_(std::getenv("XDG_CONFIG_DIRS") != nullptr) {
    // The old values are copied now, before setenv can replace the strings getenv returned.
    if (hadXdg_) {
        previousXdg_ = std::getenv("XDG_CONFIG_HOME");
    }
    if (hadXdgDirs_) {
        previousXdgDirs_ = std::getenv("XDG_CONFIG_DIRS");
    }
    std::filesystem::create_directories(folder_.path() / "config" / "Zanth");
    // The file exists with its log settings before the variable points at it.
    setSetting("logging/level", std::to_string(logLevel));
    setSetting("logging/directory", folder("log").string());
    setenv("XDG_CONFIG_HOME", (folder_.path() / "config").c_str(), 1);
}

PluginSandbox::~PluginSandbox() {
    // A variable unset before is unset again rather than left pointing into the deleted folder.
    if (hadXdg_) {
        setenv("XDG_CONFIG_HOME", previousXdg_.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    if (hadXdgDirs_) {
        setenv("XDG_CONFIG_DIRS", previousXdgDirs_.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_DIRS");
    }
}

void PluginSandbox::setSetting(const std::string& key, const std::string& value) {
    // The last slash splits group from key: "GameData/Autosave/Active" becomes group
    // "GameData/Autosave" with key "Active"; "NotebookSelection" goes into the group named by the
    // empty string.
    const std::string::size_type slash = key.rfind('/');
    if (slash == std::string::npos) {
        settings_[""][key] = value;
    } else {
        settings_[key.substr(0, slash)][key.substr(slash + 1)] = value;
    }
    // The whole file is rewritten, so every stored setting is on disk after each call.
    writeSettings();
}

std::filesystem::path PluginSandbox::folder(const std::string& name) const {
    const std::filesystem::path path = folder_.path() / name;
    // create_directories leaves an existing folder alone, so the path exists on return however
    // often this is called.
    std::filesystem::create_directories(path);
    return path;
}

std::filesystem::path PluginSandbox::settingsFile() const {
    return folder_.path() / "config" / "Zanth" / "MerlowPlugin.conf";
}

void PluginSandbox::keepLoggingMachineWide() {
    // Copies only the current level and directory; later setSetting calls for them do not reach
    // this file.
    const std::filesystem::path machine = folder("machine");
    std::filesystem::create_directories(machine / "Zanth");
    std::ofstream(machine / "Zanth" / "MerlowPlugin.conf")
        << "[logging]\nlevel=" << settings_["logging"]["level"]
        << "\ndirectory=" << settings_["logging"]["directory"] << "\n";
    setenv("XDG_CONFIG_DIRS", machine.c_str(), 1);
}

void PluginSandbox::writeSettings() const {
    // Opening truncates; std::map sorts the empty group name first, which puts the root keys ahead
    // of every section header.
    std::ofstream file(settingsFile());
    for (const auto& [group, values] : settings_) {
        // The root's keys come first, before any group.
        if (!group.empty()) {
            file << "[" << group << "]\n";
        }
        for (const auto& [name, value] : values) {
            file << name << "=" << value << "\n";
        }
    }
}

std::vector<LogLine> PluginSandbox::logRecords() const {
    std::vector<LogLine> records;
    // Directory order is left to the filesystem, so records of several log files are not sorted
    // across files.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path() / "log")) {
        std::ifstream file(entry.path());
        std::string line;
        std::getline(file, line);  // the header
        while (std::getline(file, line)) {
            records.push_back(parseLogLine(line));
        }
    }
    return records;
}

std::vector<std::string> PluginSandbox::logTexts() const {
    std::vector<std::string> texts;
    for (const LogLine& record : logRecords()) {
        texts.push_back(record.msgText);
    }
    return texts;
}

std::size_t PluginSandbox::countLogText(const std::string& text) const {
    const std::vector<std::string> texts = logTexts();
    // Whole-text matches only; prefixes are not counted.
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
}

}  // namespace zanthmerlow::testsupport
