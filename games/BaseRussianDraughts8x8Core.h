#pragma once

#include "games/BaseDraughtsCore.h"

namespace zanthmerlow::games {

// Russian draughts on 8x8: the international geometry, any capture sequence may be chosen, and
// a man reaching the back row during a capture goes on as a king.
// Played on the 8x8 board or on the inner squares of the 10x10 board.
class BaseRussianDraughts8x8Core : public BaseDraughtsCore {
public:
    base::MoveTextFormat getDefaultMoveTextFormat() const override;
    std::vector<base::GameTag> getExtraGameTags() const override;
    int getGameType() const override { return base::GameType::RUSSIAN_DRAUGHTS; }
    int getAccessibleSquares() const override { return BLACK; }

    int getInitialRowColor(int row) const override;
    bool removesPrisonersImmediately() const override { return false; }
    bool mustCompleteCapture() const override { return true; }
    bool isCaptureCompulsory() const override { return true; }
    bool mustTakeMaximumCapture() const override { return false; }
    bool promotesDuringCapture() const override { return true; }
    bool canMove(int dx, int dy, int player, bool isKing, bool isLong,
                 bool isCapture) const override;

protected:
    explicit BaseRussianDraughts8x8Core(bool onTenByTenBoard);
};

class RussianDraughts8x8Core : public BaseRussianDraughts8x8Core {
public:
    RussianDraughts8x8Core() : BaseRussianDraughts8x8Core(false) {}

    base::GameCore* clone() const override { return new RussianDraughts8x8Core(); }
    std::string getName() const override { return "Russian Draughts 8x8"; }
    std::string getDescription() const override;
    // The dark squares of an 8x8 scan.
    base::PositionValHandle createPositionFromSensorBoard(
        base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const override;
};

class RussianDraughts8x8On10x10Core : public BaseRussianDraughts8x8Core {
public:
    RussianDraughts8x8On10x10Core() : BaseRussianDraughts8x8Core(true) {}

    base::GameCore* clone() const override { return new RussianDraughts8x8On10x10Core(); }
    std::string getName() const override { return "Russian Draughts 8x8 (played on 10x10 EBoard)"; }
    std::string getDescription() const override;
    // The inner 8x8 squares of a 10x10 scan.
    base::PositionValHandle createPositionFromSensorBoard(
        base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const override;
};

}  // namespace zanthmerlow::games
