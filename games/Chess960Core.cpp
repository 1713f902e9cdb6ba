/*
 * Implements the Chess960 core on an 8 by 8 layout. It tags games with the variant and a game
 * type, and hands every way of building a position (from a start type, a sensor board, a FEN or a
 * plugin FEN) to the shared chess helpers of BaseChessCore.
 */
#include "games/Chess960Core.h"

#include "games/FixChessPosition.h"
#include "games/PositionTexts.h"

namespace zanthmerlow::games {

Chess960Core::Chess960Core() : BaseChessCore(base::MxnLayout(8, 8)) {}

std::vector<base::GameTag> Chess960Core::getExtraGameTags() const {
    // The GameType tag's value matches the 10 returned by getGameType.
    return {base::GameTag("Variant", "Chess960"), base::GameTag("GameType", "10")};
}

base::PositionValHandle Chess960Core::createInitialPosition(base::GameCoreRefHandle self,
                                                            int startType) const {
    return createChessInitialPosition(self, startType, "Chess960Core");
}

base::PositionValHandle Chess960Core::createPositionFromSensorBoard(
    base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const {
    return createChessPositionFromSensorBoard(self, sensorBoard);
}

base::PositionValHandle Chess960Core::createPositionFromFen(base::GameCoreRefHandle self,
                                                            std::string fen,
                                                            bool ignoreExtraFenFields) const {
    // Both text forms go through one helper. Only the FEN form lets the caller ignore extra
    // fields; plugin text never does.
    return createChessPositionFromText(self, fen, FenType::NORMAL_FEN, ignoreExtraFenFields);
}

base::PositionValHandle Chess960Core::createPositionFromPluginFen(base::GameCoreRefHandle self,
                                                                  std::string text) const {
    return createChessPositionFromText(self, text, FenType::PLUGIN_FEN, false);
}

}  // namespace zanthmerlow::games
