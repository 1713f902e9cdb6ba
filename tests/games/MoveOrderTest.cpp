/*
 * Checks operator< and operator== across move kinds. Fixed pairs give an expected order with a
 * stated reason. Further tests cover equality of passes, the order of drops, and equality versus
 * matches() for draughts jumps. MoveSoup produces seeded random mixtures of all kinds, and
 * expectStrictWeakOrder checks every pair and triple of them. A final test shows that a MoveSet
 * keeps one move per equivalence class.
 */
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "MoveFactory.h"
#include "TestGames.h"
#include "base/GameResult.h"
#include "games/GameEndMove.h"
#include "games/SetupMove.h"
#include "games/TakebackMove.h"

namespace zanthmerlow::games::test {
namespace {

using base::MoveValHandle;
using namespace chess;

// Compares the moves themselves, not the handles that hold them.
bool less(const MoveValHandle& a, const MoveValHandle& b) {
    return *a < *b;
}

TEST(MoveOrderTest, ShorterStepsSortFirstAndSpecialKindsHaveTheirPlace) {
    MoveFactory m(chessCore());
    struct Case {
        MoveValHandle smaller;
        MoveValHandle greater;
        const char* why;
    };
    const Case cases[] = {
        {m.slide(P, "e2", "e3"), m.slide(P, "e2", "e4", true), "one step before two"},
        {m.slide(R, "a1", "a2"), m.slide(R, "a1", "a8"), "short rook move first"},
        {m.slide(R, "h8", "h7"), m.castling(WHITE, 0), "castling after every other move"},
        {m.capture(B, n, "b5", "c6"), m.slide(B, "b5", "c6"), "capture before non-capture"},
        {m.pawnCapture(P, p, "e5", "d6"), m.enPassant(P, p, "e5", "d6", "d5"),
         "en passant after a plain capture"},
        {m.promotion(P, "e7", "e8", Q), m.slide(P, "e7", "e8"), "promotion first"},
        {m.promotion(P, "e7", "e8", N), m.promotion(P, "e7", "e8", Q), "by promotion piece"},
        {m.slide(n, "b8", "c6"), m.slide(N, "b1", "c3"), "black (2) before white (4)"},
        {m.castling(WHITE, 1), m.castling(WHITE, 0), "by the king's destination"},
        {m.slide(N, "g1", "f3"), m.pass(BLACK), "a pass after a move of either player"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(less(c.smaller, c.greater)) << c.why;
        EXPECT_FALSE(less(c.greater, c.smaller)) << c.why;
        // Besides the strict order in both directions, the two moves must not compare equal.
        EXPECT_FALSE(*c.smaller == *c.greater) << c.why;
    }
}

TEST(MoveOrderTest, PassesAreEqualWhateverThePlayer) {
    MoveFactory m(chessCore());
    // Passes are equal whatever the player, so neither sorts before the other. A go pass sorts
    // after go drops of either color.
    EXPECT_TRUE(*m.pass(WHITE) == *m.pass(BLACK));
    EXPECT_FALSE(less(m.pass(WHITE), m.pass(BLACK)));
    EXPECT_FALSE(less(m.pass(BLACK), m.pass(WHITE)));
    base::GameCoreRefHandle go = goCore();
    MoveValHandle goPass(new PassMove<unsigned char>(mxnCore<unsigned char>(go), WHITE, true));
    EXPECT_TRUE(less(goDrop(go, WHITE, "a1"), goPass));
    EXPECT_TRUE(less(goDrop(go, BLACK, "a1"), goPass));
}

TEST(MoveOrderTest, DropsSortByRowThenColumn) {
    base::GameCoreRefHandle go = goCore();
    // Drops on row 15 sort before drops on row 14, and within a row column a comes before column
    // b. The third check shows that the row decides before the player does.
    EXPECT_TRUE(less(goDrop(go, WHITE, "o15"), goDrop(go, WHITE, "a14")));
    EXPECT_TRUE(less(goDrop(go, WHITE, "a14"), goDrop(go, WHITE, "b14")));
    EXPECT_TRUE(less(goDrop(go, BLACK, "b14"), goDrop(go, WHITE, "a15")));
    const auto* core = mxnCore<unsigned char>(go);
    CaptureDropMove<unsigned char> one(core, WHITE, 2, base::Point(3, 3), true, {base::Point(3, 4)},
                                       {});
    CaptureDropMove<unsigned char> other(core, WHITE, 2, base::Point(3, 3), true,
                                         {base::Point(4, 4), base::Point(5, 5)}, {});
    EXPECT_TRUE(one == other) << "the capture lists are not compared";
}

// All of these jumps start and end on 46. viaRight takes a different route over the same four men,
// and reordered lists the same prisoners in another order. operator== separates both of them from
// viaLeft, while matches() accepts both. A shorter prisoner list fails to match and sorts first. A
// promotion piece, or a plain slide from the same square, also fails to match.
TEST(MoveOrderTest, JumpsByRouteAndPrisoners) {
    using namespace draughts;
    MoveFactory m(internationalDraughtsCore());
    MoveValHandle viaLeft =
        m.jump(WHITE_MAN, "46", "46", {"37", "28", "39"},
               {{"41", BLACK_MAN}, {"32", BLACK_MAN}, {"33", BLACK_MAN}, {"42", BLACK_MAN}});
    MoveValHandle viaRight =
        m.jump(WHITE_MAN, "46", "46", {"48", "39", "28"},
               {{"42", BLACK_MAN}, {"33", BLACK_MAN}, {"32", BLACK_MAN}, {"41", BLACK_MAN}});
    MoveValHandle reordered =
        m.jump(WHITE_MAN, "46", "46", {"37", "28", "39"},
               {{"42", BLACK_MAN}, {"33", BLACK_MAN}, {"32", BLACK_MAN}, {"41", BLACK_MAN}});
    EXPECT_FALSE(*viaLeft == *viaRight);
    EXPECT_TRUE(viaLeft->matches(*viaRight));
    EXPECT_FALSE(*viaLeft == *reordered);
    EXPECT_TRUE(viaLeft->matches(*reordered));
    MoveValHandle fewer = m.jump(WHITE_MAN, "46", "46", {"37", "28", "39"},
                                 {{"41", BLACK_MAN}, {"32", BLACK_MAN}, {"33", BLACK_MAN}});
    EXPECT_FALSE(viaLeft->matches(*fewer));
    EXPECT_TRUE(less(fewer, viaLeft)) << "the shorter prisoner list first";
    MoveValHandle crowned = m.jump(
        WHITE_MAN, "46", "46", {"37", "28", "39"},
        {{"41", BLACK_MAN}, {"32", BLACK_MAN}, {"33", BLACK_MAN}, {"42", BLACK_MAN}}, WHITE_KING);
    EXPECT_FALSE(viaLeft->matches(*crowned));
    EXPECT_FALSE(viaLeft->matches(*m.slide(WHITE_MAN, "46", "41")));
}

// Random moves of every kind that can share a set with play moves of T.
class MoveSoup {
public:
    // Seeding the generator makes each seed reproduce the same mixture of moves.
    explicit MoveSoup(unsigned seed) : random_(seed) {}

    // Returns the ten setup, game-end and takeback moves followed by count random chess or
    // draughts moves.
    std::vector<MoveValHandle> slides(int count) {
        std::vector<MoveValHandle> moves = others();
        for (int i = 0; i < count; ++i) {
            moves.push_back(randomSlide());
        }
        return moves;
    }

    // Returns the same ten special moves followed by count go moves. About one in three is a pass,
    // and the rest are drops on a 3 by 2 grid, so repeated and equal moves are common.
    std::vector<MoveValHandle> drops(int count) {
        std::vector<MoveValHandle> moves = others();
        const auto* core = mxnCore<unsigned char>(go_);
        for (int i = 0; i < count; ++i) {
            const int player = pick({WHITE, BLACK});
            const base::Point square(pick({0, 1, 2}), pick({0, 1}));
            moves.push_back(pick({0, 1, 2}) == 0
                                ? MoveValHandle(new PassMove<unsigned char>(core, player, true))
                                : MoveValHandle(new OrdinaryDropMove<unsigned char>(
                                      core, player, player == WHITE ? 2 : 4, square, true)));
        }
        return moves;
    }

private:
    // Draws an index uniformly from 0 to size - 1 and returns the value at that position.
    int pick(std::initializer_list<int> values) {
        std::uniform_int_distribution<std::size_t> index(0, values.size() - 1);
        return *(values.begin() + index(random_));
    }
    // Squares come only from a1 through c3, so random moves often share squares and produce ties
    // for the order to handle.
    std::string square() {
        return std::string(1, static_cast<char>('a' + pick({0, 1, 2}))) +
               std::to_string(pick({1, 2, 3}));
    }

    // Squares are random, so moves need not be legal; only ordering is exercised. Case 7 builds a
    // draughts-style jump through the chess factory using chess pieces, and any index above 7
    // yields a pass.
    MoveValHandle randomSlide() {
        const bool white = pick({0, 1}) == 1;
        const unsigned short piece = white ? pick({P, N}) : pick({p, n});
        const unsigned short captured = white ? pick({p, r}) : pick({P, R});
        switch (pick({0, 1, 2, 3, 4, 5, 6, 7, 8})) {
            case 0:
                return m_.slide(piece, square(), square());
            case 1:
                return m_.capture(piece, captured, square(), square());
            case 2:
                return m_.pawnCapture(piece, captured, square(), square());
            case 3:
                return m_.promotion(piece, square(), square(), white ? Q : q);
            case 4:
                return m_.promotionCapture(piece, captured, square(), square(), white ? Q : q);
            case 5:
                return m_.enPassant(piece, captured, square(), square(), square());
            case 6:
                return m_.castling(white ? WHITE : BLACK, pick({0, 1}));
            case 7:
                return m_.jump(piece, square(), square(), {square()},
                               {{square(), captured}, {square(), captured}});
            default:
                return m_.pass(white ? WHITE : BLACK);
        }
    }

    // Setup, game-end and takeback moves.
    std::vector<MoveValHandle> others() {
        std::vector<MoveValHandle> moves;
        for (unsigned short piece : {R, N}) {
            // The two setup positions differ only in the piece placed at (0, 0).
            auto* position = new TestPosition<unsigned short>(chess_, CHESS_FAMILIES);
            position->board().at(base::Point(0, 0)) = piece;
            moves.emplace_back(new SetupMove(base::PositionValHandle(position)));
        }
        // Adds one game-end move for each result value from 0 to 4.
        for (int result = 0; result < 5; ++result) {
            moves.emplace_back(new GameEndMove(chess_, base::GameResult(result)));
        }
        for (int i = 0; i < 3; ++i) {
            moves.emplace_back(new TakebackMove(randomSlide(), chess_));
        }
        return moves;
    }

    std::mt19937 random_;
    // chess_ is declared before m_, so it is constructed first and the factory receives a live
    // core.
    base::GameCoreRefHandle chess_ = chessCore();
    base::GameCoreRefHandle go_ = goCore();
    MoveFactory m_{chess_};
};

// Irreflexive, asymmetric, transitive, and equivalence (neither smaller) transitive.
void expectStrictWeakOrder(const std::vector<MoveValHandle>& moves) {
    // Fills an n by n table of less results once, so the O(n^3) checks below reuse it instead of
    // comparing again. With slides(40) the soup holds 50 moves.
    const std::size_t n = moves.size();
    std::vector<std::vector<bool>> lt(n, std::vector<bool>(n));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            lt[i][j] = less(moves[i], moves[j]);
        }
    }
    auto name = [&](std::size_t i) { return moves[i]->toString(); };
    for (std::size_t a = 0; a < n; ++a) {
        // An ASSERT stops at the first violation, and name() prints the moves involved.
        ASSERT_FALSE(lt[a][a]) << name(a);
        for (std::size_t b = 0; b < n; ++b) {
            ASSERT_FALSE(lt[a][b] && lt[b][a]) << name(a) << " / " << name(b);
            for (std::size_t c = 0; c < n; ++c) {
                if (lt[a][b] && lt[b][c]) {
                    ASSERT_TRUE(lt[a][c]) << name(a) << " < " << name(b) << " < " << name(c);
                }
                // Two moves are equivalent when neither is smaller, and equivalence must carry
                // from a~b and b~c to a~c.
                const bool ab = !lt[a][b] && !lt[b][a];
                const bool bc = !lt[b][c] && !lt[c][b];
                if (ab && bc) {
                    ASSERT_TRUE(!lt[a][c] && !lt[c][a])
                        << name(a) << " ~ " << name(b) << " ~ " << name(c);
                }
            }
        }
    }
}

TEST(MoveOrderTest, MixedMovesOfBothPlayersFormAStrictWeakOrder) {
    // Twenty seeds, each checked with one chess mixture and one go mixture.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        MoveSoup soup(seed);
        expectStrictWeakOrder(soup.slides(40));
        expectStrictWeakOrder(soup.drops(30));
    }
}

TEST(MoveOrderTest, AnOrderedSetKeepsEveryDistinctMove) {
    MoveFactory m(chessCore());
    std::vector<MoveValHandle> moves = {m.pass(WHITE), m.slide(N, "g1", "f3"), m.pass(BLACK),
                                        m.slide(n, "g8", "f6"), m.slide(N, "g1", "f3")};
    // The duplicate Nf3 and the two equal passes each collapse into one element, leaving three.
    // The black knight move sorts first and the pass last.
    base::MoveSet set(moves.begin(), moves.end());
    ASSERT_EQ(3u, set.size()) << "one knight move of each side and one pass";
    EXPECT_EQ("nf6", (*set.begin())->toMoveText(base::MoveTextFormat()));
    EXPECT_EQ("Pass", (*set.rbegin())->toString());
}

}  // namespace
}  // namespace zanthmerlow::games::test
