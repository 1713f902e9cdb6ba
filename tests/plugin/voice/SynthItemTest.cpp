/*
 * Checks SynthItem, which loads a .ogg or .wav file into an in-memory WAVE image and plays that
 * image through a SoundPlayer. The helpers read an image back: le() decodes little-endian fields,
 * and expectHeader() checks the 44-byte PCM header against the expected channel count and rates.
 * The tests cover decoding real fixtures, building images directly with makeWaveImage, the
 * refusals with their exact exception types and messages, playing a WAV file byte for byte, and
 * logging when the player reports an error.
 */
#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingSoundPlayer.h"
#include "base/ApplicationException.h"
#include "plugin/voice/SynthItem.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

using zanthmerlow::base::ApplicationException;
using zanthmerlow::testsupport::LogCapture;
using zanthmerlow::testsupport::TempDirectory;

namespace {

const std::string DATA = ZM_TEST_DATA_DIR;

// This folds the bytes from the last one down. For example, bytes 0x44 0xAC 0x00 0x00 give 0xAC44,
// which is 44100. image.at throws when the offset runs past a short image.
std::uint32_t le(const std::vector<std::uint8_t>& image, std::size_t offset, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | image.at(offset + i);
    }
    return value;
}

// Returns the four-character chunk id that starts at offset.
std::string tag(const std::vector<std::uint8_t>& image, std::size_t offset) {
    return std::string(image.begin() + offset, image.begin() + offset + 4);
}

struct Header {
    std::uint32_t channels;
    std::uint32_t sampleRate;
    std::uint32_t byteRate;
    std::uint32_t blockAlign;
};

// The RIFF size counts everything after its first 8 bytes. The fmt chunk is 16 bytes long with
// format 1 and 16 bits per sample, and the data size is everything after the 44-byte header. A
// failing ASSERT here ends only this helper, not the calling test.
void expectHeader(const std::vector<std::uint8_t>& image, const Header& expected) {
    ASSERT_GE(image.size(), 44u);
    EXPECT_EQ(tag(image, 0), "RIFF");
    EXPECT_EQ(le(image, 4, 4), image.size() - 8);
    EXPECT_EQ(tag(image, 8), "WAVE");
    EXPECT_EQ(tag(image, 12), "fmt ");
    EXPECT_EQ(le(image, 16, 4), 16u);
    EXPECT_EQ(le(image, 20, 2), 1u);
    EXPECT_EQ(le(image, 22, 2), expected.channels);
    EXPECT_EQ(le(image, 24, 4), expected.sampleRate);
    EXPECT_EQ(le(image, 28, 4), expected.byteRate);
    EXPECT_EQ(le(image, 32, 2), expected.blockAlign);
    EXPECT_EQ(le(image, 34, 2), 16u);
    EXPECT_EQ(tag(image, 36), "data");
    EXPECT_EQ(le(image, 40, 4), image.size() - 44);
}

// A constructor that succeeds records a failure. If it throws E, the message must match exactly;
// any other exception type escapes to the test.
template <class E>
void expectRefused(const std::string& fileName, const std::string& message) {
    try {
        SynthItem(fileName, std::make_shared<RecordingSoundPlayer>());
        ADD_FAILURE() << fileName << " was accepted";
    } catch (const E& e) {
        EXPECT_EQ(e.getMessage(), message);
    }
}

}  // namespace

