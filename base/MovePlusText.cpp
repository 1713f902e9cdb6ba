/*
 * Keeps a move's text under a format and under a copy of that format with check and mate turned
 * off, regenerating both whenever the format changes. The two formats are set together by both
 * setters, and at debug level 4 and above each change rechecks that the stored texts equal fresh
 * ones and that the check-free format has no check flags.
 */
#include "base/MovePlusText.h"

#include <utility>

#include "base/ApplicationException.h"
#include "base/Debug.h"

namespace zanthmerlow::base {

MovePlusText::MovePlusText(MoveValHandle move) : move_(std::move(move)) {
    checkInvariants();
}

MoveValHandle MovePlusText::getMove() const {
    return move_;
}

const std::string& MovePlusText::getMoveText() const {
    // A format is set only by setFormat or setFormatKeepingCheck, so asking for text before either
    // throws.
    if (format_.isNull()) {
        throw ApplicationException("The moveText of this move is not valid!");
    }
    return moveText_;
}

const std::string& MovePlusText::getMoveTextWithoutCheck() const {
    if (formatWithoutCheck_.isNull()) {
        throw ApplicationException("The moveText of this move is not valid!");
    }
    return moveTextWithoutCheck_;
}

ValHandle<MoveTextFormat> MovePlusText::getFormat() const {
    if (format_.isNull()) {
        throw ApplicationException("This MovePlusText does not have an associated format_!");
    }
    return format_;
}

void MovePlusText::setFormat(ValHandle<MoveTextFormat> format) {
    format_ = format;
    formatWithoutCheck_ = format;
    updateMoveTexts();
}

void MovePlusText::setFormatKeepingCheck(ValHandle<MoveTextFormat> format) {
    ValHandle<MoveTextFormat> previous = format_;
    format_ = format;
    formatWithoutCheck_ = format;
    // With no previous format, the new format's own check and mate flags are used as given.
    if (previous.isNotNull()) {
        const MoveTextFormat& old = *std::as_const(previous);
        if (std::as_const(format_)->check != old.check ||
            std::as_const(format_)->checkMate != old.checkMate) {
            format_->check = old.check;
            format_->checkMate = old.checkMate;
        }
    }
    updateMoveTexts();
}

void MovePlusText::updateMoveTexts() {
    // Needs a format already set; only the check-free copy is cleared, so moveText_ still carries
    // any check or mate sign.
    if (std::as_const(formatWithoutCheck_)->check ||
        std::as_const(formatWithoutCheck_)->checkMate) {
        formatWithoutCheck_->check = false;
        formatWithoutCheck_->checkMate = false;
    }
    moveText_ = move_->toMoveText(*std::as_const(format_));
    moveTextWithoutCheck_ = move_->toMoveText(*std::as_const(formatWithoutCheck_));
    checkInvariants();
}

void MovePlusText::checkInvariants() const {
    // Levels 0 to 3 skip the checks, because each one regenerates both texts.
    if (Debug::getLevel() <= 3) {
        return;
    }
    if (format_.isNotNull() && (moveText_ != move_->toMoveText(*format_) ||
                                moveTextWithoutCheck_ != move_->toMoveText(*formatWithoutCheck_))) {
        throw ApplicationException("MovePlusText violates invariant I2!");
    }
    if (formatWithoutCheck_.isNotNull() &&
        (formatWithoutCheck_->check || formatWithoutCheck_->checkMate)) {
        throw ApplicationException("MovePlusText violates invariant I3!");
    }
}

MovePlusText* cloneMovePlusText(const MovePlusText& movePlusText) {
    return new MovePlusText(movePlusText);
}

}  // namespace zanthmerlow::base
