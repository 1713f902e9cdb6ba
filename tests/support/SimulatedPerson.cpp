/*
 * Turns a scripted player's recorded scans into steps for the simulated board. simSquaresOf
 * flattens one scan into bytes, row by row from the top. simStepsFor walks the scans in order and
 * compares each one with the bytes before it. For every scan it emits the lifts, then the
 * placements, then one pause whose length depends on the scan's stable flag. scansFrom slices off
 * the scans to replay, such as those of the newest move.
 */
#include "SimulatedPerson.h"

namespace zanthmerlow::testsupport {

using tolven::sim::Bytes;
using tolven::sim::SimStep;

Bytes simSquaresOf(const base::MxnSensorBoard& scan) {
    const base::MxnLayout layout = scan.getLayout();
    Bytes squares;
    squares.reserve(static_cast<std::size_t>(layout.getWidth() * layout.getHeight()));
    // The outer loop over rows makes the byte index y * width + x; on a 10x10 scan, square (3, 2)
    // lands at 23.
    for (int y = 0; y < layout.getHeight(); ++y) {
        for (int x = 0; x < layout.getWidth(); ++x) {
            const base::MxnSensorBoard::Code code = scan[x][y];
            // Codes of zero or below are stored as an empty square.
            squares.push_back(code > 0 ? static_cast<std::uint8_t>(code) : 0);
        }
    }
    return squares;
}

std::vector<SimStep> simStepsFor(const base::MxnSensorBoard& before,
                                 const std::vector<PlayedScan>& scans, const ScanPauses& pauses) {
    std::vector<SimStep> steps;
    // `before` and every scan must share one layout, because `current` is indexed up to the size
    // of `next`.
    Bytes current = simSquaresOf(before);
    for (const PlayedScan& played : scans) {
        const Bytes next = simSquaresOf(played.scan);
        // Pieces leave before others arrive, as hands do.
        for (std::size_t square = 0; square < next.size(); ++square) {
            // A square that changes from one piece to another is lifted here and set down again in
            // the loop below.
            if (current[square] != 0 && current[square] != next[square]) {
                steps.push_back(SimStep::lift(static_cast<int>(square)));
            }
        }
        for (std::size_t square = 0; square < next.size(); ++square) {
            if (next[square] != 0 && current[square] != next[square]) {
                steps.push_back(SimStep::place(static_cast<int>(square), next[square]));
            }
        }
        // Each scan ends with exactly one wait, even when nothing changed.
        steps.push_back(SimStep::wait(played.stable ? pauses.stable : pauses.unstable));
        current = next;
    }
    return steps;
}

std::vector<PlayedScan> scansFrom(const ScriptedPlayer& player, std::size_t first) {
    const std::vector<PlayedScan>& scans = player.getScans();
    // `first` must not exceed the scan count; when it equals the count, the result is empty.
    return std::vector<PlayedScan>(scans.begin() + static_cast<std::ptrdiff_t>(first), scans.end());
}

}  // namespace zanthmerlow::testsupport
