/*
 * Tests PositionValHandle, the value handle around a Position. It covers copy before change for
 * mutating calls, the & and | combinations, the errors on empty handles, equality, the symmetry
 * check in matches, ghost difference counts and move-list generation. Positions come from
 * makePosition as FakePositions whose bit masks the operators and ghost counts act on, and fakeOf
 * reads the fake behind a handle.
 */
#include "base/PositionValHandle.h"

#include <gtest/gtest.h>

#include "FakeGame.h"
#include "base/ApplicationException.h"
#include "base/LevelGuard.h"
#include "base/MovePlusTextList.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/ThrowsWithText.h"

namespace zanthmerlow::base {
namespace {

using fake::FakeMove;
using fake::fakeOf;
using fake::makePosition;

// The two handles share one position, so performMove must copy it first: first becomes 1 OR 2 = 3
// while second keeps 1.
TEST(PositionValHandleTest, ChangingOperationsCopyASharedPosition) {
    PositionValHandle first = makePosition(1);
    PositionValHandle second(first);
    first.performMove(MoveValHandle(new FakeMove(1, 2)));
    EXPECT_EQ(3u, fakeOf(first).bits());
    EXPECT_EQ(1u, fakeOf(second).bits());
}

// Even with only one owner, the copyAnd… calls change new handles only. included records just the
// include call, with no perform.
TEST(PositionValHandleTest, CopyAndPerformLeavesEvenASoleOwnerUnchanged) {
    PositionValHandle only = makePosition(1);
    PositionValHandle after = only.copyAndPerformMove(MoveValHandle(new FakeMove(1, 2)));
    PositionValHandle included =
        only.copyAndIncludeIntermediates(MoveValHandle(new FakeMove(1, 2)), 3);
    EXPECT_EQ(1u, fakeOf(only).bits());
    EXPECT_TRUE(fakeOf(only).calls().empty());
    EXPECT_EQ(3u, fakeOf(after).bits());
    EXPECT_EQ(std::vector<std::string>{"include FakeMove 1 3"}, fakeOf(included).calls());
}

// 0b0110 & 0b0011 = 0b0010 and 0b0110 | 0b0011 = 0b0111. The binary operators leave a at 0b0110,
// &= changes a in place without reaching alias, and |= with 0b1000 gives 0b1010.
TEST(PositionValHandleTest, CombinationsInPlaceAndAsNewHandles) {
    PositionValHandle a = makePosition(0b0110);
    PositionValHandle b = makePosition(0b0011);
    PositionValHandle alias(a);
    EXPECT_EQ(0b0010u, fakeOf(a & b).bits());
    EXPECT_EQ(0b0111u, fakeOf(a | b).bits());
    EXPECT_EQ(0b0110u, fakeOf(a).bits());
    a &= b;
    EXPECT_EQ(0b0010u, fakeOf(a).bits());
    EXPECT_EQ(0b0110u, fakeOf(alias).bits());
    a |= makePosition(0b1000);
    EXPECT_EQ(0b1010u, fakeOf(a).bits());
}

// The text shows which side failed: an empty receiver fails in operator->, and an empty argument
// fails in operator*.
TEST(PositionValHandleTest, EmptyHandlesRaiseTheHandleErrors) {
    PositionValHandle empty;
    PositionValHandle full = makePosition(1);
    EXPECT_TRUE(throwsWithText<NullPointerException>([&] { empty.matches(full); },
                                                     "ValHandle<T> operator-> : is null!"));
    EXPECT_TRUE(throwsWithText<NullPointerException>([&] { full.matches(empty); },
                                                     "ValHandle<T> operator* : is null!"));
    EXPECT_TRUE(throwsWithText<NullPointerException>([&] { full &= empty; },
                                                     "ValHandle<T> operator* : is null!"));
    EXPECT_TRUE(throwsWithText<NullPointerException>([&] { empty | full; },
                                                     "ValHandle<T> operator* : is null!"));
    EXPECT_TRUE(throwsWithText<NullPointerException>([&] { empty.isPossible(); },
                                                     "ValHandle<T> operator-> : is null!"));
    EXPECT_TRUE(throwsWithText<NullPointerException>([&] { empty.getMutablePosition(); },
                                                     "ValHandle<T> operator* : is null!"));
}

// Building the result of | from a rooted handle is refused by the ValHandle constructor.
TEST(PositionValHandleTest, ARootedHandleCannotBeCombinedIntoANewOne) {
    PositionValHandle rooted = makePosition(1);
    rooted.root();
    EXPECT_TRUE(throwsWithText<ApplicationException>([&] { rooted | makePosition(2); },
                                                     "ValHandle<T> constructor: src is rooted!"));
}

// Two empty handles are equal, empty and full are unequal in either order, and full handles
// compare by content, since separately made 5s are equal.
TEST(PositionValHandleTest, EqualityTreatsEmptyHandles) {
    EXPECT_TRUE(PositionValHandle() == PositionValHandle());
    EXPECT_FALSE(PositionValHandle() == makePosition(1));
    EXPECT_FALSE(makePosition(1) == PositionValHandle());
    EXPECT_TRUE(makePosition(5) == makePosition(5));
    EXPECT_TRUE(makePosition(5) != makePosition(4));
}

// The lopsided fake answers true, but the match does not hold the other way; matchCalls counts
// calls on it.
TEST(PositionValHandleTest, MatchesChecksSymmetryFromLevelFive) {
    PositionValHandle lopsided = makePosition(1);
    const_cast<fake::FakePosition&>(fakeOf(lopsided)).lopsided = true;
    PositionValHandle other = makePosition(2);
    {
        LevelGuard level(4);
        // At level 4 one direction is enough, so no error is raised.
        EXPECT_TRUE(lopsided.matches(other));
        EXPECT_EQ(1, fakeOf(lopsided).matchCalls);
    }
    {
        LevelGuard level(5);
        // From level 5 the reverse direction is checked as well, and the mismatch raises an error.
        EXPECT_TRUE(throwsWithText<ApplicationException>(
            [&] { lopsided.matches(*other); }, "PositionValHandle::matches : not symmetric!"));
        EXPECT_EQ(2, fakeOf(lopsided).matchCalls);
        // A mismatch in both directions returns false without throwing.
        EXPECT_FALSE(other.matches(makePosition(4)));
    }
}

TEST(PositionValHandleTest, GhostCountsAndText) {
    struct Case {
        unsigned newGhost;
        unsigned oldGhost;
        int added;
        int removed;
        const char* text;
    };
    // Added counts bits set only in the new mask, removed counts bits set only in the old one:
    // 0b1110 against 0b0011 adds bits 2 and 3 and removes bit 0, giving "+2-1". With no difference
    // the text is "+0".
    const Case cases[] = {{0b0011, 0b0011, 0, 0, "+0"},
                          {0b1111, 0b0011, 2, 0, "+2"},
                          {0b0010, 0b0011, 0, 1, "-1"},
                          {0b1110, 0b0011, 2, 1, "+2-1"}};
    for (const Case& c : cases) {
        PositionValHandle newGhost = makePosition(c.newGhost);
        PositionValHandle oldGhost = makePosition(c.oldGhost);
        EXPECT_EQ(c.added, newGhost.calcGhostAddedCount(oldGhost)) << c.text;
        EXPECT_EQ(c.removed, newGhost.calcGhostRemovedCount(oldGhost)) << c.text;
        EXPECT_EQ(c.text, newGhost.calcGhostDiffStr(oldGhost));
    }
    PositionValHandle ghost = makePosition(1);
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { ghost.calcGhostAddedCount(PositionValHandle()); },
        "PositionValHandle::calcGhostAddedCount : oldGhost is null!"));
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { ghost.calcGhostRemovedCount(PositionValHandle()); },
        "PositionValHandle::calcGhostRemovedCount : oldGhost is null!"));
}

