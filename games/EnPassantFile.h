#pragma once

#include <string>

namespace zanthmerlow::games {

class BaseChessCore;

// The column on which an en-passant capture is possible, as a set of possibilities: a column,
// NONE, UNKNOWN (any) or IMPOSSIBLE (no possibility left). A value inside one position.
class EnPassantFile {
public:
    static constexpr int IMPOSSIBLE = -3;
    static constexpr int UNKNOWN = -2;
    static constexpr int NONE = -1;

    EnPassantFile(const BaseChessCore* core, int value);
    EnPassantFile(const EnPassantFile&) = default;
    EnPassantFile& operator=(const EnPassantFile& other);

    int getValue() const { return value_; }
    void setFile(int file) { set(file); }
    void setNone() { set(NONE); }
    void setUnknown() { set(UNKNOWN); }
    void setImpossible() { set(IMPOSSIBLE); }

    bool isPossible() const { return value_ != IMPOSSIBLE; }
    bool isDetermined() const { return value_ != UNKNOWN && value_ != IMPOSSIBLE; }
    bool isAmbiguous() const { return value_ == UNKNOWN; }
    bool matches(const EnPassantFile& other) const;
    bool operator==(const EnPassantFile& other) const { return value_ == other.value_; }
    bool operator!=(const EnPassantFile& other) const { return value_ != other.value_; }
    EnPassantFile& operator&=(const EnPassantFile& other);
    EnPassantFile operator&(const EnPassantFile& other) const;
    EnPassantFile& operator|=(const EnPassantFile& other);
    // The en-passant field of FEN for the given turn (a colour set).
    std::string toFenCode(int turn) const;
    void validateConsistency() const;

private:
    // Stores the value; checked only when the log level is above 0, since positions set it for
    // every move they perform.
    void set(int value);

    const BaseChessCore* core_;
    int value_;
};

}  // namespace zanthmerlow::games
