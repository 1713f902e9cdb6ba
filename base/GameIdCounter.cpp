#include "base/GameIdCounter.h"

#include <mutex>

namespace zanthmerlow::base {

int nextGameId() {
    // Guards counter, the next id to hand out.
    static std::mutex mutex;
    static int counter = 0;
    std::lock_guard<std::mutex> lock(mutex);
    return counter++;
}

}  // namespace zanthmerlow::base
