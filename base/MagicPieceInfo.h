#pragma once

#include <string>

#include "base/Colors.h"
#include "base/Point.h"

namespace zanthmerlow::base {

// One placement of a special-command piece: the square and the piece's colour.
class MagicPieceInfo {
public:
    // color must be NEUTRAL, BLACK or WHITE.
    MagicPieceInfo(const Point& square, games::Color color);
    virtual ~MagicPieceInfo() = default;

    Point getSquare() const { return square_; }
    games::Color getColor() const { return color_; }
    // "X" for neutral, "Z" for black, "Y" for white.
    std::string getName() const;
    std::string toString() const;
    // By square, then by colour, so that magic pieces can be kept in sets.
    bool operator<(const MagicPieceInfo& other) const;

private:
    Point square_;
    games::Color color_;
};

}  // namespace zanthmerlow::base
