#pragma once

#include <cassert>
#include <string>
#include <utility>

#include "base/ApplicationException.h"
#include "base/MxnSensorBoard.h"
#include "games/MxnBoardData.h"

namespace zanthmerlow::games {

// The square algorithms that the concrete boards share. Derived holds the squares and supplies
// squares() (an indexable container) and index(x, y); CLASS_NAME starts its error texts.
template <typename T, typename Derived>
class ArrayBoardData : public MxnBoardData<T> {
public:
    T at(const base::Point& square) const override { return at(square.x, square.y); }
    T& at(const base::Point& square) override { return at(square.x, square.y); }
    T at(int x, int y) const override {
        assert(this->contains(base::Point(x, y)));
        return self().squares()[self().index(x, y)];
    }
    T& at(int x, int y) override {
        assert(this->contains(base::Point(x, y)));
        return self().squares()[self().index(x, y)];
    }

    const T* getSquares() const override { return self().squares().data(); }
    int getStride() const override { return self().index(0, 1); }

    bool operator==(const BoardData& other) const override {
        const Derived& board = dynamic_cast<const Derived&>(other);
        return this->getLayout() == board.getLayout() && self().squares() == board.squares();
    }
    BoardData& operator&=(const BoardData& other) override {
        const Derived& board = checkedCast(other, "::operator&=");
        forEachSquare([&](int x, int y) { at(x, y) &= board.at(x, y); });
        return *this;
    }
    BoardData& operator|=(const BoardData& other) override {
        const Derived& board = checkedCast(other, "::operator|=");
        forEachSquare([&](int x, int y) { at(x, y) |= board.at(x, y); });
        return *this;
    }
    bool matches(const BoardData& other) const override {
        const Derived& board = checkedCast(other, "::matches");
        for (int y = 0; y < this->getHeight(); ++y) {
            for (int x = 0; x < this->getWidth(); ++x) {
                if ((at(x, y) & board.at(x, y)) == 0) {
                    return false;
                }
            }
        }
        return true;
    }

    // The number of squares whose mask is not 0.
    int countPossibleSquares() const {
        int count = 0;
        forEachSquare([&](int x, int y) { count += at(x, y) != 0 ? 1 : 0; });
        return count;
    }
    // Some square holds exactly the Empty piece.
    bool hasEmptySquare() const {
        const T empty = this->getPieceSet()->getEmptyPiece();
        bool found = false;
        forEachSquare([&](int x, int y) { found = found || at(x, y) == empty; });
        return found;
    }
    // Turns the board by 180 degrees; the middle square of an odd board stays.
    void rotate() {
        const int width = this->getWidth();
        const int height = this->getHeight();
        const int swaps = width * height / 2;
        for (int i = 0; i < swaps; ++i) {
            const int x = i % width;
            const int y = i / width;
            std::swap(at(x, y), at(width - 1 - x, height - 1 - y));
        }
    }
    // The ghost of this board against the other: 0 where the two share a piece, this board's
    // mask elsewhere.
    Derived difference(const Derived& other) const {
        Derived ghost(self());
        forEachSquare([&](int x, int y) {
            if ((at(x, y) & other.at(x, y)) != 0) {
                ghost.at(x, y) = 0;
            }
        });
        return ghost;
    }

protected:
    using MxnBoardData<T>::MxnBoardData;

    // Copies the squares of a board of the same layout.
    void assign(const Derived& other) {
        if (&other == this) {
            return;
        }
        this->requireSameLayout(other, Derived::CLASS_NAME, "::operator=");
        self().squares() = other.squares();
    }

    // Fills the squares from a scan; a code without a piece is refused with the code and, when
    // asked, the core's name.
    void readScan(const base::MxnSensorBoard& scan, const std::string& codeLabel,
                  bool withCoreName) {
        const auto pieceSet = this->getPieceSet();
        for (int row = 0; row < this->getHeight(); ++row) {
            const int y = this->toDataRow(row);
            for (int x = 0; x < this->getWidth(); ++x) {
                const int code = scan[x][row];
                try {
                    at(x, y) = pieceSet->getPieceBySensorCode(code).getId();
                } catch (const base::ArgumentException& e) {
                    std::string text = "Scan conversion error: " + std::string(e.what()) + " " +
                                       codeLabel + std::to_string(code);
                    if (withCoreName) {
                        text += " Game core is " + this->getGameCore().getName();
                    }
                    throw base::ArgumentException(text);
                }
            }
        }
    }

private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }
    Derived& self() { return static_cast<Derived&>(*this); }

    const Derived& checkedCast(const BoardData& other, const char* operation) const {
        const Derived& board = dynamic_cast<const Derived&>(other);
        this->requireSameLayout(board, Derived::CLASS_NAME, operation);
        return board;
    }

    template <typename Visit>
    void forEachSquare(Visit visit) const {
        for (int y = 0; y < this->getHeight(); ++y) {
            for (int x = 0; x < this->getWidth(); ++x) {
                visit(x, y);
            }
        }
    }
};

}  // namespace zanthmerlow::games
