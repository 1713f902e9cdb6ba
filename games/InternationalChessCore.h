/*
 * Declares the core of standard chess. It fixes the name, the game type 0 and a non-random start,
 * and routes position building to the chess helpers of its base.
 */
#pragma once

#include <string>
#include <vector>

#include "games/BaseChessCore.h"

namespace zanthmerlow::games {

// The core of standard chess: the FIDE rules on 8 x 8, and the system's default game.
class InternationalChessCore : public BaseChessCore {
public:
    InternationalChessCore();

    InternationalChessCore* clone() const override { return new InternationalChessCore(*this); }
    std::string getName() const override { return "International Chess"; }
    // Because this core is first in GameCoreMaker's list, makeGameCoreByGameType(0) returns it
    // even if a later core also reports 0.
    int getGameType() const override { return 0; }
    // The start is always the fixed standard setup, unlike Chess960.
    bool hasRandomInitialPosition() const override { return false; }
    std::string getDescription() const override;
    base::PositionValHandle createInitialPosition(base::GameCoreRefHandle self,
                                                  int startType) const override;
    base::PositionValHandle createPositionFromSensorBoard(
        base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const override;
    base::PositionValHandle createPositionFromFen(base::GameCoreRefHandle self, std::string fen,
                                                  bool ignoreExtraFenFields) const override;
    base::PositionValHandle createPositionFromPluginFen(base::GameCoreRefHandle self,
                                                        std::string text) const override;
};

}  // namespace zanthmerlow::games
