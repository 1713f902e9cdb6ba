#pragma once

#include <string>
#include <vector>

#include "base/GameResult.h"
#include "base/Note.h"

namespace zanthmerlow::base {

// One stretch of legal play from a known start position, ready to be written as a game.
struct GameFragment {
    // Change text from the end of the previous accepted fragment; empty for the first.
    std::string transitionChanges_;
    // Start position for the SetUp/FEN tags; empty at the game's standard start position.
    std::string setupFen_;
    std::string movesWithTakebacks_;
    std::string movetext_;
    int moveCount_ = 0;
    bool hasTakebacks_ = false;
};

// What the fragmenter makes of one game: its fragments in game order, the result and the
// fragmenter's own notes.
struct GameFragmentList {
    std::vector<GameFragment> fragments_;
    GameResult result_ = GameResult::Unfinished;
    std::vector<Note> notes_;
};

}  // namespace zanthmerlow::base
