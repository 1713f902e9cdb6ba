#pragma once

#include <string>
#include <vector>

#include "base/GameCoreRefHandle.h"
#include "base/PositionValHandle.h"

// Follows the game the plug-in reports, so that its moves can be written in standard SAN. The
// host's texts keep the piece set's letter case ("nc6" for a black knight), and a PGN reader
// takes a lower-case letter for a file: "bb6" would be the pawn move b7-b6.
// Threading: the tester's main thread only.
class StandardSanGame {
public:
    // A new game of the core from its start position text (FEN); an unreadable text leaves
    // the position unknown.
    void newGame(const zanthmerlow::base::GameCoreRefHandle& core, const std::string& fen);
    // No position is known until the next new game.
    void forget();
    // Plays the host's move and returns its standard text, check marks included. Without a
    // known position, or for a text that names no move of it, the host's text unchanged, and
    // the position is unknown from then on.
    std::string play(const std::string& hostText);
    // Goes back to the position before the last move.
    void takeBack();

private:
    // The positions of the game, the current one last; empty when unknown.
    std::vector<zanthmerlow::base::PositionValHandle> positions_;
};
