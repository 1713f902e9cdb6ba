/*
 * Turns short text edits into the sensor codes of an 8 x 8 chess board and reads them as a sensor
 * board or a game position. It also gives a chess game core and a 10 x 10 draughts begin scan. A
 * ChessBoardScan starts from the simulator's chess start position. apply splits a comma list and
 * hands each part, in order, to applyOne, which changes codes_; turn mirrors the whole vector.
 */
#include "BoardScans.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "base/MxnLayout.h"
#include "games/GameCoreMaker.h"
#include "tools/boardsim/lib/BoardSimulator.h"

namespace zanthmerlow::plugintest {

int squareIndex(const std::string& name) {
    // Worked examples: "e1" gives ('8' - '1') * 8 + 4 = 60, "a8" gives 0 and "h1" gives 63;
    // upper-case files or ranks outside 1–8 throw.
    if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8') {
        throw std::invalid_argument("no square: " + name);
    }
    return ('8' - name[1]) * 8 + (name[0] - 'a');
}

ChessBoardScan::ChessBoardScan() {
    apply("start");
}

void ChessBoardScan::apply(const std::string& edits) {
    std::istringstream parts(edits);
    std::string edit;
    // An empty part, as in "e2e4,,-e1", reaches applyOne as "" and throws, since it matches no
    // form.
    while (std::getline(parts, edit, ',')) {
        applyOne(edit);
    }
}

void ChessBoardScan::applyOne(const std::string& edit) {
    if (edit == "start") {
        const auto start = tolven::sim::BoardSimulator::chessStartPosition();
        codes_.assign(start.begin(), start.end());
    } else if (edit.size() == 3 && edit[0] == '-') {
        codes_[squareIndex(edit.substr(1))] = 0;
    } else if (edit.size() > 4 && edit[0] == '+' && edit[3] == '=') {
        codes_[squareIndex(edit.substr(1, 2))] =
            static_cast<std::int8_t>(std::stoi(edit.substr(4)));
    } else if (edit.size() == 4) {
        const int from = squareIndex(edit.substr(0, 2));
        codes_[squareIndex(edit.substr(2))] = codes_[from];
        codes_[from] = 0;
    } else {
        throw std::invalid_argument("no edit: " + edit);
    }
}

void ChessBoardScan::turn() {
    // Reversing the row-major vector sends index i to 63 - i, a 180-degree turn.
    std::reverse(codes_.begin(), codes_.end());
}

base::MxnSensorBoard ChessBoardScan::scan() const {
    return base::MxnSensorBoard(base::MxnLayout(8, 8), codes_, 6);
}

base::PositionValHandle ChessBoardScan::position(const base::GameCoreRefHandle& core) const {
    return core.createPositionFromSensorBoard(scan());
}

base::GameCoreRefHandle chessCore() {
    return games::GameCoreMaker::makeGameCoreByGameType(0);
}

base::MxnSensorBoard draughtsBeginScan() {
    constexpr base::MxnSensorBoard::Code kWhiteMan = 1;
    constexpr base::MxnSensorBoard::Code kBlackMan = 4;
    // Squares the loop does not write stay NOT_SCANNED.
    std::vector<base::MxnSensorBoard::Code> codes(100, base::MxnSensorBoard::NOT_SCANNED);
    for (int y = 0; y < 10; ++y) {
        // Even rows start at x = 1 and odd rows at x = 0, so only squares with x + y odd are set;
        // rows 0–3 get black men, 4–5 empty, 6–9 white men, 20 men a side.
        for (int x = (y + 1) % 2; x < 10; x += 2) {
            codes[y * 10 + x] =
                y < 4 ? kBlackMan : (y > 5 ? kWhiteMan : base::MxnSensorBoard::EMPTY);
        }
    }
    return base::MxnSensorBoard(base::MxnLayout(10, 10), codes, 6);
}

}  // namespace zanthmerlow::plugintest
