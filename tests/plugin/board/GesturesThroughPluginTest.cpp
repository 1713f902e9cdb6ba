#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardScans.h"
#include "plugin/PluginBoardTest.h"

namespace {

using zanthmerlow::plugintest::squareIndex;
using zanthmerlow::testsupport::HostHarness;
using zanthmerlow::tolven::sim::SimStep;

const std::string kStartBoard = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
const std::vector<std::string> kGestureCallbacks = {"NewGame",      "StartSetup",   "StopSetupWTM",
                                                    "StopSetupBTM", "WhiteMoveNow", "BlackMoveNow"};

SimStep lift(const char* square) {
    return SimStep::lift(squareIndex(square));
}
SimStep place(const char* square, int code) {
    return SimStep::place(squareIndex(square), static_cast<std::uint8_t>(code));
}
SimStep move(const char* from, const char* to) {
    return SimStep::move(squareIndex(from), squareIndex(to));
}
// A hand's pause within a gesture, well below the stable time.
SimStep brief() {
    return SimStep::wait(std::chrono::milliseconds(60));
}
// The board at rest, past the stable time.
SimStep rest() {
    return SimStep::wait(std::chrono::milliseconds(700));
}

// Steps of the hands between two rests of the board.
using Phase = std::vector<SimStep>;

// Piece gestures on the simulated board and the host callbacks they give, in order.
class GesturesThroughPluginTest : public PluginBoardTest {
protected:
    // Starts with the board in the begin position and waits for its new game; returns the
    // number of records made so far.
    std::size_t startAtTheBeginPosition() {
        startWithBoard();
        EXPECT_TRUE(waitForStableBoard(kStartBoard));
        EXPECT_TRUE(pumpUntilCallbacks("NewGame", [](const Records& records) {
            return indexOfBoard(records, kStartBoard) >= 0;
        }));
        return HostHarness::callbacks().size();
    }
    // Plays each phase and lets the board rest after it; pumps until the stable scan of every
    // rest has reached the host.
    void play(const std::vector<Phase>& phases) {
        const std::size_t stableBefore = countOf("StableBoard");
        std::vector<SimStep> script;
        for (const Phase& phase : phases) {
            script.insert(script.end(), phase.begin(), phase.end());
            script.push_back(rest());
        }
        sim_.runScript(script);
        ASSERT_TRUE(sim_.waitScriptDone(std::chrono::seconds(20)));
        ASSERT_TRUE(pumpUntilCallbacks("StableBoard", [&](const Records& records) {
            return records.size() >= stableBefore + phases.size();
        }));
        host().pumpIdle();
    }
    // The gesture callbacks from record `from` on.
    static Records gesturesFrom(std::size_t from) {
        Records gestures;
        const Records all = HostHarness::callbacks();
        for (std::size_t i = from; i < all.size(); ++i) {
            if (std::find(kGestureCallbacks.begin(), kGestureCallbacks.end(), all[i].name) !=
                kGestureCallbacks.end()) {
                gestures.push_back(all[i]);
            }
        }
        return gestures;
    }
    static std::vector<std::string> namesOf(const Records& records) {
        std::vector<std::string> names;
        for (const auto& record : records) {
            names.push_back(record.name);
        }
        return names;
    }
};

struct GestureCase {
    const char* name;
    std::vector<Phase> phases;
    std::vector<std::string> callbacks;
};

class KingGesturesThroughPluginTest : public GesturesThroughPluginTest,
                                      public ::testing::WithParamInterface<GestureCase> {};

TEST_P(KingGesturesThroughPluginTest, GiveTheirCallbacksInOrder) {
    const std::size_t from = startAtTheBeginPosition();
    play(GetParam().phases);
    const Records gestures = gesturesFrom(from);
    EXPECT_EQ(namesOf(gestures), GetParam().callbacks);
    for (const auto& record : gestures) {
        if (record.name == "StopSetupWTM") {
            EXPECT_NE(record.text.find(" w "), std::string::npos) << record.text;
        } else if (record.name == "NewGame") {
            EXPECT_EQ(indexOfBoard({record}, kStartBoard), 0) << record.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chess, KingGesturesThroughPluginTest,
    ::testing::Values(
        // The stable scan of the begin position that follows goes on with that game: the
        // host told to move keeps its move.
        GestureCase{"WhiteKingLiftedInTheBeginPositionAndPutBack",
                    {{lift("e1"), brief(), place("e1", zanthmerlow::plugintest::kWhiteKing)}},
                    {"StopSetupWTM", "NewGame", "WhiteMoveNow"}},
        GestureCase{"BlackKingLiftedAfterAMoveAndPutBack",
                    {{move("e2", "e4")},
                     {lift("e8"), brief(), place("e8", zanthmerlow::plugintest::kBlackKing)}},
                    {"BlackMoveNow"}},
        GestureCase{"BothKingsLiftedAndTheWhiteOnePutBackLast",
                    {{move("e2", "e4")},
                     {lift("e1"), brief(), lift("e8"), brief(),
                      place("e8", zanthmerlow::plugintest::kBlackKing), brief(),
                      place("e1", zanthmerlow::plugintest::kWhiteKing)}},
                    {"StartSetup", "StopSetupWTM"}}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

TEST_F(GesturesThroughPluginTest, AMagicPieceSetDownIsReportedOnceWithItsSquare) {
    startAtTheBeginPosition();
    constexpr int kBlackWinPiece = 15;
    play({{place("e4", zanthmerlow::plugintest::kWhiteWinPiece)}, {place("a6", kBlackWinPiece)}});
    const Records pieces = HostHarness::callbacks("MagicPiece");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, "Y");
    EXPECT_EQ(pieces[0].x, 4);
    EXPECT_EQ(pieces[0].y, 3);
    EXPECT_EQ(pieces[1].text, "Z");
    EXPECT_EQ(pieces[1].x, 0);
    EXPECT_EQ(pieces[1].y, 5);
}

}  // namespace
