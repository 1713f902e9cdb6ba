/*
 * Fills the home rows and pawn rows of a new chess position for a start type, then sets castling,
 * en passant and the turn. initialize chooses the array: the standard one for non-random games,
 * and the random array or the open detect rows for random games. Castling is derived from the
 * rooks only after the pieces stand. Both array builders go through HomeRows, which puts each
 * piece into White's row and Black's row on the same column and tracks the taken columns of each
 * row.
 */
#include "games/ChessStartPosition.h"

#include <vector>

#include "base/ApplicationException.h"
#include "base/InitialPositionTypes.h"
#include "games/BaseChessCore.h"
#include "games/ChessPosition.h"

namespace zanthmerlow::games {

using base::InitialPositionTypes;
using Pieces = ChessPieceSet;

namespace {

// The pieces between the rooks that are neither king nor queen: a bishop where i & 2 is set.
bool isBishopSlot(int i) {
    // For i from 1 to width - 4 this gives knight, bishop, bishop, knight and then repeats; with
    // width 8, i = 1..4 yields two knights and two bishops.
    return (i & 2) != 0;
}

// A home row is built for both colours at once: the same file in both rows.
class HomeRows {
public:
    HomeRows(ChessPosition& position, int width, int height)
        : position_(position),
          height_(height),
          whiteOccupied_(width, false),
          blackOccupied_(width, false) {}

    void clear() {
        whiteOccupied_.assign(whiteOccupied_.size(), false);
        blackOccupied_.assign(blackOccupied_.size(), false);
    }
    // kind maps a colour to that colour's piece; White's row is the bottom row height - 1 and
    // Black's is row 0.
    void place(unsigned short (*kind)(int), int column) {
        position_.fillPieceAtSquare(kind(WHITE), height_ - 1, column, whiteOccupied_);
        position_.fillPieceAtSquare(kind(BLACK), 0, column, blackOccupied_);
    }
    // The column is chosen among White's free columns and then reused for Black, so the two home
    // rows stay mirror copies.
    int placeOnFree(unsigned short (*kind)(int), bool random) {
        const int column =
            position_.fillPieceAtUnoccupiedSquare(kind(WHITE), height_ - 1, whiteOccupied_, random);
        position_.fillPieceAtSquare(kind(BLACK), 0, column, blackOccupied_);
        return column;
    }

private:
    ChessPosition& position_;
    int height_;
    std::vector<bool> whiteOccupied_;
    std::vector<bool> blackOccupied_;
};

}  // namespace

void ChessStartPosition::initialize(ChessPosition& position, int startType) {
    if (position.getChessCore().hasRandomInitialPosition()) {
        switch (startType) {
            case InitialPositionTypes::INIT_DEFAULT:
                throw base::ArgumentException(
                    "Random chess does not have a default initial position!");
            case InitialPositionTypes::INIT_RANDOM:
                position.fillPawnRows();
                placeRandomArray(position);
                position.setCastlingFromRooks();
                break;
            case InitialPositionTypes::INIT_DETECT:
                position.fillPawnRows();
                position.fillUnknownHomeRows();
                position.setCastlingUnknownFromRooks();
                break;
            // Any other start type of a random game places no pieces here; it only gets the
            // en-passant and turn settings below.
            default:
                break;
        }
    } else {
        // Every start type other than INIT_RANDOM, INIT_DETECT included, gets the standard array.
        if (startType == InitialPositionTypes::INIT_RANDOM) {
            throw base::ArgumentException("INIT_RANDOM not possible in non-random chess game!");
        }
        position.fillPawnRows();
        placeStandardArray(position);
        position.setCastlingFromRooks();
    }
    position.getEnPassantFile().setNone();
    position.setTurn(WHITE);
}

void ChessStartPosition::placeStandardArray(ChessPosition& position) {
    const int width = position.getChessCore().getLayout().getWidth();
    HomeRows rows(position, width, position.getChessCore().getLayout().getHeight());
    // For width 8, d = 4 puts the king on column 4, the queen on 3 and the rooks on 0 and 7, which
    // leaves columns 1, 2, 5 and 6 for the four minor pieces.
    const int d = width / 2;
    rows.place(&Pieces::king, d);
    rows.place(&Pieces::queen, d - 1);
    rows.place(&Pieces::rook, 0);
    rows.place(&Pieces::rook, width - 1);
    for (int i = 1; i <= width - 4; ++i) {
        rows.placeOnFree(isBishopSlot(i) ? &Pieces::bishop : &Pieces::knight, false);
    }
}

void ChessStartPosition::placeRandomArray(ChessPosition& position) {
    const int width = position.getChessCore().getLayout().getWidth();
    HomeRows rows(position, width, position.getChessCore().getLayout().getHeight());
    int knights = 0;
    for (int i = 1; i <= width - 4; ++i) {
        knights += isBishopSlot(i) ? 0 : 1;
    }
    // Width 8 gives two knights and two bishops, the same minor pieces as the standard array.
    const int bishops = width - 4 - knights;
    // Draw the bishops until they stand on both square colours as evenly as they can.
    int evenFiles = 0;
    int oddFiles = 0;
    do {
        // Only the taken-column flags are reset, and each retry draws every bishop afresh; with
        // two bishops the loop repeats until one stands on an even column and one on an odd
        // column.
        rows.clear();
        evenFiles = 0;
        oddFiles = 0;
        for (int i = 0; i < bishops; ++i) {
            const int column = rows.placeOnFree(&Pieces::bishop, true);
            (column % 2 == 0 ? evenFiles : oddFiles) += 1;
        }
    } while (evenFiles - oddFiles > 1 || oddFiles - evenFiles > 1);
    // After the queen and the knights, width - (width - 4) - 1 = 3 columns remain for any width.
    rows.placeOnFree(&Pieces::queen, true);
    for (int i = 0; i < knights; ++i) {
        rows.placeOnFree(&Pieces::knight, true);
    }
    // Three files are left: the king goes between the rooks.
    rows.placeOnFree(&Pieces::rook, false);
    rows.placeOnFree(&Pieces::king, false);
    rows.placeOnFree(&Pieces::rook, false);
}

}  // namespace zanthmerlow::games
