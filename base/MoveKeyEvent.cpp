/*
 * Builds key events for reconstructed moves, checking that the takeback partner number agrees with
 * the move kind, and keeps the partner link on both sides: a takeback gets its partner at
 * construction, the move it takes back gets one through setLaterTakenBack. Definitive moves are
 * those neither taking back nor taken back; the text form adds the move in the game's default
 * format and its flags.
 */
#include "base/MoveKeyEvent.h"

#include <utility>

#include "base/ApplicationException.h"
#include "base/GameCoreRefHandle.h"
#include "base/Move.h"
#include "base/MoveTextFormat.h"

namespace zanthmerlow::base {

namespace {

MoveValHandle checkedMove(MoveValHandle move, int partnerKeyNr) {
    // Both sides must agree: a takeback given -1 throws, and so does a play move given 5.
    if ((partnerKeyNr != -1) != move->isTakebackMove()) {
        throw ApplicationException("MoveKeyEvent constructor : invalid partnerKeyNr!");
    }
    return move;
}

}  // namespace

// The KeyEvent base is built first, so a null position is refused before the move is checked.
MoveKeyEvent::MoveKeyEvent(PositionValHandle position, PositionValHandle ghost, MoveValHandle move,
                           int keyNr, bool marked, bool stable, Classification classification,
                           bool dependsOnEos, int partnerKeyNr)
    : KeyEvent(std::move(position), std::move(ghost), keyNr, marked, stable),
      move_(checkedMove(std::move(move), partnerKeyNr)),
      partnerKeyNr_(partnerKeyNr),
      classification_(classification),
      dependsOnEos_(dependsOnEos) {}

bool MoveKeyEvent::isDefinitiveMoveKeyEvent() const {
    return !isTakebackMoveKeyEvent() && !laterTakenBack_;
}

void MoveKeyEvent::setPosition(PositionValHandle position) {
    KeyEvent::setPosition(position);
    if (move_->isSetupMove()) {
        move_ = position.createSetupMove(position);
    }
}

void MoveKeyEvent::setLaterTakenBack(bool laterTakenBack, int partnerKeyNr) {
    if (move_->isTakebackMove()) {
        throw ApplicationException(
            "MoveKeyEvent::setLaterTakenBack : *this is a TakebackMove and you cannot takeback "
            "a TakebackMove!");
    }
    // Clearing takes any partner, so (false, -1) drops the link; marking as taken back needs a
    // real partner number.
    if (laterTakenBack && partnerKeyNr == -1) {
        throw ApplicationException("MoveKeyEvent::setLaterTakenBack : invalid partnerKeyNr!");
    }
    laterTakenBack_ = laterTakenBack;
    partnerKeyNr_ = partnerKeyNr;
}

int MoveKeyEvent::getPartnerKeyNr() const {
    // Example: a play move not marked as taken back throws here even if a partner number was
    // stored while clearing.
    if (!isTakebackMoveKeyEvent() && !laterTakenBack_) {
        throw ApplicationException(
            "MoveKeyEvent::getPartnerKeyNr : is neither a TakebackMove nor taken back!");
    }
    if (partnerKeyNr_ == -1) {
        throw ApplicationException("MoveKeyEvent::getPartnerKeyNr : partnerKeyNr_ invalid!");
    }
    return partnerKeyNr_;
}

char MoveKeyEvent::getStructureChar() const {
    return caseByStability(move_->isTakebackMove() ? 'T' : 'M');
}

std::string MoveKeyEvent::toString() const {
    const MoveTextFormat format = getPosition().getGameCore()->getDefaultMoveTextFormat();
    // Example: a marked stable move numbered 7 that takes back move 5 starts "Move_7* Stable ",
    // then the move text, then "Takes back Move_5 ".
    std::string text = textHead("Move_") + move_->toMoveText(format) + " ";
    if (move_->isTakebackMove()) {
        text += "Takes back Move_" + std::to_string(partnerKeyNr_) + " ";
    }
    if (classification_ == Classification::Dubious) {
        text += "Dubious ";
    }
    if (dependsOnEos_) {
        text += "Depends-EoS ";
    }
    const ClockData clock = getClockData();
    if (clock.hasValidClock()) {
        text += clock.toString() + " ";
    }
    return text + getNote().toString();
}

}  // namespace zanthmerlow::base
