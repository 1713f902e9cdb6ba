/*
 * Declares the Chess960 game core, a BaseChessCore that overrides the name, game type, tags and
 * position builders, and that reports a random initial position.
 */
#pragma once

#include <string>
#include <vector>

#include "games/BaseChessCore.h"

namespace zanthmerlow::games {

// The core of Chess960: chess whose home rows are drawn at random.
class Chess960Core : public BaseChessCore {
public:
    Chess960Core();

    // Copy-constructs a new core and returns it through the covariant Chess960Core pointer.
    Chess960Core* clone() const override { return new Chess960Core(*this); }
    std::string getName() const override { return "Chess960"; }
    // Must agree with the GameType tag returned by getExtraGameTags.
    int getGameType() const override { return 10; }
    bool hasRandomInitialPosition() const override { return true; }
    std::vector<base::GameTag> getExtraGameTags() const override;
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
