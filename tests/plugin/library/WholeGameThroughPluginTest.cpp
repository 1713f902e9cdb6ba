#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/GameCoreRefHandle.h"
#include "base/Move.h"
#include "base/MovePlusTextList.h"
#include "base/Point.h"
#include "plugin/PluginBoardTest.h"
#include "plugin/board/BoardScans.h"
#include "plugin/common/PluginMoves.h"
#include "plugin/guidance/GoalTestSupport.h"
#include "support/GameFileReader.h"
#include "support/RealGameScans.h"
#include "support/SimulatedPerson.h"

namespace {

using zanthmerlow::base::GameCoreRefHandle;
using zanthmerlow::base::Move;
using zanthmerlow::base::Point;
using zanthmerlow::testsupport::HostHarness;
using zanthmerlow::testsupport::readGameFile;
using zanthmerlow::testsupport::realisticNoise;
using zanthmerlow::testsupport::replayFileMoves;
using zanthmerlow::testsupport::scansFrom;
using zanthmerlow::testsupport::ScriptedPlayer;
using zanthmerlow::testsupport::simSquaresOf;
using zanthmerlow::testsupport::simStepsFor;
using zanthmerlow::tolven::sim::Bytes;
using zanthmerlow::tolven::sim::ClockDisplay;
using zanthmerlow::tolven::sim::kSetLeds;
using zanthmerlow::tolven::sim::SimStep;
using Texts = std::vector<std::string>;

const std::string kClock = "GameData/Announcements/ZanthQuarnSettings/";
constexpr std::chrono::seconds kMoveTime{20};

// Whole games through the library. A host plays one side through its move exports; a person at
// the simulated board plays the other with a person's noise and carries out each host move once
// the clock and the LEDs show it. The plug-in announces goals, beeps for them and autosaves.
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
    // Every scan of the begin position starts it anew, the stable one last.
    void begin(const GameCoreRefHandle& core, int gameType, unsigned seed) {
        player_.emplace(core, seed);
        sim_.setSquares(simSquaresOf(player_->getStartScan()));
        startWithBoard(gameType);
        ASSERT_TRUE(
            host().pumpUntil([] { return countOf("NewGame") > 0 && countOf("StableBoard") > 0; }));
    }

    // The host plays one side, the person the other; the host hears of every move in its
    // colour's callback, and the autosaved game holds them all.
    void playAgainstHost(const Texts& moves, bool hostPlaysWhite) {
        Texts white;
        Texts black;
        for (std::size_t ply = 0; ply < moves.size() && !HasFatalFailure(); ++ply) {
            const bool whiteMoves = ply % 2 == 0;
            (whiteMoves ? white : black).push_back(moves[ply]);
            if (whiteMoves == hostPlaysWhite) {
                hostPlays(moves[ply], whiteMoves);
            } else {
                personPlays(moves[ply]);
            }
        }
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(movesReceived(), moves);
        EXPECT_EQ(HostHarness::callbackTexts("WhiteMoveInput"), white);
        EXPECT_EQ(HostHarness::callbackTexts("BlackMoveInput"), black);
        expectSaved(moves);
    }

    // The person's own move, which the host hears of.
    void personPlays(const std::string& text) {
        const std::size_t received = movesReceived().size();
        playOnBoard(text);
        ASSERT_TRUE(host().pumpUntil([&] { return movesReceived().size() > received; }, kMoveTime))
            << text;
    }

    // The host's move: the board beeps, the clock shows the move and the LEDs its squares; the
    // person carries it out, the host hears of it as a board move and the clock is cleared.
    void hostPlays(const std::string& text, bool white) {
        const int beeps = sim_.clock().beeps;
        const std::size_t received = movesReceived().size();
        ASSERT_EQ(host().call(white ? "_ZANTHDLL_PlayWhiteMove" : "_ZANTHDLL_PlayBlackMove",
                              text.c_str()),
                  0);
        const Bytes leds = ledsOf(*player_->findMove(text));
        ASSERT_TRUE(host().pumpUntil([&] {
            return sim_.clock().beeps > beeps && clockText() == text && sim_.lastLeds() == leds;
        })) << text
            << ": the clock shows \"" << clockText() << "\"";
        EXPECT_EQ(sim_.clock().lastBeepUnits, 640 / 64) << text;
        playOnBoard(text);
        ASSERT_TRUE(host().pumpUntil(
            [&] {
                return movesReceived().size() > received &&
                       sim_.clock().display.kind == ClockDisplay::Kind::Blank;
            },
            kMoveTime))
            << text;
    }

    // Waits until the clock shows the text.
    bool waitForClock(const std::string& text) {
        return host().pumpUntil([&] { return clockText() == text; });
    }

    void playOnBoard(const std::string& text) {
        const std::size_t first = player_->getScans().size();
        const auto before = lastScan();
        player_->playAll({text}, realisticNoise());
        sim_.runScript(simStepsFor(before, scansFrom(*player_, first)));
    }
    void takeBackOnBoard() {
        const std::size_t first = player_->getScans().size();
        const auto before = lastScan();
        player_->takeBack();
        sim_.runScript(simStepsFor(before, scansFrom(*player_, first)));
    }
    zanthmerlow::base::MxnSensorBoard lastScan() const {
        return player_->getScans().empty() ? player_->getStartScan()
                                           : player_->getScans().back().scan;
    }

