/*
 * Gives PositionValHandle the interface of Position by forwarding each call to the held position.
 * Queries go through read(), the const dereference of ValHandle, and changes go through change(),
 * the non-const one. The combining operators and the copyAnd methods first copy the handle and
 * then change the copy through its non-const dereference. On top of the forwarding, it adds a
 * debug check that matches is symmetric, ghost difference counts built from unions of positions,
 * and move generation that drops moves matching an earlier one.
 */
#include "base/PositionValHandle.h"

#include <utility>

#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "base/GameResult.h"
#include "base/MagicPieceInfo.h"
#include "base/MovePlusTextList.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/MoveTextFormat.h"

namespace zanthmerlow::base {

namespace {

// Of every group of moves that match each other keep the first in set order.
void removeMatchingDuplicates(MoveSet& moves) {
    // Only later elements are erased, so i stays valid, and erase returns the next element, so j
    // needs no increment after an erase. With a, b and c in set order where only a matches c, c is
    // removed and a and b stay.
    for (auto i = moves.begin(); i != moves.end(); ++i) {
        for (auto j = std::next(i); j != moves.end();) {
            j = (*i)->matches(**j) ? moves.erase(j) : std::next(j);
        }
    }
}

}  // namespace

PositionValHandle::PositionValHandle(Position* position) : ValHandle<Position>(position) {}

// Gives the same access as change(), reached through operator* instead of operator->.
Position& PositionValHandle::getMutablePosition() {
    return ValHandle<Position>::operator*();
}

const Position& PositionValHandle::read() const {
    return *ValHandle<Position>::operator->();
}

Position& PositionValHandle::change() {
    return *ValHandle<Position>::operator->();
}

GameCoreRefHandle PositionValHandle::getGameCore() const {
    return read().getGameCore();
}

MoveValHandle PositionValHandle::createSetupMove(PositionValHandle target) const {
    return read().createSetupMove(std::move(target));
}

MoveValHandle PositionValHandle::createResultMove(const GameResult& result) const {
    return read().createResultMove(result);
}

MoveValHandle PositionValHandle::createTakebackMove(MoveValHandle move) const {
    return read().createTakebackMove(std::move(move));
}

int PositionValHandle::getLowestSupportedGenerateMovesTolerance() const {
    return read().getLowestSupportedGenerateMovesTolerance();
}

bool PositionValHandle::isLegalMove(MoveValHandle move) const {
    return read().isLegalMove(std::move(move));
}

bool PositionValHandle::isPossible() const {
    return read().isPossible();
}
bool PositionValHandle::isDetermined() const {
    return read().isDetermined();
}
bool PositionValHandle::isAmbiguous() const {
    return read().isAmbiguous();
}
bool PositionValHandle::isCheck() const {
    return read().isCheck();
}
bool PositionValHandle::isCheckMate() const {
    return read().isCheckMate();
}
bool PositionValHandle::isNobodyToMove() const {
    return read().isNobodyToMove();
}
bool PositionValHandle::isInitialPosition() const {
    return read().isInitialPosition();
}

int PositionValHandle::getPossibleElementCount() const {
    return read().getPossibleElementCount();
}

// Mutating forwards go through change(), and the handles passed in are moved along rather than
// copied.
void PositionValHandle::performMove(MoveValHandle move) {
    change().performMove(std::move(move));
}

void PositionValHandle::includeIntermediates(MoveValHandle move, int tolerance) {
    change().includeIntermediates(std::move(move), tolerance);
}

void PositionValHandle::undoMove(MoveValHandle move) {
    change().undoMove(std::move(move));
}

PositionValHandle PositionValHandle::makeGhost(PositionValHandle other) const {
    return read().makeGhost(std::move(other));
}

PositionValHandle PositionValHandle::makeGhost() const {
    // Passes a copy of this handle as the other position, so the ghost is taken against itself.
    return read().makeGhost(*this);
}

std::string PositionValHandle::toFontDiagram(const FontDiagramSettings& settings) const {
    return read().toFontDiagram(settings);
}

std::string PositionValHandle::toFontDiagram(const FontDiagramSettings& settings,
                                             PositionValHandle reference) const {
    return read().toFontDiagram(settings, std::move(reference));
}

std::string PositionValHandle::toFontDiagram(const FontDiagramSettings& settings,
                                             PositionValHandle reference,
                                             PositionValHandle secondReference) const {
    return read().toFontDiagram(settings, std::move(reference), std::move(secondReference));
}

bool PositionValHandle::supportsRotation() const {
    return read().supportsRotation();
}
void PositionValHandle::rotate() {
    change().rotate();
}

void PositionValHandle::resolveAmbiguitiesInInitialPosition() {
    change().resolveAmbiguitiesInInitialPosition();
}

std::string PositionValHandle::toString() const {
    return read().toString();
}
std::string PositionValHandle::toPluginFenString() const {
    return read().toPluginFenString();
}
void PositionValHandle::eliminateAmbiguities() {
    change().eliminateAmbiguities();
}

std::string PositionValHandle::getChangesString(PositionValHandle other, bool boardOnly,
                                                MoveTextFormat format) const {
    return read().getChangesString(std::move(other), boardOnly, format);
}

bool PositionValHandle::isGoodGhost() const {
    return read().isGoodGhost();
}
bool PositionValHandle::isLegalKey() const {
    return read().isLegalKey();
}
bool PositionValHandle::canDetectGameResult() const {
    return read().canDetectGameResult();
}
GameResult PositionValHandle::detectGameResult() const {
    return read().detectGameResult();
}
bool PositionValHandle::hasKingCount() const {
    return read().hasKingCount();
}
int PositionValHandle::getKingCount(int color) const {
    return read().getKingCount(color);
}
bool PositionValHandle::hasTurn() const {
    return read().hasTurn();
}
int PositionValHandle::getTurn() const {
    return read().getTurn();
}
void PositionValHandle::setTurn(int turn) {
    change().setTurn(turn);
}

std::vector<MagicPieceInfo> PositionValHandle::getMagicPieces() const {
    return read().getMagicPieces();
}

// Both overloads end in the static form, which runs the symmetry check.
bool PositionValHandle::matches(const PositionValHandle& other) const {
    const Position& mine = read();
    return matches(mine, *other);
}

bool PositionValHandle::matches(const Position& other) const {
    return matches(read(), other);
}

bool PositionValHandle::matches(const Position& mine, const Position& other) {
    bool result = mine.matches(other);
    // Below debug level 5, the answer of mine.matches alone is returned. At level 5 and above, the
    // reverse call must agree or an exception is thrown.
    if (Debug::getLevel() < 5) {
        return result;
    }
    if (result != other.matches(mine)) {
        throw ApplicationException("PositionValHandle::matches : not symmetric!");
    }
    return result;
}

PositionValHandle& PositionValHandle::operator&=(PositionValHandle other) {
    Position& mine = change();
    // as_const makes the argument's dereference the const one, so only this handle goes through
    // change().
    mine &= *std::as_const(other);
    return *this;
}

PositionValHandle& PositionValHandle::operator|=(PositionValHandle other) {
    Position& mine = change();
    mine |= *std::as_const(other);
    return *this;
}

PositionValHandle PositionValHandle::operator&(const PositionValHandle& other) const {
    // The result starts as a copy of this handle and is intersected in place through the copy's
    // non-const dereference.
    PositionValHandle result(*this);
    *result &= *other;
    return result;
}

PositionValHandle PositionValHandle::operator|(const PositionValHandle& other) const {
    PositionValHandle result(*this);
    *result |= *other;
    return result;
}

PositionValHandle PositionValHandle::copyAndPerformMove(MoveValHandle move) const {
    // Uses the same copy-then-change pattern as operator&, applying the move to the copy.
    PositionValHandle result(*this);
    (*result).performMove(std::move(move));
    return result;
}

PositionValHandle PositionValHandle::copyAndIncludeIntermediates(MoveValHandle move,
                                                                 int tolerance) const {
    PositionValHandle result(*this);
    (*result).includeIntermediates(std::move(move), tolerance);
    return result;
}

bool PositionValHandle::operator==(const PositionValHandle& other) const {
    // Two null handles are equal, and a null handle never equals a non-null one. The positions
    // themselves are compared only when both handles hold one.
    if (isNull() || other.isNull()) {
        return isNull() == other.isNull();
    }
    return read() == other.read();
}

int PositionValHandle::calcGhostAddedCount(PositionValHandle oldGhost) const {
    if (oldGhost.isNull()) {
        throw ArgumentException("PositionValHandle::calcGhostAddedCount : oldGhost is null!");
    }
    // Counts what the union with the old ghost holds beyond the old ghost: if the old ghost has 5
    // elements, this one has 7 and their union has 9, then 4 were added.
    return (*this | oldGhost).getPossibleElementCount() - oldGhost.getPossibleElementCount();
}

int PositionValHandle::calcGhostRemovedCount(PositionValHandle oldGhost) const {
    if (oldGhost.isNull()) {
        throw ArgumentException("PositionValHandle::calcGhostRemovedCount : oldGhost is null!");
    }
    // Counts what the union holds beyond this ghost: with the numbers above, 9 minus 7 gives 2
    // removed.
    return (*this | oldGhost).getPossibleElementCount() - getPossibleElementCount();
}

std::string PositionValHandle::calcGhostDiffStr(PositionValHandle oldGhost) const {
    int added = calcGhostAddedCount(oldGhost);
    int removed = calcGhostRemovedCount(oldGhost);
    // A union smaller than one of its parts would give a negative count, which is refused.
    if (added < 0 || removed < 0) {
        throw ApplicationException("PositionValHandle::calcGhostDiffStr : invalid added/removed!");
    }
    // No change still prints as "+0". Otherwise 4 added and 2 removed print as "+4-2", and a zero
    // count is left out, as in "-2".
    if (added == 0 && removed == 0) {
        return "+0";
    }
    std::string text;
    if (added > 0) {
        text += "+" + std::to_string(added);
    }
    if (removed > 0) {
        text += "-" + std::to_string(removed);
    }
    return text;
}

MoveSet PositionValHandle::generateMoveSet(int tolerance, bool includeGameEndMoves,
                                           MoveValHandle moveToTakeBack) const {
    MoveSet moves;
    // Moves that match an earlier move in set order are removed before the set is returned.
    read().generateAvailableMoves(moves, tolerance, includeGameEndMoves, std::move(moveToTakeBack));
    removeMatchingDuplicates(moves);
    return moves;
}

MovePlusTextListValHandle PositionValHandle::generateMovePlusTextList(
    int tolerance, bool includeGameEndMoves, MoveValHandle moveToTakeBack) const {
    const MoveSet moves =
        generateMoveSet(tolerance, includeGameEndMoves, std::move(moveToTakeBack));
    // The list gets a copy of this handle together with a pointer to the position that read()
    // returns.
    PositionValHandle position(*this);
    return MovePlusTextListValHandle(position, new MovePlusTextList(&read(), moves, false, false));
}

MovePlusTextListValHandle PositionValHandle::generateMovePlusTextList(
    int tolerance, bool includeGameEndMoves, const std::vector<MoveValHandle>& moves) const {
    // Only the first move of the list is used as the move to take back, and an empty list passes a
    // null handle.
    return generateMovePlusTextList(tolerance, includeGameEndMoves,
                                    moves.empty() ? MoveValHandle() : moves.front());
}

}  // namespace zanthmerlow::base
