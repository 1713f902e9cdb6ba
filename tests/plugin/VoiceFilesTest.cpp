/*
 * Checks that each voice language has a sound file for every word in the vocabulary, and that each
 * file loads into a SynthItem with more than a bare minimum of wave data.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingSoundPlayer.h"
#include "plugin/SynthItem.h"

namespace {

// Every word the announcer can ask for.
std::vector<std::string> vocabulary() {
    std::vector<std::string> words = {"O-O-O", "O-O",   "Bishop",     "King",  "Knight",
                                      "Pawn",  "Queen", "Rook",       "Takes", "Promotesto",
                                      "Check", "Checkmate", "Error", "Beep"};
    // Gives "Afrom" to "Hfrom", one word for each board file letter.
    for (char file = 'A'; file <= 'H'; ++file) {
        words.push_back(std::string(1, file) + "from");
    }
    // The numbers are 30, 40 and 50 followed by 1 to 20, 23 in all. Each gives two words, for
    // example "3from" and "3to", so the vocabulary holds 14 + 8 + 46 = 68 words.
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

}  // namespace

TEST(VoiceFilesTest, EveryLanguageSpeaksEveryWord) {
    const std::string soundDir = ZM_VOICE_FILES_DIR;
    // An empty ZM_VOICE_FILES_DIR is taken to mean that the build made no voice files, and the
    // test is skipped instead of failing.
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
                // Catching here records the failing file and lets the loops go on, so one run
                // reports every missing or unreadable file.
                ADD_FAILURE() << file << ": " << e.what();
            }
        }
    }
}
