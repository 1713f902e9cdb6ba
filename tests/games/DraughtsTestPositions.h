#pragma once

#include <set>
#include <string>
#include <vector>

#include "base/GameCoreRefHandle.h"
#include "base/Move.h"
#include "base/Point.h"
#include "base/PositionValHandle.h"
#include "games/BaseDraughtsCore.h"

// Draughts positions and moves written in algebraic squares ("a1" is the lower-left square) on
// every variant, whatever its own notation, so that one position serves several variants.
namespace zanthmerlow::games::test {

// A draughts core of any layout and piece-set flags whose every row starts with men of one
// colour (or with a value that is no colour), for what the real cores cannot show.
class CustomDraughtsCore : public BaseDraughtsCore {
public:
    CustomDraughtsCore(base::MxnLayout layout, bool onTenByTenBoard, bool hasInaccessibleSquares,
                       int rowColor);

    base::GameCore* clone() const override { return new CustomDraughtsCore(*this); }
    std::string getName() const override { return "Custom draughts"; }
    base::PositionValHandle createPositionFromSensorBoard(
        base::GameCoreRefHandle self, const base::MxnSensorBoard& scan) const override {
        return positionFromScan(self, scan);
    }
    std::vector<base::GameTag> getExtraGameTags() const override { return {}; }
    int getAccessibleSquares() const override { return 2; }
    int getInitialRowColor(int) const override { return rowColor_; }
    bool removesPrisonersImmediately() const override { return false; }
    bool mustCompleteCapture() const override { return false; }
    bool isCaptureCompulsory() const override { return false; }
    bool mustTakeMaximumCapture() const override { return false; }
    bool promotesDuringCapture() const override { return false; }
    bool canMove(int, int, int, bool, bool, bool) const override { return false; }

private:
    int rowColor_;
};

// "c3" as a point; a leading "K" is ignored.
base::Point algebraicSquare(const std::string& name);
std::string algebraicName(base::Point square);

// A position with the named men and kings ("Kd4"), built through the core's draughts FEN.
base::PositionValHandle draughtsPosition(const base::GameCoreRefHandle& core, char turn,
                                         const std::vector<std::string>& white,
                                         const std::vector<std::string>& black);

// "c3-d4" for a plain move, "c3xe5xg7" for a capture with its landing squares, and "=K" after
// a promotion.
std::string describeMove(const base::Move& move);
// The moves that the position generates at tolerance 3, described.
std::multiset<std::string> describeMoves(const base::PositionValHandle& position);

}  // namespace zanthmerlow::games::test
