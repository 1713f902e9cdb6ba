#pragma once

#include <set>
#include <string>
#include <vector>

#include "base/GameCoreRefHandle.h"
#include "base/Move.h"
#include "base/Point.h"
#include "base/PositionValHandle.h"

// Draughts positions and moves written in algebraic squares ("a1" is the lower-left square) on
// every variant, whatever its own notation, so that one position serves several variants.
namespace zanthmerlow::games::test {

// "c3" as a point; a leading "K" is ignored.
base::Point algebraicSquare(const std::string& name);
std::string algebraicName(base::Point square);

// A position with the named men and kings ("Kd4"), built through the core's draughts FEN.
base::PositionValHandle draughtsPosition(const base::GameCoreRefHandle& core, char turn,
                                         const std::vector<std::string>& white,
                                         const std::vector<std::string>& black);

// "c3-d4" for a plain move, "c3xe5xg7" for a capture with its landing squares, and "=K" after
// a promotion.
std::string describeMove(const base::Move& move);
// The moves that the position generates at tolerance 3, described.
std::multiset<std::string> describeMoves(const base::PositionValHandle& position);

}  // namespace zanthmerlow::games::test
