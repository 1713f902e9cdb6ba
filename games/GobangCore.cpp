/*
 * Implements the gobang core. It checks the board size and row length once at construction, names
 * the game after them, and creates empty-board or scanned positions. Notation, coordinates and
 * start-type questions go to the helpers shared by the stone games.
 */
#include "games/GobangCore.h"

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "games/GobangPosition.h"
#include "games/StoneGames.h"

namespace zanthmerlow::games {

namespace {

// Bounds are inclusive: 2 and 100 pass, 1 and 101 fail.
bool isValidSize(int size) {
    return size >= 2 && size <= 100;
}

}  // namespace

GobangCore::GobangCore(base::MxnLayout layout, int rowLength)
    : MxnGameCore<unsigned char>(layout), rowLength_(rowLength), pieceSet_(new GoPieceSet()) {
    // Width, height and row length are all checked, and any of them out of range throws
    // ArgumentException.
    if (!isValidSize(layout.getWidth()) || !isValidSize(layout.getHeight()) ||
        !isValidSize(rowLength)) {
        throw base::ArgumentException(
            "Incorrect size! Width, height and row length must be between 2 and 100.");
    }
}

std::string GobangCore::getName() const {
    // With a row length of 5 this gives "5-in-a-row (" plus the layout text plus ")". A
    // TicTacToeCore is therefore named "3-in-a-row (...)", and that is the name the name lookup
    // matches.
    return (boost::format("%1%-in-a-row (%2%)") % rowLength_ % getLayout().toString()).str();
}

bool GobangCore::hasInitialPosition(int startType) const {
    return StoneGames::hasInitialPosition(startType, "GobangCore");
}

// The start type is ignored; every initial position is the empty board.
base::PositionValHandle GobangCore::createInitialPosition(base::GameCoreRefHandle self, int) const {
    return base::PositionValHandle(new GobangPosition(std::move(self)));
}

base::PositionValHandle GobangCore::createPositionFromSensorBoard(
    base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const {
    return base::PositionValHandle(new GobangPosition(std::move(self), sensorBoard));
}

base::NotationFormat GobangCore::resolveNotationFormat(const base::NotationFormat& format) const {
    return StoneGames::resolveNotationFormat(format);
}

base::CoordinateFormat GobangCore::resolveCoordinateFormat(
    const base::CoordinateFormat& format) const {
    // AlgebraicBottomUp is handed to the shared stone-game rule along with the requested format.
    return StoneGames::resolveCoordinateFormat(format, base::CoordinateFormat::AlgebraicBottomUp);
}

}  // namespace zanthmerlow::games
