// Whole games through the four stages as the plug-in runs them: cut/rotate, the cacher around a
// stepping reconstructor with its default search, the unstable-move and the changes stage, fed
// with one scan at a time and run after each.
//
// The host's view is the changes stage's output. That stage never rewrites what it has passed
// on: when a later scan makes the reconstruction revise a move it had already reported (a piece
// knocked over reads as a move until it is put back), it appends a take-back of that move and
// then the moves that replace it. So the host's view may hold such pairs, and what must equal
// the moves played is its definitive moves, the moves without the pairs of a move and its
// take-back. The cache stage's output is the reconstruction itself and holds no such pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/ClockData.h"
#include "base/GameData.h"
#include "base/GameDataSettings.h"
#include "base/GameResult.h"
#include "base/InitialPositionTypes.h"
#include "reconstructor/Records.h"
#include "reconstructor/Scene.h"
#include "reconstructor/SteppingReconstructor.h"
#include "support/ReconstructionPipeline.h"
#include "support/RecordBuilder.h"
#include "support/ScriptedPlayer.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::GameDataValHandle;
using base::PositionValHandle;
using testsupport::movesOf;
using testsupport::ScriptedPlayer;
using Scans = std::vector<std::pair<PositionValHandle, bool>>;
using Moves = std::vector<std::string>;

// The stepping reconstructor, keeping the last record it was given.
class WatchedReconstructor : public base::GameDataFunctor {
public:
    GameDataValHandle operator()(GameDataValHandle input) override {
        lastInput_ = input;
        return reconstructor_(input);
    }
    GameDataValHandle lastInput() const { return lastInput_; }

private:
    SteppingReconstructor reconstructor_;
    GameDataValHandle lastInput_;
};

// The pipeline around a fresh stepping reconstructor.
class Chain {
public:
    explicit Chain(const base::GameDataSettings& settings = {})
        : reconstructor_(new WatchedReconstructor()), pipeline_(reconstructor_, settings) {}

    // The hub starts a new game on the board's first scan.
    Chain& start(const PositionValHandle& firstScan) {
        pipeline_.startNewGame(firstScan, false);
        return *this;
    }
    // One scan at a time, the chain run after each; the scans from `from` up to before `to`.
    Chain& feed(const Scans& scans, std::size_t from = 0, std::size_t to = SIZE_MAX) {
        for (std::size_t i = from; i < std::min(to, scans.size()); ++i) {
            pipeline_.correctedScanReceived(scans[i].first, scans[i].second);
            pipeline_.process();
        }
        return *this;
    }
    // All scans first, then one run of the chain.
    Chain& feedAtOnce(const Scans& scans) {
        for (const auto& [position, stable] : scans) {
            pipeline_.correctedScanReceived(position, stable);
        }
        pipeline_.process();
        return *this;
    }

    testsupport::ReconstructionPipeline& pipeline() { return pipeline_; }
    GameDataValHandle reconstructorInput() const { return reconstructor_->lastInput(); }
    GameDataValHandle cacherOutput() const { return pipeline_.cacherOutputs().last(); }
    GameDataValHandle hostView() const { return pipeline_.outputs().last(); }

private:
    base::RefHandle<WatchedReconstructor> reconstructor_;
    testsupport::ReconstructionPipeline pipeline_;
};

PositionValHandle firstScanOf(const ScriptedPlayer& player) {
    return player.getStartPosition().getGameCore().createPositionFromSensorBoard(
        player.getStartScan());
}

Moves movesPlayed(const ScriptedPlayer& player) {
    Moves moves;
    for (const base::MoveValHandle& move : player.getMoves()) {
        moves.push_back(textOf(move));
    }
    return moves;
}

int countMoveKeyEvents(const GameDataValHandle& record) {
    int count = 0;
    for (const base::GameEventValHandle& e : record->getEventList()) {
        count += e.isMoveKeyEvent() ? 1 : 0;
    }
    return count;
}

Scans scansOf(const GameDataValHandle& record) {
    Scans scans;
    for (const base::GameEventValHandle& e : record->getEventList()) {
        if (e.isScanEvent()) {
            scans.emplace_back(e->getPosition(), e->isStable());
        }
    }
    return scans;
}

