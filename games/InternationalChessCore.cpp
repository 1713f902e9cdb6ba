/*
 * Implements the standard chess core on an 8 x 8 layout. It builds initial, scanned and FEN
 * positions through the shared chess helpers of BaseChessCore and passes this core's own name and
 * FEN type to each.
 */
#include "games/InternationalChessCore.h"

#include "games/FixChessPosition.h"
#include "games/PositionTexts.h"

namespace zanthmerlow::games {

InternationalChessCore::InternationalChessCore() : BaseChessCore(base::MxnLayout(8, 8)) {}

std::string InternationalChessCore::getDescription() const {
    return "International Chess is the most commonly played form of Chess, following the "
           "official FIDE rules.";
}

base::PositionValHandle InternationalChessCore::createInitialPosition(base::GameCoreRefHandle self,
                                                                      int startType) const {
    // The class name is passed for the helper's error messages about an unsupported start type.
    return createChessInitialPosition(self, startType, "InternationalChessCore");
}

base::PositionValHandle InternationalChessCore::createPositionFromSensorBoard(
    base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const {
    return createChessPositionFromSensorBoard(self, sensorBoard);
}

base::PositionValHandle InternationalChessCore::createPositionFromFen(
    base::GameCoreRefHandle self, std::string fen, bool ignoreExtraFenFields) const {
    // Normal FEN text, with the caller deciding whether extra fields are ignored.
    return createChessPositionFromText(self, fen, FenType::NORMAL_FEN, ignoreExtraFenFields);
}

base::PositionValHandle InternationalChessCore::createPositionFromPluginFen(
    base::GameCoreRefHandle self, std::string text) const {
    // Plugin text never ignores extra fields.
    return createChessPositionFromText(self, text, FenType::PLUGIN_FEN, false);
}

}  // namespace zanthmerlow::games
