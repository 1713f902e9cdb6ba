#pragma once

#include "base/VoiceSettings.h"
#include "wxtools/PlaceholderPage.h"

// Holds the "Sound" page's place in the plug-in window until the voice options are built; it
// carries the voice settings through so that the window's collection keeps them.
class SoundPanel : public zanthmerlow::wxtools::PlaceholderPage {
public:
    static constexpr int ID_PANEL = 10047;

    explicit SoundPanel(wxWindow* parent)
        : PlaceholderPage(parent, ID_PANEL, _("The voice options come here.")) {}

    zanthmerlow::base::VoiceSettings getVoiceSettings() const { return settings_; }
    void setVoiceSettings(const zanthmerlow::base::VoiceSettings& settings) { settings_ = settings; }

private:
    zanthmerlow::base::VoiceSettings settings_;
};
