#pragma once

#include <string>

#include "base/MoveTextFormat.h"
#include "base/MxnLayout.h"
#include "base/Point.h"

namespace zanthmerlow::games {

// Reads a square text (file letter and rank, or square number) in the format's coordinates on
// a board of the layout; topLeftOrigin tells whether data row 0 is the top row. The square is
// not checked against the board: whoever uses it rejects a square outside.
base::Point stringToSquare(const std::string& text, const base::MoveTextFormat& format,
                           const base::MxnLayout& layout, bool topLeftOrigin);

}  // namespace zanthmerlow::games
