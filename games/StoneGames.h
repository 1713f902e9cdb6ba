#pragma once

#include "base/CoordinateFormat.h"
#include "base/MoveValHandle.h"
#include "base/NotationFormat.h"

namespace zanthmerlow::base {
class Position;
}

namespace zanthmerlow::games {

// What the games of one stone per square (gobang, tic-tac-toe, reversi) answer alike.
namespace StoneGames {

// Default and Detect have a start position, Random has none; any other start type is refused
// with "<className>::hasInitialPosition: Unknown startType!".
bool hasInitialPosition(int startType, const char* className);
// Default becomes Short.
base::NotationFormat resolveNotationFormat(const base::NotationFormat& format);
// Default becomes the given algebraic format; the numeric choices that depend on the square
// colours become NumericAll, since every square is in play.
base::CoordinateFormat resolveCoordinateFormat(const base::CoordinateFormat& format,
                                               const base::CoordinateFormat& algebraic);
// The three result moves when asked, and the takeback of the given move when there is one.
void addGameEndAndTakebackMoves(const base::Position& position, base::MoveSet& moves,
                                bool includeGameEndMoves, base::MoveValHandle moveToTakeBack);

}  // namespace StoneGames

}  // namespace zanthmerlow::games