    // What the clock shows, without the display's trailing blanks.
    std::string clockText() const {
        std::string text = sim_.clock().display.text;
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    // The LED command of a goal: pattern 1 and the move's squares, eight to a board row; a
    // stone put down lights its own square.
    static Bytes ledsOf(const Move& move) {
        const auto number = [](const Point& p) { return static_cast<std::uint8_t>(p.x + 8 * p.y); };
        if (const std::optional<Point> drop = dropSquareOf(move)) {
            return {1, number(*drop), number(*drop), 0};
        }
        return {1, number(move.getSource()), number(move.getDest()), 0};
    }

    // The board moves the host heard of, in order.
    static Texts movesReceived() {
        Texts moves;
        for (const auto& record : HostHarness::callbacks()) {
            if (record.name == "WhiteMoveInput" || record.name == "BlackMoveInput") {
                moves.push_back(record.text);
            }
        }
        return moves;
    }

    // The moves of the autosave file's first game, in the game's move texts; none before the
    // file is written.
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
    void expectSaved(const Texts& moves) {
        EXPECT_TRUE(host().pumpUntil([&] { return savedMoves() == moves; }))
            << testing::PrintToString(savedMoves());
    }

    std::optional<ScriptedPlayer> player_;
};

// International draughts on the 10x10 board.
class WholeDraughtsGameThroughPluginTest : public WholeGameThroughPluginTest {
protected:
    WholeDraughtsGameThroughPluginTest() : WholeGameThroughPluginTest(10) {}
};

TEST_F(WholeGameThroughPluginTest, MovesPlayedOnTheBoardReachTheHostInTheirColoursCallbacks) {
    ScriptedPlayer player(goals_test::chess(), 7);
    sim_.setSquares(simSquaresOf(player.getStartScan()));
    startWithBoard();
    ASSERT_TRUE(host().pumpUntil([] { return countOf("StableBoard") > 0; }));
    player.playAll({"e4", "e5", "Nf3", "nc6", "Bb5", "a6"}, realisticNoise());
    sim_.runScript(simStepsFor(player.getStartScan(), player.getScans()));
    ASSERT_TRUE(pumpUntilCallbacks(
        "BlackMoveInput", [](const Records& records) { return records.size() >= 3; },
        std::chrono::seconds(60)));
    EXPECT_EQ(HostHarness::callbackTexts("WhiteMoveInput"), (Texts{"e4", "Nf3", "Bb5"}));
    // The plug-in's SAN keeps the piece set's letters: black pieces are lower case.
    EXPECT_EQ(HostHarness::callbackTexts("BlackMoveInput"), (Texts{"e5", "nc6", "a6"}));
}

// A sensor reads, for one scan of 30 ms, a piece of the side to move on a square one of its
// moves reaches, its own square still full. Such a flicker is no move: the host hears of the
// next real move only, and of no take-back.
TEST_F(WholeGameThroughPluginTest, OneScanFlickersReachTheHostAsNothing) {
    const struct {
        const char* name;
        Texts before;
        const char* square;
        int code;
        const char* next;
    } cases[] = {
        {"black knight on a6", {"e4"}, "a6", 9, "e5"},
        {"black pawn on e5", {"e4"}, "e5", 7, "c5"},
        {"black knight on h6", {"e4"}, "h6", 9, "e5"},
        {"white knight on a3", {"e4", "e5"}, "a3", 3, "Nf3"},
        // Right after a move the host has heard of.
        {"white queen on b4", {"d3", "e6", "Qd2", "bd6"}, "b4", 6, "Nf3"},
    };
    begin(goals_test::chess(), 0, 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!player_->getScans().empty()) {
            // The person sets the pieces out again: a new game.
            const std::size_t newGames = countOf("NewGame");
            const auto before = lastScan();
            player_.emplace(goals_test::chess(), 7);
            sim_.runScript(simStepsFor(before, {{player_->getStartScan(), true}}));
            ASSERT_TRUE(host().pumpUntil([&] { return countOf("NewGame") > newGames; }));
        }
        const std::size_t movesBefore = movesReceived().size();
        const std::size_t takeBacks = countOf("WhiteTakeback") + countOf("BlackTakeback");
        for (const std::string& move : c.before) {
            personPlays(move);
        }
        const int square = zanthmerlow::plugintest::squareIndex(c.square);
        sim_.runScript({SimStep::place(square, static_cast<std::uint8_t>(c.code)),
                        SimStep::wait(std::chrono::milliseconds(30)), SimStep::lift(square),
                        SimStep::wait(std::chrono::seconds(1))});
        personPlays(c.next);
        Texts expected = c.before;
        expected.push_back(c.next);
        const Texts received = movesReceived();
        EXPECT_EQ(Texts(received.begin() + static_cast<long>(movesBefore), received.end()),
                  expected);
        EXPECT_EQ(countOf("WhiteTakeback") + countOf("BlackTakeback"), takeBacks);
    }
}

