/*
 * Implements the en-passant column as a set of possibilities. The constructor and the copy
 * assignment always check the value's range, while set checks it only when debugging. The &=
 * operator narrows two sets to what both allow, and |= widens them to what either allows.
 * toFenCode turns the value into the FEN field for the side to move.
 */
#include "games/EnPassantFile.h"

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/Debug.h"
#include "base/MoveTextFormat.h"
#include "base/Point.h"
#include "games/BaseChessCore.h"

namespace zanthmerlow::games {

EnPassantFile::EnPassantFile(const BaseChessCore* core, int value) : core_(core), value_(value) {
    validateConsistency();
}

// Only the value is copied; this object keeps its own core, and the check measures the value
// against that core's width.
EnPassantFile& EnPassantFile::operator=(const EnPassantFile& other) {
    value_ = other.value_;
    validateConsistency();
    return *this;
}

void EnPassantFile::set(int value) {
    value_ = value;
    if (base::Debug::getLevel() > 0) {
        validateConsistency();
    }
}

bool EnPassantFile::matches(const EnPassantFile& other) const {
    // An impossible side never matches; an unknown side matches any possible value; two determined
    // values must be equal.
    return isPossible() && other.isPossible() &&
           (isAmbiguous() || other.isAmbiguous() || value_ == other.value_);
}

EnPassantFile& EnPassantFile::operator&=(const EnPassantFile& other) {
    if (value_ == IMPOSSIBLE) {
        return *this;
    }
    // An impossible other makes this impossible, and an unknown side takes the other's value. Two
    // determined values that differ, for example column 3 and NONE, become IMPOSSIBLE.
    if (other.value_ == IMPOSSIBLE || value_ == UNKNOWN) {
        value_ = other.value_;
    } else if (other.value_ != UNKNOWN && other.value_ != value_) {
        value_ = IMPOSSIBLE;
    }
    return *this;
}

EnPassantFile EnPassantFile::operator&(const EnPassantFile& other) const {
    EnPassantFile result(*this);
    result &= other;
    return result;
}

EnPassantFile& EnPassantFile::operator|=(const EnPassantFile& other) {
    if (value_ == IMPOSSIBLE) {
        // IMPOSSIBLE adds nothing to the union. Two different possible values, for example columns
        // 3 and 5, widen to UNKNOWN.
        value_ = other.value_;
    } else if (other.value_ != IMPOSSIBLE && other.value_ != value_) {
        value_ = UNKNOWN;
    }
    return *this;
}

std::string EnPassantFile::toFenCode(int turn) const {
    switch (value_) {
        case IMPOSSIBLE:
            return "!";
        case UNKNOWN:
            return "?";
        case NONE:
            return "-";
        default:
            break;
    }
    if (turn == WHITE) {
        // White captures onto row 2, counting from White's side.
        return core_->squareToString(base::Point(value_, 2), true, true, base::MoveTextFormat());
    }
    if (turn == BLACK) {
        // Black's target row is height minus 3, which is row 5 on an 8-row board.
        return core_->squareToString(base::Point(value_, core_->getLayout().getHeight() - 3), true,
                                     true, base::MoveTextFormat());
    }
    // A column with no single side to move gives "-" when nobody moves and "?" otherwise.
    return turn == NEUTRAL ? "-" : "?";
}

void EnPassantFile::validateConsistency() const {
    // Valid values run from IMPOSSIBLE to the last column, which is -3..7 on a board 8 columns
    // wide.
    if (value_ < IMPOSSIBLE) {
        throw base::ApplicationException(
            (boost::format("EnPassantFile::validateConsistency() : value_ too low! Value is %1%") %
             value_)
                .str());
    }
    if (value_ > core_->getLayout().getWidth() - 1) {
        throw base::ApplicationException(
            (boost::format(
                 "EnPassantFile::validateConsistency() : value_ too large! Value is %1%") %
             value_)
                .str());
    }
}

}  // namespace zanthmerlow::games
