/*
 * Checks Synthesizer against a RecordingSoundPlayer: a move is turned into its text, spelled into
 * words, and each word's .ogg file is looked up under the sound directory and played. The fixture
 * builds a temporary sound directory with English and Dutch copies of one fixture under every name
 * in WORDS_USED. It points XDG_CONFIG_HOME and XDG_CONFIG_DIRS at fresh directories through
 * EnvironmentGuard and writes SoundDir into the machine-wide MerlowPlugin.conf. The tests read the
 * player only after the Synthesizer's scope has ended.
 */
#include <cstdlib>
#include <filesystem>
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
#include "base/MovePlusTextList.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/VoiceSettings.h"
#include "base/ZanthQuarnSettings.h"
#include "games/InternationalChessCore.h"
#include "games/InternationalDraughtsCore.h"
#include "plugin/EnvironmentGuard.h"
#include "plugin/voice/Synthesizer.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

using namespace zanthmerlow::base;
using zanthmerlow::games::InternationalChessCore;
using zanthmerlow::games::InternationalDraughtsCore;
using zanthmerlow::testsupport::LogCapture;
using zanthmerlow::testsupport::TempDirectory;
namespace fs = std::filesystem;

namespace {

using Words = std::vector<std::string>;

// Only these words have files, which covers Nf3, e4, the Dutch spelling of 32-28 and the takeback.
// Any other word is missing from the sound directory.
const Words WORDS_USED = {"Knight", "Pawn",   "Ffrom", "Efrom", "3to",  "4to",
                          "2from",  "30from", "8to",   "20to",  "Error"};

// Finds the legal move whose generated text equals text. It throws an ArgumentException that lists
// the available texts when none matches.
MoveValHandle moveByText(const PositionValHandle& position, const std::string& text) {
    auto list = position.generateMovePlusTextList(
        position.getLowestSupportedGenerateMovesTolerance(), false, MoveValHandle());
    list->generateMoveText(position.getGameCore()->usesCheckMate());
    const auto entry = list->findMovePlusText(text);
    if (entry.isNull()) {
        throw ArgumentException("no move " + text + " in " + list->toString());
    }
    return entry->getMove();
}

// Only the enabled flag and the language change between tests; every other VoiceSettings argument
// stays fixed.
GameDataSettings voiceSettings(bool enabled, const std::string& language) {
    GameDataSettings settings;
    settings.setAnnouncementSettings(AnnouncementSettings(
        ZanthQuarnSettings(), VoiceSettings(enabled, language, NotationFormat(), CoordinateFormat(),
                                            true, true, true, true, true)));
    return settings;
}

// A sound directory with English and Dutch words, named machine-wide as "SoundDir", and the
// user's settings in a fresh directory.
class SynthesizerTest : public ::testing::Test {
protected:
    // root_ is declared before the guards, so its directory exists when their paths are built
    // here.
    SynthesizerTest()
        : userConfig_("XDG_CONFIG_HOME", (root_.path() / "user").string()),
          machineConfig_("XDG_CONFIG_DIRS", (root_.path() / "machine").string()) {
        for (const char* language : {"English", "Dutch"}) {
            fs::create_directories(soundDir() / language);
            for (const std::string& word : WORDS_USED) {
                fs::copy_file(std::string(ZM_TEST_DATA_DIR) + "/voice_mono_22050.ogg",
                              soundDir() / language / (word + ".ogg"));
            }
        }
        // This runs after the files are copied, so the configured directory is complete before any
        // Synthesizer reads it.
        setSoundDir(soundDir().string());
    }

    fs::path soundDir() const { return root_.path() / "sounds"; }

    void setSoundDir(const std::string& directory) const {
        fs::create_directories(root_.path() / "machine" / "Zanth");
        // The ofstream truncates the file, so each call replaces the earlier SoundDir line instead
        // of adding to it.
        std::ofstream(root_.path() / "machine" / "Zanth" / "MerlowPlugin.conf")
            << "SoundDir=" << directory << "\n";
    }

    // The words spoken for one move, from the announcer's start to its end.
    Words announce(const GameDataSettings& settings, const PositionValHandle& before,
                   const std::string& move) {
        {
            // The synthesizer is scoped so that it is gone before words() is read.
            Synthesizer synthesizer(player_);
            synthesizer.setGameDataSettings(settings);
            synthesizer.announce(before, moveByText(before, move), PositionValHandle());
        }
        return player_->words();
    }

    TempDirectory root_;
    EnvironmentGuard userConfig_;
    EnvironmentGuard machineConfig_;
    // A player is shared so that recorded words survive the Synthesizer, which holds it only while
    // it is alive.
    std::shared_ptr<RecordingSoundPlayer> player_ = std::make_shared<RecordingSoundPlayer>();
    GameCoreRefHandle chess_{new InternationalChessCore()};
    GameCoreRefHandle draughts_{new InternationalDraughtsCore()};
};

}  // namespace

TEST_F(SynthesizerTest, SpeaksAChessMoveWordByWord) {
    EXPECT_EQ(announce(voiceSettings(true, "English"), chess_.createInitialPosition(0), "Nf3"),
              Words({"Knight", "Ffrom", "3to"}));
}

