/*
 * Tests how investigators are built and what they report for scenes of played moves. The factory
 * maps main types 0–7 to a name and a ply count and refuses other types; the one-move investigator
 * is named from its three constructor numbers. The other tests compare result texts whose counts
 * read as accepted (a), dubious (d) and rejected (r) candidates, for example 1a0d19r for twenty
 * candidates. The part after "adj:" shows the counts once weaker candidates are degraded.
 */
#include "reconstructor/Investigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ReconstructorSettings.h"
#include "reconstructor/Allround1PlyCandidate.h"
#include "reconstructor/Allround1PlyInvestigator.h"
#include "reconstructor/Interleaved2PlyInvestigator.h"
#include "reconstructor/Scene.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::ApplicationException;
using base::PositionValHandle;
using base::ReconstructorSettings;
using Moves = std::vector<std::string>;

ReconstructorSettings mainType(int type) {
    ReconstructorSettings settings;
    settings.setMainType(type);
    return settings;
}

TEST(Investigator, FactoryByMainType) {
    // Indexed by main type, so expected[type] holds the name and ply count for types 0 to 7.
    const std::vector<std::pair<const char*, int>> expected = {
        {"Clean", 1}, {"CleanInt", 1},    {"Dirty", 1},       {"Interleaved2Ply", 2},
        {"Ghost", 1}, {"Adaptive(1)", 1}, {"Adaptive(2)", 2}, {"Adaptive(3)", 3},
    };
    for (int type = 0; type < 8; ++type) {
        const auto investigator = Investigator::makeBaseInvestigator(mainType(type));
        EXPECT_EQ(investigator->toString(), expected[type].first);
        EXPECT_EQ(investigator->plyCount(), expected[type].second) << type;
    }
    // Both 8, one past the range, and -1 fail with the same message.
    for (int type : {8, -1}) {
        EXPECT_EQ(errorOf<ApplicationException>(
                      [&] { Investigator::makeBaseInvestigator(mainType(type)); }),
                  "Investigator::makeBaseInvestigator : unknown mainType!");
    }
}

TEST(Investigator, OneMoveNames) {
    const ReconstructorSettings settings;
    // Each triple goes to the constructor in order. {0,0,3} and {0,0,5} both name CleanInt, and
    // triples without a fixed name print as Allround(a,b,c).
    const std::vector<std::pair<std::array<int, 3>, const char*>> cases = {
        {{0, 0, 0}, "Clean"},           {{0, 0, 3}, "CleanInt"}, {{0, 0, 5}, "CleanInt"},
        {{4, 0, 0}, "Dirty"},           {{1, 0, 1}, "Ghost"},    {{2, 1, 3}, "Allround(2,1,3)"},
        {{4, 0, 1}, "Allround(4,0,1)"},
    };
    for (const auto& [tolerances, name] : cases) {
        EXPECT_EQ(Allround1PlyInvestigator(settings, tolerances[0], tolerances[1], tolerances[2])
                      .toString(),
                  name);
    }
}

TEST(Investigator, MovesToTry) {
    Scene scene(chessCore(), Moves{"e4"});
    // After 1.e4, Black has 20 moves. Passing the last moves adds the take-back of e4, making 21
    // moves with exactly one take-back.
    const base::MoveSet withTakeback = generateMoves(scene.keyPosition(), scene.lastMoves());
    const base::MoveSet without = generateMoves(scene.keyPosition(), LastMoves());
    EXPECT_EQ(without.size(), 20u);
    EXPECT_EQ(withTakeback.size(), 21u);
    int takebacks = 0;
    for (const base::MoveValHandle& move : withTakeback) {
        takebacks += move->isTakebackMove() ? 1 : 0;
    }
    EXPECT_EQ(takebacks, 1);

    const base::MoveValHandle d5 = scene.player().findMove("d5");
    // A normal move goes to the front of the last moves (d5 then e4). A take-back empties them,
    // whether or not earlier moves were held.
    EXPECT_EQ(lastMovesAfter(scene.lastMoves(), d5).size(), 2u);
    EXPECT_EQ(lastMovesAfter(scene.lastMoves(), d5).front(), d5);
    const base::MoveValHandle takeback =
        scene.keyPosition().createTakebackMove(scene.lastMoves().front());
    EXPECT_TRUE(lastMovesAfter(scene.lastMoves(), takeback).empty());
    EXPECT_TRUE(lastMovesAfter(LastMoves(), takeback).empty());
}

