// The adaptive investigator's description text tells which path it took; each row drives one
// path and asserts the whole text.
#include "reconstructor/Adaptive123PlyInvestigator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/ReconstructorSettings.h"
#include "games/GobangCore.h"
#include "games/ReversiCore.h"
#include "reconstructor/Scene.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::ApplicationException;
using base::MoveValHandle;
using base::PositionValHandle;
using Moves = std::vector<std::string>;
using testsupport::Noise;
using testsupport::NoiseSet;

// Runs the investigator directly on hand-built scans: it gets the key position, the given last
// moves, the ghost position and the scan range. The ghost setting is the only setting that is
// changed.
InvestigatorResult adaptive(const BoardScans& scans, const LastMoves& lastMoves, int maxDepth,
                            bool ghostEnabled = true) {
    base::ReconstructorSettings settings;
    settings.setGhostEnabled(ghostEnabled);
    return Adaptive123PlyInvestigator(maxDepth, settings)
        .investigate(scans.key(), lastMoves, scans.ghost(), scans.first(), scans.end());
}

// Plays the prefix moves and then the moves into a Scene that starts from the chess core, adding
// the given noise kinds to each move's scans. The scene investigates with the main type; the
// Ada(n) prefixes below show that main type 5 runs at depth 1 and 6 at depth 2.
InvestigatorResult opening(const Moves& moves, const NoiseSet& noise, int mainType,
                           bool ghostEnabled = true, const Moves& prefix = {}) {
    Scene scene(chessCore(), prefix);
    for (const std::string& move : moves) {
        scene.play(move, noise);
    }
    return scene.investigate(mainType, ghostEnabled);
}

// Four pawns gone and a queen on h5 at once: no move explains it.
BoardScans chaos() {
    // A single scan carries all five changes, so the investigator sees one jump from the start
    // position.
    BoardScans scans;
    scans.show({{"a2", code::EMPTY},
                {"b2", code::EMPTY},
                {"c2", code::EMPTY},
                {"d2", code::EMPTY},
                {"h5", code::BLACK_QUEEN}});
    return scans;
}

// After 1.e4 the pawn goes back while White's d-pawn is lifted: the take-back and d2-d4 in one
// another, never completed. A final scan with a foreign queen ends every two-move candidate.
BoardScans takebackInterleaved(bool ended) {
    const BoardScans start;
    // The start scans only supply the initial key and the e4 move; the scans under test begin from
    // the position after 1.e4.
    BoardScans scans(start.key().copyAndPerformMove(start.move("e4")));
    scans.show({{"e4", code::EMPTY}})
        .show({{"e4", code::EMPTY}, {"d2", code::EMPTY}})
        .show({{"e4", code::EMPTY}, {"e2", code::WHITE_PAWN}, {"d2", code::EMPTY}});
    // Without this fourth scan, the scans end while the take-back is still open, which is what the
    // EoS row tests.
    if (ended) {
        scans.show({{"e4", code::EMPTY},
                    {"e2", code::WHITE_PAWN},
                    {"d2", code::EMPTY},
                    {"h5", code::BLACK_QUEEN}});
    }
    return scans;
}

// With e4 as the last move, the investigator can weigh taking it back, which the dubious tag then
// names as Pe4Pe2.
LastMoves afterE4() {
    return LastMoves{BoardScans().move("e4")};
}

// name labels a failing row, run builds and investigates its input only when called, and text is
// the whole expected description.
struct Row {
    const char* name;
    std::function<InvestigatorResult()> run;
    const char* text;
};

