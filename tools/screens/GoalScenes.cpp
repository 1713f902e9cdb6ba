/*
 * Supplies the two fixed goal scenes, one for chess and one for international draughts. Each is a
 * function-local static, built on the first call and shared by every later caller. The draughts
 * piece lists are generated with squares() rather than written out.
 */
#include "tools/screens/GoalScenes.h"

namespace {

// Squares first to last as a draughts FEN piece list, leaving one out.
std::string squares(int first, int last, int without = 0) {
    std::string list;
    for (int square = first; square <= last; ++square) {
        if (square != without) {
            // A comma goes only between entries, so the list has no leading or trailing comma. For
            // example, squares(31, 50, 32) gives "31,33,34,...,50". The default without = 0 leaves
            // nothing out for any range starting at 1 or above.
            list += (list.empty() ? "" : ",") + std::to_string(square);
        }
    }
    return list;
}

}  // namespace

const GoalScene& chessGoal() {
    static const GoalScene scene{
        0, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
        "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2", "Nf3"};
    return scene;
}

const GoalScene& draughtsGoal() {
    // The goal differs from the key only in the white man moved from 32 to 28, with black to move
    // after it; this is the move the clock shows as "32-28".
    static const GoalScene scene{20, "W:W" + squares(31, 50) + ":B" + squares(1, 20),
                                 "B:W28," + squares(31, 50, 32) + ":B" + squares(1, 20),
                                 "32-28"};
    return scene;
}