TEST(Investigator, NoScansRejectsEveryMove) {
    Scene scene(chessCore(), Moves{});
    // With no scans, every one of the 20 start moves is rejected for the one-move types 0, 2 and
    // 4, and no adjusted counts are added.
    for (int type : {0, 2, 4}) {
        const InvestigatorResult result = scene.investigate(type);
        EXPECT_EQ(result.countsToString(), "0a0d20rEoS");
        EXPECT_EQ(result.getText().find("adj:"), std::string::npos);
    }
    const InvestigatorResult pairs = scene.investigate(3);
    EXPECT_EQ(pairs.getText(), "I2pInv(0a0d20rEoS)");
}

TEST(Investigator, NullStartGhostIsRefused) {
    Scene scene(chessCore(), Moves{});
    const Allround1PlyInvestigator clean(Allround1PlyInvestigator::Setting::Clean,
                                         ReconstructorSettings());
    EXPECT_EQ(errorOf<base::ArgumentException>([&] {
                  clean.investigate(scene.keyPosition(), LastMoves(), PositionValHandle(),
                                    scene.firstScan(), scene.events().cend());
              }),
              "Allround1PlyInvestigator::investigate : startGhost is null!");
}

TEST(Investigator, WeedingDegradesWeakerCandidates) {
    // 3.Bb5 slid over e2, d3 and c4: the shorter bishop moves fit earlier scans and are
    // accepted, until compared with the front candidate, which saw more scans.
    Scene scene(chessCore(), Moves{"e4", "e5", "Nf3", "nc6"});
    scene.play("Bb5", {testsupport::Noise::Slide});
    const InvestigatorResult result = scene.investigate(0);
    // Weeding turns 4a0d24r into 1a3d24r: three of the four accepted bishop moves drop to dubious,
    // and the total stays 28.
    EXPECT_EQ(result.getText(), "A1pInv<0,0,0>(4a0d24rEoS)adj:1a3d24rEoS");
    const Candidates& candidates = result.getCandidates();
    EXPECT_EQ(candidates[0]->toString(), "A1p(Bb5 +0g a)");
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(candidates[i]->isDubious()) << candidates[i]->toString();
        EXPECT_LT(candidates[i]->asAllround1Ply().getScanCount(),
                  candidates[0]->asAllround1Ply().getScanCount());
    }
    // e3 is dubious with one added element and one scan against e4's none and three: it scores
    // -2 and is rejected.
    const InvestigatorResult cleanInt = Scene(chessCore(), Moves{}).play("e4").investigate(1);
    // For CleanInt, the dubious e3 drops to rejected: 1a1d18r becomes 1a0d19r.
    EXPECT_EQ(cleanInt.getText(), "A1pInv<0,0,3>(1a1d18rEoS)adj:1a0d19rEoS");
}

TEST(Investigator, TwoMovesKeepTheBestPairPerFirstMove) {
    Scene scene(chessCore(), Moves{});
    scene.play("e4").play("e5");
    const InvestigatorResult result = scene.investigate(3);
    EXPECT_EQ(result.getText(), "I2pInv(1a0d19rEoS)");
    // Twenty candidates, one for each of White's 20 first moves, each holding its best pair.
    EXPECT_EQ(result.getCandidates().size(), 20u);
    const Candidate& front = *result.getCandidates().front();
    EXPECT_EQ(front.toString(), "e4,e5 1Fi 2Fk 0Bi 1Si 2Sk a Stable");
    EXPECT_EQ(front.getInsertScanOrClockNr(), 3);
    EXPECT_TRUE(front.dependsOnEos());
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
