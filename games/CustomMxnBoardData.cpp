/*
 * Sets up a board stored as one width × height vector in three ways: all Empty, from a position
 * text read onto an all-Empty board, or from a sensor scan whose layout must match the core's.
 * Assignment copies through the base class.
 */
#include "games/CustomMxnBoardData.h"

#include "games/PositionTexts.h"

namespace zanthmerlow::games {

template <typename T>
CustomMxnBoardData<T>::CustomMxnBoardData(const MxnGameCore<T>& core)
    : ArrayBoardData<T, CustomMxnBoardData<T>>(core),
      squares_(static_cast<std::size_t>(this->getWidth()) * this->getHeight(),
               core.getPieceSet()->getEmptyPiece()) {}

template <typename T>
CustomMxnBoardData<T>::CustomMxnBoardData(const MxnGameCore<T>& core, const std::string& text,
                                          int fenType)
    : CustomMxnBoardData(core) {
    PositionTexts::readPositionText<T>(*this, text, fenType, CLASS_NAME);
}

template <typename T>
CustomMxnBoardData<T>::CustomMxnBoardData(const MxnGameCore<T>& core,
                                          const base::MxnSensorBoard& scan)
    : ArrayBoardData<T, CustomMxnBoardData<T>>(core),
      squares_(static_cast<std::size_t>(this->getWidth()) * this->getHeight(), 0) {
    if (scan.getLayout() != this->getLayout()) {
        throw base::ArgumentException(
            "CustomMxnBoardData<T> constructor from scan: layout mismatch: Game core layout: " +
            this->getLayout().toString() + " scan layout: " + scan.getLayout().toString());
    }
    this->readScan(scan, "Scan code is ", true);
}

template <typename T>
CustomMxnBoardData<T>& CustomMxnBoardData<T>::operator=(const CustomMxnBoardData& other) {
    this->assign(other);
    return *this;
}

// These pair with the header's extern template declarations, so the two square types are compiled
// only here.
template class CustomMxnBoardData<unsigned char>;
template class CustomMxnBoardData<unsigned short>;

}  // namespace zanthmerlow::games
