#pragma once

#include <string>
#include <vector>

#include "base/GameDataFunctor.h"
#include "base/GameDataValHandle.h"

namespace zanthmerlow::reconstructor::test {

// Stands in for the stepping reconstructor: keeps every input it gets and answers with that
// input, the preset moves played after its last key position and the preset cache set.
class FakeReconstructor : public base::GameDataFunctor {
public:
    base::GameDataValHandle operator()(base::GameDataValHandle input) override;

    // Move texts of the core's default format, played on every answer.
    void setMoves(const std::vector<std::string>& moves) { moves_ = moves; }
    void setCache(const base::GameDataValHandle& cache) { cache_ = cache; }
    // Throws an ApplicationException instead of answering.
    void setFailing(bool failing) { failing_ = failing; }
    const std::vector<base::GameDataValHandle>& inputs() const { return inputs_; }

private:
    std::vector<std::string> moves_;
    base::GameDataValHandle cache_;
    bool failing_ = false;
    std::vector<base::GameDataValHandle> inputs_;
};

}  // namespace zanthmerlow::reconstructor::test
