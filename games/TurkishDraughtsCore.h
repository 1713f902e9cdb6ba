#pragma once

#include "games/BaseDraughtsCore.h"

namespace zanthmerlow::games {

// Turkish draughts on 8x8: every square in play, orthogonal moves, men never going backwards,
// flying kings, captured pieces removed at once, the most pieces must be taken.
class TurkishDraughtsCore : public BaseDraughtsCore {
public:
    TurkishDraughtsCore();

    base::GameCore* clone() const override { return new TurkishDraughtsCore(); }
    std::string getName() const override { return "Turkish Draughts 8x8"; }
    std::string getDescription() const override;
    base::PositionValHandle createPositionFromSensorBoard(
        base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const override;
    base::MoveTextFormat getDefaultMoveTextFormat() const override;
    std::vector<base::GameTag> getExtraGameTags() const override;
    int getGameType() const override { return base::GameType::TURKISH_DRAUGHTS; }
    int getAccessibleSquares() const override { return BLACK | WHITE; }

    int getInitialRowColor(int row) const override;
    bool removesPrisonersImmediately() const override { return true; }
    bool mustCompleteCapture() const override { return true; }
    bool isCaptureCompulsory() const override { return true; }
    bool mustTakeMaximumCapture() const override { return true; }
    bool promotesDuringCapture() const override { return false; }
    bool canMove(int dx, int dy, int player, bool isKing, bool isLong,
                 bool isCapture) const override;
};

}  // namespace zanthmerlow::games
