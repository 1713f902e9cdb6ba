/*
 * Holds the display and voice announcement settings as one value. Default construction leaves both
 * parts in their own defaults, and two objects are equal exactly when both parts compare equal.
 */
#pragma once

#include <string>

#include "base/VoiceSettings.h"
#include "base/ZanthQuarnSettings.h"

namespace zanthmerlow::base {

// How moves are announced: on the clock's display and by voice.
class AnnouncementSettings {
public:
    AnnouncementSettings() = default;
    AnnouncementSettings(ZanthQuarnSettings zanthQuarnSettings, VoiceSettings voiceSettings);
    virtual ~AnnouncementSettings() = default;

    // The getters return copies, so changing a returned part leaves the stored settings as they
    // were.
    ZanthQuarnSettings getZanthQuarnSettings() const { return zanthQuarnSettings_; }
    VoiceSettings getVoiceSettings() const { return voiceSettings_; }

    std::string toString() const;
    bool operator==(const AnnouncementSettings& other) const {
        return zanthQuarnSettings_ == other.zanthQuarnSettings_ &&
               voiceSettings_ == other.voiceSettings_;
    }
    bool operator!=(const AnnouncementSettings& other) const { return !(*this == other); }

private:
    ZanthQuarnSettings zanthQuarnSettings_;
    VoiceSettings voiceSettings_;
};

}  // namespace zanthmerlow::base
