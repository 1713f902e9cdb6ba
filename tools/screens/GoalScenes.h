#pragma once

#include <string>

// The program's move to be made on the board, for chess and international draughts: the goal
// marked against the position before it, and the move's text as the clock shows it.
struct GoalScene {
    int gameType;
    std::string keyFen;
    std::string goalFen;
    std::string programMove;
};

const GoalScene& chessGoal();
const GoalScene& draughtsGoal();
