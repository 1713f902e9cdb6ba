/*
 * Tests Cacher, a callable that wraps a reconstructor and keeps, for each game id, the state the
 * reconstructor left after that game's last input. When a later input of the same game is
 * compatible with that state, the reconstructor gets the cached state followed by only the newer
 * scans instead of the whole input. Inputs are built from the scans a scripted player makes for
 * 1.e4 e5. A FakeReconstructor records every input it gets and leaves whatever cache setCache gave
 * it. Each test checks what the fake received, Cacher's one log line per call, or the cache that
 * survives a failure, a copy or another game.
 */
#include "reconstructor/Cacher.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "base/InitialPositionTypes.h"
#include "reconstructor/FakeReconstructor.h"
#include "reconstructor/Scene.h"
#include "support/ChessRecordFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedPlayer.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::GameData;
using base::GameDataSettings;
using base::GameDataValHandle;

// The game id under which Cacher files its cache; KeepsOneCachePerGame uses the next id for a
// second game.
constexpr int GAME_ID = 41;

// The scans of e4 e5 as the board reports them, and how many of them e4 makes.
struct GameScans {
    // Each scan position paired with its stable flag, the two arguments appendScanEvent takes.
    std::vector<std::pair<base::PositionValHandle, bool>> scans;
    std::size_t firstMove = 0;
};

const GameScans& gameScans() {
    // The function-local static is built once, on first use, so every test shares the same
    // recorded scans.
    static const GameScans game = [] {
        testsupport::ScriptedPlayer player(chessCore());
        player.play("e4");
        player.play("e5");
        return GameScans{player.getScanPositions(), player.getFirstScans()[1]};
    }();
    return game;
}

// An input of the game with its first `count` scans.
GameDataValHandle inputWith(std::size_t count, const GameDataSettings& settings = {}) {
    // A new default-start game of this id with no initial position handle; count 0 gives an input
    // with no scans.
    GameDataValHandle input(new GameData(chessCore(), settings,
                                         base::InitialPositionTypes::INIT_DEFAULT,
                                         base::PositionValHandle(), GAME_ID));
    for (std::size_t i = 0; i < count; ++i) {
        input->appendScanEvent(gameScans().scans[i].first, gameScans().scans[i].second);
    }
    return input;
}

GameDataValHandle firstInput(const GameDataSettings& settings = {}) {
    return inputWith(gameScans().firstMove, settings);
}

GameDataValHandle wholeInput(const GameDataSettings& settings = {}) {
    return inputWith(gameScans().scans.size(), settings);
}

// What a reconstructor keeps of the first input: its scans with the move found in them.
GameDataValHandle stateOf(GameDataValHandle input) {
    // Adds e4 as an accepted move to the given input itself and returns the same handle, so the
    // caller's input is changed.
    input->appendMoveKeyEvent(base::chessrecord::findMove(input->getLastKeyPosition(), "e4"),
                              base::PositionValHandle(), base::Classification::Accepted, true,
                              false);
    return input;
}

std::string structureOf(const GameDataValHandle& record) {
    return record->getEventList().toStructureString();
}

// The scans of the whole input beyond those of the first, as structure characters.
std::string newerScans() {
    // Relies on the first input's structure string being a prefix of the whole input's, since both
    // hold the same leading scans.
    return structureOf(wholeInput()).substr(structureOf(firstInput()).size());
}

std::vector<std::string> cacherLog(const testsupport::LogCapture& capture) {
    std::vector<std::string> texts;
    for (const testsupport::LogLine& line : capture.records()) {
        // Only lines sent by Cacher::operator() count, so log lines from other senders don't
        // change the expected list.
        if (line.senderName == "Cacher::operator()") {
            texts.push_back(line.msgText);
        }
    }
    return texts;
}

class CacherTest : public testing::Test {
protected:
    // cacher_ is declared after fake_, so fake_ already holds the reconstructor when cacher_ is
    // built around it.
    CacherTest() : fake_(new FakeReconstructor()), cacher_(fake_) {}

