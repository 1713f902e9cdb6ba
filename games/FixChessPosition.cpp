/*
 * Holds the non-template layout check of FixChessPosition and instantiates the 8 x 8 position.
 */
#include "games/FixChessPosition.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::games {

void checkChessLayout(const base::GameCoreRefHandle& core, int width, int height) {
    // The core's layout must equal width x height exactly.
    if (core->getLayout().toMxnLayout() != base::MxnLayout(width, height)) {
        throw base::ArgumentException("FixChessPosition constructor : layout mismatch!");
    }
}

// The one instantiation, matching the header.
template class FixChessPosition<8, 8>;

}  // namespace zanthmerlow::games
