/*
 * Binds a move-text list to the position handle its moves refer to. The base handle takes the list
 * pointer, and the position handle is moved in.
 */
#include "base/MovePlusTextListValHandle.h"

#include <utility>

namespace zanthmerlow::base {

MovePlusTextListValHandle::MovePlusTextListValHandle(PositionValHandle position,
                                                     MovePlusTextList* list)
    : ValHandle<MovePlusTextList>(list), position_(std::move(position)) {}

}  // namespace zanthmerlow::base
