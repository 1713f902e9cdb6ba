/*
 * The reversi core checks the board size when it is built and otherwise hands work on: positions
 * to ReversiPosition, and start types and notation to StoneGames.
 */
#include "games/ReversiCore.h"

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "games/ReversiPosition.h"
#include "games/StoneGames.h"

namespace zanthmerlow::games {

namespace {

// Sender id written with this core's log records.
constexpr int SENDER_ID = 66;

// Bounds are inclusive: 4 and 52 pass, 3 and 53 fail.
bool isValidSize(int size) {
    return size >= 4 && size <= 52;
}

}  // namespace

// The base class and piece set are built and the creation is logged before the size checks, so a
// refused layout throws after logging. For example, 8 x 8 passes both checks, 10 x 7 fails only
// the even check, and 2 x 2 fails the range check.
ReversiCore::ReversiCore(base::MxnLayout layout)
    : MxnGameCore<unsigned char>(layout), pieceSet_(new ReversiPieceSet()) {
    base::SimpleLog::writeLevel5(
        base::LogMessage("Reversi created", SENDER_ID, "Reversi", 10, "Constructor"));
    if (!isValidSize(layout.getWidth()) || !isValidSize(layout.getHeight())) {
        throw base::ArgumentException("Incorrect size! Width and height must be between 4 and 52.");
    }
    if (layout.getWidth() % 2 != 0 || layout.getHeight() % 2 != 0) {
        throw base::ArgumentException("Incorrect size! Width and height must be even.");
    }
}

ReversiCore::~ReversiCore() {
    base::SimpleLog::writeLevel5(
        base::LogMessage("Reversi freed", SENDER_ID, "Reversi", 11, "Destructor"));
}

bool ReversiCore::hasInitialPosition(int startType) const {
    return StoneGames::hasInitialPosition(startType, "ReversiCore");
}

// The caller's handle to this core is moved into the new position.
base::PositionValHandle ReversiCore::createInitialPosition(base::GameCoreRefHandle self,
                                                           int startType) const {
    return base::PositionValHandle(new ReversiPosition(std::move(self), startType));
}

base::PositionValHandle ReversiCore::createPositionFromSensorBoard(
    base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const {
    return base::PositionValHandle(new ReversiPosition(std::move(self), sensorBoard));
}

base::NotationFormat ReversiCore::resolveNotationFormat(const base::NotationFormat& format) const {
    return StoneGames::resolveNotationFormat(format);
}

base::CoordinateFormat ReversiCore::resolveCoordinateFormat(
    const base::CoordinateFormat& format) const {
    // Passes AlgebraicTopDown to StoneGames along with the requested format.
    return StoneGames::resolveCoordinateFormat(format, base::CoordinateFormat::AlgebraicTopDown);
}

}  // namespace zanthmerlow::games
