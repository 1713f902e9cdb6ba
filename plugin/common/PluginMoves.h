#pragma once

#include <optional>
#include <string>

#include "base/Move.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/MoveValHandle.h"
#include "base/Point.h"
#include "base/PositionValHandle.h"

// Moves as the plug-in core's managers see them, beyond the Move interface: a stone put down
// (reversi, gobang) has only its own square and, like a set-up, no plug-in text.

// Every move of the position at the lowest tolerance it supports, without texts yet: the list
// in which the host's texts and the goals shown on the clock are looked up.
zanthmerlow::base::MovePlusTextListValHandle allMovesOf(
    const zanthmerlow::base::PositionValHandle& position);

// The move's text as a host with SAN on gets it (standard notation, the piece set's letter
// case); nothing when the move is not one of the position's moves.
std::optional<std::string> sanTextOf(const zanthmerlow::base::PositionValHandle& from,
                                     const zanthmerlow::base::MoveValHandle& move);

// The square of a stone put down; nothing for any other move.
std::optional<zanthmerlow::base::Point> dropSquareOf(const zanthmerlow::base::Move& move);
bool isPassMove(const zanthmerlow::base::Move& move);

// The move's plug-in text for a log record, its debug text where it has none, "null" for none.
std::string logTextOf(const zanthmerlow::base::MoveValHandle& move);
// The position's text for a log record, "null" for none.
std::string logTextOf(const zanthmerlow::base::PositionValHandle& position);
