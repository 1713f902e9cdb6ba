// Whole games with a host on one side and a person at the board on the other, through the
// three goal components and the reconstruction chain, routed as the hub routes them: the host's
// move text becomes a goal on the clock and the LEDs, the person carries out what the LEDs show,
// the reconstruction turns the scans into moves, and the host hears of every move once.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GoalTestSupport.h"
#include "base/AnnouncementSettings.h"
#include "base/Colors.h"
#include "base/GameCore.h"
#include "base/GameData.h"
#include "base/GameDataSettings.h"
#include "base/GameEventValHandle.h"
#include "base/Move.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/MxnLayout.h"
#include "base/RefHandle.h"
#include "base/VoiceSettings.h"
#include "base/ZanthQuarnSettings.h"
#include "games/PlayMove.h"
#include "games/SlideMove.h"
#include "plugin/common/PluginMoves.h"
#include "plugin/guidance/GoalPositionManager.h"
#include "plugin/guidance/HighGoalManager.h"
#include "plugin/guidance/ProgramMoveParser.h"
#include "reconstructor/SteppingReconstructor.h"
#include "support/ReconstructionPipeline.h"
#include "support/ScriptedPlayer.h"
#include "wxtools/HubEvents.h"

namespace goals_test {
namespace {

using namespace zanthmerlow;
using base::GameCoreRefHandle;
using base::MoveValHandle;
using base::PositionValHandle;
using testsupport::Noise;
using testsupport::ScriptedPlayer;
using Texts = std::vector<std::string>;

base::GameDataSettings announcing() {
    base::ZanthQuarnSettings clock(
        true, true, base::NotationFormat::Default, base::CoordinateFormat::Default, false, true,
        false, false, false, boost::posix_time::milliseconds(200),
        boost::posix_time::milliseconds(100), boost::posix_time::milliseconds(1000),
        boost::posix_time::milliseconds(50), {});
    base::GameDataSettings settings;
    settings.setAnnouncementSettings(base::AnnouncementSettings(clock, base::VoiceSettings()));
    settings.setOutputTakebacks(false);
    return settings;
}

// The hub's part in this: a queue of posted events handled one at a time in the order of the
// hub's routing table, the reconstruction's moves included.
class Hub {
public:
    explicit Hub(const PositionValHandle& start)
        : parser_(sink()),
          highGoal_(sink(), sink()),
          goal_(sink()),
          pipeline_(
              base::RefHandle<base::GameDataFunctor>(new reconstructor::SteppingReconstructor()),
              announcing()) {
        highGoal_.setGameDataSettings(announcing());
        goal_.setGameDataSettings(announcing());
        goal_.updateClockMessage();
        pipeline_.startNewGame(start, !start.isInitialPosition());
        parser_.newGame(start);
        highGoal_.reset(start);
        goal_.setGoalPosition();
        dispatch();
    }

    void hostPlays(const std::string& text, bool white) {
        parser_.programMoveReceived(text, white);
        dispatch();
    }
    // The board's scans not seen yet, then one run of the chain, as a worker that was busy
    // while they came in would make.
    void scans(const ScriptedPlayer& player) {
        const auto positions = player.getScanPositions();
        for (; scansSeen_ < positions.size(); ++scansSeen_) {
            pipeline_.correctedScanReceived(positions[scansSeen_].first,
                                            positions[scansSeen_].second);
        }
        pipeline_.process();
        postNewMoves();
        dispatch();
    }

    const Texts& hostMoves() const { return hostMoves_; }
    // What the clock shows, without the display's gaps; empty when cleared.
    std::string clockText() const { return clockText_; }
    // The LEDs lit for the current goal.
    std::optional<tolven::LedLumira> leds() const { return leds_; }
    int beeps() const { return beeps_; }

private:
    EventSink sink() {
        return [this](wxEvent* event) { queue_.emplace_back(event); };
    }

    // The moves the changes stage has reported since the last look, as its listener posts them.
    void postNewMoves() {
        const base::GameDataValHandle view = pipeline_.outputs().last();
        if (view.isNull()) {
            return;
        }
        std::size_t index = 0;
        PositionValHandle from;
        for (const base::GameEventValHandle& event : std::as_const(view)->getEventList()) {
            if (event.isMoveKeyEvent() && index++ >= movesSeen_ &&
                !event->getMove()->isGameEndMove()) {
                queue_.emplace_back(new wxtools::MoveEvent(wxtools::ID_RECONSTRUCTOR_CONNECTION,
                                                           from, event->getMove(),
                                                           event->getPosition()));
            }
            if (event.isInitKeyEvent() || event.isMoveKeyEvent()) {
                from = event->getPosition();
            }
        }
        movesSeen_ = index;
    }

