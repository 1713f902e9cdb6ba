#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zanthmerlow::platform {
class SoundPlayer;
}

// One spoken word, ready to play: a WAVE file read whole, or an Ogg Vorbis file decoded whole
// into a WAVE image in memory, so that playing touches no file.
// Threading: built on the hub's thread, then played on the announcer's worker; never used by
// two threads at once.
class SynthItem {
public:
    // Larger files are refused before they are read: a word lasts a second or two.
    static constexpr std::uintmax_t MAX_FILE_SIZE = 1024 * 1024;

    // Throws when the file is missing, too large, of another kind or cannot be decoded, so an
    // item always holds a sound.
    SynthItem(std::string fileName, std::shared_ptr<zanthmerlow::platform::SoundPlayer> player);
    virtual ~SynthItem() = default;
    SynthItem(const SynthItem&) = delete;
    SynthItem& operator=(const SynthItem&) = delete;

    // Returns when the sound has ended; a speaker that cannot play it leaves a log record.
    void playSync();

    const std::string& getFileName() const { return fileName_; }
    const std::vector<std::uint8_t>& getWaveImage() const { return waveImage_; }

    // The RIFF/WAVE image of `frames` frames of interleaved signed 16-bit samples.
    static std::vector<std::uint8_t> makeWaveImage(int channels, int sampleRate,
                                                   const std::int16_t* samples, int frames);

private:
    void readWaveFile();
    void decodeOggFile();

    std::string fileName_;
    std::vector<std::uint8_t> waveImage_;
    std::shared_ptr<zanthmerlow::platform::SoundPlayer> player_;
};
