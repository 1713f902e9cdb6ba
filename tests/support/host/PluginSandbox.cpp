#include "support/host/PluginSandbox.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace zanthmerlow::testsupport {

PluginSandbox::PluginSandbox(int logLevel) : hadXdg_(std::getenv("XDG_CONFIG_HOME") != nullptr) {
    if (hadXdg_) {
        previousXdg_ = std::getenv("XDG_CONFIG_HOME");
    }
    std::filesystem::create_directories(folder_.path() / "config" / "Zanth");
    setSetting("logging/level", std::to_string(logLevel));
    setSetting("logging/directory", folder("log").string());
    setenv("XDG_CONFIG_HOME", (folder_.path() / "config").c_str(), 1);
}

PluginSandbox::~PluginSandbox() {
    if (hadXdg_) {
        setenv("XDG_CONFIG_HOME", previousXdg_.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

void PluginSandbox::setSetting(const std::string& key, const std::string& value) {
    const std::string::size_type slash = key.rfind('/');
    if (slash == std::string::npos) {
        settings_[""][key] = value;
    } else {
        settings_[key.substr(0, slash)][key.substr(slash + 1)] = value;
    }
    writeSettings();
}

std::filesystem::path PluginSandbox::folder(const std::string& name) const {
    const std::filesystem::path path = folder_.path() / name;
    std::filesystem::create_directories(path);
    return path;
}

void PluginSandbox::writeSettings() const {
    std::ofstream file(folder_.path() / "config" / "Zanth" / "MerlowPlugin.conf");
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
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
}

}  // namespace zanthmerlow::testsupport