std::vector<base::ClockData> clocksOf(const GameDataValHandle& record) {
    std::vector<base::ClockData> clocks;
    for (const base::GameEventValHandle& e : record->getEventList()) {
        if (e->isClockEvent()) {
            clocks.push_back(e->getClockData());
        }
    }
    return clocks;
}

// A game of the fixture player: a scripted move list, or random moves of a seeded player.
struct Game {
    const char* name;
    base::GameCoreRefHandle (*core)();
    // A start position text; the core's default start when empty.
    const char* fen;
    // Of a 10x10 board for an 8x8 core played in its middle; the core's own when 0.
    int scanSize;
    Moves moves;
    int randomPlies;
    unsigned seed;
};

void PrintTo(const Game& game, std::ostream* os) {
    *os << game.name;
}

ScriptedPlayer play(const Game& game) {
    const base::GameCoreRefHandle core = game.core();
    const PositionValHandle start =
        *game.fen ? core.createPositionFromFen(game.fen, false)
                  : core.createInitialPosition(base::InitialPositionTypes::INIT_DEFAULT);
    const base::MxnLayout layout = game.scanSize > 0 ? base::MxnLayout(game.scanSize, game.scanSize)
                                                     : core->getLayout().toMxnLayout();
    ScriptedPlayer player(core, start, layout, game.seed);
    player.playAll(game.moves, testsupport::realisticNoise());
    player.playRandom(game.randomPlies, testsupport::realisticNoise());
    return player;
}

const Moves RUY_LOPEZ{"e4",  "e5",  "Nf3", "nc6",  "Bb5",  "a6",   "Ba4",  "nf6",  "O-O",
                      "be7", "Re1", "b5",  "Bb3",  "d6",   "c3",   "O-O",  "h3",   "na5",
                      "Bc2", "c5",  "d4",  "qc7",  "Nbd2", "cxd4", "cxd4", "nc6",  "Nb3",
                      "a5",  "Be3", "a4",  "Nbd2", "bd7",  "Rc1",  "qb7",  "dxe5", "dxe5"};

class PipelineWholeGame : public testing::TestWithParam<Game> {
    LogLevel level_{0};
};

std::string gameName(const testing::TestParamInfo<Game>& info) {
    return info.param.name;
}

TEST_P(PipelineWholeGame, HostGetsTheMovesPlayedAndTheCacheChangesNothing) {
    const ScriptedPlayer player = play(GetParam());
    const Moves played = movesPlayed(player);
    ASSERT_GE(played.size(), 30u);
    const Scans scans = player.getScanPositions();

    Chain oneByOne;
    oneByOne.start(firstScanOf(player)).feed(scans);
    EXPECT_EQ(definitiveMoves(oneByOne.hostView()), played);
    EXPECT_EQ(definitiveMoves(oneByOne.cacherOutput()), played);

    // The whole record in one call never meets a cache.
    Chain atOnce;
    atOnce.start(firstScanOf(player)).feedAtOnce(scans);
    EXPECT_EQ(definitiveMoves(atOnce.cacherOutput()), definitiveMoves(oneByOne.cacherOutput()));
}

INSTANTIATE_TEST_SUITE_P(
    Games, PipelineWholeGame,
    testing::Values(Game{"Chess", chessCore, "", 0, RUY_LOPEZ, 0, 5},
                    Game{"Chess960",
                         chess960Core,
                         "bqnbrkrn/pppppppp/8/8/8/8/PPPPPPPP/BQNBRKRN w EGeg - 0 0",
                         0,
                         {},
                         32,
                         5},
                    Game{"InternationalDraughts", draughtsCore, "", 0, {}, 32, 5},
                    Game{"RussianDraughts", russianCore, "", 0, {}, 32, 5},
                    Game{"EnglishCheckersOnTenByTen", englishOn10x10Core, "", 10, {}, 32, 5}),
    gameName);

class Pipeline : public testing::Test {
    LogLevel level_{0};
};

