/*
 * Holds one square and colour of a special-command piece, accepting only neutral, black or white,
 * gives each colour a one-letter name and orders placements by square, then by colour.
 */
#include "base/MagicPieceInfo.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

namespace {

bool isSingleColor(games::Color color) {
    return color == games::NEUTRAL || color == games::BLACK || color == games::WHITE;
}

}  // namespace

MagicPieceInfo::MagicPieceInfo(const Point& square, games::Color color)
    : square_(square), color_(color) {
    if (!isSingleColor(color)) {
        throw ArgumentException("MagicPieceInfo constructor : invalid color!");
    }
}

std::string MagicPieceInfo::getName() const {
    switch (color_) {
        case games::NEUTRAL:
            return "X";
        case games::BLACK:
            return "Z";
        case games::WHITE:
            return "Y";
        default:
            throw ApplicationException("MagicPieceInfo::getName : unknown color!");
    }
}

std::string MagicPieceInfo::toString() const {
    return square_.toString() + " " + games::Colors::toString(color_, true);
}

// Example: two pieces on the same square compare by colour value alone; on different squares,
// Point's order decides whatever the colours.
bool MagicPieceInfo::operator<(const MagicPieceInfo& other) const {
    if (square_ != other.square_) {
        return square_ < other.square_;
    }
    return color_ < other.color_;
}

}  // namespace zanthmerlow::base
