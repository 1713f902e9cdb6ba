/*
 * Gives every position type its default behaviour. performMove, undoMove and includeIntermediates
 * test for setup, play, game-end and takeback moves in that order and call the per-kind virtuals,
 * which throw here until a subclass overrides them. A takeback is handled by undoing the move it
 * took back, and undoing a takeback performs that move again, so performMove and undoMove call
 * each other for nested takebacks. Optional features either throw or report false from a
 * capability query such as hasTurn, which callers test before calling the matching getter.
 */
#include "base/Position.h"

#include "base/ApplicationException.h"
#include "base/GameResult.h"
#include "base/InitialPositionTypes.h"
#include "base/MagicPieceInfo.h"
#include "base/PositionValHandle.h"

namespace zanthmerlow::base {

namespace {

// Marked noreturn so that non-void methods can end in a call to it without a return statement.
[[noreturn]] void refuse(const std::string& operation) {
    throw NotSupportedException("Position::" + operation +
                                " : this object doesn't support this method!");
}

// Throws ApplicationException, not NotSupportedException, so a handler for unsupported methods
// does not catch a refused check test.
[[noreturn]] void refuseCheckTest(const std::string& operation) {
    throw ApplicationException("Position::" + operation +
                               " : This position cannot be tested for check; you should query "
                               "gameCore::usesCheckMate().");
}

[[noreturn]] void refuseCreation(const std::string& operation) {
    throw NotSupportedException("Position::" + operation +
                                " : operation not supported! A subclass should override and "
                                "implement this function.");
}

}  // namespace

Position::Position(GameCoreRefHandle gameCore) : gameCore_(std::move(gameCore)) {}

// Copies only the game-core handle. A subclass assignment that calls this must copy its own state
// itself.
Position& Position::operator=(const Position& other) {
    gameCore_ = other.gameCore_;
    return *this;
}

GameCoreRefHandle Position::getGameCore() const {
    return gameCore_;
}

int Position::getLowestSupportedGenerateMovesTolerance() const {
    if (!supportsGenerateMovesTolerance(3)) {
        throw ApplicationException(
            "Position::getLowestSupportedGenerateMovesTolerance : a tolerance of 3 seems to be "
            "unsupported!");
    }
    // Counts down while the next lower tolerance is supported: if 3, 2 and 1 are supported but 0
    // is not, the result is 1.
    int tolerance = 3;
    while (supportsGenerateMovesTolerance(tolerance - 1)) {
        --tolerance;
    }
    return tolerance;
}

void Position::performPlayMove(const Move&) {
    throw NotSupportedException("Position::performPlayMove : not supported!");
}

void Position::performGameEndMove(const Move&) {
    throw NotSupportedException("Position::performGameEndMove : not supported!");
}

void Position::performSetupMove(const Move&) {
    throw NotSupportedException("Position::performSetupMove : not supported!");
}

void Position::includeIntermediatesPlayMove(const Move&, int) {
    throw NotSupportedException("Position::includeIntermediatesPlayMove : not supported!");
}

void Position::includeIntermediatesGameEndMove(const Move&) {
    throw NotSupportedException("Position::includeIntermediatesGameEndMove : not supported!");
}

void Position::undoPlayMove(const Move&) {
    throw NotSupportedException("Position::undoPlayMove : not supported!");
}

bool Position::isInitialPosition() const {
    GameCoreRefHandle core = getGameCore();
    // For games with a random start the core is asked for INIT_DETECT instead of INIT_DEFAULT.
    // Because the test uses matches, an ambiguous position counts as initial when any one of its
    // states fits.
    int startType = core->hasRandomInitialPosition() ? InitialPositionTypes::INIT_DETECT
                                                     : InitialPositionTypes::INIT_DEFAULT;
    PositionValHandle initial = core.createInitialPosition(startType);
    return matches(*initial);
}

bool Position::isCheck() const {
    refuseCheckTest("isCheck");
}

bool Position::isCheckMate() const {
    refuseCheckTest("isCheckMate");
}

int Position::getPossibleElementCount() const {
    throw ApplicationException(
        "Position::getPossibleElementCount : This object does not support this operation!");
}

// The three create methods throw until a subclass overrides them to build its own move types.
MoveValHandle Position::createSetupMove(PositionValHandle) const {
    refuseCreation("createSetupMove");
}

MoveValHandle Position::createTakebackMove(MoveValHandle) const {
    refuseCreation("createTakebackMove");
}

MoveValHandle Position::createResultMove(const GameResult&) const {
    refuseCreation("createResultMove");
}

bool Position::isLegalMove(MoveValHandle) const {
    throw NotSupportedException("Position::isLegalMove : operation not supported!");
}

void Position::performMove(MoveValHandle move) {
    performMove(*move);
}

void Position::performMove(const Move& move) {
    if (move.isSetupMove()) {
        performSetupMove(move);
    } else if (move.isPlayMove()) {
        performPlayMove(move);
    } else if (move.isGameEndMove()) {
        performGameEndMove(move);
    } else if (move.isTakebackMove()) {
        // A takeback is performed by undoing the move it took back, and that move must itself be
        // undoable.
        undoMove(move.getTakenBackMove());
    } else {
        throw InvalidMoveException("Position::performMove(move): Unknown move! Move is " +
                                   move.toString());
    }
}

void Position::includeIntermediates(MoveValHandle move, int tolerance) {
    includeIntermediates(*move, tolerance);
}

void Position::includeIntermediates(const Move& move, int tolerance) {
    if (move.isSetupMove()) {
        // Setup moves pass no intermediate states, so the position is left as it is.
        return;
    }
    if (move.isPlayMove()) {
        includeIntermediatesPlayMove(move, tolerance);
    } else if (move.isGameEndMove()) {
        includeIntermediatesGameEndMove(move);
    } else if (move.isTakebackMove()) {
        // Taking a move back on the board passes the same intermediate states as making it.
        MoveValHandle takenBack = move.getTakenBackMove();
        // The undo must come first, so that the taken-back move's intermediates are added from the
        // state it started from.
        undoMove(takenBack);
        includeIntermediates(takenBack, tolerance);
    } else {
        throw InvalidMoveException("Position::includeIntermediates : Unknown move!");
    }
}

void Position::undoMove(MoveValHandle move) {
    undoMove(*move);
}

void Position::undoMove(const Move& move) {
    // Undoability is checked before the kind, so a move that is not undoable throws here whatever
    // its kind.
    if (!move.isUndoable()) {
        throw InvalidMoveException(
            "The move is not undoable - please check move.isUndoable() first!");
    }
    if (move.isSetupMove()) {
        throw InvalidMoveException("You cannot undo a SetupMove!");
    }
    if (move.isPlayMove()) {
        undoPlayMove(move);
    } else if (move.isGameEndMove()) {
        throw InvalidMoveException("You cannot undo a GameEndMove!");
    } else if (move.isTakebackMove()) {
        // Undoing a takeback replays the move it took back.
        performMove(move.getTakenBackMove());
    } else {
        throw InvalidMoveException("Position::undoMove(move): Unknown move! Move is " +
                                   move.toString());
    }
}

PositionValHandle Position::makeGhost(PositionValHandle) const {
    throw NotSupportedException("Position::makeGhost : this object doesn't support this method!");
}

std::string Position::toFontDiagram(const FontDiagramSettings&, PositionValHandle,
                                    PositionValHandle) const {
    refuse("toFontDiagram(settings,position,position)");
}

std::string Position::toFontDiagram(const FontDiagramSettings&, PositionValHandle) const {
    refuse("toFontDiagram(settings,position)");
}

std::string Position::toFontDiagram(const FontDiagramSettings&) const {
    refuse("toFontDiagram(...)");
}

// Unlike eliminateAmbiguities, this default does nothing and does not throw, so it may be called
// on any position.
void Position::resolveAmbiguitiesInInitialPosition() {}

std::string Position::toPluginFenString() const {
    refuse("toPluginFenString");
}

void Position::eliminateAmbiguities() {
    refuse("eliminateAmbiguities");
}

std::string Position::getChangesString(PositionValHandle, bool, const MoveTextFormat&) const {
    refuse("getChangesString");
}

bool Position::isGoodGhost() const {
    refuse("isGoodGhost");
}

bool Position::isLegalKey() const {
    refuse("isLegalKey");
}

// Capability queries default to false. This one, hasKingCount and hasTurn guard detectGameResult,
// getKingCount and getTurn, which throw here.
bool Position::canDetectGameResult() const {
    return false;
}

GameResult Position::detectGameResult() const {
    refuse("detectGameResult");
}

bool Position::hasKingCount() const {
    return false;
}

int Position::getKingCount(int) const {
    throw NotSupportedException(
        "Position::getKingCount : this object doesn't support counting kings!");
}

bool Position::hasTurn() const {
    return false;
}

int Position::getTurn() const {
    refuse("getTurn");
}

void Position::setTurn(int) {
    refuse("setTurn");
}

}  // namespace zanthmerlow::base
