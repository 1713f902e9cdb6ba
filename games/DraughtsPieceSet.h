#pragma once

#include "games/PieceSet.h"

namespace zanthmerlow::games {

// The pieces of the draughts games. The board reports draughts pieces with the codes of chess
// pieces, and which code means which piece depends on the board and the game, so the set has
// three tables: the 10x10 board, the 8x8 dark-square games and the Turkish game.
// Read-only after construction.
class DraughtsPieceSet : public PieceSet<unsigned short> {
public:
    static constexpr unsigned short EMPTY = 1;
    static constexpr unsigned short INACCESSIBLE = 2;
    static constexpr unsigned short WHITE_MAN = 4;
    static constexpr unsigned short WHITE_KING = 8;
    static constexpr unsigned short BLACK_MAN = 16;
    static constexpr unsigned short BLACK_KING = 32;
    static constexpr unsigned short PRISONER = 64;
    static constexpr unsigned short WHITE_WIN = 256;
    static constexpr unsigned short BLACK_WIN = 512;
    static constexpr unsigned short DRAW = 1024;
    static constexpr unsigned short NONEMPTY = 1852;
    static constexpr unsigned short UNKNOWN = 1853;

    // Both flags: the 10x10 table; only hasInaccessibleSquares: the 8x8 table; neither: the
    // Turkish table. A 10x10 board without inaccessible squares is refused.
    DraughtsPieceSet(bool onTenByTenBoard, bool hasInaccessibleSquares);

    char16_t getFontBorderChar(base::Point direction,
                               base::FontDiagramSettings settings) const override;
    unsigned short getEmptyPiece() const override { return EMPTY; }
    unsigned short getUnknownPiece() const override { return UNKNOWN; }
    bool isValidMask(unsigned short mask) const override { return (mask & 0xF8C2) == 0; }
    // Only the low eight bits hold pieces.
    int countPieces(unsigned short mask) const override { return countBits(mask & 0xFF); }
    bool isMagicPiece(unsigned short id) const override;
    int getMagicPieceColor(unsigned short id) const override;

private:
    void addTenByTenPieces();
    void addEightByEightPieces();
    void addTurkishPieces();
    void addMenAndKings(int whiteMan, int whiteKing, int blackMan, int blackKing);
    void addCommonPieces();
    void addResultPieces();
};

}  // namespace zanthmerlow::games