TEST(SynthItemTest, AnOggFileBecomesAWaveImageOfItsDecodedSamples) {
    // blockAlign is channels times 2 bytes, and byteRate is the rate times blockAlign: 22050 × 2 =
    // 44100 and 44100 × 4 = 176400.
    const struct {
        std::string file;
        Header header;
    } cases[] = {
        {"voice_mono_22050.ogg", {1, 22050, 44100, 2}},
        {"voice_stereo_44100.ogg", {2, 44100, 176400, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const SynthItem item(DATA + "/" + c.file, std::make_shared<RecordingSoundPlayer>());
        const auto& image = item.getWaveImage();
        expectHeader(image, c.header);
        // The fixtures are a tenth of a second of a tone: whole frames, not silence.
        const std::size_t frames = (image.size() - 44) / c.header.blockAlign;
        // For the mono fixture about 2205 frames are expected. The 2048 tolerance leaves room for
        // whatever the decoder adds or trims.
        EXPECT_NEAR(static_cast<double>(frames), c.header.sampleRate / 10.0, 2048.0);
        EXPECT_EQ((image.size() - 44) % c.header.blockAlign, 0u);
        std::vector<std::int16_t> samples((image.size() - 44) / 2);
        // The bytes are copied into int16 samples rather than read through a cast pointer into the
        // byte buffer.
        std::memcpy(samples.data(), image.data() + 44, samples.size() * 2);
        EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 4000);
    }
}

TEST(SynthItemTest, TheImageHeaderFollowsChannelsAndRate) {
    const std::int16_t samples[] = {1, -1, 2, -2, 3, -3};
    // Three stereo frames are six samples, which is 12 data bytes after the header.
    const auto image = SynthItem::makeWaveImage(2, 44100, samples, 3);
    expectHeader(image, {2, 44100, 176400, 4});
    ASSERT_EQ(image.size(), 44u + 12u);
    EXPECT_EQ(le(image, 44, 2), 1u);
    // The sample -1 is stored as 0xffff. Offset 54 is 44 + 5 × 2, which holds the sixth sample,
    // -3, stored as 0xfffd.
    EXPECT_EQ(le(image, 46, 2), 0xffffu);
    EXPECT_EQ(le(image, 54, 2), 0xfffdu);
}

TEST(SynthItemTest, FilesThatCannotGiveASoundAreRefused) {
    TempDirectory directory;
    const std::string dir = directory.path().string();
    // The file begins with the Ogg tag but holds no Vorbis stream, so it gets past the checks on
    // name and size.
    std::ofstream(dir + "/corrupt.ogg") << "OggS but not really a vorbis stream";
    {
        std::ofstream big(dir + "/big.ogg", std::ios::binary);
        big << std::ifstream(DATA + "/voice_mono_22050.ogg", std::ios::binary).rdbuf();
        // A valid file with MAX_FILE_SIZE zero bytes added must be over the size limit.
        big << std::string(SynthItem::MAX_FILE_SIZE, '\0');
    }
    // An upper-case extension is refused, so the extension check is case-sensitive.
    std::ofstream(dir + "/upper.OGG") << "x";
    using zanthmerlow::base::ArgumentException;
    expectRefused<ArgumentException>(
        dir + "/missing.ogg",
        "SynthItem constructor: File does not exist: " + dir + "/missing.ogg");
    // Even the .mp3 name reports that the file is missing, so the existence check comes before the
    // extension check.
    expectRefused<ArgumentException>(
        dir + "/missing.mp3",
        "SynthItem constructor: File does not exist: " + dir + "/missing.mp3");
    expectRefused<ArgumentException>(dir + "/upper.OGG",
                                     "SynthItem constructor: filename is neither .wav nor .ogg!");
    expectRefused<ArgumentException>(
        dir + "/big.ogg",
        "SynthItem constructor: File is too large or unreadable: " + dir + "/big.ogg");
    // A file that passes the name and size checks but cannot be decoded throws
    // ApplicationException rather than ArgumentException.
    expectRefused<ApplicationException>(dir + "/corrupt.ogg",
                                        "SynthItem constructor : vorbisHandle is null!");
    expectRefused<ApplicationException>(DATA + "/voice_empty.ogg",
                                        "SynthItem constructor : could not open filename!");
}

TEST(SynthItemTest, AWaveFileIsPlayedAsItIs) {
    TempDirectory directory;
    const std::string file = (directory.path() / "beep.wav").string();
    const std::int16_t samples[] = {100, 200, 300};
    // makeWaveImage writes a valid WAV file, which the item must hand back unchanged.
    const auto image = SynthItem::makeWaveImage(1, 8000, samples, 3);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));

    const auto player = std::make_shared<RecordingSoundPlayer>();
    SynthItem item(file, player);
    EXPECT_EQ(item.getWaveImage(), image);
    item.playSync();
    // words() strips the directory and the four-character ".wav" suffix from the name that was
    // played.
    EXPECT_EQ(player->words(), std::vector<std::string>({"beep"}));
}

TEST(SynthItemTest, ASpeakerThatCannotPlayLeavesALogRecord) {
    // A non-empty return from play() is an error text, which playSync must log under its own
    // prefix.
    struct MutePlayer : zanthmerlow::platform::SoundPlayer {
        std::string play(const std::string& name, const std::vector<std::uint8_t>&) override {
            return "no audio device for " + name;
        }
    };
    const LogCapture log;
    SynthItem item(DATA + "/voice_mono_22050.ogg", std::make_shared<MutePlayer>());
    item.playSync();
    // Exactly one record must appear: the failure is logged once and is neither dropped nor
    // repeated.
    EXPECT_EQ(log.recordsWithText("SynthItem::playSync : no audio device for " + DATA +
                                  "/voice_mono_22050.ogg")
                  .size(),
              1u);
}
