#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GoalTestSupport.h"
#include "PluginBoardTest.h"
#include "base/MoveValHandle.h"
#include "base/Point.h"
#include "plugin/PluginMoves.h"
#include "support/GameFileReader.h"
#include "support/SimulatedPerson.h"

namespace {

using zanthmerlow::base::MoveValHandle;
using zanthmerlow::base::Point;
using zanthmerlow::testsupport::HostHarness;
using zanthmerlow::testsupport::readGameFile;
using zanthmerlow::testsupport::realisticNoise;
using zanthmerlow::testsupport::replayFileMoves;
using zanthmerlow::testsupport::ScriptedPlayer;
using zanthmerlow::testsupport::scansFrom;
using zanthmerlow::testsupport::simSquaresOf;
using zanthmerlow::testsupport::simStepsFor;
using zanthmerlow::tolven::sim::Bytes;
using zanthmerlow::tolven::sim::ClockDisplay;
using Texts = std::vector<std::string>;

const std::string kClock = "GameData/Announcements/ZanthQuarnSettings/";

// Whole games through the library: a host plays one side through its move exports, a person at
// the simulated board plays the other with a person's noise and carries out the host's moves
// as the clock and the LEDs show them.
class WholeGameThroughPluginTest : public PluginBoardTest {
protected:
    explicit WholeGameThroughPluginTest(int size = 8) : PluginBoardTest(size, size) {
        sandbox_.setSetting(kClock + "AnnounceMoves", "1");
        sandbox_.setSetting(kClock + "BeepBeforeOpponentMove", "1");
        sandbox_.setSetting(kClock + "beepDurationBeforeOpponentMove", "640");
        sandbox_.setSetting("GameData/Autosave/Active", "1");
        sandbox_.setSetting("GameData/Autosave/Directory", sandbox_.folder("games").string());
    }

    // The person sets the game's pieces out; the game starts once the plug-in has seen them.
    void begin(const zanthmerlow::base::GameCoreRefHandle& core, int gameType, unsigned seed) {
        player_.emplace(core, seed);
        sim_.setSquares(simSquaresOf(player_->getStartScan()));
        startWithBoard(gameType);
        ASSERT_TRUE(pumpUntilCallbacks("NewGame", [](const Records& r) { return !r.empty(); }));
    }

    // The person's own move.
    void personPlays(const std::string& text) {
        const std::size_t received = movesReceived().size();
        playOnBoard({text});
        ASSERT_TRUE(host().pumpUntil([&] { return movesReceived().size() > received; },
                                     std::chrono::seconds(20)))
            << text;
    }

    // The host's move: the person waits for the clock and the LEDs to show it, then carries
    // it out.
    void hostPlays(const std::string& text, bool white) {
        const MoveValHandle move = player_->findMove(text);
        const int beeps = sim_.clock().beeps;
        const std::size_t received = movesReceived().size();
        ASSERT_EQ(host().call(white ? "_ZANTHDLL_PlayWhiteMove" : "_ZANTHDLL_PlayBlackMove",
                              text.c_str()),
                  0);
        const Bytes leds = ledsOf(*move);
        const bool shown = host().pumpUntil([&] {
            return clockText() == text && sim_.lastLeds() == leds && sim_.clock().beeps > beeps;
        });
        ASSERT_TRUE(shown) << text << ": the clock shows \"" << clockText() << "\"";
        EXPECT_EQ(sim_.clock().lastBeepUnits, 10);
        playOnBoard({text});
        ASSERT_TRUE(host().pumpUntil(
            [&] {
                return movesReceived().size() > received &&
                       sim_.clock().display.kind == ClockDisplay::Kind::Blank;
            },
            std::chrono::seconds(20)))
            << text;
    }

    void playOnBoard(const Texts& texts) {
        const std::size_t first = player_->getScans().size();
        const auto before =
            first == 0 ? player_->getStartScan() : player_->getScans().back().scan;
        player_->playAll(texts, realisticNoise());
        sim_.runScript(simStepsFor(before, scansFrom(*player_, first)));
    }

    // What the clock shows, without the display's trailing blanks.
    std::string clockText() const {
        std::string text = sim_.clock().display.text;
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    // The LED command of a goal: pattern 1 and the move's squares, eight to a board row.
    static Bytes ledsOf(const zanthmerlow::base::Move& move) {
        const auto square = [](const Point& p) { return static_cast<std::uint8_t>(p.x + 8 * p.y); };
        if (const std::optional<Point> drop = dropSquareOf(move)) {
            return {1, square(*drop), square(*drop), 0};
        }
        return {1, square(move.getSource()), square(move.getDest()), 0};
    }

    // The board moves the host heard of, in order.
    static Texts movesReceived() {
        Texts texts;
        for (const auto& record : HostHarness::callbacks()) {
            if (record.name == "WhiteMoveInput" || record.name == "BlackMoveInput") {
                texts.push_back(record.text);
            }
        }
        return texts;
    }
    static Texts texts(const std::string& name) {
        Texts moves;
        for (const auto& record : HostHarness::callbacks(name)) {
            moves.push_back(record.text);
        }
        return moves;
    }

    // The moves of the first game in the autosave folder's file, in the game's move texts; none
    // before the file is written.
    Texts savedMoves() const {
        for (const auto& entry : std::filesystem::directory_iterator(sandbox_.folder("games"))) {
            std::ifstream file(entry.path());
            std::ostringstream text;
            text << file.rdbuf();
            const auto games = readGameFile(text.str());
            if (!games.empty()) {
                return replayFileMoves(player_->getStartPosition(), games.front().moves);
            }
        }
        return {};
    }
    // Pumps until the autosave file holds the moves.
    void expectSaved(const Texts& moves) {
        EXPECT_TRUE(host().pumpUntil([&] { return savedMoves() == moves; }))
            << testing::PrintToString(savedMoves());
    }

    std::optional<ScriptedPlayer> player_;
};

TEST_F(WholeGameThroughPluginTest, ChessHostPlaysBlack) {
    const Texts moves{"e4", "c5", "Nf3", "d6", "d4", "cxd4", "Nxd4", "nf6", "Nc3", "a6",
                      "Be2", "e5", "Nb3", "be7", "O-O", "O-O"};
    begin(goals_test::chess(), 0, 7);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (i % 2 == 0) {
            personPlays(moves[i]);
        } else {
            hostPlays(moves[i], false);
        }
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(movesReceived(), moves);
    EXPECT_EQ(texts("BlackMoveInput").size(), moves.size() / 2);
    expectSaved(moves);
}

}  // namespace
