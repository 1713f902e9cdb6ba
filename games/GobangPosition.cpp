/*
 * Implements the gobang and tic-tac-toe position, where each square and the side to move are bit
 * sets of possibilities, so one object can stand for a partly known scanned board. Moves are drops
 * of the mover's stone onto any square that may still be empty. Performing, undoing and including
 * intermediates of a drop edit board_ and turn_ together. &=, |= and matches combine two positions
 * element by element, and makeGhost builds the difference from a scan. Each operation taking
 * another Position first casts it through toGobangPosition, which throws ArgumentException for any
 * other type.
 */
#include "games/GobangPosition.h"

#include <memory>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/Debug.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "games/StoneGames.h"

namespace zanthmerlow::games {

using base::ApplicationException;
using base::ArgumentException;
using base::InvalidMoveException;
using base::PositionValHandle;

namespace {

constexpr int SENDER_ID = 41;
constexpr const char* SENDER = "GobangPosition::generateMovesForPlayer";

// Move-generation records cost a text per move, so callers build them only when they are
// written.
bool logsMoveGeneration() {
    // Below level 4 the generators skip building the log texts altogether.
    return base::Debug::getLevel() >= 4;
}

void logMoveGeneration(int msgTypeId, const char* msgTypeName, const std::string& text) {
    base::SimpleLog::writeLevel4(base::LogMessage(text, SENDER_ID, SENDER, msgTypeId, msgTypeName));
}

}  // namespace

GobangPosition::GobangPosition(base::GameCoreRefHandle core)
    : MxnPosition<Square>(core),
      core_(toGobangCore(core)),
      pieceSet_(core_->getGoPieceSet()),
      turn_(WHITE),
      board_(*core_) {}

// A scan cannot show whose move it is, so the turn starts as UNKNOWN. checkLayout runs inside the
// initializer list, so a layout mismatch throws before board_ reads the scan.
GobangPosition::GobangPosition(base::GameCoreRefHandle core, const base::MxnSensorBoard& scan)
    : MxnPosition<Square>(core),
      core_(toGobangCore(core)),
      pieceSet_(core_->getGoPieceSet()),
      turn_(UNKNOWN),
      board_(*core_, checkLayout(*core_, scan)) {}

const GobangCore* GobangPosition::toGobangCore(const base::GameCoreRefHandle& core) {
    return &dynamic_cast<const GobangCore&>(*core);
}

const GobangPosition& GobangPosition::toGobangPosition(const base::Position& other,
                                                       const char* error) {
    const auto* position = dynamic_cast<const GobangPosition*>(&other);
    if (position == nullptr) {
        throw ArgumentException(error);
    }
    return *position;
}

// Returning the scan lets the check run inside the member initializer.
const base::MxnSensorBoard& GobangPosition::checkLayout(const GobangCore& core,
                                                        const base::MxnSensorBoard& scan) {
    if (scan.getLayout() != core.getLayout()) {
        throw ArgumentException("GobangPosition constructor from sensor board: layout mismatch!");
    }
    return scan;
}

// NEUTRAL is the value isNobodyToMove tests for; including the end move as an intermediate sets
// UNKNOWN instead.
void GobangPosition::performGameEndMove(const base::Move&) {
    turn_.setValue(NEUTRAL);
}

void GobangPosition::includeIntermediatesGameEndMove(const base::Move&) {
    turn_.setValue(UNKNOWN);
}

base::Position& GobangPosition::operator=(const base::Position& other) {
    const GobangPosition& position =
        toGobangPosition(other, "GobangPosition::operator= : different operands!");
    board_ = position.board_;
    assignMxnPosition(position);
    core_ = position.core_;
    pieceSet_ = position.pieceSet_;
    turn_ = position.turn_;
    return *this;
}

// The unique_ptr frees the copy if the equality check throws; the check runs only at Debug level
// above 0.
GobangPosition* GobangPosition::clone() const {
    std::unique_ptr<GobangPosition> copy(new GobangPosition(*this));
    if (base::Debug::getLevel() > 0 && !(*copy == *this)) {
        throw ApplicationException("GobangPosition::clone() failed!");
    }
    return copy.release();
}

bool GobangPosition::operator==(const base::Position& other) const {
    const GobangPosition& position =
        toGobangPosition(other, "GobangPosition::operator== with different operands!");
    // Only the board and the turn are compared; the core and the piece set are not.
    return board_ == position.board_ && turn_ == position.turn_;
}

// Keeps only the possibilities both positions share, square by square and for the turn.
GobangPosition& GobangPosition::operator&=(const base::Position& other) {
    const GobangPosition& position =
        toGobangPosition(other, "GobangPosition::operator&= : other not of type GobangPosition!");
    board_ &= position.board_;
    turn_ &= position.turn_;
    return *this;
}

// Keeps the possibilities of either position.
GobangPosition& GobangPosition::operator|=(const base::Position& other) {
    const GobangPosition& position =
        toGobangPosition(other, "GobangPosition::operator|= : other not of type GobangPosition!");
    board_ |= position.board_;
    turn_ |= position.turn_;
    return *this;
}

bool GobangPosition::matches(const base::Position& other) const {
    const GobangPosition& position =
        toGobangPosition(other, "GobangPosition::matches : other not of type GobangPosition!");
    return board_.matches(position.board_) && turn_.matches(position.turn_);
}

// Every square must be exactly EMPTY, not merely possibly empty; any possible turn passes, so a
// scan with an unknown side to move can still count.
bool GobangPosition::isInitialPosition() const {
    for (int y = 0; y < getHeight(); ++y) {
        for (int x = 0; x < getWidth(); ++x) {
            if (board_.at(x, y) != GoPieceSet::EMPTY) {
                return false;
            }
        }
    }
    return turn_.isPossible();
}

bool GobangPosition::isPossible() const {
    return turn_.isPossible() && board_.isPossible();
}

bool GobangPosition::isDetermined() const {
    return turn_.isDetermined() && board_.isDetermined();
}

// An impossible position is never ambiguous, even when some element holds several values.
bool GobangPosition::isAmbiguous() const {
    return isPossible() && (turn_.isAmbiguous() || board_.isAmbiguous());
}

// For example, 9 possible squares plus a possible turn give 10.
int GobangPosition::getPossibleElementCount() const {
    return board_.countPossibleSquares() + (turn_.isPossible() ? 1 : 0);
}

void GobangPosition::generateAvailableMoves(base::MoveSet& moves, int tolerance,
                                            bool includeResultMoves,
                                            base::MoveValHandle moveToTakeBack) const {
    if (!supportsGenerateMovesTolerance(tolerance)) {
        throw ArgumentException(
            "Gobang only supports tolerance 3 in generating moves! You should have checked it "
            "before calling this function.");
    }
    // The turn is a mask: when both side bits are set, the drops of both players go into the same
    // set.
    if ((turn_.getValue() & WHITE) != 0) {
        generateMovesForPlayer(moves, WHITE);
    }
    if ((turn_.getValue() & BLACK) != 0) {
        generateMovesForPlayer(moves, BLACK);
    }
    StoneGames::addGameEndAndTakebackMoves(*this, moves, includeResultMoves, moveToTakeBack);
}

void GobangPosition::generateMovesForPlayer(base::MoveSet& moves, int player) const {
    if (logsMoveGeneration()) {
        logMoveGeneration(31, "Entry",
                          "Finding moves for player " + Colors::toString(player, true));
    }
    const Square stone = pieceSet_->getStone(player);
    for (int y = 0; y < getHeight(); ++y) {
        for (int x = 0; x < getWidth(); ++x) {
            // A square is skipped only when it has no EMPTY bit. A value of 3 (EMPTY plus
            // WHITE_STONE) still gets a drop, while 2 does not.
            if ((board_.at(x, y) & GoPieceSet::EMPTY) == 0) {
                continue;
            }
            base::MoveValHandle move(
                std::make_shared<const OrdinaryDropMove<Square>>(core_, player, stone, base::Point(x, y), true));
            moves.insert(move);
            if (logsMoveGeneration()) {
                logMoveGeneration(4, "FoundMove",
                                  (boost::format("OrdinaryDropMove created: %1% player: %2%") %
                                   move->toString() % Colors::toString(player, true))
                                      .str());
            }
        }
    }
    if (logsMoveGeneration()) {
        logMoveGeneration(32, "Exit",
                          "Finished finding moves for player " + Colors::toString(player, true));
    }
}

void GobangPosition::performDropMove(const DropMove<Square>& move) {
    if (!move.isOrdinaryDropMove()) {
        throw InvalidMoveException(
            "GobangPosition::performDropMove: dropMove is not of the OrdinaryDropMove type!");
    }
    // getStone throws ArgumentException for any player other than its two colours.
    const Square stone = pieceSet_->getStone(move.getPlayer());
    if (move.getPieceId() != stone) {
        throw InvalidMoveException("DropMove: Wrong piece!");
    }
    Square& target = board_.at(move.getSquare());
    // The EMPTY bit is tested here, and then the square is set to exactly the stone. For example,
    // 5 (EMPTY plus BLACK_STONE) becomes BLACK_STONE alone for Black.
    if ((target & GoPieceSet::EMPTY) == 0) {
        throw InvalidMoveException("DropMove: target square not empty!");
    }
    target = stone;
    turn_.setValue(Colors::otherColor(move.getPlayer()));
}

void GobangPosition::performPassMove(const PassMove<Square>& move) {
    turn_.setValue(Colors::otherColor(move.getPlayer()));
}

void GobangPosition::includeIntermediatesDropMove(const DropMove<Square>& move,
                                                  int intermediateCount) {
    // A copy plays the drop and the union keeps both states. For example, an EMPTY target (1)
    // joined with a played stone 2 becomes 3, and the turn keeps both sides.
    GobangPosition played(*this);
    played.performDropMove(move);
    *this |= played;
    // With more than three intermediates, every square that may be empty is also allowed to hold
    // this player's stone.
    if (intermediateCount > 3) {
        const Square stone = pieceSet_->getStone(move.getPlayer());
        for (int y = 0; y < getHeight(); ++y) {
            for (int x = 0; x < getWidth(); ++x) {
                if ((board_.at(x, y) & GoPieceSet::EMPTY) != 0) {
                    board_.at(x, y) |= stone;
                }
            }
        }
    }
}

void GobangPosition::undoDropMove(const DropMove<Square>& move) {
    const Square stone = pieceSet_->getStone(move.getPlayer());
    // The piece id is tested as a mask here, but the target square must hold exactly the stone.
    if ((move.getPieceId() & stone) == 0) {
        throw InvalidMoveException("DropMove: Wrong piece in dropMove!");
    }
    Square& target = board_.at(move.getSquare());
    if (target != stone) {
        throw InvalidMoveException("DropMove: Wrong piece at square!");
    }
    target = GoPieceSet::EMPTY;
    // The turn goes back to the player who made the drop.
    turn_.setValue(move.getPlayer());
}

void GobangPosition::undoPassMove(const PassMove<Square>& move) {
    turn_.setValue(move.getPlayer());
}

// The scan must be a GobangPosition, or dynamic_cast throws std::bad_cast. The handle owns the
// ghost before it is edited, so it is freed if checkGhost throws. A turn of 0 gives the ghost no
// side to move.
PositionValHandle GobangPosition::makeGhost(PositionValHandle scanPosition) const {
    const auto& scan = dynamic_cast<const GobangPosition&>(*scanPosition);
    auto* ghost = new GobangPosition(*this);
    PositionValHandle result(ghost);
    ghost->turn_.setValue(0);
    ghost->board_ = board_.difference(scan.board_);
    checkGhost(result, scanPosition);
    return result;
}

void GobangPosition::checkGhost(const PositionValHandle& ghost,
                                const PositionValHandle& scanPosition) const {
    // At Debug level 0 or below the check is skipped.
    if (base::Debug::getLevel() <= 0) {
        return;
    }
    const PositionValHandle joined = ghost | scanPosition;
    // The match is required in both directions.
    if (!joined.matches(*this) || !matches(*joined)) {
        throw ApplicationException(
            (boost::format("GobangPosition::makeGhost : construction of ghost failed! ghost=%1% "
                           "scan=%2% this=%3%") %
             ghost.toString() % scanPosition.toString() % toString())
                .str());
    }
}

std::string GobangPosition::toBoardString() const {
    return board_.toBoardString() + turn_.toString() + "\n";
}

// The FEN placement, a space, then one character for the turn.
std::string GobangPosition::toString() const {
    return board_.toFenString() + " " + turn_.toChar();
}

}  // namespace zanthmerlow::games
