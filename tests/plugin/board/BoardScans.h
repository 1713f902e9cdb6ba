#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/GameCoreRefHandle.h"
#include "base/MxnSensorBoard.h"
#include "base/PositionValHandle.h"

namespace zanthmerlow::plugintest {

// Sensor codes of the chess pieces the tests move by hand.
constexpr int kWhiteKing = 5;
constexpr int kBlackKing = 11;
constexpr int kDrawPiece = 13;
constexpr int kWhiteWinPiece = 14;

// The square's index in a scan of an 8 x 8 board as it lies with White at the bottom:
// row 0 is rank 8, each row from file a ("e1" is 60).
int squareIndex(const std::string& name);

// A chess board as its sensors see it, changed piece by piece and read as a scan.
class ChessBoardScan {
public:
    ChessBoardScan();  // the begin position

    // Carries out an edit: "start", "-e1" (lift), "+e1=5" (set a code down), "e2e4" (move);
    // several joined by commas make one.
    void apply(const std::string& edits);
    base::MxnSensorBoard scan() const;
    // The codes row by row, row 0 first.
    const std::vector<std::int8_t>& codes() const { return codes_; }
    base::PositionValHandle position(const base::GameCoreRefHandle& core) const;
    // Turns the whole board by 180 degrees, as a board lying the other way reports it.
    void turn();

private:
    void applyOne(const std::string& edit);

    std::vector<std::int8_t> codes_;
};

base::GameCoreRefHandle chessCore();

// The international draughts begin position as a board's sensors report it: black men on the
// dark squares of the four top rows, white men on those of the four bottom ones, light squares
// not scanned.
base::MxnSensorBoard draughtsBeginScan();

}  // namespace zanthmerlow::plugintest
