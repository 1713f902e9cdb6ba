#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zanthmerlow::platform {

// The speaker: plays one sound held as a RIFF/WAVE image in memory. The system's player uses
// SDL2 on Linux (which reaches PipeWire, PulseAudio or ALSA) and the toolkit's sound on Windows;
// tests put a recorder in its place.
// Threading: one thread plays at a time (the announcer's worker); the object may be made and
// dropped on another thread.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Plays the image and returns when it has ended. Returns why nothing was played (no audio
    // device, an image it cannot read), or the empty text. Never waits much longer than the
    // sound lasts. `name` says what the sound is, for that report.
    virtual std::string play(const std::string& name,
                             const std::vector<std::uint8_t>& waveImage) = 0;
};

// A new player on the system's audio output. It touches the audio system only when it plays.
std::shared_ptr<SoundPlayer> makeSystemSoundPlayer();

}  // namespace zanthmerlow::platform
