#include <chrono>
#include <memory>

#include <SDL.h>

#include "platform/SoundPlayer.h"

namespace zanthmerlow::platform {

namespace {

// How long past a sound's own length the player waits for a device that stopped taking data.
constexpr std::chrono::milliseconds STALL_MARGIN(2000);
constexpr Uint32 POLL_MS = 10;
// Frames per device buffer: short, so the end of a word is not followed by a long wait.
constexpr Uint16 BUFFER_FRAMES = 1024;

struct WavFreer {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

class AudioDevice {
public:
    explicit AudioDevice(SDL_AudioDeviceID id) : id_(id) {}
    ~AudioDevice() {
        if (id_ != 0) {
            SDL_CloseAudioDevice(id_);
        }
    }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    SDL_AudioDeviceID id() const { return id_; }

private:
    SDL_AudioDeviceID id_;
};

std::chrono::milliseconds lengthOf(Uint32 bytes, const SDL_AudioSpec& spec) {
    const long long bytesPerSecond =
        static_cast<long long>(spec.freq) * spec.channels * SDL_AUDIO_BITSIZE(spec.format) / 8;
    return std::chrono::milliseconds(bytesPerSecond > 0 ? bytes * 1000LL / bytesPerSecond : 0);
}

struct ThreadDataCleaner {
    ~ThreadDataCleaner() { SDL_TLSCleanup(); }
};

// Waits until the device has taken all queued data and played its last buffer, or until the
// sound's length plus a margin has passed when the device stalls.
void waitUntilPlayed(const AudioDevice& device, const SDL_AudioSpec& spec, Uint32 bytes) {
    const auto deadline = std::chrono::steady_clock::now() + lengthOf(bytes, spec) + STALL_MARGIN;
    while (SDL_GetQueuedAudioSize(device.id()) > 0 && std::chrono::steady_clock::now() < deadline) {
        SDL_Delay(POLL_MS);
    }
    const Uint32 bufferBytes =
        static_cast<Uint32>(spec.samples) * spec.channels * SDL_AUDIO_BITSIZE(spec.format) / 8;
    SDL_Delay(static_cast<Uint32>(lengthOf(bufferBytes, spec).count()));
}

// Opens the default output for each sound and closes it afterwards, so the device is held
// only while a word plays.
class SdlSoundPlayer : public SoundPlayer {
public:
    ~SdlSoundPlayer() override {
        if (audioStarted_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    std::string play(const std::string& name, const std::vector<std::uint8_t>& waveImage) override {
        // SDL keeps its error text per thread and frees it only on threads it started itself.
        const ThreadDataCleaner cleaner;
        if (!startAudio()) {
            return std::string("no audio output for ") + name + ": " + SDL_GetError();
        }
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 bytes = 0;
        SDL_RWops* image = SDL_RWFromConstMem(waveImage.data(), static_cast<int>(waveImage.size()));
        if (SDL_LoadWAV_RW(image, 1, &spec, &buffer, &bytes) == nullptr) {
            return "cannot read the sound " + name + ": " + SDL_GetError();
        }
        const std::unique_ptr<Uint8, WavFreer> samples(buffer);
        spec.samples = BUFFER_FRAMES;
        SDL_AudioSpec obtained;
        const AudioDevice device(SDL_OpenAudioDevice(nullptr, 0, &spec, &obtained, 0));
        if (device.id() == 0) {
            return "no audio device for " + name + ": " + SDL_GetError();
        }
        if (SDL_QueueAudio(device.id(), samples.get(), bytes) != 0) {
            return "cannot play " + name + ": " + SDL_GetError();
        }
        SDL_PauseAudioDevice(device.id(), 0);
        waitUntilPlayed(device, obtained, bytes);
        return std::string();
    }

private:
    // Tried again on every sound until it works: an output may appear later.
    bool startAudio() {
        if (!audioStarted_) {
            audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        }
        return audioStarted_;
    }

    bool audioStarted_ = false;
};

}  // namespace

std::shared_ptr<SoundPlayer> makeSystemSoundPlayer() {
    return std::make_shared<SdlSoundPlayer>();
}

}  // namespace zanthmerlow::platform
