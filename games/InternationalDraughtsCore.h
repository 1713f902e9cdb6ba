/*
 * Declares the International draughts core: a fixed name, game type, dark-square accessibility and
 * the capture rules that the shared draughts core queries. Only the constructor, the texts, the
 * sensor reading, the row colours and the move check live in the source file.
 */
#pragma once

#include "games/BaseDraughtsCore.h"

namespace zanthmerlow::games {

// International draughts on 10x10: the dark squares, flying kings, men capturing backwards,
// the most pieces must be taken.
class InternationalDraughtsCore : public BaseDraughtsCore {
public:
    InternationalDraughtsCore();

    // clone builds a new default core rather than copying. Every instance is built by the same
    // argument-less constructor, so the clone behaves the same as the original.
    base::GameCore* clone() const override { return new InternationalDraughtsCore(); }
    std::string getName() const override { return "International Draughts 10x10"; }
    std::string getDescription() const override;
    base::PositionValHandle createPositionFromSensorBoard(
        base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const override;
    base::MoveTextFormat getDefaultMoveTextFormat() const override;
    std::vector<base::GameTag> getExtraGameTags() const override;
    int getGameType() const override { return base::GameType::INTERNATIONAL_DRAUGHTS; }
    // BLACK limits play to the dark squares. This matches the dark-square sensor reading and the
    // NumericBlack coordinates that count only those squares.
    int getAccessibleSquares() const override { return BLACK; }

    int getInitialRowColor(int row) const override;
    // These flags work together: a capture must be completed, capturing is compulsory and the most
    // pieces must be taken. Prisoners are not removed at once, and there is no promotion in the
    // middle of a capture.
    bool removesPrisonersImmediately() const override { return false; }
    bool mustCompleteCapture() const override { return true; }
    bool isCaptureCompulsory() const override { return true; }
    bool mustTakeMaximumCapture() const override { return true; }
    bool promotesDuringCapture() const override { return false; }
    bool canMove(int dx, int dy, int player, bool isKing, bool isLong,
                 bool isCapture) const override;
};

}  // namespace zanthmerlow::games
