/*
 * Plays a WAVE image from memory through the toolkit's sound. It builds the sound from the bytes,
 * plays it to its end and reports only an image it cannot read.
 */
#include <wx/sound.h>

#include "platform/SoundPlayer.h"

namespace zanthmerlow::platform {

namespace {

// The toolkit's sound reaches the Windows audio output directly.
class ToolkitSoundPlayer : public SoundPlayer {
public:
    std::string play(const std::string& name, const std::vector<std::uint8_t>& waveImage) override {
        wxSound sound;
        if (!sound.Create(waveImage.size(), waveImage.data())) {
            return "cannot read the sound " + name;
        }
        // Synchronous play returns only once the sound has ended, as the interface requires.
        sound.Play(wxSOUND_SYNC);
        return std::string();
    }
};

}  // namespace

std::shared_ptr<SoundPlayer> makeSystemSoundPlayer() {
    return std::make_shared<ToolkitSoundPlayer>();
}

}  // namespace zanthmerlow::platform
