/*
 * Implements board data kept in a fixed M x N array. Each constructor first checks that the core's
 * board fits the array, then fills the board in one of three ways: with the empty piece, from a
 * position text, or from a sensor scan.
 */
#include "games/FixMxnBoardData.h"

#include "games/PositionTexts.h"

namespace zanthmerlow::games {

namespace {

const char* const LAYOUT_MISMATCH = "FixMxnBoardData constructor : layout mismatch!";

}  // namespace

template <typename T, int M, int N>
FixMxnBoardData<T, M, N>::FixMxnBoardData(const MxnGameCore<T>& core)
    : ArrayBoardData<T, FixMxnBoardData<T, M, N>>(core) {
    // A larger board would not fit into the array.
    if (this->getWidth() > M || this->getHeight() > N) {
        throw base::ArgumentException(LAYOUT_MISMATCH);
    }
    // The array may be larger than the core's board; only the core's width and height are filled.
    const T empty = core.getPieceSet()->getEmptyPiece();
    for (int y = 0; y < this->getHeight(); ++y) {
        for (int x = 0; x < this->getWidth(); ++x) {
            this->at(x, y) = empty;
        }
    }
}

template <typename T, int M, int N>
FixMxnBoardData<T, M, N>::FixMxnBoardData(const MxnGameCore<T>& core, const std::string& text,
                                          int fenType)
    : ArrayBoardData<T, FixMxnBoardData<T, M, N>>(core) {
    // The same size check as the empty-board constructor, made before the text is read.
    if (this->getWidth() > M || this->getHeight() > N) {
        throw base::ArgumentException(LAYOUT_MISMATCH);
    }
    // The class name goes to the reader for its messages.
    PositionTexts::readPositionText<T>(*this, text, fenType, CLASS_NAME);
}

template <typename T, int M, int N>
FixMxnBoardData<T, M, N>::FixMxnBoardData(const MxnGameCore<T>& core,
                                          const base::MxnSensorBoard& scan)
    : ArrayBoardData<T, FixMxnBoardData<T, M, N>>(core) {
    const bool fits = this->getWidth() <= M && this->getHeight() <= N;
    // The scan must be exactly M x N, even when the core's board is smaller.
    if (!fits || scan.getLayout() != base::MxnLayout(M, N)) {
        throw base::ArgumentException(LAYOUT_MISMATCH);
    }
    this->readScan(scan, "Code is ", false);
}

template <typename T, int M, int N>
FixMxnBoardData<T, M, N>& FixMxnBoardData<T, M, N>::operator=(const FixMxnBoardData& other) {
    // Assignment goes through the base class's assign.
    this->assign(other);
    return *this;
}

// The only instantiation: 8 x 8 with unsigned short squares.
template class FixMxnBoardData<unsigned short, 8, 8>;

}  // namespace zanthmerlow::games
