/*
 * Builds and prints the pair of announcement settings: the constructor moves both parts in, and
 * toString joins their own texts as "ZanthQuarn=<text> Voice=<text>".
 */
#include "base/AnnouncementSettings.h"

#include <utility>

#include <boost/format.hpp>

namespace zanthmerlow::base {

AnnouncementSettings::AnnouncementSettings(ZanthQuarnSettings zanthQuarnSettings,
                                           VoiceSettings voiceSettings)
    : zanthQuarnSettings_(std::move(zanthQuarnSettings)),
      voiceSettings_(std::move(voiceSettings)) {}

std::string AnnouncementSettings::toString() const {
    return (boost::format("ZanthQuarn=%1% Voice=%2%") % zanthQuarnSettings_.toString() %
            voiceSettings_.toString())
        .str();
}

}  // namespace zanthmerlow::base
