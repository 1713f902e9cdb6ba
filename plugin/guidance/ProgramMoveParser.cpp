/*
 * Follows the game reconstructed from the board through newGame and movePlayed, keeping its
 * current position, the one before it and the move between them, and matches the host's move
 * against these. programMoveReceived chooses a position by the side the text is for and looks the
 * move up by its exact text. goalPositionReceived tries every move of the current position and
 * looks for one that leads to the goal. Each outcome goes to the sink as a MoveEvent carrying the
 * start position, the move and the position after it, or with all three null. movePlayed throws
 * until newGame has given a start position.
 */
#include "plugin/guidance/ProgramMoveParser.h"

#include <utility>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/Debug.h"
#include "base/FenUtils.h"
#include "base/GameCore.h"
#include "base/LogMessage.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/MoveTextFormat.h"
#include "base/SimpleLog.h"
#include "plugin/common/PluginMoves.h"
#include "wxtools/MoveEvent.h"
#include "wxtools/SourceIds.h"

using namespace zanthmerlow;
using base::ApplicationException;
using base::LogMessage;
using base::MovePlusTextListValHandle;
using base::MoveValHandle;
using base::PositionValHandle;
using base::SimpleLog;

namespace {

constexpr int kSenderId = 781;

void log(int level, const char* operation, int typeId, const char* typeName,
         const std::string& text) {
    SimpleLog::writeAtLevel(
        level, LogMessage(text, kSenderId, std::string("ProgramMoveParser::") + operation, typeId,
                          typeName));
}

// Tests the colour's bit in the turn value, so a turn with several colour bits set matches each of
// them.
bool hasColour(const PositionValHandle& position, games::Color colour) {
    return (position.getTurn() & colour) != 0;
}

}  // namespace

ProgramMoveParser::ProgramMoveParser(EventSink sink)
    : id_(wxtools::ID_PROGRAM_MOVE_PARSER), sink_(std::move(sink)) {}

void ProgramMoveParser::newGame(PositionValHandle startPosition) {
    previousPosition_ = PositionValHandle();
    currentPosition_ = std::move(startPosition);
    lastMove_ = MoveValHandle();
}

// Unlike newGame it also drops the current position. Until the next newGame every host move is
// answered with no move, and movePlayed throws.
void ProgramMoveParser::reset() {
    previousPosition_ = PositionValHandle();
    currentPosition_ = PositionValHandle();
    lastMove_ = MoveValHandle();
}

void ProgramMoveParser::movePlayed(MoveValHandle move) {
    if (currentPosition_.isNull()) {
        throw ApplicationException("ProgramMoveParser::movePlayed : currentPosition_ is null!");
    }
    // previousPosition_ becomes non-null only here, together with lastMove_. So whenever
    // previousPosition_ is set, lastMove_ is set too, and answerPreviousPosition relies on that.
    previousPosition_ = currentPosition_;
    currentPosition_.performMove(move);
    lastMove_ = std::move(move);
}

void ProgramMoveParser::programMoveReceived(const std::string& moveText, bool white) {
    logProgramMove(moveText, white);
    // Every lookup below uses the stripped text; the log above keeps the text as received.
    const std::string text = base::removeCheckSymbols(moveText);
    if (currentPosition_.isNull()) {
        notifyNoMove();
        return;
    }
    // A position without a side to move gives no colour to choose by, so both positions are
    // searched by text alone.
    if (!currentPosition_.hasTurn()) {
        matchWithoutTurn(text);
        return;
    }
    const games::Color colour = white ? games::WHITE : games::BLACK;
    // Example: the host sends a White move while the board already shows Black to move after the
    // player's White move. The current position fails the colour test, so the previous position,
    // with White to move, is searched instead.
    if (hasColour(currentPosition_, colour)) {
        matchInCurrentPosition(text);
    } else if (!previousPosition_.isNull() && hasColour(previousPosition_, colour)) {
        // On a miss, findMoveByMoveText has already posted no move, so nothing more is sent here.
        const Entry entry = findMoveByMoveText(previousPosition_, text);
        if (!entry.isNull()) {
            answerPreviousPosition(text, entry);
        }
    } else {
        answerUnplayableColour();
    }
}

void ProgramMoveParser::logProgramMove(const std::string& moveText, bool white) const {
    // Below debug level 4 the text would never be written, so it is not built.
    if (base::Debug::getLevel() < 4) {
        return;
    }
    std::string text = "ProgramMove: " + moveText + (white ? " (White)" : " (Black)") +
                       " currentPosition_: " + logTextOf(currentPosition_) +
                       " previousPosition_: " + logTextOf(previousPosition_) +
                       " lastMove_: " + logTextOf(lastMove_);
    // The turn bits are read only when there is a position and it has a turn.
    if (!currentPosition_.isNull() && currentPosition_.hasTurn()) {
        text += std::string(" currentTurn white?: ") +
                (hasColour(currentPosition_, games::WHITE) ? "1" : "0") +
                " currentTurn black?: " + (hasColour(currentPosition_, games::BLACK) ? "1" : "0");
    }
    log(4, "programMoveReceived", 78, "Info", text);
}

void ProgramMoveParser::matchWithoutTurn(const std::string& moveText) {
    // lookUpMoveText reports nothing itself, so a miss in both positions produces a single
    // notifyNotMatched.
    const Entry current = lookUpMoveText(currentPosition_, moveText);
    if (!current.isNull()) {
        notifyProgramMove(currentPosition_, current->getMove());
        return;
    }
    if (!previousPosition_.isNull()) {
        const Entry previous = lookUpMoveText(previousPosition_, moveText);
        if (!previous.isNull()) {
            answerPreviousPosition(moveText, previous);
            return;
        }
    }
    notifyNotMatched(moveText);
}

