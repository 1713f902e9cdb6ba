/*
 * Implements the queries, setters and FEN output of castling rights kept as a two-row table of
 * possibility bits, one entry per side and home-row column. Storage lives in
 * FixCastlingAvailability behind the virtual (side, column) accessors, while the width always
 * comes from the core's layout. Entries combine bitwise: ALLOWED 1 and NOT_ALLOWED 2 make UNKNOWN
 * 3, and no bit is IMPOSSIBLE 0. FEN output writes corner letters KQkq, or per-column letters when
 * the core has random start positions.
 */
#include "games/CastlingAvailability.h"

#include <cctype>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/MoveTextFormat.h"
#include "games/BaseChessCore.h"

namespace zanthmerlow::games {

using base::ArgumentException;
using base::Point;

// Visits every entry by reference, side 0 before side 1 and columns from left to right.
template <typename F>
void CastlingAvailability::forEachEntry(F f) {
    const int width = getWidth();
    for (int s = 0; s < 2; ++s) {
        for (int c = 0; c < width; ++c) {
            f((*this)(s, c), s, c);
        }
    }
}

// Stops at the first entry the predicate rejects.
template <typename F>
bool CastlingAvailability::allEntries(F f) const {
    const int width = getWidth();
    for (int s = 0; s < 2; ++s) {
        for (int c = 0; c < width; ++c) {
            if (!f((*this)(s, c), s, c)) {
                return false;
            }
        }
    }
    return true;
}

// Maps a colour to the table row; any other value throws with the operation named, for example
// "mayCastle: Invalid side!".
int CastlingAvailability::sideNr(int side, const char* operation) {
    if (side == WHITE) {
        return 0;
    }
    if (side == BLACK) {
        return 1;
    }
    throw ArgumentException(std::string(operation) + ": Invalid side!");
}

// The column must be in [0, width).
void CastlingAvailability::checkColumn(int column, const char* operation) const {
    if (column < 0 || column >= getWidth()) {
        throw ArgumentException(std::string(operation) + ": Invalid column!");
    }
}

int CastlingAvailability::mayCastle(int side, int column) const {
    const int s = sideNr(side, "mayCastle");
    checkColumn(column, "mayCastle");
    return (*this)(s, column);
}

void CastlingAvailability::disallowCastle(int side, int column) {
    const int s = sideNr(side, "disallowCastle");
    checkColumn(column, "disallowCastle");
    (*this)(s, column) = NOT_ALLOWED;
}

void CastlingAvailability::allowCastle(int side, int column) {
    const int s = sideNr(side, "allowCastle");
    checkColumn(column, "allowCastle");
    (*this)(s, column) = ALLOWED;
}

// The loop covers exactly the layout width, so it needs no column check.
void CastlingAvailability::disallowAllCastlings(int side) {
    const int s = sideNr(side, "disallowAllCastlings");
    for (int c = 0; c < getWidth(); ++c) {
        (*this)(s, c) = NOT_ALLOWED;
    }
}

int CastlingAvailability::getWidth() const {
    return core_->getLayout().getWidth();
}

bool CastlingAvailability::isNoneAllowed() const {
    // Only entries that are exactly NOT_ALLOWED count; an UNKNOWN entry might still be allowed.
    return allEntries([](int e, int, int) { return e == NOT_ALLOWED; });
}

void CastlingAvailability::setAllUnknown() {
    forEachEntry([](int& e, int, int) { e = UNKNOWN; });
}

void CastlingAvailability::setAllImpossible() {
    forEachEntry([](int& e, int, int) { e = IMPOSSIBLE; });
}

bool CastlingAvailability::isPossible() const {
    return allEntries([](int e, int, int) { return e != IMPOSSIBLE; });
}

bool CastlingAvailability::isDetermined() const {
    // Each entry must hold exactly one bit, so UNKNOWN and IMPOSSIBLE both fail.
    return allEntries([](int e, int, int) { return e == ALLOWED || e == NOT_ALLOWED; });
}

bool CastlingAvailability::isAmbiguous() const {
    // No entry may be impossible, and at least one must be UNKNOWN.
    return isPossible() && !allEntries([](int e, int, int) { return e != UNKNOWN; });
}

bool CastlingAvailability::operator==(const CastlingAvailability& other) const {
    // The widths are compared first, so the lambda never indexes other past its width.
    return getWidth() == other.getWidth() &&
           allEntries([&other](int e, int s, int c) { return e == other(s, c); });
}

bool CastlingAvailability::matches(const CastlingAvailability& other) const {
    // Each entry must share a bit: UNKNOWN (3) matches ALLOWED (1) because 3 & 1 = 1, but ALLOWED
    // and NOT_ALLOWED share none.
    return getWidth() == other.getWidth() &&
           allEntries([&other](int e, int s, int c) { return (e & other(s, c)) != 0; });
}

void CastlingAvailability::disallowWhereDisallowed(const CastlingAvailability& other) {
    forEachEntry([&other](int& e, int s, int c) {
        // Only a definite NOT_ALLOWED is copied; ALLOWED or UNKNOWN in other leaves this entry as
        // it was.
        if (other(s, c) == NOT_ALLOWED) {
            e = NOT_ALLOWED;
        }
    });
}

void CastlingAvailability::eliminateAmbiguities() {
    forEachEntry([](int& e, int, int) {
        // IMPOSSIBLE entries stay impossible.
        if (e == UNKNOWN) {
            e = ALLOWED;
        }
    });
}

std::string CastlingAvailability::toFenCode(Point whiteKingSquare, Point blackKingSquare) const {
    if (isNoneAllowed()) {
        return "-";
    }
    const std::string code = core_->hasRandomInitialPosition()
                                 ? perColumnFenCode(whiteKingSquare, blackKingSquare)
                                 : standardFenCode();
    // The code can come out empty, for example when only middle columns are allowed in standard
    // mode, so it is replaced by "-".
    return code.empty() ? "-" : code;
}

// Only the corner columns are read, by their ALLOWED bit, so UNKNOWN entries are written too. For
// example, White allowed on both corners and Black only on column 0 gives "KQq".
std::string CastlingAvailability::standardFenCode() const {
    const int last = getWidth() - 1;
    std::string code;
    for (int s = 0; s < 2; ++s) {
        if ((*this)(s, last) & ALLOWED) {
            code += s == 0 ? 'K' : 'k';
        }
        if ((*this)(s, 0) & ALLOWED) {
            code += s == 0 ? 'Q' : 'q';
        }
    }
    return code;
}

std::string CastlingAvailability::perColumnFenCode(Point whiteKingSquare,
                                                   Point blackKingSquare) const {
    return perColumnSideCode(0, whiteKingSquare) + perColumnSideCode(1, blackKingSquare);
}

std::string CastlingAvailability::perColumnSideCode(int sideNr, Point kingSquare) const {
    // Side 0's home row is the last row index and side 1's is row 0, which are rows 7 and 0 on
    // eight rows.
    const int homeRow = sideNr == 0 ? core_->getLayout().getHeight() - 1 : 0;
    // A king off its home row, including the (-1, -1) of no single king, gives that side no
    // letters.
    if (kingSquare.y != homeRow || kingSquare.x < 0) {
        return "";
    }
    const base::MoveTextFormat format;
    // Gives the core's text for the leftmost allowed column in [from, to), made upper case for
    // side 0, or "" when no column there is allowed.
    auto firstAllowed = [&](int from, int to) -> std::string {
        for (int c = from; c < to; ++c) {
            if ((*this)(sideNr, c) & ALLOWED) {
                std::string letter = core_->squareToString(Point(c, homeRow), true, false, format);
                if (sideNr == 0) {
                    for (char& ch : letter) {
                        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                    }
                }
                return letter;
            }
        }
        return "";
    };
    // This writes at most one letter on each side of the king. With the king on column 4 and
    // columns 1 and 7 allowed, it gives column 1's letter and then column 7's.
    return firstAllowed(0, kingSquare.x) + firstAllowed(kingSquare.x + 1, getWidth());
}

// This keeps the template's N, the column count of table_, equal to the layout width that every
// getWidth loop indexes by.
void checkCastlingWidth(const BaseChessCore* core, int width) {
    if (core->getLayout().getWidth() != width) {
        throw base::ApplicationException("FixCastlingAvailability constructor : layout mismatch!");
    }
}

}  // namespace zanthmerlow::games
