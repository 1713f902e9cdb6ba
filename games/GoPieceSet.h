#pragma once

#include "games/PieceSet.h"

namespace zanthmerlow::games {

// The stones of gobang and tic-tac-toe. Read-only after construction.
class GoPieceSet : public PieceSet<unsigned char> {
public:
    static constexpr unsigned char EMPTY = 1;
    static constexpr unsigned char WHITE_STONE = 2;
    static constexpr unsigned char BLACK_STONE = 4;
    static constexpr unsigned char UNKNOWN = 7;

    GoPieceSet();

    unsigned char getEmptyPiece() const override { return EMPTY; }
    unsigned char getUnknownPiece() const override { return UNKNOWN; }
    bool isValidMask(unsigned char mask) const override { return mask < 8; }
    int countPieces(unsigned char mask) const override { return countBits(mask); }

    // The stone of a player: X for White (4), O for Black (2).
    unsigned char getStone(int color) const;
};

}  // namespace zanthmerlow::games
