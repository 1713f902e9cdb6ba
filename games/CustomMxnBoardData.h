#pragma once

#include <vector>

#include "base/MxnSensorBoard.h"
#include "games/ArrayBoardData.h"

namespace zanthmerlow::games {

// Board data of any size; square (x, y) lies at x + y * width of a heap array.
template <typename T>
class CustomMxnBoardData : public ArrayBoardData<T, CustomMxnBoardData<T>> {
public:
    static constexpr const char* CLASS_NAME = "CustomMxnBoardData";

    // Every square Empty.
    explicit CustomMxnBoardData(const MxnGameCore<T>& core);
    // The pieces of the scan's sensor codes; the scan must have the core's layout.
    CustomMxnBoardData(const MxnGameCore<T>& core, const base::MxnSensorBoard& scan);
    // The squares a position text names, by its fenType (see PositionTexts).
    CustomMxnBoardData(const MxnGameCore<T>& core, const std::string& text, int fenType);
    CustomMxnBoardData(const CustomMxnBoardData&) = default;
    // Copies the squares of a board of the same layout.
    CustomMxnBoardData& operator=(const CustomMxnBoardData& other);

    bool isCustomMxnBoardData() const override { return true; }

private:
    friend class ArrayBoardData<T, CustomMxnBoardData<T>>;

    const std::vector<T>& squares() const { return squares_; }
    std::vector<T>& squares() { return squares_; }
    int index(int x, int y) const { return x + y * this->getWidth(); }

    std::vector<T> squares_;
};

extern template class CustomMxnBoardData<unsigned char>;
extern template class CustomMxnBoardData<unsigned short>;

}  // namespace zanthmerlow::games
