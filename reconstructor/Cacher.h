#pragma once

#include <map>

#include "base/GameDataFunctor.h"
#include "base/RefHandle.h"

namespace zanthmerlow::reconstructor {

// Spares the wrapped reconstructor a whole reconstruction for every new scan: per game id it
// keeps the reconstructor's last state that did not yet depend on the end of the scans, and
// when the next input of that game extends what that state was built from, hands over the
// state with only the new scans and clock readings appended.
// A copy shares the wrapped reconstructor and copies the caches. Used on the reconstruction
// worker only, so the caches need no lock.
class Cacher : public base::GameDataFunctor {
public:
    explicit Cacher(base::RefHandle<base::GameDataFunctor> reconstructor);

    base::GameDataValHandle operator()(base::GameDataValHandle input) override;

private:
    base::RefHandle<base::GameDataFunctor> reconstructor_;
    // By game id; an entry lives as long as the cacher.
    std::map<int, base::GameDataValHandle> caches_;
};

}  // namespace zanthmerlow::reconstructor
