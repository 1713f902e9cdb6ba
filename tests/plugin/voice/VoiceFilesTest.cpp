/*
 * Checks the voice files a build produces, found through ZM_VOICE_FILES_DIR, and skips when that
 * path is empty. One test loads every word of vocabulary() in each of four languages through
 * SynthItem. The other announces a chess move using the build tree's machine-wide settings and
 * SDL's disk audio driver, then measures the bytes written to the output file.
 */
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingSoundPlayer.h"
#include "base/AnnouncementSettings.h"
#include "base/GameCore.h"
#include "base/GameCoreRefHandle.h"
#include "base/GameDataSettings.h"
#include "base/MovePlusText.h"
#include "base/MovePlusTextList.h"
#include "base/MovePlusTextListValHandle.h"
#include "games/InternationalChessCore.h"
#include "plugin/EnvironmentGuard.h"
#include "plugin/voice/SynthItem.h"
#include "plugin/voice/Synthesizer.h"
#include "support/TempDirectory.h"

using namespace zanthmerlow::base;

namespace {

// Every word the announcer can ask for.
std::vector<std::string> vocabulary() {
    // There are 14 fixed words and 8 file letters, plus 23 numbers (1 to 20, 30, 40 and 50) each
    // with a "from" and a "to" form: 14 + 8 + 46 = 68 words.
    std::vector<std::string> words = {"O-O-O", "O-O",       "Bishop", "King",  "Knight",
                                      "Pawn",  "Queen",     "Rook",   "Takes", "Promotesto",
                                      "Check", "Checkmate", "Error",  "Beep"};
    for (char file = 'A'; file <= 'H'; ++file) {
        words.push_back(std::string(1, file) + "from");
    }
    std::vector<int> numbers = {30, 40, 50};
    for (int n = 1; n <= 20; ++n) {
        numbers.push_back(n);
    }
    for (int n : numbers) {
        words.push_back(std::to_string(n) + "from");
        words.push_back(std::to_string(n) + "to");
    }
    return words;
}

MoveValHandle openingMove(const PositionValHandle& start, const std::string& text) {
    auto list = start.generateMovePlusTextList(start.getLowestSupportedGenerateMovesTolerance(),
                                               false, MoveValHandle());
    list->generateMoveText(true);
    return list->findMovePlusText(text)->getMove();
}

}  // namespace

TEST(VoiceFilesTest, EveryLanguageSpeaksEveryWord) {
    // An empty path means this build makes no voice files, so there is nothing to check.
    const std::string soundDir = ZM_VOICE_FILES_DIR;
    if (soundDir.empty()) {
        GTEST_SKIP() << "this build makes no voice files";
    }
    const auto player = std::make_shared<RecordingSoundPlayer>();
    for (const char* language : {"English", "Dutch", "German", "French"}) {
        for (const std::string& word : vocabulary()) {
            const std::string file = soundDir + "/" + language + "/" + word + ".ogg";
            try {
                const SynthItem item(file, player);
                // At least a tenth of a second of sound.
                EXPECT_GT(item.getWaveImage().size(), 44u + 4410u) << file;
            } catch (const std::exception& e) {
                ADD_FAILURE() << file << ": " << e.what();
            }
        }
    }
}

// The whole road of a fresh build: "SoundDir" from the build tree's machine-wide settings, the
// spoken files, the decoder and SDL's output (its disk driver stands in for a sound card).
TEST(VoiceFilesTest, AMoveIsAnnouncedThroughTheSoundOutput) {
    if (std::string(ZM_VOICE_FILES_DIR).empty()) {
        GTEST_SKIP() << "this build makes no voice files";
    }
    const zanthmerlow::testsupport::TempDirectory root;
    const std::string output = (root.path() / "speaker.raw").string();
    // The user's config is a fresh directory, so only the build's machine-wide file supplies
    // SoundDir.
    const EnvironmentGuard user("XDG_CONFIG_HOME", (root.path() / "user").string());
    const EnvironmentGuard machine("XDG_CONFIG_DIRS", ZM_BUILD_SETTINGS_DIR);
    // SDL's disk driver writes the mixed sound to the file named by SDL_DISKAUDIOFILE instead of a
    // device.
    const EnvironmentGuard driver("SDL_AUDIODRIVER", "disk");
    const EnvironmentGuard speaker("SDL_DISKAUDIOFILE", output);

    GameDataSettings settings;
    settings.setAnnouncementSettings(AnnouncementSettings(
        ZanthQuarnSettings(), VoiceSettings(true, "English", NotationFormat(), CoordinateFormat(),
                                            false, true, true, true, true)));
    const GameCoreRefHandle chess(new zanthmerlow::games::InternationalChessCore());
    const PositionValHandle start = chess.createInitialPosition(0);
    {
        // No player is given here, so the Synthesizer uses its default sound output, which these
        // settings route to the disk file.
        Synthesizer synthesizer;
        synthesizer.setGameDataSettings(settings);
        synthesizer.announce(start, openingMove(start, "Nf3"), PositionValHandle());
    }
    // Three words of espeak's 22050 Hz mono: well over half a second of sound.
    std::ifstream in(output, std::ios::binary | std::ios::ate);
    // The output file is opened at its end, so tellg() gives its size in bytes.
    EXPECT_GT(static_cast<long>(in.tellg()), 22050L);
}
