#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "base/Point.h"

namespace zanthmerlow::games {

// The steps (dx, dy) of one kind of movement: knight jumps, diagonal and orthogonal unit steps,
// or a union of them, interleaved in neighbour order.
class PieceDirections {
public:
    PieceDirections(bool knight, bool diagonal, bool orthogonal);

    const std::vector<base::Point>& getSteps() const { return steps_; }

private:
    std::vector<base::Point> steps_;
};

// Registry of the eight step lists, keyed by knight*4 + diagonal*2 + orthogonal. Filled once
// under a mutex by the first thread that asks; afterwards read-only, so lookups take no lock.
class DirectionsManager {
public:
    DirectionsManager() = default;
    DirectionsManager(const DirectionsManager&) = delete;
    DirectionsManager& operator=(const DirectionsManager&) = delete;

    // The process-wide registry.
    static void makePieceDirections();
    static const std::vector<base::Point>& getPieceDirections(bool knight, bool diagonal,
                                                              bool orthogonal);

    void fill();
    const std::vector<base::Point>& get(bool knight, bool diagonal, bool orthogonal);

private:
    static DirectionsManager& instance();

    // Guards storedPieceDirections_ while it is filled; readers rely on filled_ instead.
    std::mutex mutex_;
    std::map<int, PieceDirections> storedPieceDirections_;
    // Set with release order after the last entry is stored.
    std::atomic<bool> filled_{false};
};

}  // namespace zanthmerlow::games
