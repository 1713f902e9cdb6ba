/*
 * Checks that a position's move list gives each move a distinct text when the short forms would
 * clash. textsFor puts chosen moves into a test position's generator, then builds and renders the
 * move-plus-text list. Some tests also check, under log level 5, the single record giving the
 * iteration count the resolution took.
 */
#include <gtest/gtest.h>

#include "MoveFactory.h"
#include "TestGames.h"
#include "base/LevelGuard.h"
#include "base/MovePlusTextList.h"
#include "base/MovePlusTextListValHandle.h"
#include "support/LogCapture.h"

namespace zanthmerlow::games::test {
namespace {

using base::MoveValHandle;
using base::PositionValHandle;
using namespace chess;

// The texts of the list built for a position whose generator yields `moves`.
std::string textsFor(const base::GameCoreRefHandle& core, std::vector<MoveValHandle> moves) {
    PositionValHandle position = core.createInitialPosition(0);
    // The initial position must be a TestPosition<unsigned short>, or the reference cast throws.
    // Replacing its moves before generation makes the list hold exactly the given moves.
    dynamic_cast<TestPosition<unsigned short>&>(position.getMutablePosition()).moves = moves;
    base::MovePlusTextListValHandle list =
        position.generateMovePlusTextList(3, false, MoveValHandle());
    (*list).generateMoveText(false);
    return list->toString();
}

std::string resolvedAfter(const std::string& iterations) {
    return "Non-unique moveText resolved; took number of iterations: " + iterations;
}

TEST(MoveListTest, KnightsThatShareADestinationGetTheirSourceAdded) {
    // The resolution record is checked with the log level held at 5 for the test's scope.
    base::LevelGuard level(5);
    base::GameCoreRefHandle core = chessCore();
    MoveFactory m(core);
    struct Case {
        std::vector<MoveValHandle> moves;
        std::string texts;
        std::string iterations;
    };
    // First case: b1-d2 and f3-d2 share d2 from different files, so the file letter is added
    // (Nfd2, Nbd2), while Ne5 stays short and resolution takes 2 iterations. Second case: both
    // knights are on the b file, so ranks are used instead (N3d2, N1d2), taking 3 iterations.
    const Case cases[] = {
        {{m.slide(N, "b1", "d2"), m.slide(N, "f3", "d2"), m.slide(N, "f3", "e5")},
         "Ne5 Nfd2 Nbd2",
         "2"},
        {{m.slide(N, "b1", "d2"), m.slide(N, "b3", "d2")}, "N3d2 N1d2", "3"},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        EXPECT_EQ(c.texts, textsFor(core, c.moves));
        EXPECT_EQ(1u, log.recordsWithText(resolvedAfter(c.iterations)).size());
    }
}

// Two captures from 32 to 34, turning on 43 and on 23, would both read 32x34. The turning square
// is inserted to separate them, which takes 17 iterations.
TEST(MoveListTest, DraughtsCapturesByDifferentRoutesNeedTheirTurningSquares) {
    base::LevelGuard level(5);
    using namespace draughts;
    base::GameCoreRefHandle core = internationalDraughtsCore();
    MoveFactory m(core);
    testsupport::LogCapture log;
    EXPECT_EQ(
        "32x43x34 32x23x34",
        textsFor(core,
                 {m.jump(WHITE_MAN, "32", "34", {"23"}, {{"28", BLACK_MAN}, {"29", BLACK_MAN}}),
                  m.jump(WHITE_MAN, "32", "34", {"43"}, {{"38", BLACK_MAN}, {"39", BLACK_MAN}})}));
    EXPECT_EQ(1u, log.recordsWithText(resolvedAfter("17")).size());
}

// These jumps differ only in the order of their prisoner list, and the list shows them as a single
// 32x34 entry.
TEST(MoveListTest, TheSameCaptureByTwoRoutesIsListedOnce) {
    using namespace draughts;
    base::GameCoreRefHandle core = internationalDraughtsCore();
    MoveFactory m(core);
    EXPECT_EQ(
        "32x34",
        textsFor(core,
                 {m.jump(WHITE_MAN, "32", "34", {"23"}, {{"28", BLACK_MAN}, {"29", BLACK_MAN}}),
                  m.jump(WHITE_MAN, "32", "34", {"23"}, {{"29", BLACK_MAN}, {"28", BLACK_MAN}})}));
}

}  // namespace
}  // namespace zanthmerlow::games::test