    void dispatch() {
        while (!queue_.empty()) {
            const std::unique_ptr<wxEvent> event = std::move(queue_.front());
            queue_.pop_front();
            route(*event);
        }
    }

    void route(const wxEvent& event) {
        const wxEventType type = event.GetEventType();
        if (type == wxtools::MOVE_EVENT) {
            routeMove(static_cast<const wxtools::MoveEvent&>(event));
        } else if (type == wxtools::DISPLAY_CLOCK_MESSAGE_EVENT) {
            clockText_ = static_cast<const wxtools::DisplayClockMessageEvent&>(event).getText();
            for (std::size_t gap; (gap = clockText_.find("%128")) != std::string::npos;) {
                clockText_.erase(gap, 4);
            }
        } else if (type == wxtools::POSITION_EVENT) {
            // Each new goal comes with its position first.
            leds_.reset();
        } else if (type == wxtools::END_DISPLAY_EVENT) {
            clockText_.clear();
        } else if (type == wxtools::LED_EVENT) {
            leds_ = static_cast<const wxtools::LedEvent&>(event).getLedLumira();
        } else if (type == wxtools::PLAY_CLOCK_BEEP_EVENT) {
            ++beeps_;
        }
    }

    void routeMove(const wxtools::MoveEvent& event) {
        const MoveValHandle move = event.getMove();
        switch (event.GetId()) {
            case wxtools::ID_RECONSTRUCTOR_CONNECTION:
                parser_.movePlayed(move);
                highGoal_.movePlayed(move);
                break;
            case wxtools::ID_PROGRAM_MOVE_PARSER:
                if (move.isNull()) {
                    highGoal_.clearHighGoal();
                } else {
                    highGoal_.highGoalReceived(event.getFromPosition(), move,
                                               event.getToPosition());
                }
                break;
            case wxtools::ID_LOW_GOAL:
                goal_.goalReceived(event.getFromPosition(), move, event.getToPosition());
                break;
            case wxtools::ID_MOVE_FOR_DLL:
                hostMoves_.push_back(textOf(move, event.getFromPosition().getGameCore()));
                break;
        }
    }

    ProgramMoveParser parser_;
    HighGoalManager highGoal_;
    GoalPositionManager goal_;
    testsupport::ReconstructionPipeline pipeline_;
    std::deque<std::unique_ptr<wxEvent>> queue_;
    std::size_t scansSeen_ = 0;
    std::size_t movesSeen_ = 0;
    Texts hostMoves_;
    std::string clockText_;
    std::optional<tolven::LedLumira> leds_;
    int beeps_ = 0;
};

// The LED squares of a move as the board numbers them: eight to a row.
int ledOf(const base::Point& square) {
    return square.x + 8 * square.y;
}

// A person and a host playing one game: the host's side answers through the goals.
class Game {
public:
    Game(const GameCoreRefHandle& core, unsigned seed)
        : player_(core, seed), hub_(core.createPositionFromSensorBoard(player_.getStartScan())) {}
    Game(const PositionValHandle& start, const base::MxnLayout& layout, unsigned seed)
        : player_(start.getGameCore(), start, layout, seed), hub_(start) {}

    // The person's own move, with a little of everything a person does at a board.
    void personPlays(const MoveValHandle& move) {
        player_.play(move, drawNoise());
        hub_.scans(player_);
    }
    // The host's move: it must show on the clock and the LEDs before the person carries it out.
    void hostPlays(const MoveValHandle& move, bool white) {
        const int beeps = hub_.beeps();
        const std::string text = textOf(move, player_.getPosition().getGameCore());
        hub_.hostPlays(text, white);
        ASSERT_TRUE(hub_.leds()) << text;
        const auto [source, dest] = squaresOf(*move);
        EXPECT_EQ(hub_.leds()->getStart(), ledOf(source)) << text;
        EXPECT_EQ(hub_.leds()->getEnd(), ledOf(dest)) << text;
        EXPECT_FALSE(hub_.clockText().empty()) << text;
        EXPECT_EQ(hub_.beeps(), beeps + 1) << text;
        player_.play(move, drawNoise());
        hub_.scans(player_);
        EXPECT_EQ(hub_.clockText(), "") << "after " << text;
    }

    ScriptedPlayer& player() { return player_; }
    Hub& hub() { return hub_; }

private:
    static std::pair<base::Point, base::Point> squaresOf(const base::Move& move) {
        if (const std::optional<base::Point> square = dropSquareOf(move)) {
            return {*square, *square};
        }
        return {move.getSource(), move.getDest()};
    }
    testsupport::NoiseSet drawNoise() {
        static const std::vector<Noise> kinds{Noise::Slide, Noise::CaptureFirst, Noise::CaptureLast,
                                              Noise::LiftAndReplace};
        testsupport::NoiseSet noise;
        if (random_() % 3 == 0) {
            noise.insert(kinds[random_() % kinds.size()]);
        }
        return noise;
    }

