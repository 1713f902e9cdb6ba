#pragma once

#include <string>

#include "base/Point.h"

namespace zanthmerlow::games {

class BaseChessCore;

// Castling rights of a chess position of possibilities: one entry per side and column of the
// side's home row, so that Chess960 rooks on any column are covered. Each entry is a set of
// possibilities: ALLOWED, NOT_ALLOWED, UNKNOWN (both) or IMPOSSIBLE (none).
// A value inside one position; used by one thread at a time.
class CastlingAvailability {
public:
    static constexpr int IMPOSSIBLE = 0;
    static constexpr int ALLOWED = 1;
    static constexpr int NOT_ALLOWED = 2;
    static constexpr int UNKNOWN = 3;

    // Entry access by side number (white 0, black 1) and column; no checks.
    virtual int operator()(int sideNr, int column) const = 0;
    virtual int& operator()(int sideNr, int column) = 0;
    virtual CastlingAvailability& operator&=(const CastlingAvailability& other) = 0;
    virtual CastlingAvailability& operator|=(const CastlingAvailability& other) = 0;

    // The entry itself; callers test its ALLOWED bit, set for allowed and for unknown.
    int mayCastle(int side, int column) const;
    void disallowCastle(int side, int column);
    void allowCastle(int side, int column);
    void disallowAllCastlings(int side);

    int getWidth() const;
    bool isNoneAllowed() const;
    void setAllUnknown();
    void setAllImpossible();
    bool isPossible() const;
    bool isDetermined() const;
    bool isAmbiguous() const;
    bool operator==(const CastlingAvailability& other) const;
    bool operator!=(const CastlingAvailability& other) const { return !(*this == other); }
    bool matches(const CastlingAvailability& other) const;
    // Every entry that is NOT_ALLOWED in other becomes NOT_ALLOWED here.
    void disallowWhereDisallowed(const CastlingAvailability& other);
    // Every unknown entry becomes allowed.
    void eliminateAmbiguities();
    // The castling field of FEN; a king square is (-1, -1) where that side has not exactly one
    // king. Never empty: hosts that merge blanks would see a missing field.
    std::string toFenCode(base::Point whiteKingSquare, base::Point blackKingSquare) const;

protected:
    explicit CastlingAvailability(const BaseChessCore* core) : core_(core) {}
    CastlingAvailability(const CastlingAvailability&) = default;
    CastlingAvailability& operator=(const CastlingAvailability&) = default;
    ~CastlingAvailability() = default;

    const BaseChessCore* core_;

private:
    template <typename F>
    void forEachEntry(F f);
    template <typename F>
    bool allEntries(F f) const;
    // Side number of a colour (4 white, 2 black); anything else is refused with "<op>: Invalid
    // side!".
    static int sideNr(int side, const char* operation);
    void checkColumn(int column, const char* operation) const;
    std::string standardFenCode() const;
    std::string perColumnFenCode(base::Point whiteKingSquare, base::Point blackKingSquare) const;
    std::string perColumnSideCode(int sideNr, base::Point kingSquare) const;
};

// The availability of a board N columns wide.
template <int N>
class FixCastlingAvailability : public CastlingAvailability {
public:
    explicit FixCastlingAvailability(const BaseChessCore* core);
    FixCastlingAvailability(const FixCastlingAvailability&) = default;
    FixCastlingAvailability& operator=(const FixCastlingAvailability&) = default;
    ~FixCastlingAvailability() = default;

    int operator()(int sideNr, int column) const override { return table_[sideNr][column]; }
    int& operator()(int sideNr, int column) override { return table_[sideNr][column]; }
    FixCastlingAvailability& operator&=(const CastlingAvailability& other) override;
    FixCastlingAvailability& operator|=(const CastlingAvailability& other) override;

private:
    int table_[2][N] = {};
};

// Throws "FixCastlingAvailability constructor : layout mismatch!" unless the core is width wide.
void checkCastlingWidth(const BaseChessCore* core, int width);

template <int N>
FixCastlingAvailability<N>::FixCastlingAvailability(const BaseChessCore* core)
    : CastlingAvailability(core) {
    checkCastlingWidth(core, N);
    setAllUnknown();
}

template <int N>
FixCastlingAvailability<N>& FixCastlingAvailability<N>::operator&=(
    const CastlingAvailability& other) {
    for (int s = 0; s < 2; ++s) {
        for (int c = 0; c < N; ++c) {
            table_[s][c] &= other(s, c);
        }
    }
    return *this;
}

template <int N>
FixCastlingAvailability<N>& FixCastlingAvailability<N>::operator|=(
    const CastlingAvailability& other) {
    for (int s = 0; s < 2; ++s) {
        for (int c = 0; c < N; ++c) {
            table_[s][c] |= other(s, c);
        }
    }
    return *this;
}

}  // namespace zanthmerlow::games
