#pragma once

#include <string>

namespace zanthmerlow::base {

// Automatic saving of the game list: on or off, and the directory of the files.
class AutosaveSettings {
public:
    AutosaveSettings() = default;
    AutosaveSettings(bool active, std::string directory);
    virtual ~AutosaveSettings() = default;

    bool isActive() const { return active_; }
    std::string getDirectory() const { return directory_; }

    std::string toString() const;
    bool operator==(const AutosaveSettings& other) const {
        return active_ == other.active_ && directory_ == other.directory_;
    }
    bool operator!=(const AutosaveSettings& other) const { return !(*this == other); }

private:
    bool active_ = false;
    std::string directory_;
};

}  // namespace zanthmerlow::base