TEST(Adaptive123PlyInvestigator, PathTags) {
    const NoiseSet lift{Noise::LiftAndReplace};
    const NoiseSet slide{Noise::Slide};
    const NoiseSet liftAndKnock{Noise::LiftAndReplace, Noise::KnockOver};
    const NoiseSet liftAndGhost{Noise::LiftAndReplace, Noise::Ghost};
    // Neighbouring rows change one input at a time. Main type 5 against 6 on the same e4 moves the
    // tag from n==1 to n>1. Switching ghost off turns g1p into g1p_disabled. The three take-back
    // rows go from scans ending mid-move (EoS) to a closing scan at depth 2 (depth<3), then to
    // depth 3 (recursive).
    const std::vector<Row> rows = {
        {"no scans", [] { return opening({}, {}, 5); },
         "Ada(1)Inv(c1p(A1pInv<0,0,3>(0a0d20rEoS)[EoS&unstable]):0a0d20rEoS)"},
        {"depth 1, one accepted", [] { return opening({"e4"}, {}, 5); },
         "Ada(1)Inv(c1p(A1pInv<0,0,3>(1a1d18rEoS)adj:1a0d19rEoS[!(EoS&unstable),n==1,a+d>=1]):"
         "1a0d19rEoS)"},
        {"depth 2, exactly one accepted", [] { return opening({"e4"}, {}, 6); },
         "Ada(2)Inv(c1p(A1pInv<0,0,3>(1a1d18rEoS)adj:1a0d19rEoS[!(EoS&unstable),n>1,a==1,d==0]):"
         "1a0d19rEoS)"},
        {"depth 1, dirty", [&] { return opening({"e4"}, lift, 5); },
         "Ada(1)Inv(c1p(A1pInv<0,0,3>(0a0d20r)[!(EoS&unstable),n==1,a+d==0]d1p(A1pInv<4,0,0>("
         "1a0d19rEoS)[1a])):1a0d19rEoS)"},
        {"two moves for two accepted",
         [&] {
             // With slide noise, both moves are played, and the tag shows the two-ply step (i2p)
             // settling it.
             return opening({"e4", "e5"}, slide, 6);
         },
         "Ada(2)Inv(c1p(A1pInv<0,0,3>(2a0d18r)adj:1a1d18r[!(EoS&unstable),n>1,a+d>=1]i2p(I2pInv("
         "1a0d1rEoS)[>=1a])):1a0d1rEoS)"},
        {"two moves of all, then dirty",
         [&] {
             // Lifting and knocking over pieces leaves no clean one-ply fit, so the path passes
             // through i2p with full and then d1p.
             return opening({"e4", "e5"}, liftAndKnock, 6);
         },
         "Ada(2)Inv(c1p(A1pInv<0,0,3>(0a0d20r)[!(EoS&unstable),n>1,a+d==0]i2p(I2pInv(0a0d20r)[a+d="
         "0,full]d1p(A1pInv<4,0,0>(1a0d19r)[1a]))):1a0d19r)"},
        {"two moves of the candidates, then of all",
         [&] {
             // The four prefix moves are played before the investigated moves Bb5 and a6, so the
             // search starts from that position. It tries the candidates first (!full) and only
             // then all moves (full).
             return opening({"Bb5", "a6"}, liftAndKnock, 6, true, {"e4", "e5", "Nf3", "nc6"});
         },
         "Ada(2)Inv(c1p(A1pInv<0,0,3>(0a2d26r)[!(EoS&unstable),n>1,a+d>=1]i2p(I2pInv(0a0d2r)[a+d=0,"
         "!full]i2p(I2pInv(0a0d28r)[a+d=0,full]d1p(A1pInv<4,0,0>(1a0d27r)[1a])))):1a0d27r)"},
        {"dubious pairs, dirty accepts",
         [] {
             return opening({"e4", "e5"}, {Noise::CaptureFirst, Noise::KnockOver}, 6);
         },
         "Ada(2)Inv(c1p(A1pInv<0,0,3>(0a2d18r)[!(EoS&unstable),n>1,a+d>=1]i2p([a==0,dirty1Ply1a]"
         "d1p(A1pInv<4,0,0>(1a0d1r)[1a])[d=Pe2Pe4])):1a0d1r)"},
        {"ghost, then deeper",
         [&] {
             // A ghost piece in the scans lets the ghost step g1p find two dubious one-ply fits
             // (e3 and e4), and it recurses from them.
             return opening({"e4", "e5"}, liftAndGhost, 6);
         },
         "Ada(2)Inv(c1p(A1pInv<0,0,3>(0a0d20r)[!(EoS&unstable),n>1,a+d==0]i2p(I2pInv(0a0d20r)[a+d="
         "0,full]d1p(A1pInv<4,0,0>(0a0d20r)[0a]g1p(A1pInv<1,0,1>(0a2d18r)[a+d>=1,n>=2,!EoS]"
         "recursive({[pre:A1p(e3 +1g d);act:N/A;post:d][pre:A1p(e4 +1g "
         "d);act:N/A;post:d]};post:0a2d18r))))):0a2d18r)"},
        {"ghost at the end of the scans",
         [] {
             // With a single move, the ghost step reaches the end of the scans, so it stops with
             // EoS instead of recursing.
             return opening({"e4"}, {Noise::Slide, Noise::Ghost}, 6);
         },
         "Ada(2)Inv(c1p(A1pInv<0,0,3>(0a2d18r)[!(EoS&unstable),n>1,a+d>=1]i2p(I2pInv(0a0d2r)[a+d=0,"
         "!full]i2p(I2pInv(0a0d20r)[a+d=0,full]d1p(A1pInv<4,0,0>(0a0d20r)[0a]g1p(A1pInv<1,0,1>("
         "0a2d18rEoS)[a+d>=1,EoS]))))):0a2d18rEoS)"},
        {"ghost off, deeper with clean",
         [&] {
             // These are the same scans as the ghost row above, but with ghost off the recursion
             // finds nothing and the result stays at 20 rejected.
             return opening({"e4", "e5"}, liftAndGhost, 6, false);
         },
         "Ada(2)Inv(c1p(A1pInv<0,0,3>(0a0d20r)[!(EoS&unstable),n>1,a+d==0]i2p(I2pInv(0a0d20r)[a+d="
         "0,full]d1p(A1pInv<4,0,0>(0a0d20r)[0a]g1p_disabled([n>=2]recursive({};post:0a0d20r))))):"
         "0a0d20r)"},
        {"ghost off at depth 1", [] { return adaptive(chaos(), {}, 1, false); },
         "Ada(1)Inv(c1p(A1pInv<0,0,3>(0a0d20r)[!(EoS&unstable),n==1,a+d==0]d1p(A1pInv<4,0,0>("
         "0a0d20rEoS)[0a]g1p_disabled([n<=1]))):0a0d0rEoS)"},
        {"ghost finds nothing", [] { return adaptive(chaos(), {}, 1); },
         "Ada(1)Inv(c1p(A1pInv<0,0,3>(0a0d20r)[!(EoS&unstable),n==1,a+d==0]d1p(A1pInv<4,0,0>("
         "0a0d20rEoS)[0a]g1p(A1pInv<1,0,1>(0a0d20r)[0a0d]))):0a0d20rEoS)"},
        {"dubious pairs at the end of the scans",
         [] { return adaptive(takebackInterleaved(false), afterE4(), 2); },
         "Ada(2)Inv(c1p(A1pInv<0,0,3>(0a0d21r)[!(EoS&unstable),n>1,a+d==0]i2p(I2pInv(0a1d20rEoS)[a="
         "=0,dirty1Ply0a,EoS][d=Pe4Pe2])):0a1d20rEoS)"},
        {"dubious pairs, one level deeper",
         [] { return adaptive(takebackInterleaved(true), afterE4(), 2); },
         "Ada(2)Inv(c1p(A1pInv<0,0,3>(0a0d21r)[!(EoS&unstable),n>1,a+d==0]i2p(I2pInv(0a1d20r)[a==0,"
         "dirty1Ply0a,!EoS,depth<3,d!=1][d=Pe4Pe2])):0a1d20rEoS)"},
        {"dubious pairs, two levels deeper",
         [] { return adaptive(takebackInterleaved(true), afterE4(), 3); },
         "Ada(3)Inv(c1p(A1pInv<0,0,3>(0a0d21r)[!(EoS&unstable),n>1,a+d==0]i2p(I2pInv(0a1d20r)[a==0,"
         "dirty1Ply0a,!EoS,depth>=3]recursive({};post:0a0d21r)[d=Pe4Pe2])):0a0d21rEoS)"},
    };
    // The loop runs every row; a failed row is reported under its name and does not stop the rows
    // after it.
    for (const Row& row : rows) {
        EXPECT_EQ(row.run().getText(), row.text) << row.name;
    }
}