// Heavy dirty noise makes the default search choose between a pair of moves and a dirty single
// move on the single move's counts; a choice that later scans could still change must not be
// cached, or scans arriving one at a time would be read differently from the whole record.
TEST_F(Pipeline, TheCacheChangesNoDecisionUnderHeavyNoise) {
    testsupport::NoiseSet noise = testsupport::allNoise();
    noise.erase(testsupport::Noise::Ghost);
    ScriptedPlayer player(chessCore(), 3);
    player.playRandom(40, noise, 30);
    const Scans scans = player.getScanPositions();

    Chain oneByOne;
    oneByOne.start(firstScanOf(player)).feed(scans);
    Chain atOnce;
    atOnce.start(firstScanOf(player)).feedAtOnce(scans);
    EXPECT_EQ(definitiveMoves(oneByOne.cacherOutput()), definitiveMoves(atOnce.cacherOutput()));
}

// Sensor codes of the pieces that show a result, and of the chess kings.
constexpr int WHITE_KING = 5;
constexpr int BLACK_KING = 11;
constexpr int DRAW_PIECE = 13;
constexpr int BLACK_WIN_PIECE = 15;

TEST_F(Pipeline, BoardLyingRotatedIsTurnedBackWithItsClock) {
    ScriptedPlayer player(chessCore(), 5);
    player.playAll(Moves(RUY_LOPEZ.begin(), RUY_LOPEZ.begin() + 12), testsupport::realisticNoise());
    Chain chain;
    PositionValHandle first = firstScanOf(player);
    first.rotate();
    chain.start(first);
    // The clock stands on the board's far side as well: White's time is on the right.
    std::vector<base::ClockData> clocks;
    for (auto [position, stable] : player.getScanPositions()) {
        position.rotate();
        chain.feed({{position, stable}});
        if (stable) {
            const int n = static_cast<int>(clocks.size());
            clocks.push_back(base::recordbuilder::clockReading(590 - 7 * n, 600 - 5 * n));
            chain.pipeline().correctedClockReceived(clocks.back());
            chain.pipeline().process();
        }
    }

    EXPECT_EQ(definitiveMoves(chain.hostView()), movesPlayed(player));
    for (base::ClockData& clock : clocks) {
        clock.swapSides();
    }
    EXPECT_EQ(clocksOf(chain.cacherOutput()), clocks);
}

// A result shown on the board: the kings put in the centre (both on light squares: White wins)
// or a result piece set down there. The sensors of the 10x10 draughts board know no result
// pieces, so a draughts result shows only on an 8x8 board. What follows is cut away.
struct ResultCase {
    const char* name;
    base::GameCoreRefHandle (*core)();
    Moves moves;
    int randomPlies;
    // Sensor codes set on the last scan, by column and row from the top.
    std::vector<std::tuple<int, int, int>> changes;
    base::GameResult result;
    const char* resultMove;
};

