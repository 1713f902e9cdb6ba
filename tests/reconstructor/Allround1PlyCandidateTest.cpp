#include "reconstructor/Allround1PlyCandidate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reconstructor/Scene.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::ApplicationException;
using base::MoveValHandle;
using base::PositionValHandle;

// The scans of 1.e4 and then of 1...e5 begun: numbers 0 to 3 and 4.
BoardScans e4ThenE7Lifted() {
    BoardScans scans;
    scans.scan({{"e2", code::EMPTY}})
        .scan({{"e4", code::WHITE_PAWN}})
        .scan({}, true)
        .scan({{"e7", code::EMPTY}});
    return scans;
}

Allround1PlyCandidate run(const BoardScans& scans, const MoveValHandle& move, int i, int a, int d) {
    Allround1PlyCandidate candidate(scans.key(), scans.ghost(), move, i, a, d);
    candidate.compareAllScanEvents(scans.first(), scans.end());
    return candidate;
}

TEST(Allround1PlyCandidate, CleanStopsAtTheFirstForeignScan) {
    const BoardScans scans = e4ThenE7Lifted();
    Allround1PlyCandidate candidate = run(scans, scans.move("e4"), 0, 0, 0);
    ASSERT_TRUE(candidate.isAccepted());
    // The stable scan number 2 is the latest best fit; the lifted e7 pawn ended the move.
    EXPECT_EQ(candidate.getInsertScanOrClockNr(), 3);
    EXPECT_TRUE(candidate.isStable());
    EXPECT_FALSE(candidate.dependsOnEos());
    EXPECT_EQ(candidate.getScanCount(), 3);
    EXPECT_EQ(candidate.getExtraGhostElementCount(), 0);
    EXPECT_EQ(candidate.toString(), "A1p(e4 +0g a)");
    EXPECT_EQ(
        errorOf<ApplicationException>([&] { candidate.compareScanEvent(*std::prev(scans.end())); }),
        "Allround1PlyCandidate::compareScanEvent : already determined!");
    EXPECT_EQ(errorOf<ApplicationException>([&] { candidate.endOfScans(); }),
              "Allround1PlyCandidate::endOfScans : already determined!");
}

TEST(Allround1PlyCandidate, VerdictsByTolerance) {
    struct Case {
        const char* move;
        int i, a, d;
        const char* text;
        int insertNr;
        bool dependsOnEos;
    };
    // e3 fits the first scan only with its pawn missing on e3 (one added element); e4 fits
    // scans 1 and 2; the knight move fits the first scan with three added elements. The stable
    // scan 2 of 1.e4 is no position of the knight move, so even a tolerant run of it ends there.
    const Case cases[] = {
        {"e3", 0, 0, 0, "A1p(e3 r)", -1, false},
        {"e3", 0, 0, 3, "A1p(e3 +1g d)", 1, false},
        {"e3", 4, 0, 3, "A1p(e3 +1g d)", 1, true},
        // A missing piece is a good ghost, so an A of one accepts it.
        {"e3", 0, 1, 3, "A1p(e3 +1g a)", 1, false},
        {"e4", 4, 0, 0, "A1p(e4 +0g a)", 3, true},
        {"Nf3", 4, 0, 3, "A1p(Nf3 +3g d)", 1, false},
        {"Nf3", 4, 0, 0, "A1p(Nf3 r)", -1, false},
    };
    const BoardScans scans = e4ThenE7Lifted();
    for (const Case& c : cases) {
        const Allround1PlyCandidate candidate = run(scans, scans.move(c.move), c.i, c.a, c.d);
        EXPECT_EQ(candidate.toString(), c.text) << c.move << c.i << c.a << c.d;
        EXPECT_EQ(candidate.dependsOnEos(), c.dependsOnEos) << c.move << c.i << c.a << c.d;
        if (c.insertNr >= 0) {
            EXPECT_EQ(candidate.getInsertScanOrClockNr(), c.insertNr) << c.move;
        }
    }
}

