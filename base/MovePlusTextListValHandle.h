#pragma once

#include "base/MovePlusTextList.h"
#include "base/PositionValHandle.h"
#include "base/ValHandle.h"

namespace zanthmerlow::base {

// A move-text list together with the position its moves belong to; the position handle keeps
// the position alive and, by copy-on-write, unchanged while the list refers to it.
class MovePlusTextListValHandle : public ValHandle<MovePlusTextList> {
public:
    MovePlusTextListValHandle(PositionValHandle position, MovePlusTextList* list);
    ~MovePlusTextListValHandle() override = default;

private:
    PositionValHandle position_;
};

}  // namespace zanthmerlow::base