TEST_F(Pipeline, AGameEndsWithTheResultShownOnTheBoard) {
    const ResultCase cases[] = {
        {"kings in the centre",
         chessCore,
         {"Nf3", "nf6", "g3", "g6", "Bg2", "bg7"},
         0,
         {{4, 7, code::EMPTY}, {4, 0, code::EMPTY}, {3, 3, BLACK_KING}, {4, 4, WHITE_KING}},
         base::GameResult::WhiteWins,
         "1-0"},
        {"draw piece",
         chessCore,
         {"e4", "e5", "Nf3"},
         0,
         {{3, 4, DRAW_PIECE}},
         base::GameResult::Draw,
         "1/2-1/2"},
        {"draughts result piece",
         russianCore,
         {},
         2,
         {{3, 4, BLACK_WIN_PIECE}},
         base::GameResult::BlackWins,
         "0-2"},
        // A capture line reaches the result piece, which no move may jump.
        {"draughts result piece in a capture line",
         russianCore,
         {},
         4,
         {{3, 4, BLACK_WIN_PIECE}},
         base::GameResult::BlackWins,
         "0-2"},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const base::GameCoreRefHandle core = c.core();
        ScriptedPlayer player(core, 5);
        player.playAll(c.moves, {}, 0);
        player.playRandom(c.randomPlies, {}, 0);
        base::MxnSensorBoard shown = player.getScans().back().scan;
        for (const auto& [column, row, sensorCode] : c.changes) {
            shown.updateField(row * shown.getLayout().getWidth() + column, sensorCode);
        }
        const PositionValHandle result = core.createPositionFromSensorBoard(shown);
        ASSERT_EQ(result.detectGameResult(), c.result);
        const PositionValHandle before = player.getPosition();
        player.setUp(result);
        // The players put the pieces back to look at the game's end.
        player.setUp(before);
        const Scans scans = player.getScanPositions();
        Chain chain;
        chain.start(firstScanOf(player)).feed(scans);

        EXPECT_EQ(movesOf(chain.hostView()), joined(movesPlayed(player)) + " " + c.resultMove);
        // The scans end with the first that shows the result, repeated as stable if it was not.
        auto last = std::find_if(scans.begin(), scans.end(), [](const auto& scan) {
            return scan.first.detectGameResult() != base::GameResult::Unfinished;
        });
        ASSERT_NE(last, scans.end());
        Scans kept(scans.begin(), std::next(last));
        if (!last->second) {
            kept.emplace_back(last->first, true);
        }
        const GameDataValHandle output = chain.cacherOutput();
        EXPECT_EQ(scansOf(output), kept);
        EXPECT_TRUE(output->scansClosed());
    }
}

