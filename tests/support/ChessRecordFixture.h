#pragma once

#include <string>
#include <vector>

#include "base/Classification.h"
#include "base/EventList.h"
#include "base/GameCoreRefHandle.h"
#include "base/MoveValHandle.h"
#include "base/PositionValHandle.h"

// Small chess games for the tests of the game record: moves are found by their text among the
// generated moves, as a reconstruction finds them.
namespace zanthmerlow::base::chessrecord {

constexpr int WHITE = 4;
constexpr int BLACK = 2;
constexpr int UNKNOWN_TURN = 7;

GameCoreRefHandle chessCore();
PositionValHandle startPosition(const GameCoreRefHandle& core);
// A position from a whole FEN text; "?" may stand for the turn.
PositionValHandle fenPosition(const GameCoreRefHandle& core, const std::string& fen);
// The start array as a scan gives it: turn, castling and en passant unknown.
PositionValHandle scannedStart(const GameCoreRefHandle& core);
// The move with this text in the position's default format, or a failed test.
MoveValHandle findMove(const PositionValHandle& position, const std::string& text);

// The position of the last key event of the list.
PositionValHandle lastKeyPosition(const EventList& list);
// Inserts each move at the end of the list, played from the last key position.
void play(EventList& list, const std::vector<std::string>& moves,
          Classification classification = Classification::Accepted);
// Inserts the takeback of the list's last definitive move.
void takeBackLast(EventList& list, Classification classification = Classification::Accepted);
// Inserts a setup move from the last key position to the target.
void setUp(EventList& list, const PositionValHandle& target,
           Classification classification = Classification::Accepted);
// The key event with this key number.
const GameEvent& key(const EventList& list, int keyNr);

}  // namespace zanthmerlow::base::chessrecord