    // The first input of the game goes through and leaves `state` as the cache.
    void startWith(const GameDataValHandle& input, const GameDataValHandle& state) {
        // The cache is set before the call, so the call leaves state behind as the cache Cacher
        // keeps for the game.
        fake_->setCache(state);
        cacher_(input);
    }

    std::string lastGiven() const { return structureOf(fake_->inputs().back()); }

    base::RefHandle<FakeReconstructor> fake_;
    Cacher cacher_;
};

TEST_F(CacherTest, FirstInputOfAGameGoesThroughWhole) {
    // The level and the capture last until the end of the test, so they cover the cacher_ call
    // below.
    const LogLevel level(4);
    const testsupport::LogCapture capture;
    const GameDataValHandle input = firstInput();
    const GameDataValHandle state = stateOf(firstInput());
    fake_->setCache(state);

    const GameDataValHandle output = cacher_(input);

    const std::string s = structureOf(input);
    EXPECT_EQ(lastGiven(), s);
    EXPECT_EQ(structureOf(output), s);
    // A first input finds no cache for the game, so it goes to the reconstructor unchanged, and
    // the log names the null cache and the new cache.
    EXPECT_EQ(cacherLog(capture),
              std::vector<std::string>{"input=" + s +
                                       " oldCache=null not compatible, because oldCache is null"
                                       " New cache=" +
                                       structureOf(state) + " output=" + s});
}

// secondMainType 6 keeps the second input's settings compatible with the first; 4 makes them
// differ in SettingsChanged. cached tells whether the cache should be used, and reason is the log
// text expected after the old cache.
struct SecondInputCase {
    const char* name;
    bool useCache;
    int secondMainType;
    bool alterCachedScan;
    bool cached;
    const char* reason;
};

class SecondInputTest : public CacherTest, public testing::WithParamInterface<SecondInputCase> {};

TEST_P(SecondInputTest, ContinuesFromTheCacheOnlyWhenItFits) {
    const SecondInputCase& c = GetParam();
    GameDataSettings settings;
    settings.getReconstructorSettings().setUseCache(c.useCache);
    const GameDataValHandle state = stateOf(firstInput(settings));
    startWith(firstInput(settings), state);

    GameDataSettings secondSettings = settings;
    secondSettings.getReconstructorSettings().setMainType(c.secondMainType);
    GameDataValHandle second = wholeInput(secondSettings);
    // Rebuilds the second input so that only its first scan turns stable: the list is empty
    // exactly while the first scan is appended. The assertion makes sure this really changes a
    // cached scan.
    if (c.alterCachedScan) {
        second = inputWith(0, secondSettings);
        // The first scan, unstable when the board reported it, turns stable.
        ASSERT_FALSE(gameScans().scans[0].second);
        for (const auto& [position, stable] : gameScans().scans) {
            second->appendScanEvent(position, stable || second->getEventList().empty());
        }
    }
    const LogLevel level(4);
    const testsupport::LogCapture capture;
    // Clearing the fake's cache makes this call log "New cache=null", so the line differs from the
    // first call's.
    fake_->setCache(GameDataValHandle());
    cacher_(second);

    // When the cache fits, the fake gets the cached scans and e4 followed by the scans of e5;
    // otherwise it gets the second input as it is.
    const std::string given = c.cached ? structureOf(state) + newerScans() : structureOf(second);
    EXPECT_EQ(lastGiven(), given);
    const std::string expectedLine = "input=" + structureOf(second) +
                                     " oldCache=" + structureOf(state) + c.reason +
                                     (c.cached ? given : "") + " New cache=null output=" + given;
    EXPECT_EQ(cacherLog(capture), std::vector<std::string>{expectedLine});
}

