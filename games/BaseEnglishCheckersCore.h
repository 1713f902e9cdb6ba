#pragma once

#include "games/BaseDraughtsCore.h"

namespace zanthmerlow::games {

// English checkers on 8x8: the dark squares, men moving and capturing forwards only, kings
// one square in every diagonal direction, any capture sequence may be chosen.
// Played on the 8x8 board or on the inner squares of the 10x10 board.
class BaseEnglishCheckersCore : public BaseDraughtsCore {
public:
    base::MoveTextFormat getDefaultMoveTextFormat() const override;
    std::vector<base::GameTag> getExtraGameTags() const override;
    int getGameType() const override { return base::GameType::ENGLISH_CHECKERS; }
    int getAccessibleSquares() const override { return BLACK; }

    int getInitialRowColor(int row) const override;
    bool removesPrisonersImmediately() const override { return false; }
    bool mustCompleteCapture() const override { return true; }
    bool isCaptureCompulsory() const override { return true; }
    bool mustTakeMaximumCapture() const override { return false; }
    bool promotesDuringCapture() const override { return false; }
    bool canMove(int dx, int dy, int player, bool isKing, bool isLong,
                 bool isCapture) const override;

protected:
    explicit BaseEnglishCheckersCore(bool onTenByTenBoard);
};

class EnglishCheckers8x8Core : public BaseEnglishCheckersCore {
public:
    EnglishCheckers8x8Core() : BaseEnglishCheckersCore(false) {}

    base::GameCore* clone() const override { return new EnglishCheckers8x8Core(); }
    std::string getName() const override { return "English Checkers 8x8"; }
    std::string getDescription() const override;
    // The dark squares of an 8x8 scan.
    base::PositionValHandle createPositionFromSensorBoard(
        base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const override;
};

class EnglishCheckers8x8On10x10Core : public BaseEnglishCheckersCore {
public:
    EnglishCheckers8x8On10x10Core() : BaseEnglishCheckersCore(true) {}

    base::GameCore* clone() const override { return new EnglishCheckers8x8On10x10Core(); }
    std::string getName() const override { return "English Checkers 8x8 (played on 10x10 EBoard)"; }
    std::string getDescription() const override;
    // The inner 8x8 squares of a 10x10 scan.
    base::PositionValHandle createPositionFromSensorBoard(
        base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const override;
};

}  // namespace zanthmerlow::games