TEST(Allround1PlyCandidate, GhostGrowingBeyondToleranceDecidesAtOnce) {
    // A piece appears on d3 at the third scan, which the e4 move cannot explain.
    BoardScans scans;
    scans.scan({{"e2", code::EMPTY}})
        .scan({{"e4", code::WHITE_PAWN}})
        .scan({{"d3", code::BLACK_KNIGHT}})
        .scan({}, true);
    const Allround1PlyCandidate candidate = run(scans, scans.move("e4"), 0, 0, 3);
    ASSERT_TRUE(candidate.isAccepted());
    EXPECT_FALSE(candidate.dependsOnEos());
    EXPECT_EQ(candidate.getScanCount(), 2);
    EXPECT_EQ(candidate.getInsertScanOrClockNr(), 2);
    EXPECT_FALSE(candidate.isStable());

    // With one element of tolerance the run goes on to its end, but the fit before the knight
    // adds nothing and stays the best.
    const Allround1PlyCandidate tolerant = run(scans, scans.move("e4"), 1, 0, 1);
    EXPECT_EQ(tolerant.toString(), "A1p(e4 +0g a)");
    EXPECT_EQ(tolerant.getInsertScanOrClockNr(), 2);
    EXPECT_TRUE(tolerant.dependsOnEos());
}

TEST(Allround1PlyCandidate, LaterOfEqualFitsWins) {
    // The knight shows up before the pawn lands, so every fit of e4 carries it.
    BoardScans scans;
    scans.scan({{"e2", code::EMPTY}})
        .scan({{"d3", code::BLACK_KNIGHT}})
        .scan({{"e4", code::WHITE_PAWN}})
        .scan({}, true);
    const Allround1PlyCandidate candidate = run(scans, scans.move("e4"), 1, 0, 1);
    EXPECT_EQ(candidate.toString(), "A1p(e4 +1g d)");
    EXPECT_EQ(candidate.getInsertScanOrClockNr(), 4);
    EXPECT_TRUE(candidate.isStable());
    EXPECT_EQ(candidate.getScanCount(), 4);
    // The knight on an empty square is not a good ghost, so even a tolerant A stays dubious.
    EXPECT_TRUE(run(scans, scans.move("e4"), 1, 1, 1).isDubious());
}

// After the board rested on e4, a touch that returns to the same board moves the fit to the later
// scan but leaves the move settled; a later fit that is better than the stable one does not rest.
TEST(Allround1PlyCandidate, AnEqualFitAfterAStableOneStaysStable) {
    BoardScans touched;
    touched.scan({{"e2", code::EMPTY}})
        .scan({{"e4", code::WHITE_PAWN}})
        .scan({}, true)
        .scan({{"a7", code::EMPTY}})
        .scan({{"a7", code::BLACK_PAWN}});
    const Allround1PlyCandidate settled = run(touched, touched.move("e4"), 1, 0, 0);
    EXPECT_EQ(settled.toString(), "A1p(e4 +0g a)");
    EXPECT_EQ(settled.getInsertScanOrClockNr(), 5);
    EXPECT_TRUE(settled.isStable());

    BoardScans cleared;
    cleared.scan({{"e2", code::EMPTY}})
        .scan({{"d3", code::BLACK_KNIGHT}})
        .scan({{"e4", code::WHITE_PAWN}})
        .scan({}, true)
        .scan({{"d3", code::EMPTY}});
    const Allround1PlyCandidate better = run(cleared, cleared.move("e4"), 1, 0, 1);
    EXPECT_EQ(better.toString(), "A1p(e4 +0g a)");
    EXPECT_EQ(better.getInsertScanOrClockNr(), 5);
    EXPECT_FALSE(better.isStable());
}

// The board rested on e4 with a stray knight on d3, there before the pawn landed. A later fit as
// good keeps the stable flag only when it shows the same noise: a touch elsewhere returns to that
// board, the knight gone on to c3 makes a board the move never rested on.
TEST(Allround1PlyCandidate, AnEqualFitStaysStableOnlyWithTheSameGhost) {
    struct Case {
        const char* name;
        std::vector<BoardScans::Changes> after;
        int insertNr;
        bool stable;
    };
    const Case cases[] = {
        {"TouchElsewhere", {{{"a7", code::EMPTY}}, {{"a7", code::BLACK_PAWN}}}, 6, true},
        {"KnightMoved", {{{"d3", code::EMPTY}, {"c3", code::BLACK_KNIGHT}}}, 5, false},
    };
    for (const Case& c : cases) {
        BoardScans scans;
        scans.scan({{"e2", code::EMPTY}})
            .scan({{"d3", code::BLACK_KNIGHT}})
            .scan({{"e4", code::WHITE_PAWN}})
            .scan({}, true);
        for (const BoardScans::Changes& changes : c.after) {
            scans.scan(changes);
        }
        const Allround1PlyCandidate candidate = run(scans, scans.move("e4"), 2, 0, 1);
        EXPECT_EQ(candidate.toString(), "A1p(e4 +1g d)") << c.name;
        EXPECT_EQ(candidate.getInsertScanOrClockNr(), c.insertNr) << c.name;
        EXPECT_EQ(candidate.isStable(), c.stable) << c.name;
    }
}