void ProgramMoveParser::matchInCurrentPosition(const std::string& moveText) {
    // On a miss the sink receives two no-move events: one from findMoveByMoveText and one from
    // notifyNotMatched.
    const Entry entry = findMoveByMoveText(currentPosition_, moveText);
    if (!entry.isNull()) {
        notifyProgramMove(currentPosition_, entry->getMove());
        return;
    }
    notifyNotMatched(moveText);
}

void ProgramMoveParser::answerPreviousPosition(const std::string& moveText, const Entry& entry) {
    const MoveValHandle move = entry->getMove();
    // When the list's move equals lastMove_, the player has already made the host's move, so there
    // is nothing left to play.
    if (move == lastMove_) {
        notifyNoMove();
        log(3, "programMoveReceived", 89, "Move matched lastMove_",
            (boost::format("Program move %1% was just played.") % moveText).str());
        return;
    }
    // The player's move is written in the game's default notation, only for the log.
    const base::MoveTextFormat format = previousPosition_.getGameCore()->getDefaultMoveTextFormat();
    log(2, "programMoveReceived", 90, "Wrong player move",
        (boost::format("Player played wrong move! Program move: %1% but player played: %2%") %
         moveText % lastMove_->toMoveText(format))
            .str());
    // The event starts from the previous position. HighGoalManager::highGoalReceived turns a
    // program move for that position into a goal that first takes the player's move back.
    notifyProgramMove(previousPosition_, move);
}

void ProgramMoveParser::answerUnplayableColour() {
    if (previousPosition_.isNull()) {
        log(2, "programMoveReceived", 63, "Wrong program move color",
            "Program move color differs from turn in currentPosition; previousPosition_ is null!");
    } else {
        log(2, "programMoveReceived", 64, "Program move unplayable",
            "Program move not playable on either currentPosition_ or previousPosition_!");
    }
    notifyNoMove();
}

void ProgramMoveParser::goalPositionReceived(PositionValHandle goal) {
    if (goal.isNull()) {
        throw base::ArgumentException("ProgramMoveParser::goalPositionReceived : goal is null!");
    }
    // Each of the first three cases posts no move: no position is known, or the goal equals one of
    // the two known positions.
    if (currentPosition_.isNull()) {
        log(4, "goalPositionReceived", 60, "Current position null",
            "Current position is null, cannot find program move.");
        notifyNoMove();
    } else if (goal.matches(currentPosition_)) {
        log(4, "goalPositionReceived", 61, "Goal already reached",
            "Goal matches currentPosition_; goal is " + goal.toString());
        notifyNoMove();
    } else if (!previousPosition_.isNull() && goal.matches(previousPosition_)) {
        log(4, "goalPositionReceived", 62, "Goal already reached",
            "Goal matches previousPosition_; goal is " + goal.toString());
        notifyNoMove();
    } else {
        searchGoal(goal);
    }
}

void ProgramMoveParser::searchGoal(const PositionValHandle& goal) {
    log(4, "goalPositionReceived", 63, "Goal not reached",
        "Goal does not match current or previous position; goal is " + goal.toString() +
            "; searching for matching move...");
    try {
        // Only the moves count here, so the list needs no texts.
        MoveValHandle found;
        // There is no break: when several moves reach the goal, the last one in the list is kept.
        for (const MoveValHandle& move : allMovesOf(currentPosition_)->getMoves()) {
            if (goal.matches(currentPosition_.copyAndPerformMove(move))) {
                found = move;
            }
        }
        if (found.isNull()) {
            notifyMoveNotFound((boost::format("Move not found; currentPosition_=%1% goal=%2%") %
                                currentPosition_.toString() % goal.toString())
                                   .str());
        } else {
            notifyProgramMove(currentPosition_, found);
        }
    } catch (const ApplicationException& e) {
        throw ApplicationException(
            "ProgramMoveParser::goalPositionReceived : encountered exception : " + e.getMessage());
    }
}

ProgramMoveParser::Entry ProgramMoveParser::lookUpMoveText(const PositionValHandle& position,
                                                           const std::string& moveText) {
    MovePlusTextListValHandle list = allMovesOf(position);
    (*list).generateMoveText(false);
    return list->findMovePlusText(moveText);
}

ProgramMoveParser::Entry ProgramMoveParser::findMoveByMoveText(const PositionValHandle& position,
                                                               const std::string& moveText) {
    Entry entry = lookUpMoveText(position, moveText);
    if (entry.isNull()) {
        notifyMoveNotFound(
            "ProgramMoveParser::findMoveByMoveText : no matching movePlusText found, but deep "
            "search not implemented yet...");
    }
    return entry;
}

void ProgramMoveParser::notifyProgramMove(const PositionValHandle& from,
                                          const MoveValHandle& move) {
    log(0, "notifyProgramMove", 78, "Program move", "Notifying program move: " + logTextOf(move));
    // The to position is computed on a copy of from, so neither stored position changes.
    sink_(new wxtools::MoveEvent(id_, from, move, from.copyAndPerformMove(move)));
}

void ProgramMoveParser::notifyNotMatched(const std::string& moveText) {
    notifyMoveNotFound((boost::format("Move could not be matched: %1% in current position %2%") %
                        moveText % currentPosition_.toString())
                           .str());
}

void ProgramMoveParser::notifyMoveNotFound(const std::string& errorText) {
    log(1, "notifyMoveNotFound", 78, "Error text", "Error: " + errorText);
    notifyNoMove();
}

void ProgramMoveParser::notifyNoMove() {
    // All three parts null is the no-move answer that every miss and refusal ends in.
    sink_(new wxtools::MoveEvent(id_, PositionValHandle(), MoveValHandle(), PositionValHandle()));
}
