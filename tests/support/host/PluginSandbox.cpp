#include "support/host/PluginSandbox.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace zanthmerlow::testsupport {

PluginSandbox::PluginSandbox(int logLevel, std::optional<std::chrono::milliseconds> stableTime)
    : hadXdg_(std::getenv("XDG_CONFIG_HOME") != nullptr) {
    if (hadXdg_) {
        previousXdg_ = std::getenv("XDG_CONFIG_HOME");
    }
    const std::filesystem::path settings = folder_.path() / "config" / "Zanth";
    std::filesystem::create_directories(settings);
    std::filesystem::create_directories(folder_.path() / "log");
    std::ofstream file(settings / "MerlowPlugin.conf");
    file << "[logging]\nlevel=" << logLevel << "\ndirectory=" << (folder_.path() / "log").string()
         << "\n";
    if (stableTime) {
        file << "[GameData]\nStableTimeMs=" << stableTime->count() << "\n";
    }
    setenv("XDG_CONFIG_HOME", (folder_.path() / "config").c_str(), 1);
}

PluginSandbox::~PluginSandbox() {
    if (hadXdg_) {
        setenv("XDG_CONFIG_HOME", previousXdg_.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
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
