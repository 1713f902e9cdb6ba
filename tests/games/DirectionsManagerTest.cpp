/*
 * Checks the step lists of PieceDirections for each mix of knight, diagonal and orthogonal moves.
 * It also checks that DirectionsManager hands out the same lists, including when two threads ask a
 * fresh registry at once. In every list, each knight jump follows the diagonal neighbour it lies
 * next to.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "games/DirectionsManager.h"

namespace zanthmerlow::games {
namespace {

using base::Point;
using Steps = std::vector<Point>;

TEST(PieceDirectionsTest, StepsComeInNeighbourOrder) {
    EXPECT_EQ(PieceDirections(false, true, false).getSteps(),
              (Steps{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}));
    EXPECT_EQ(PieceDirections(false, false, true).getSteps(),
              (Steps{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}));
    // Knight jumps come in pairs, one pair per flanking diagonal neighbour: (-2, -1) and (-1, -2)
    // by (-1, -1), then the pairs by (-1, 1), (1, -1) and (1, 1).
    EXPECT_EQ(PieceDirections(true, false, false).getSteps(),
              (Steps{{-2, -1}, {-1, -2}, {-2, 1}, {-1, 2}, {2, -1}, {1, -2}, {2, 1}, {1, 2}}));
    // At a diagonal neighbour the diagonal step comes before the two knight jumps.
    EXPECT_EQ(PieceDirections(true, true, false).getSteps().front(), Point(-1, -1));
    EXPECT_EQ(PieceDirections(true, true, false).getSteps()[1], Point(-2, -1));
    EXPECT_EQ(PieceDirections(false, true, true).getSteps(),
              (Steps{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}));
    EXPECT_TRUE(PieceDirections(false, false, false).getSteps().empty());
}

TEST(DirectionsManagerTest, ProcessRegistryHandsOutTheStepLists) {
    EXPECT_EQ(DirectionsManager::getPieceDirections(true, false, false),
              PieceDirections(true, false, false).getSteps());
    DirectionsManager::makePieceDirections();
    EXPECT_EQ(DirectionsManager::getPieceDirections(false, true, true).size(), 8u);
}

TEST(DirectionsManagerTest, TwoThreadsAskingFirstGetTheSameFullLists) {
    for (int round = 0; round < 20; ++round) {
        DirectionsManager registry;
        const std::vector<Point>* seen[2][8] = {};
        auto ask = [&](int thread) {
            for (int key = 0; key < 8; ++key) {
                // The key's three bits pick the three flags, so keys 0 to 7 cover every
                // combination, and a nonzero mask converts to true.
                seen[thread][key] = &registry.get(key & 4, key & 2, key & 1);
            }
        };
        std::thread first(ask, 0);
        std::thread second(ask, 1);
        first.join();
        second.join();
        for (int key = 0; key < 8; ++key) {
            // Both threads must get the very same list object for a key, and its contents must be
            // complete; 20 rounds give the race more chances to show.
            EXPECT_EQ(seen[0][key], seen[1][key]);
            EXPECT_EQ(*seen[0][key], PieceDirections(key & 4, key & 2, key & 1).getSteps());
        }
    }
}

}  // namespace
}  // namespace zanthmerlow::games