// The player puts the last move back and plays another: the reconstruction reads a take-back,
// which reaches the host as one.
TEST_F(Pipeline, ATakeBackOnTheBoardReachesTheHost) {
    const struct {
        base::GameCoreRefHandle (*core)();
        Moves before;
        const char* replacement;
        const char* host;
    } cases[] = {
        {chessCore, {"e4", "e5", "Nf3"}, "Nc3", "e4 e5 Nf3 -Nf3 Nc3"},
        // The captured pawn comes back.
        {chessCore, {"e4", "d5", "exd5"}, "e5", "e4 d5 exd5 -exd5 e5"},
        {draughtsCore, {"32-28", "18-23"}, "17-22", "e5 f6 -f6 d6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        ScriptedPlayer player(c.core(), 5);
        player.playAll(c.before, testsupport::realisticNoise());
        player.takeBack();
        player.play(c.replacement);
        Chain chain;
        chain.start(firstScanOf(player)).feed(player.getScanPositions());

        EXPECT_EQ(movesOf(chain.hostView()), c.host);
        EXPECT_EQ(definitiveMoves(chain.hostView()), movesPlayed(player));
    }
}

TEST_F(Pipeline, ANewMainTypeBetweenScansReconstructsTheWholeRecordAgain) {
    ScriptedPlayer player(chessCore(), 5);
    player.playAll(Moves(RUY_LOPEZ.begin(), RUY_LOPEZ.begin() + 16), testsupport::realisticNoise());
    const Scans scans = player.getScanPositions();
    const std::size_t half = player.getFirstScans()[8];
    Chain chain;
    chain.start(firstScanOf(player)).feed(scans, 0, half);
    // Continuing from its cache, the reconstructor gets the moves found so far.
    EXPECT_GT(countMoveKeyEvents(chain.reconstructorInput()), 0);

    base::GameDataSettings settings;
    settings.getReconstructorSettings().setMainType(2);
    chain.pipeline().setGameDataSettings(settings);
    chain.feed(scans, half, half + 1);
    EXPECT_EQ(countMoveKeyEvents(chain.reconstructorInput()), 0);
    EXPECT_EQ(chain.reconstructorInput()->getSettings(), settings);

    chain.feed(scans, half + 1);
    EXPECT_GT(countMoveKeyEvents(chain.reconstructorInput()), 0);
    EXPECT_EQ(definitiveMoves(chain.hostView()), movesPlayed(player));
}

// The moving piece is set down, then one scan of noise, then the board rests in the position
// after the move: the stable scan makes the move stable, and the host gets it while the board
// rests.
TEST_F(Pipeline, AMoveSetDownBeforeOneNoisyScanReachesTheHostAtTheStableScan) {
    const struct {
        const char* name;
        int column;
        int row;
        int sensorCode;
    } noise[] = {
        {"flicker on an empty square", 0, 3, code::WHITE_PAWN},
        {"a pawn lifted and put back", 7, 6, code::EMPTY},
    };
    for (const int mainType : {0, 4, 6}) {
        for (const auto& n : noise) {
            SCOPED_TRACE(std::string(n.name) + ", main type " + std::to_string(mainType));
            ScriptedPlayer player(chessCore(), 5);
            player.playAll(Moves(RUY_LOPEZ.begin(), RUY_LOPEZ.begin() + 6), {}, 0);
            Scans scans = player.getScanPositions();
            const PositionValHandle after = scans.back().first;
            base::MxnSensorBoard noisy = player.getScans().back().scan;
            noisy.updateField(n.row * noisy.getLayout().getWidth() + n.column, n.sensorCode);
            scans.back().second = false;
            scans.emplace_back(chessCore().createPositionFromSensorBoard(noisy), false);
            scans.emplace_back(after, true);
            base::GameDataSettings settings;
            settings.getReconstructorSettings().setMainType(mainType);
            Chain chain(settings);
            chain.start(firstScanOf(player)).feed(scans);

            EXPECT_EQ(movesOf(chain.hostView()), joined(movesPlayed(player)));
        }
    }
}

using Edits = std::vector<std::pair<std::string, int>>;

// Appends one unstable scan per entry of `scans`, each setting squares ("e4") of the chess board
// to sensor codes in the one before, starting from `board`; returns the last board.
base::MxnSensorBoard appendEdits(Scans& scans, base::MxnSensorBoard board,
                                 const std::vector<Edits>& edits) {
    for (const Edits& scan : edits) {
        for (const auto& [square, sensorCode] : scan) {
            board.updateField(('8' - square[1]) * 8 + (square[0] - 'a'), sensorCode);
        }
        scans.emplace_back(chessCore().createPositionFromSensorBoard(board), false);
    }
    return board;
}

// Noise that a search of two moves reads as a move and its take-back: for one scan a piece shows
// on a square one of its moves reaches (its own square still full), or a pawn's double step
// stops on the middle square with a flicker elsewhere meanwhile. The host hears of neither such
// move nor a take-back, only of the moves played.
TEST_F(Pipeline, NoiseReadAsAMoveAndItsTakeBackNeverReachesTheHost) {
    const struct {
        const char* name;
        Moves before;
        // Each a scan: squares set to sensor codes in the one before.
        std::vector<Edits> scans;
        // The move the scans end in, if any.
        const char* shown;
        const char* next;
    } cases[] = {
        {"black knight on a6",
         {"e4"},
         {{{"a6", code::BLACK_KNIGHT}}, {{"a6", code::EMPTY}}},
         nullptr,
         "e5"},
        {"black pawn on e5",
         {"e4"},
         {{{"e5", code::BLACK_PAWN}}, {{"e5", code::EMPTY}}},
         nullptr,
         "c5"},
        {"black knight on h6",
         {"e4"},
         {{{"h6", code::BLACK_KNIGHT}}, {{"h6", code::EMPTY}}},
         nullptr,
         "e5"},
        {"white knight on a3",
         {"e4", "e5"},
         {{{"a3", code::WHITE_KNIGHT}}, {{"a3", code::EMPTY}}},
         nullptr,
         "Nf3"},
        {"white queen on b4 after a black move",
         {"d3", "e6", "Qd2", "bd6"},
         {{{"b4", 6}}, {{"b4", code::EMPTY}}},
         nullptr,
         "Nf3"},
        {"double step stopping on the middle square",
         {"e4", "e5"},
         {{{"b2", code::EMPTY}},
          {{"b3", code::WHITE_PAWN}},
          {{"h3", code::WHITE_KNIGHT}},
          {{"h3", code::EMPTY}},
          {{"b3", code::EMPTY}},
          {{"b4", code::WHITE_PAWN}}},
         "b4",
         "nf6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlayer player(chessCore(), 5);
        player.playAll(c.before, {}, 0);
        Scans scans = player.getScanPositions();
        appendEdits(scans, player.getScans().back().scan, c.scans);
        scans.emplace_back(scans.back().first, true);
        if (c.shown) {
            // The player's board follows; the scans shown are the ones above.
            player.play(c.shown);
        }
        const std::size_t from = player.getScans().size();
        player.play(c.next);
        const Scans all = player.getScanPositions();
        scans.insert(scans.end(), all.begin() + static_cast<long>(from), all.end());
        Chain chain;
        chain.start(firstScanOf(player)).feed(scans);

        EXPECT_EQ(movesOf(chain.hostView()), joined(movesPlayed(player)));
    }
}

// White's Be3, a move that could still grow into a longer one, is played with a bystander lifted
// and put back before the board rests, so only the tolerant search reads it; the host hears it at
// the stable scan. What the board shows next returns to that position, so the move stands; only
// the bishop put back on c1 and left is a take-back, heard at the stable scan before the next move.
TEST_F(Pipeline, AMoveTheBoardRestedOnStandsThroughNoiseThatReturnsToIt) {
    const std::vector<Edits> noisyBe3{{{"c1", code::EMPTY}},
                                      {{"e3", code::WHITE_BISHOP}},
                                      {{"h2", code::EMPTY}},
                                      {{"h2", code::WHITE_PAWN}}};
    const struct {
        const char* name;
        std::vector<Edits> after;
        bool takenBack;
        const char* next;
        const char* host;
    } cases[] = {
        {"another piece touched",
         {{{"a7", code::EMPTY}}, {{"a7", code::BLACK_PAWN}}},
         false,
         "exd4",
         "e4 e5 d4 nc6 Be3 exd4"},
        {"the captured piece lifted and put back first",
         {{{"d4", code::EMPTY}}, {{"d4", code::WHITE_PAWN}}},
         false,
         "exd4",
         "e4 e5 d4 nc6 Be3 exd4"},
        {"a one-scan flicker",
         {{{"b4", code::BLACK_QUEEN}}, {{"b4", code::EMPTY}}},
         false,
         "nf6",
         "e4 e5 d4 nc6 Be3 nf6"},
        {"the moved piece lifted and put back on its new square",
         {{{"e3", code::EMPTY}}, {{"e3", code::WHITE_BISHOP}}},
         false,
         "nf6",
         "e4 e5 d4 nc6 Be3 nf6"},
        {"the moved piece put back on its old square",
         {{{"e3", code::EMPTY}}, {{"c1", code::WHITE_BISHOP}}},
         true,
         "Nf3",
         "e4 e5 d4 nc6 Be3 -Be3 Nf3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlayer player(chessCore(), 5);
        player.playAll({"e4", "e5", "d4", "nc6"}, {}, 0);
        Scans moved = player.getScanPositions();
        const base::MxnSensorBoard board =
            appendEdits(moved, player.getScans().back().scan, noisyBe3);
        moved.emplace_back(moved.back().first, true);
        Scans after;
        appendEdits(after, board, c.after);
        after.emplace_back(after.back().first, true);
        player.play("Be3");
        if (c.takenBack) {
            player.takeBack();
        }
        const std::size_t from = player.getScans().size();
        player.play(c.next);
        const Scans next = player.getScanPositions();
        Chain chain;
        chain.start(firstScanOf(player)).feed(moved);
        const std::string heardOnStableBe3 = movesOf(chain.hostView());
        chain.feed(after);
        const std::string heardBeforeNext = movesOf(chain.hostView());
        chain.feed(Scans(next.begin() + static_cast<long>(from), next.end()));

        EXPECT_EQ(heardOnStableBe3, "e4 e5 d4 nc6 Be3");
        EXPECT_EQ(heardBeforeNext, heardOnStableBe3 + (c.takenBack ? " -Be3" : ""));
        EXPECT_EQ(movesOf(chain.hostView()), c.host);
    }
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
