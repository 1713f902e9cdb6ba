#pragma once

#include <string>
#include <vector>

#include "base/GameCoreRefHandle.h"
#include "base/MoveValHandle.h"
#include "base/PositionValHandle.h"
#include "games/ReversiCore.h"
#include "games/ReversiPosition.h"

// Reversi positions drawn as pictures, and moves named by their squares, for the reversi tests.
namespace zanthmerlow::games::test {

// A reversi core of any size, for the board sizes that no real core has.
class SizedReversiCore : public ReversiCore {
public:
    explicit SizedReversiCore(base::MxnLayout layout) : ReversiCore(std::move(layout)) {}

    SizedReversiCore* clone() const override { return new SizedReversiCore(*this); }
    std::string getName() const override { return "Reversi (" + getLayout().toString() + ")"; }
};

base::GameCoreRefHandle reversi8x8();

// The position of the picture: one text per row from the top, '.' empty, 'W' White, 'B' Black,
// 'S' a disc of open colour; `turn` is to move and the last move was no pass.
base::PositionValHandle reversiPosition(const base::GameCoreRefHandle& core,
                                        const std::vector<std::string>& rows, int turn);

const ReversiPosition& asReversi(const base::PositionValHandle& position);

// The capture-drop of the player at the square, or an empty handle when there is none.
base::MoveValHandle reversiMoveAt(const base::PositionValHandle& position, int player,
                                  base::Point square);

}  // namespace zanthmerlow::games::test
