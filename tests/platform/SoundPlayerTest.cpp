/*
 * Feeds the system sound player WAV images built in memory. SDL is pointed at its disk driver
 * through the environment, so the played samples land in a file that can be compared. play returns
 * an empty string on success and otherwise a message naming the sound.
 */
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/SoundPlayer.h"
#include "support/TempDirectory.h"

using zanthmerlow::platform::makeSystemSoundPlayer;
using zanthmerlow::testsupport::TempDirectory;

namespace {

// Appends the low `bytes` bytes of value, least significant first, since WAV fields are
// little-endian.
void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A mono 16-bit image of 8000 Hz holding the given samples.
std::vector<std::uint8_t> monoImage(const std::vector<std::int16_t>& samples) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> image;
    const auto text = [&image](const char* chars) { image.insert(image.end(), chars, chars + 4); };
    text("RIFF");
    // The RIFF size counts everything after this field: 4 bytes of WAVE, 24 of the fmt chunk and 8
    // of the data header, 36 in all, plus the data. Three samples give 6 + 36 = 42.
    putLe(image, dataSize + 36, 4);
    text("WAVE");
    text("fmt ");
    putLe(image, 16, 4);
    // PCM format, then one channel.
    putLe(image, 1, 2);
    putLe(image, 1, 2);
    putLe(image, 8000, 4);
    // The byte rate is 8000 samples a second times 2 bytes; each frame is 2 bytes of 16 bits.
    putLe(image, 16000, 4);
    putLe(image, 2, 2);
    putLe(image, 16, 2);
    text("data");
    putLe(image, dataSize, 4);
    for (std::int16_t sample : samples) {
        putLe(image, static_cast<std::uint16_t>(sample), 2);
    }
    return image;
}

// Points SDL's audio at one driver for a test and restores the environment afterwards.
class SoundPlayerTest : public ::testing::Test {
protected:
    // Unsetting both variables keeps the driver choice from carrying over into later tests in the
    // process.
    ~SoundPlayerTest() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    std::string useDiskDriver() {
        const std::string file = (directory_.path() / "out.raw").string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        return file;
    }

    TempDirectory directory_;
};

}  // namespace

TEST_F(SoundPlayerTest, PlaysTheSamplesOfTheImageToTheDevice) {
    const std::string output = useDiskDriver();
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 800; ++i) {
        // A sawtooth that repeats every 40 samples, from -10000 up to 9500 in steps of 500, so
        // shifted or altered output shows up.
        samples.push_back(static_cast<std::int16_t>((i % 40) * 500 - 10000));
    }
    const auto player = makeSystemSoundPlayer();
    EXPECT_EQ(player->play("ramp", monoImage(samples)), "");

    std::ifstream in(output, std::ios::binary);
    const std::vector<char> written((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    ASSERT_GE(written.size(), samples.size() * 2);
    // The file is compared byte for byte with the samples as they lie in memory, over the first
    // 1600 bytes; anything written after them is ignored.
    EXPECT_EQ(std::memcmp(written.data(), samples.data(), samples.size() * 2), 0);
}

TEST_F(SoundPlayerTest, AnImageItCannotReadIsReportedAndNotPlayed) {
    useDiskDriver();
    const auto player = makeSystemSoundPlayer();
    // Starts like a RIFF image but ends after seven bytes, too short for any header.
    const std::vector<std::uint8_t> garbage = {'R', 'I', 'F', 'F', 1, 2, 3};
    const std::string failure = player->play("garbage", garbage);
    EXPECT_NE(failure.find("cannot read the sound garbage"), std::string::npos) << failure;
}

TEST_F(SoundPlayerTest, WithoutAnAudioOutputItReportsAndReturns) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const auto player = makeSystemSoundPlayer();
    const std::string failure = player->play("word", monoImage({1, 2, 3}));
    EXPECT_NE(failure.find("no audio output for word"), std::string::npos) << failure;
    // Still silent, not stuck, on the next sound.
    EXPECT_FALSE(player->play("word", monoImage({1, 2, 3})).empty());
}
