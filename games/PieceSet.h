#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <ostream>
#include <vector>

#include "base/FontDiagramSettings.h"
#include "base/Point.h"
#include "games/PieceInfo.h"

namespace zanthmerlow::games {

// Root of every piece set.
class BasePieceSet {
public:
    virtual ~BasePieceSet() = default;
};

// The kinds of piece of one game, keyed by id. A square holds a mask with one bit per kind of
// piece it may carry; the set turns masks, sensor codes and display characters into pieces.
// Filled by the constructor of the concrete set and only read afterwards, so the threads that
// share it need no lock.
template <typename T>
class PieceSet : public BasePieceSet {
public:
    // Only bit-masked sets exist; false is refused.
    explicit PieceSet(bool bitmasked);

    // Diagram-font glyph of the border in direction (dx, dy), each -1, 0 or 1.
    virtual char16_t getFontBorderChar(base::Point direction,
                                       base::FontDiagramSettings settings) const;
    virtual T getEmptyPiece() const = 0;
    // The mask of everything a playable square may hold.
    virtual T getUnknownPiece() const = 0;
    virtual bool isValidMask(T mask) const = 0;
    virtual int countPieces(T mask) const = 0;
    // The result pieces ("Draw", "White Win", "Black Win") that give commands from the board.
    virtual bool isMagicPiece(T id) const;
    // The colour whose result a result piece declares (1 for a draw).
    virtual int getMagicPieceColor(T id) const;

    // The entry describing the mask, aliases followed; masks without an entry of their own are
    // described by the Unknown entry.
    const PieceInfo<T>& getPiece(T mask) const;
    // The physical piece the board reports with this code, aliases followed; unknown codes are
    // refused with an ArgumentException.
    PieceInfo<T> getPieceBySensorCode(int code) const;
    // The first physical piece, in id order, with this display character.
    const PieceInfo<T>& getPieceByDisplayChar(char displayChar) const;
    // Every entry's text on a line of its own, in id order.
    void writePieces(std::ostream& out) const;
    // Every entry, in id order.
    std::vector<PieceInfo<T>> getPieces() const;

protected:
    // The first entry of an id stays.
    void addPiece(const PieceInfo<T>& piece);
    void addPieces(std::initializer_list<PieceInfo<T>> pieces);

private:
    const PieceInfo<T>* findPiece(T id) const;

    std::map<T, PieceInfo<T>> pieces_;
};

extern template class PieceSet<unsigned char>;
extern template class PieceSet<unsigned short>;

// Bit counts of piece masks and colour sets.
int countBits(std::uint32_t value);
inline bool hasOnePiece(unsigned char mask) {
    return countBits(mask) == 1;
}
inline bool hasOnePiece(unsigned short mask) {
    return countBits(mask) == 1;
}
inline bool hasSeveralPieces(unsigned char mask) {
    return countBits(mask) > 1;
}
inline bool hasSeveralPieces(unsigned short mask) {
    return countBits(mask) > 1;
}
inline bool hasOneBit(int value) {
    return countBits(static_cast<std::uint32_t>(value)) == 1;
}
inline bool hasSeveralBits(int value) {
    return countBits(static_cast<std::uint32_t>(value)) > 1;
}

}  // namespace zanthmerlow::games