class MoveListGenerationTest : public ::testing::Test {
protected:
    // fakeOf gives const access, so the cast is needed to install the fake's move set, listed here
    // as 4, 2, 3, 1.
    MoveListGenerationTest() {
        auto& fakePosition = const_cast<fake::FakePosition&>(fakeOf(position));
        // Moves 2 and 4 match move 1; move 3 matches nothing.
        fakePosition.moves = {MoveValHandle(new FakeMove(4, 0, "d2", "b", "1", 1)),
                              MoveValHandle(new FakeMove(2, 0, "d2", "b", "1", 1)),
                              MoveValHandle(new FakeMove(3, 0, "e4")),
                              MoveValHandle(new FakeMove(1, 0, "d2", "b", "1", 1))};
    }

    // Collects the FakeMove ids in list order.
    static std::vector<int> ids(const MovePlusTextListValHandle& list) {
        std::vector<int> result;
        for (const MoveValHandle& move : list->getMoves()) {
            result.push_back(dynamic_cast<const FakeMove&>(*move).id());
        }
        return result;
    }

    PositionValHandle position = makePosition(1);
};

TEST_F(MoveListGenerationTest, KeepsTheFirstOfMatchingMovesInSetOrder) {
    MovePlusTextListValHandle list = position.generateMovePlusTextList(3, false, MoveValHandle());
    // From the matching group 4, 2, 1 only move 1 remains, and 3 follows it. Move texts are not
    // generated, so a lookup by text is refused.
    EXPECT_EQ((std::vector<int>{1, 3}), ids(list));
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { list->findMovePlusText("Nd2"); },
        "MovePlusTextList::findMovePlusText: !moveTextValid_!"));
}

TEST_F(MoveListGenerationTest, AddsATakebackOfTheFirstListedMove) {
    MoveValHandle last(new FakeMove(7, 0));
    MovePlusTextListValHandle list =
        position.generateMovePlusTextList(3, false, std::vector<MoveValHandle>{last});
    // A non-empty list of last moves adds one takeback at the end, whose id is 100 plus the
    // Takeback value; an empty list adds nothing.
    EXPECT_EQ((std::vector<int>{1, 3, 100 + static_cast<int>(FakeMove::Kind::Takeback)}),
              ids(list));
    EXPECT_EQ((std::vector<int>{1, 3}),
              ids(position.generateMovePlusTextList(3, false, std::vector<MoveValHandle>())));
}

TEST_F(MoveListGenerationTest, TheListKeepsItsPositionWhenTheHandleChanges) {
    MovePlusTextListValHandle list = position.generateMovePlusTextList(3, false, MoveValHandle());
    position.performMove(MoveValHandle(new FakeMove(1, 2)));
    MovePlusTextListValHandle copy(list);
    (*copy).generateMoveText(false);
    // The list was made before performMove, and the text generated on its copy still gives "Nd2
    // Ne4", the texts of moves 1 and 3.
    EXPECT_EQ("Nd2 Ne4", copy->toString());
}

}  // namespace
}  // namespace zanthmerlow::base
