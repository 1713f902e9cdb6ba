#pragma once

#include "base/GameDataFunctor.h"

namespace zanthmerlow::reconstructor {

// The first stage of the reconstruction: finds where the game really starts (the first scan
// that shows the start position, possibly with the board turned by 180 degrees), cuts the
// events before it, turns the record back when the board lies rotated, cuts everything after
// a scan that shows a finished game and closes the scans once the game is over.
// Holds no state; used on the reconstruction worker only.
class CutRotateProcessor : public base::GameDataFunctor {
public:
    base::GameDataValHandle operator()(base::GameDataValHandle input) override;
};

}  // namespace zanthmerlow::reconstructor
