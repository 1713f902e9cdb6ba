#pragma once

#include "games/PieceSet.h"

namespace zanthmerlow::games {

// The discs of reversi. The board shows discs as chess pawns of either colour, and a scanned disc
// is read as "White or Black": the moves settle its colour. Read-only after construction.
class ReversiPieceSet : public PieceSet<unsigned char> {
public:
    static constexpr unsigned char EMPTY = 1;
    static constexpr unsigned char WHITE = 2;
    static constexpr unsigned char BLACK = 4;
    static constexpr unsigned char WHITE_OR_BLACK = 6;
    static constexpr unsigned char UNKNOWN = 7;

    ReversiPieceSet();

    unsigned char getEmptyPiece() const override { return EMPTY; }
    unsigned char getUnknownPiece() const override { return UNKNOWN; }
    bool isValidMask(unsigned char mask) const override { return (mask & 0xF8) == 0; }
    int countPieces(unsigned char mask) const override { return countBits(mask); }

    // The disc of a player colour: 4 White, 2 Black, 1 (nobody) either.
    unsigned char getStone(int color) const;
};

}  // namespace zanthmerlow::games