    ScriptedPlayer player_;
    Hub hub_;
    std::mt19937 random_{7};
};

TEST(GoalsThroughReconstruction, ChessHostPlaysBlack) {
    const Texts moves{"e4", "c5",   "Nf3",  "d6",  "d4",  "cxd4", "Nxd4", "nf6", "Nc3",
                      "a6", "Be2",  "e5",   "Nb3", "be7", "O-O",  "O-O",  "Be3", "be6",
                      "f4", "exf4", "Rxf4", "nc6", "Qd2", "ne5",  "Kh1",  "qc7"};
    Game game(chess(), 3);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const MoveValHandle move = game.player().findMove(moves[i]);
        if (i % 2 == 0) {
            game.personPlays(move);
        } else {
            game.hostPlays(move, false);
        }
    }
    EXPECT_EQ(game.hub().hostMoves(), moves);
}

TEST(GoalsThroughReconstruction, AWrongMoveIsUndoneBeforeTheHostsMoveIsPlayed) {
    Game game(chess(), 5);
    ScriptedPlayer& player = game.player();
    Hub& hub = game.hub();
    game.personPlays(player.findMove("e4"));
    hub.hostPlays("e5", false);
    player.play("d5");
    hub.scans(player);
    EXPECT_EQ(hub.clockText(), "Undo");
    EXPECT_FALSE(hub.leds());
    player.takeBack();
    hub.scans(player);
    EXPECT_EQ(hub.clockText(), "e5");
    player.play("e5");
    hub.scans(player);
    EXPECT_EQ(hub.clockText(), "");
    EXPECT_EQ(hub.hostMoves(), (Texts{"e4", "e5"}));
}

// The number of pieces a move captures.
std::size_t prisonersOf(const MoveValHandle& move) {
    const auto* play = games::PlayMove<unsigned short>::asPlayMove(*move);
    return play != nullptr && play->isSlideMove() && play->toSlideMove().isJump()
               ? play->toSlideMove().getPrisoners().size()
               : 0;
}

// Random moves of the position, the biggest capture first; none at the game's end.
MoveValHandle pickMove(const PositionValHandle& position, std::mt19937& random) {
    const base::MoveSet moves = allMovesOf(position)->getMoves();
    std::vector<MoveValHandle> best;
    std::size_t most = 0;
    for (const MoveValHandle& move : moves) {
        const std::size_t prisoners = prisonersOf(move);
        if (best.empty() || prisoners > most) {
            best.clear();
            most = prisoners;
        }
        if (prisoners == most && !isPassMove(*move)) {
            best.push_back(move);
        }
    }
    return best.empty() ? MoveValHandle() : best[random() % best.size()];
}

// The person plays the first side, the host the second, with moves drawn at random.
Texts playRandomGame(Game& game, int plies, unsigned seed) {
    std::mt19937 random(seed);
    Texts played;
    for (int ply = 0; ply < plies; ++ply) {
        const PositionValHandle position = game.player().getPosition();
        const MoveValHandle move = pickMove(position, random);
        if (move.isNull()) {
            break;
        }
        played.push_back(textOf(move, position.getGameCore()));
        if (ply % 2 == 0) {
            game.personPlays(move);
        } else {
            game.hostPlays(move, position.hasTurn() && (position.getTurn() & games::WHITE) != 0);
        }
    }
    return played;
}

TEST(GoalsThroughReconstruction, DraughtsHostCapturesOverSeveralPiecesInOneGoal) {
    // Black, the person, moves first; then White captures several men in one goal.
    Game game(internationalDraughts().createPositionFromFen("B:W33,39,45:B5,9,18,19,28", false),
              base::MxnLayout(10, 10), 11);
    game.personPlays(game.player().findMove("5-10"));
    const MoveValHandle capture = game.player().findMove("33x15");
    ASSERT_GE(prisonersOf(capture), 3u);
    game.hostPlays(capture, true);
    Texts played{"5-10", "33x15"};
    for (const std::string& text : playRandomGame(game, 10, 4)) {
        played.push_back(text);
    }
    EXPECT_EQ(game.hub().hostMoves(), played);
}

TEST(GoalsThroughReconstruction, ReversiHostPlaysSecond) {
    Game game(reversi(), 13);
    const Texts played = playRandomGame(game, 40, 6);
    EXPECT_EQ(played.size(), 40u);
    EXPECT_EQ(game.hub().hostMoves(), played);
}

}  // namespace
}  // namespace goals_test
