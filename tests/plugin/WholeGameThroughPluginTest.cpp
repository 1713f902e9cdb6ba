#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GoalTestSupport.h"
#include "PluginBoardTest.h"
#include "support/SimulatedPerson.h"

namespace {

using zanthmerlow::testsupport::HostHarness;
using zanthmerlow::testsupport::realisticNoise;
using zanthmerlow::testsupport::ScriptedPlayer;
using zanthmerlow::testsupport::simSquaresOf;
using zanthmerlow::testsupport::simStepsFor;

// Whole games through the library: a person at the simulated board, with a person's noise.
class WholeGameThroughPluginTest : public PluginBoardTest {};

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
    const auto texts = [](const std::string& name) {
        std::vector<std::string> moves;
        for (const auto& record : HostHarness::callbacks(name)) {
            moves.push_back(record.text);
        }
        return moves;
    };
    EXPECT_EQ(texts("WhiteMoveInput"), (std::vector<std::string>{"e4", "Nf3", "Bb5"}));
    // The plug-in's SAN keeps the piece set's letters: black pieces are lower case.
    EXPECT_EQ(texts("BlackMoveInput"), (std::vector<std::string>{"e5", "nc6", "a6"}));
}

}  // namespace
