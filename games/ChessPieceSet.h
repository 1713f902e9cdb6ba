/*
 * Declares the chess piece set. Its ids are bit flags, so one unsigned short can hold every piece
 * that may stand on a square, and its static helpers pick a piece id by colour.
 */
#pragma once

#include "games/PieceSet.h"

namespace zanthmerlow::games {

// The pieces of chess and Chess960, one bit per kind of piece, with the sensor codes of the
// board and the glyphs of the chess diagram font. Read-only after construction.
class ChessPieceSet : public PieceSet<unsigned short> {
public:
    // The mask with no bit set.
    static constexpr unsigned short IMPOSSIBLE = 0;
    // Bit 0 marks a square that may be empty; each piece kind and each result below has one bit of
    // its own.
    static constexpr unsigned short EMPTY = 1;
    static constexpr unsigned short WHITE_PAWN = 2;
    static constexpr unsigned short WHITE_KNIGHT = 4;
    static constexpr unsigned short WHITE_BISHOP = 8;
    static constexpr unsigned short WHITE_ROOK = 16;
    static constexpr unsigned short WHITE_QUEEN = 32;
    static constexpr unsigned short WHITE_KING = 64;
    static constexpr unsigned short BLACK_PAWN = 128;
    static constexpr unsigned short BLACK_KNIGHT = 256;
    static constexpr unsigned short BLACK_BISHOP = 512;
    static constexpr unsigned short BLACK_ROOK = 1024;
    static constexpr unsigned short BLACK_QUEEN = 2048;
    static constexpr unsigned short BLACK_KING = 4096;
    static constexpr unsigned short WHITE_WIN = 8192;
    static constexpr unsigned short BLACK_WIN = 16384;
    static constexpr unsigned short DRAW = 32768;
    // Every bit except EMPTY; UNKNOWN sets all 16 bits.
    static constexpr unsigned short NONEMPTY = 65534;
    static constexpr unsigned short UNKNOWN = 65535;
    // The six white piece bits: 2 + 4 + 8 + 16 + 32 + 64 = 126. ALL_BLACK sums the six black bits,
    // 128 through 4096, to 8064.
    static constexpr unsigned short ALL_WHITE = 126;
    static constexpr unsigned short ALL_BLACK = 8064;

    ChessPieceSet();
    ~ChessPieceSet() override;

    char16_t getFontBorderChar(base::Point direction,
                               base::FontDiagramSettings settings) const override;
    unsigned short getEmptyPiece() const override { return EMPTY; }
    unsigned short getUnknownPiece() const override { return UNKNOWN; }
    // Any of the 65536 masks is accepted.
    bool isValidMask(unsigned short) const override { return true; }
    int countPieces(unsigned short mask) const override { return countBits(mask); }
    bool isMagicPiece(unsigned short id) const override;
    int getMagicPieceColor(unsigned short id) const override;

    // The id of a kind of piece: the white one for colour 4, the black one for any other.
    static unsigned short pawn(int color) { return byColor(color, WHITE_PAWN, BLACK_PAWN); }
    static unsigned short knight(int color) { return byColor(color, WHITE_KNIGHT, BLACK_KNIGHT); }
    static unsigned short bishop(int color) { return byColor(color, WHITE_BISHOP, BLACK_BISHOP); }
    static unsigned short rook(int color) { return byColor(color, WHITE_ROOK, BLACK_ROOK); }
    static unsigned short queen(int color) { return byColor(color, WHITE_QUEEN, BLACK_QUEEN); }
    static unsigned short king(int color) { return byColor(color, WHITE_KING, BLACK_KING); }
    static unsigned short allPieces(int color) { return byColor(color, ALL_WHITE, ALL_BLACK); }

private:
    static unsigned short byColor(int color, unsigned short white, unsigned short black) {
        return color == 4 ? white : black;
    }
};

}  // namespace zanthmerlow::games
