/*
 * Implements the lookups of a piece set over its id-ordered map. getPiece resolves a mask through
 * the Unknown fallback and alias chains, while the sensor-code and display-character searches
 * consider only physical pieces. Concrete sets fill the map through addPiece and override the
 * virtual hooks, whose defaults here either report no result piece or throw NotSupportedException.
 * A free countBits helper backs the header's mask tests.
 */
#include "games/PieceSet.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::games {

using base::ArgumentException;

template <typename T>
PieceSet<T>::PieceSet(bool bitmasked) {
    if (!bitmasked) {
        throw base::ApplicationException("Indexed piece sets are obsolete!");
    }
}

template <typename T>
char16_t PieceSet<T>::getFontBorderChar(base::Point, base::FontDiagramSettings) const {
    // The default has no border glyph for any direction; only sets that override this can draw
    // diagram borders.
    throw base::NotSupportedException("PieceSet::getFontBorderChar : operation not supported!");
}

template <typename T>
bool PieceSet<T>::isMagicPiece(T) const {
    return false;
}

template <typename T>
int PieceSet<T>::getMagicPieceColor(T) const {
    // Because isMagicPiece is false for every id by default, a colour query here always throws.
    throw base::NotSupportedException("PieceSet<T>::getMagicPieceColor : not supported!");
}

template <typename T>
const PieceInfo<T>& PieceSet<T>::getPiece(T mask) const {
    // Without a cycle a chain of aliases is shorter than the set.
    for (std::size_t step = 0; step <= pieces_.size(); ++step) {
        // Each step looks the mask up and falls back to the Unknown entry. It then either returns
        // an entry without an alias or continues with that entry's alias. A set of 3 entries
        // allows at most 4 steps before alias recursion is reported.
        const PieceInfo<T>* piece = findPiece(mask);
        if (piece == nullptr) {
            piece = findPiece(getUnknownPiece());
        }
        if (piece == nullptr) {
            throw ArgumentException(
                "Bitmasked piece; piece not found and unknown not found as well!");
        }
        if (!piece->hasAlias()) {
            return *piece;
        }
        mask = piece->getAlias();
    }
    throw ArgumentException("PieceSet<T>::getPiece : alias recursion");
}

template <typename T>
PieceInfo<T> PieceSet<T>::getPieceBySensorCode(int code) const {
    // Codes are bytes of the board, compared as signed 8-bit values; others name no piece.
    const bool isByte = code >= -128 && code <= 255;
    // The loop does not stop at a match, so when several entries share a code, the one with the
    // highest id wins.
    const PieceInfo<T>* match = nullptr;
    for (const auto& [id, piece] : pieces_) {
        // A code of 200 matches a stored -56, since both sides are narrowed to a signed byte.
        // Codes outside -128..255 match nothing.
        if (isByte && piece.hasSensorCode() &&
            piece.getSensorCode() == static_cast<std::int8_t>(code)) {
            match = &piece;
        }
    }
    if (match == nullptr) {
        throw ArgumentException(
            "PieceSet<T>::getPieceBySensorCode: No physical piece found with the requested "
            "sensorCode!");
    }
    if (!match->hasAlias()) {
        return *match;
    }
    // Only a self-alias is refused here. Longer alias chains are resolved by getPiece, which may
    // fall back to the Unknown entry.
    if (match->getAlias() == match->getId()) {
        throw ArgumentException("PieceSet<T>::getPieceBySensorCode : alias recursion");
    }
    return getPiece(match->getAlias());
}

template <typename T>
const PieceInfo<T>& PieceSet<T>::getPieceByDisplayChar(char displayChar) const {
    for (const auto& [id, piece] : pieces_) {
        // Only entries with a sensor code qualify, and the map's id order makes the lowest
        // matching id win.
        if (piece.hasSensorCode() && piece.getDisplayChar() == displayChar) {
            return piece;
        }
    }
    throw ArgumentException("No physical piece found with the requested displayChar!");
}

template <typename T>
void PieceSet<T>::writePieces(std::ostream& out) const {
    for (const auto& [id, piece] : pieces_) {
        out << piece.toString() << '\n';
    }
}

template <typename T>
std::vector<PieceInfo<T>> PieceSet<T>::getPieces() const {
    std::vector<PieceInfo<T>> pieces;
    pieces.reserve(pieces_.size());
    for (const auto& entry : pieces_) {
        pieces.push_back(entry.second);
    }
    return pieces;
}

template <typename T>
void PieceSet<T>::addPiece(const PieceInfo<T>& piece) {
    pieces_.emplace(piece.getId(), piece);
}

template <typename T>
void PieceSet<T>::addPieces(std::initializer_list<PieceInfo<T>> pieces) {
    for (const PieceInfo<T>& piece : pieces) {
        addPiece(piece);
    }
}

template <typename T>
const PieceInfo<T>* PieceSet<T>::findPiece(T id) const {
    const auto found = pieces_.find(id);
    return found == pieces_.end() ? nullptr : &found->second;
}

template class PieceSet<unsigned char>;
template class PieceSet<unsigned short>;

int countBits(std::uint32_t value) {
    // Counts four bits per iteration, so a 32-bit value needs at most eight lookups, and zero
    // returns 0 without any lookup.
    static constexpr int NIBBLE_BITS[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    int count = 0;
    for (; value != 0; value >>= 4) {
        count += NIBBLE_BITS[value & 0xF];
    }
    return count;
}

}  // namespace zanthmerlow::games
