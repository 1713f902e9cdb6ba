/*
 * Builds a playable sound from one file. The constructor checks that the file exists, then either
 * keeps a .wav file's bytes as they are, or decodes an .ogg file with stb_vorbis into 16-bit
 * samples that makeWaveImage wraps in a 44-byte RIFF/WAVE header. Files over MAX_FILE_SIZE or of
 * unreadable size are refused before reading, and every failing step throws from the constructor.
 * playSync passes the file name and the image to the shared SoundPlayer and logs the failure text
 * it returns, if any.
 */
#include "plugin/voice/SynthItem.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>

#include <wx/filefn.h>
#include <boost/filesystem.hpp>
#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "platform/SoundPlayer.h"

// The whole decoder; compiled into this file only, and last, for its short macro names.
#include <stb/stb_vorbis.h>

using zanthmerlow::base::ApplicationException;
using zanthmerlow::base::ArgumentException;
using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;

namespace {

constexpr int SENDER_ID = 913;
const char* const SENDER_NAME = "SynthItem";
// 12 bytes of RIFF header, 24 of the fmt chunk and 8 of the data chunk header.
constexpr std::size_t WAVE_HEADER_SIZE = 44;

void log(int level, const std::string& text, int typeId, const char* typeName) {
    SimpleLog::writeAtLevel(level, LogMessage(text, SENDER_ID, SENDER_NAME, typeId, typeName));
}

bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Least significant byte first: 16 in two bytes is 0x10, 0x00.
void putLe(std::vector<std::uint8_t>& image, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        image.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Four characters, without the terminating null.
void putTag(std::vector<std::uint8_t>& image, const char* tag) {
    image.insert(image.end(), tag, tag + 4);
}

// The decoder's buffer comes from malloc.
struct FreeDeleter {
    void operator()(short* samples) const { std::free(samples); }
};

void refuseLargeFile(const std::string& fileName) {
    boost::system::error_code error;
    const std::uintmax_t size = boost::filesystem::file_size(fileName, error);
    // A size that cannot be read is refused like an oversized one.
    if (error || size > SynthItem::MAX_FILE_SIZE) {
        throw ArgumentException(
            str(boost::format("SynthItem constructor: File is too large or unreadable: %1%") %
                fileName));
    }
}

}  // namespace

SynthItem::SynthItem(std::string fileName,
                     std::shared_ptr<zanthmerlow::platform::SoundPlayer> player)
    : fileName_(std::move(fileName)), player_(std::move(player)) {
    log(4, str(boost::format("Constructing SynthItem with filename %1% ...") % fileName_), 1,
        "Constructor");
    if (!wxFileExists(wxString::FromUTF8(fileName_))) {
        throw ArgumentException(
            str(boost::format("SynthItem constructor: File does not exist: %1%") % fileName_));
    }
    // The extension compare is case-sensitive, so ".WAV" or ".OGG" is refused.
    if (endsWith(fileName_, ".wav")) {
        readWaveFile();
    } else if (endsWith(fileName_, ".ogg")) {
        decodeOggFile();
    } else {
        throw ArgumentException("SynthItem constructor: filename is neither .wav nor .ogg!");
    }
}

// The bytes are kept as they are; a file the speaker cannot read plays nothing.
void SynthItem::readWaveFile() {
    refuseLargeFile(fileName_);
    std::ifstream in(fileName_, std::ios::binary);
    // Reads the whole stream byte by byte; the header is not checked here.
    waveImage_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    log(4, str(boost::format("SynthItem constructed with wav filename %1%") % fileName_), 2,
        "Constructor");
}

void SynthItem::decodeOggFile() {
    refuseLargeFile(fileName_);
    int error = 0;
    // This open only reads the channel count and sample rate for the header; the decode below
    // opens the file again.
    stb_vorbis* vorbis = stb_vorbis_open_filename(fileName_.c_str(), &error, nullptr);
    if (vorbis == nullptr) {
        throw ApplicationException("SynthItem constructor : vorbisHandle is null!");
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    stb_vorbis_close(vorbis);

    // Left as they are when the decoder fails before it reads the header.
    int channels = info.channels;
    int sampleRate = static_cast<int>(info.sample_rate);
    short* output = nullptr;
    // Returns the number of frames (samples per channel) or a negative value on failure; the
    // decoder allocates the buffer.
    const int frames =
        stb_vorbis_decode_filename(fileName_.c_str(), &channels, &sampleRate, &output);
    // Owned at once, so each throw below frees the buffer.
    const std::unique_ptr<short, FreeDeleter> samples(output);
    // The second open must agree with the first, as the header is built from the first.
    if (channels != info.channels) {
        throw ApplicationException("SynthItem constructor : inconsistent number of channels!");
    }
    if (frames <= 0 || samples == nullptr) {
        throw ApplicationException("SynthItem constructor : could not open filename!");
    }
    waveImage_ =
        makeWaveImage(info.channels, static_cast<int>(info.sample_rate), samples.get(), frames);
    log(4,
        str(boost::format("SynthItem constructed with ogg filename %1% length %2%") % fileName_ %
            frames),
        3, "Constructor");
}

std::vector<std::uint8_t> SynthItem::makeWaveImage(int channels, int sampleRate,
                                                   const std::int16_t* samples, int frames) {
    // Computed in 64 bits, so it cannot wrap: 22050 mono frames give 44100 bytes.
    const std::uint64_t dataSize = static_cast<std::uint64_t>(frames) * channels * 2;
    // The bound keeps the data size, and the data size plus the 36 bytes counted before it, within
    // the 32-bit size fields.
    if (channels <= 0 || sampleRate <= 0 || frames < 0 ||
        dataSize > std::numeric_limits<std::uint32_t>::max() - WAVE_HEADER_SIZE) {
        throw ArgumentException("SynthItem::makeWaveImage : sound does not fit a WAVE image!");
    }
    const auto channelCount = static_cast<std::uint32_t>(channels);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<std::uint8_t> image;
    image.reserve(WAVE_HEADER_SIZE + dataSize);
    putTag(image, "RIFF");
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data.
    putLe(image, static_cast<std::uint32_t>(dataSize + 36), 4);
    putTag(image, "WAVE");
    putTag(image, "fmt ");
    putLe(image, 16, 4);
    // Format 1 is plain PCM; the 16 just above is the fmt chunk's length.
    putLe(image, 1, 2);
    putLe(image, channelCount, 2);
    putLe(image, rate, 4);
    // Bytes per second: 22050 Hz stereo gives 22050 × 2 × 2 = 88200; the next field, bytes per
    // frame, is then 4.
    putLe(image, rate * channelCount * 2, 4);
    putLe(image, channelCount * 2, 2);
    putLe(image, 16, 2);
    putTag(image, "data");
    putLe(image, static_cast<std::uint32_t>(dataSize), 4);
    const std::size_t sampleCount = static_cast<std::size_t>(frames) * channelCount;
    for (std::size_t i = 0; i < sampleCount; ++i) {
        // The cast keeps the two's-complement bits, so −1 is written as 0xFF, 0xFF.
        putLe(image, static_cast<std::uint16_t>(samples[i]), 2);
    }
    return image;
}

void SynthItem::playSync() {
    log(4, str(boost::format("Playing %1%") % fileName_), 4, "playSync");
    // An empty result means the sound played.
    const std::string failure = player_->play(fileName_, waveImage_);
    if (!failure.empty()) {
        log(1, str(boost::format("SynthItem::playSync : %1%") % failure), 5, "No sound");
    }
    log(4, str(boost::format("Finished playing %1%") % fileName_), 4, "playSync");
}