INSTANTIATE_TEST_SUITE_P(Cacher, SecondInputTest,
                         testing::Values(SecondInputCase{"ExtendsTheCache", true, 6, false, true,
                                                         " useCache updatedInput="},
                                         SecondInputCase{"UseCacheOff", false, 6, false, false,
                                                         " input does not use cache"},
                                         SecondInputCase{"SettingsChanged", true, 4, false, false,
                                                         " not compatible; oldCache is not null"},
                                         SecondInputCase{"CachedScanDiffers", true, 6, true, false,
                                                         " not compatible; oldCache is not null"}),
                         [](const testing::TestParamInfo<SecondInputCase>& info) {
                             // The case name becomes the test name suffix, so it must be a valid
                             // gtest identifier.
                             return std::string(info.param.name);
                         });

TEST_F(CacherTest, ExpandedInputIsClosedExactlyWhenTheInputIs) {
    for (const bool cacheClosed : {false, true}) {
        for (const bool inputClosed : {false, true}) {
            // A new Cacher in each of the four runs, so no cache carries from one flag pair to the
            // next.
            Cacher cacher(fake_);
            GameDataValHandle state = stateOf(firstInput());
            state->setScansClosed(cacheClosed);
            fake_->setCache(state);
            cacher(firstInput());
            GameDataValHandle second = wholeInput();
            second->setScansClosed(inputClosed);
            const LogLevel level(3);
            const testsupport::LogCapture capture;

            cacher(second);

            const GameDataValHandle given = fake_->inputs().back();
            EXPECT_EQ(structureOf(given).substr(0, structureOf(state).size()), structureOf(state));
            // The expanded input takes its closed flag from the new input, not from the cache. The
            // note about reopening the cache is logged once when the cache was closed and is
            // absent otherwise.
            EXPECT_EQ(given->scansClosed(), inputClosed) << cacheClosed << inputClosed;
            EXPECT_EQ(
                capture.recordsWithText("Cache's scans closed; setting it open for expanding...")
                    .size(),
                cacheClosed ? 1u : 0u);
        }
    }
}

TEST_F(CacherTest, FailedReconstructionKeepsThePreviousCache) {
    const GameDataValHandle state = stateOf(firstInput());
    startWith(firstInput(), state);
    fake_->setFailing(true);

    // The failing reconstruction throws through the cacher.
    EXPECT_THROW(cacher_(wholeInput()), base::ApplicationException);

    fake_->setFailing(false);
    cacher_(wholeInput());
    // The second call still extends the first state, so the failed call replaced no cache.
    EXPECT_EQ(lastGiven(), structureOf(state) + newerScans());
}

TEST_F(CacherTest, CopySharesTheReconstructorAndCopiesTheCaches) {
    const GameDataValHandle state = stateOf(firstInput());
    startWith(firstInput(), state);
    // The copy is made after the first input, so it starts with that game's cache and shares the
    // same fake.
    Cacher copy = cacher_;
    fake_->setCache(GameDataValHandle());

    copy(wholeInput());
    cacher_(wholeInput());

    // Three inputs: the first, the copy's and the original's. Both later inputs extend the same
    // state, so the copy's call, which left a null cache, did not reach the original's cache.
    ASSERT_EQ(fake_->inputs().size(), 3u);
    EXPECT_EQ(structureOf(fake_->inputs()[1]), structureOf(state) + newerScans());
    EXPECT_EQ(structureOf(fake_->inputs()[2]), structureOf(state) + newerScans());
}

TEST_F(CacherTest, KeepsOneCachePerGame) {
    const GameDataValHandle state = stateOf(firstInput());
    startWith(firstInput(), state);
    GameDataValHandle otherGame(new GameData(chessCore(), GameDataSettings(),
                                             base::InitialPositionTypes::INIT_DEFAULT,
                                             base::PositionValHandle(), GAME_ID + 1));
    fake_->setCache(GameDataValHandle());
    // An input of the other game, with no scans, leaves a null cache under that game's id only.
    cacher_(otherGame);

    cacher_(wholeInput());

    // The first game's cache survives the other game's call and is extended as usual.
    EXPECT_EQ(lastGiven(), structureOf(state) + newerScans());
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
