#pragma once

#include <string>

#include "base/GameCoreRefHandle.h"
#include "base/Position.h"
#include "base/PositionValHandle.h"

namespace zanthmerlow::games {
class ChessPosition;
}

namespace zanthmerlow::testsupport {

// Sets the castling rights of a FEN castling field: "-", the letters KQkq (corner rooks) or
// file letters (upper case White). The system itself never reads that field.
void setCastlingRights(games::ChessPosition& position, const std::string& rights);

// A chess position from a whole FEN, with its castling field applied as castling rights.
base::PositionValHandle chessPosition(const base::GameCoreRefHandle& core, const std::string& fen);

// The number of move sequences of the given length at the tolerance.
long perft(const base::Position& position, int depth, int tolerance);

}  // namespace zanthmerlow::testsupport