TEST_F(SynthesizerTest, SpeaksHiddenPawnsWhenAsked) {
    // The SanSpeller alone speaks an empty word for "e4", but the announcement starts with "Pawn".
    EXPECT_EQ(announce(voiceSettings(true, ""), chess_.createInitialPosition(0), "e4"),
              Words({"Pawn", "Efrom", "4to"}));
}

TEST_F(SynthesizerTest, SpeaksDraughtsNumbersInTheOrderOfTheLanguage) {
    // In Dutch the unit comes before the ten, and "Pawn" is spoken first here too.
    EXPECT_EQ(announce(voiceSettings(true, "Dutch"), draughts_.createInitialPosition(0), "32-28"),
              Words({"Pawn", "2from", "30from", "8to", "20to"}));
}

TEST_F(SynthesizerTest, ATakebackIsThreeErrors) {
    const PositionValHandle start = chess_.createInitialPosition(0);
    const MoveValHandle move = moveByText(start, "Nf3");
    const PositionValHandle after = start.copyAndPerformMove(move);
    {
        Synthesizer synthesizer(player_);
        synthesizer.setGameDataSettings(voiceSettings(true, "English"));
        // The position after Nf3 is announced with the takeback move and the start position as the
        // result.
        synthesizer.announce(after, after.createTakebackMove(move), start);
    }
    EXPECT_EQ(player_->words(), Words({"Error", "Error", "Error"}));
}

TEST_F(SynthesizerTest, AMissingWordEndsTheMoveAfterTheWordsBeforeIt) {
    const fs::path missing = soundDir() / "English" / "3to.ogg";
    // Removing the last word's file lets the first two words still play before the lookup fails.
    fs::remove(missing);
    const LogCapture log;
    EXPECT_EQ(announce(voiceSettings(true, "English"), chess_.createInitialPosition(0), "Nf3"),
              Words({"Knight", "Ffrom"}));
    // The SynthItem's message is nested inside the parsing error that the synthesizer logs.
    EXPECT_EQ(log.recordsWithText("Error when parsing san! San=Nf3 error=SynthItem constructor: "
                                  "File does not exist: " +
                                  missing.string())
                  .size(),
              1u);
}

TEST_F(SynthesizerTest, StaysSilentWithoutVoiceLanguageOrSoundDirectory) {
    const PositionValHandle start = chess_.createInitialPosition(0);
    EXPECT_EQ(announce(voiceSettings(false, "English"), start, "Nf3"), Words());
    EXPECT_EQ(announce(voiceSettings(true, "None"), start, "Nf3"), Words());
    // "N/A" and an empty SoundDir both end the announcement before anything is synthesized, as the
    // missing "Synthesizing" record shows.
    for (const std::string& soundDir : {std::string("N/A"), std::string()}) {
        setSoundDir(soundDir);
        const LogCapture log;
        EXPECT_EQ(announce(voiceSettings(true, "English"), start, "Nf3"), Words()) << soundDir;
        EXPECT_TRUE(log.recordsWithText("Synthesizing \"Nf3\"").empty());
    }
}

TEST_F(SynthesizerTest, ALanguageMustBeADirectoryOfTheSoundDirectory) {
    // Knight.ogg is placed outside the sound directory, so a language path that escaped it would
    // make a sound.
    fs::create_directories(root_.path() / "elsewhere");
    fs::copy_file(soundDir() / "English" / "Knight.ogg", root_.path() / "elsewhere" / "Knight.ogg");
    const PositionValHandle start = chess_.createInitialPosition(0);
    // The refused languages are a relative escape, the parent directory, the directory itself, a
    // missing language and an absolute path.
    for (const std::string& language :
         {std::string("../elsewhere"), std::string(".."), std::string("."), std::string("German"),
          (root_.path() / "elsewhere").string()}) {
        const LogCapture log;
        EXPECT_EQ(announce(voiceSettings(true, language), start, "Nf3"), Words()) << language;
        EXPECT_EQ(log.recordsWithText("Synthesizer::announce : sound language " + language +
                                      " is no directory of " + soundDir().string())
                      .size(),
                  1u)
            << language;
    }
}

TEST_F(SynthesizerTest, ClearingTheQueueLetsThePlayingWordEnd) {
    const PositionValHandle start = chess_.createInitialPosition(0);
    // While the player is held, "Knight" blocks inside play(), and the rest of the first move is
    // still queued.
    player_->hold();
    {
        Synthesizer synthesizer(player_);
        synthesizer.setGameDataSettings(voiceSettings(true, "English"));
        synthesizer.announce(start, moveByText(start, "Nf3"), PositionValHandle());
        const bool started = player_->waitForStarted(1);
        // Clearing here drops Ffrom and 3to but not the word already playing.
        synthesizer.clearQueue();
        player_->release();
        // This is checked only after release(), so a failure cannot leave the player held and
        // block the synthesizer's destruction.
        ASSERT_TRUE(started);
        synthesizer.announce(start, moveByText(start, "e4"), PositionValHandle());
    }
    EXPECT_EQ(player_->words(), Words({"Knight", "Pawn", "Efrom", "4to"}));
}
