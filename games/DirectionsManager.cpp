/*
 * Builds the step lists of piece movement once per process and hands out references to them. A
 * PieceDirections computes its steps from three flags. DirectionsManager keeps one per flag
 * combination in a map, filled on the first request under a mutex, and publishes completion
 * through an atomic flag so later lookups skip the lock.
 */
#include "games/DirectionsManager.h"

#include <cstdlib>

#include "base/ApplicationException.h"

namespace zanthmerlow::games {

using base::Point;

namespace {

int directionsKey(bool knight, bool diagonal, bool orthogonal) {
    // The keys run from 0 to 7 without clashes; knight plus orthogonal, for example, gives 4 + 1 =
    // 5.
    return (knight ? 4 : 0) + (diagonal ? 2 : 0) + (orthogonal ? 1 : 0);
}

}  // namespace

PieceDirections::PieceDirections(bool knight, bool diagonal, bool orthogonal) {
    for (int a = -1; a <= 1; ++a) {
        for (int b = -1; b <= 1; ++b) {
            const int distance = std::abs(a) + std::abs(b);
            // The loop visits the eight neighbours, (0, 0) being skipped. Distance 2 marks a
            // diagonal neighbour, and each of these also seeds two knight jumps: knight alone
            // gives 8 steps, diagonal 4, orthogonal 4 and all three flags 16.
            if (distance == 2) {
                if (diagonal) {
                    steps_.emplace_back(a, b);
                }
                if (knight) {
                    steps_.emplace_back(2 * a, b);
                    steps_.emplace_back(a, 2 * b);
                }
            } else if (distance == 1 && orthogonal) {
                steps_.emplace_back(a, b);
            }
        }
    }
}

DirectionsManager& DirectionsManager::instance() {
    static DirectionsManager registry;
    return registry;
}

void DirectionsManager::makePieceDirections() {
    instance().fill();
}

const std::vector<Point>& DirectionsManager::getPieceDirections(bool knight, bool diagonal,
                                                                bool orthogonal) {
    return instance().get(knight, diagonal, orthogonal);
}

void DirectionsManager::fill() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A relaxed load is enough under the mutex; a thread that lost the race to fill returns
    // without refilling.
    if (filled_.load(std::memory_order_relaxed)) {
        return;
    }
    if (!storedPieceDirections_.empty()) {
        throw base::ApplicationException(
            "DirectionsManager::makePieceDirections(): storedPieceDirections_ is not empty!");
    }
    for (bool knight : {false, true}) {
        for (bool diagonal : {false, true}) {
            for (bool orthogonal : {false, true}) {
                storedPieceDirections_.emplace(directionsKey(knight, diagonal, orthogonal),
                                               PieceDirections(knight, diagonal, orthogonal));
            }
        }
    }
    filled_.store(true, std::memory_order_release);
}

const std::vector<Point>& DirectionsManager::get(bool knight, bool diagonal, bool orthogonal) {
    // The acquire load pairs with the release store in fill, so once it reads true the map entries
    // are visible without the lock.
    if (!filled_.load(std::memory_order_acquire)) {
        fill();
    }
    const auto it = storedPieceDirections_.find(directionsKey(knight, diagonal, orthogonal));
    if (it == storedPieceDirections_.end()) {
        throw base::ApplicationException(
            "PieceDirections object not found! Please call makePieceDirections() before "
            "requesting it.");
    }
    return it->second.getSteps();
}

}  // namespace zanthmerlow::games
