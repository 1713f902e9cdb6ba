#pragma once

#include "base/GameDataFunctor.h"

namespace zanthmerlow::reconstructor {

// Holds back the newest move while the scan it was found in is not yet stable, as far as the
// game's stable-move setting asks. Take-backs and set-ups are never held back.
// Holds no state; used on the reconstruction worker only.
class UnstableMoveProcessor : public base::GameDataFunctor {
public:
    base::GameDataValHandle operator()(base::GameDataValHandle input) override;
};

}  // namespace zanthmerlow::reconstructor