TEST(Adaptive123PlyInvestigator, DubiousDropsAreNamedByTheirMoveText) {
    // Tic-tac-toe: the second player's stone shows before the first player's, so every pair is
    // weak. Drops have no plug-in text; the tag names them by their move text.
    const base::GameCoreRefHandle core(new games::TicTacToeCore());
    // The named constants are the piece codes the test passes for the two players' stones.
    constexpr int FIRST = 1;
    constexpr int SECOND = 4;
    BoardScans scans(core.createInitialPosition(0));
    scans.show({{"a1", SECOND}}).show({{"a1", SECOND}, {"b2", FIRST}}, true);
    EXPECT_EQ(adaptive(scans, {}, 2).getText(),
              "Ada(2)Inv(c1p(A1pInv<0,0,3>(0a0d9r)[!(EoS&unstable),n>1,a+d==0]i2p(I2pInv(0a1d8rEoS)"
              "[a==0,dirty1Ply0a,EoS][d=b2])):0a1d8rEoS)");
}

TEST(Adaptive123PlyInvestigator, RowGameMovesAreAcceptedInTheDefaultMainType) {
    for (const base::GameCoreRefHandle& core :
         {base::GameCoreRefHandle(new games::Reversi8x8Core()),
          base::GameCoreRefHandle(new games::GobangCore(base::MxnLayout(9, 9), 5))}) {
        Scene scene(core, Moves{});
        // Takes the first legal move from the start position, so the test needs no move text of
        // its own for either game.
        const MoveValHandle move = *generateMoves(scene.keyPosition(), {}).begin();
        scene.play(textOf(move));
        // Only the leading "1a" of the verdict is compared; the name of the core labels a failing
        // game.
        EXPECT_EQ(verdictOf(scene.investigate(6)).substr(0, 2), "1a") << core->getName();
    }
}

TEST(Adaptive123PlyInvestigator, DepthBelowOneIsRefused) {
    const BoardScans scans;
    // A depth of 0 is refused with an ApplicationException, and errorOf returns its message.
    EXPECT_EQ(errorOf<ApplicationException>([&] { adaptive(scans, {}, 0); }),
              "Adaptive123PlyInvestigator::cleanInt1Ply : maxDepth too low!");
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
