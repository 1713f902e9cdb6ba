#pragma once

#include <array>

#include "base/MxnSensorBoard.h"
#include "games/ArrayBoardData.h"

namespace zanthmerlow::games {

// Board data in a fixed M x N array inside the object, for the boards that positions copy most
// (chess); square (x, y) lies at x + y * M. The core's board must fit into M x N.
template <typename T, int M, int N>
class FixMxnBoardData : public ArrayBoardData<T, FixMxnBoardData<T, M, N>> {
public:
    static constexpr const char* CLASS_NAME = "FixMxnBoardData";

    // Every square of the core's board Empty, the rest of the array 0.
    explicit FixMxnBoardData(const MxnGameCore<T>& core);
    // The pieces of the scan's sensor codes; the scan must be M x N.
    FixMxnBoardData(const MxnGameCore<T>& core, const base::MxnSensorBoard& scan);
    // The squares a position text names, by its fenType (see PositionTexts).
    FixMxnBoardData(const MxnGameCore<T>& core, const std::string& text, int fenType);
    FixMxnBoardData(const FixMxnBoardData&) = default;
    // Copies the squares of a board of the same layout.
    FixMxnBoardData& operator=(const FixMxnBoardData& other);

    bool isFixMxnBoardData() const override { return true; }

private:
    friend class ArrayBoardData<T, FixMxnBoardData<T, M, N>>;

    const std::array<T, M * N>& squares() const { return squares_; }
    std::array<T, M * N>& squares() { return squares_; }
    static int index(int x, int y) { return x + y * M; }

    std::array<T, M * N> squares_{};
};

extern template class FixMxnBoardData<unsigned short, 8, 8>;

}  // namespace zanthmerlow::games