TEST(Allround1PlyCandidate, TakebackToleratesNoAddedGhost) {
    BoardScans played;
    played.scan({{"e2", code::EMPTY}}).scan({{"e4", code::WHITE_PAWN}}, true);
    const MoveValHandle e4 = played.move("e4");
    const PositionValHandle afterE4 = played.key().copyAndPerformMove(e4);
    // The pawn goes back while a ghost knight shows on d3.
    BoardScans scans(afterE4);
    scans.scan({{"e4", code::EMPTY}})
        .scan({{"d3", code::BLACK_KNIGHT}})
        .scan({{"e2", code::WHITE_PAWN}}, true);
    const MoveValHandle takeback = afterE4.createTakebackMove(e4);
    EXPECT_TRUE(run(scans, takeback, 1, 0, 1).isRejected());
    EXPECT_TRUE(run(scans, takeback, 1, 0, 0).isRejected());
}

TEST(Allround1PlyCandidate, NoScansRejectsAtTheEnd) {
    const BoardScans scans;
    const Allround1PlyCandidate candidate = run(scans, scans.move("e4"), 0, 0, 0);
    EXPECT_TRUE(candidate.isRejected());
    EXPECT_TRUE(candidate.dependsOnEos());
    EXPECT_EQ(errorOf<ApplicationException>([&] { candidate.getScanCount(); }),
              "Allround1PlyCandidate::getScanCount : not accepted or dubious!");
    EXPECT_EQ(errorOf<ApplicationException>([&] { candidate.getExtraGhostElementCount(); }),
              "Allround1PlyCandidate::getExtraGhostElementCount : is not accepted or dubious!");
}

TEST(Allround1PlyCandidate, RefusedArguments) {
    const BoardScans scans;
    EXPECT_EQ(errorOf<ApplicationException>([&] {
                  Allround1PlyCandidate(scans.key(), scans.ghost(), scans.move("e4"), 0, 2, 1);
              }),
              "Allround1PlyCandidate constructor : dubiousMaxExtraGhost_<acceptedMaxExtraGhost_");
    EXPECT_EQ(errorOf<base::ArgumentException>([&] {
                  Allround1PlyCandidate(scans.key(), PositionValHandle(), scans.move("e4"), 0, 0,
                                        0);
              }),
              "Allround1PlyCandidate constructor : startGhost_ is null!");
}

TEST(Allround1PlyCandidate, OrderAmongOneMoveCandidates) {
    const BoardScans scans = e4ThenE7Lifted();
    const auto candidate = [&](const char* move, int d) {
        return run(scans, scans.move(move), 0, 0, d);
    };
    // Accepted before dubious; fewer extra ghost elements first; then more scans; then moves.
    EXPECT_TRUE(candidate("e4", 0) < candidate("e3", 3));
    EXPECT_FALSE(candidate("e3", 3) < candidate("e4", 0));
    EXPECT_EQ(candidate("a3", 0) < candidate("h3", 0), scans.move("a3") < scans.move("h3"));
    EXPECT_EQ(candidate("h3", 0) < candidate("a3", 0), scans.move("h3") < scans.move("a3"));

    BoardScans ghosted;
    ghosted.scan({{"e2", code::EMPTY}, {"h6", code::WHITE_KNIGHT}})
        .scan({{"e4", code::WHITE_PAWN}}, true);
    const Allround1PlyCandidate e4 = run(ghosted, ghosted.move("e4"), 1, 0, 1);
    const Allround1PlyCandidate e3 = run(ghosted, ghosted.move("e3"), 2, 0, 2);
    ASSERT_TRUE(e4.isDubious());
    ASSERT_TRUE(e3.isDubious());
    EXPECT_EQ(e4.getExtraGhostElementCount(), 1);
    EXPECT_EQ(e3.getExtraGhostElementCount(), 2);
    EXPECT_TRUE(e4 < e3);

    Allround1PlyCandidate undetermined(scans.key(), scans.ghost(), scans.move("e4"), 0, 0, 0);
    EXPECT_EQ(errorOf<ApplicationException>([&] { (void)(undetermined < e4); }),
              "Allround1PlyCandidate::operator< : *this or other is undetermined!");
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