// The host plays White and answers the first new-game callback at once; the begin position's
// later scans neither start another game nor take the host's move away.
TEST_F(WholeGameThroughPluginTest, TheHostsMoveRightAfterTheFirstNewGameIsCarriedOut) {
    player_.emplace(goals_test::chess(), 7);
    sim_.setSquares(simSquaresOf(player_->getStartScan()));
    startWithBoard();
    ASSERT_TRUE(host().pumpUntil([] { return countOf("NewGame") > 0; }));
    ASSERT_EQ(host().call("_ZANTHDLL_PlayWhiteMove", "e4"), 0);
    ASSERT_TRUE(host().pumpUntil([] { return countOf("StableBoard") > 0; }));
    host().pumpIdle();
    ASSERT_TRUE(waitForClock("e4"));
    EXPECT_EQ(sim_.lastLeds(), ledsOf(*player_->findMove("e4")));
    personPlays("e4");
    EXPECT_TRUE(host().pumpUntil(
        [&] { return sim_.clock().display.kind == ClockDisplay::Kind::Blank; }));
    EXPECT_EQ(movesReceived(), (Texts{"e4"}));
    EXPECT_EQ(countOf("NewGame"), 1u);
}

// A game from real play, as the board scanned it while a person played it, reaches the host
// exactly.
TEST_F(WholeGameThroughPluginTest, ARealGameReachesTheHostExactly) {
    const auto game = zanthmerlow::testsupport::readRealGameScans(
        std::string(ZM_TEST_DATA_DIR) + "/realgames/two-knights-25-plies.scans");
    const GameCoreRefHandle core = goals_test::chess();
    // The host's texts: each move's text in the list of its position, with check marks.
    Texts played;
    zanthmerlow::base::PositionValHandle position = goals_test::startOf(core);
    for (const auto& move : zanthmerlow::testsupport::movesOfUci(position, game.moves)) {
        auto list = allMovesOf(position);
        list->generateMoveText(core->usesCheckMate());
        played.push_back(std::as_const(list)->findMovePlusTextByMove(move)->getMoveText());
        position = position.copyAndPerformMove(move);
    }
    sim_.setSquares(simSquaresOf(game.scans.front().scan));
    startWithBoard();
    ASSERT_TRUE(host().pumpUntil([] { return countOf("StableBoard") > 0; }));
    sim_.runScript(simStepsFor(game.scans.front().scan, game.scans));
    EXPECT_TRUE(host().pumpUntil([&] { return movesReceived().size() >= played.size(); },
                                 std::chrono::seconds(90)));
    EXPECT_EQ(movesReceived(), played);
    EXPECT_EQ(countOf("WhiteTakeback") + countOf("BlackTakeback"), 0u);
}

TEST_F(WholeGameThroughPluginTest, ChessHostPlaysWhite) {
    begin(goals_test::chess(), 0, 7);
    playAgainstHost({"e4", "c5", "Nf3", "d6", "d4", "cxd4", "Nxd4", "nf6", "Nc3", "a6", "Be2", "e5",
                     "Nb3", "be7", "O-O", "O-O"},
                    true);
}

TEST_F(WholeDraughtsGameThroughPluginTest, HostCapturesThreePiecesInOneGoal) {
    begin(goals_test::internationalDraughts(), 20, 11);
    // 20x27 takes three men in one move; the person's captures come with noise of their own.
    playAgainstHost({"33-29", "20-25", "38-33", "14-20", "29-24", "20x27", "31x22", "18x27",
                     "39-33", "17-21", "34-29", "12-18", "43-39", "10-14", "48-43", "8-12"},
                    false);
}

TEST_F(WholeGameThroughPluginTest, AWrongMoveIsRejectedUntilTakenBack) {
    begin(goals_test::chess(), 0, 5);
    personPlays("e4");
    ASSERT_EQ(host().call("_ZANTHDLL_PlayBlackMove", "e5"), 0);
    ASSERT_TRUE(waitForClock("e5"));
    const std::size_t ledCommands = sim_.countCommands(kSetLeds);
    playOnBoard("d5");
    // The takeback goal names no squares.
    ASSERT_TRUE(waitForClock("Undo"));
    EXPECT_EQ(sim_.countCommands(kSetLeds), ledCommands);
    takeBackOnBoard();
    ASSERT_TRUE(waitForClock("e5"));
    EXPECT_EQ(sim_.lastLeds(), ledsOf(*player_->findMove("e5")));
    playOnBoard("e5");
    ASSERT_TRUE(host().pumpUntil([] { return countOf("BlackMoveInput") > 0; }, kMoveTime));
    EXPECT_EQ(movesReceived(), (Texts{"e4", "e5"}));
    EXPECT_EQ(countOf("BlackTakeback") + countOf("WhiteTakeback"), 0u);
}

}  // namespace
