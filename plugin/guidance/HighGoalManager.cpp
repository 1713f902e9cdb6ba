/*
 * Keeps the key positions of the game reconstructed from the board and a stack of low goals, and
 * judges each board move against the stack's top. highGoalReceived builds the stack from a program
 * move, and movePlayed advances the key positions before it accepts or rejects the move. Both post
 * the new top through notifyLowGoal as a MoveEvent that starts from the current key position. A
 * move the host is to hear of goes out through notifyMoveForDll, framed by the previous and
 * current key positions. reset must come before movePlayed, which throws while no key position is
 * known.
 */
#include "plugin/guidance/HighGoalManager.h"

#include <utility>

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/Move.h"
#include "base/SimpleLog.h"
#include "plugin/common/PluginMoves.h"
#include "wxtools/MoveEvent.h"
#include "wxtools/SourceIds.h"

using namespace zanthmerlow;
using base::ArgumentException;
using base::LogMessage;
using base::MoveValHandle;
using base::PositionValHandle;
using base::SimpleLog;

namespace {

constexpr int kSenderId = 843;

void logLevel4(const char* operation, int typeId, const char* typeName, const std::string& text) {
    SimpleLog::writeLevel4(LogMessage(text, kSenderId, std::string("HighGoalManager::") + operation,
                                      typeId, typeName));
}

}  // namespace

HighGoalManager::HighGoalManager(EventSink lowGoalSink, EventSink moveForDllSink)
    : lowGoalId_(wxtools::ID_LOW_GOAL),
      moveForDllId_(wxtools::ID_MOVE_FOR_DLL),
      lowGoalSink_(std::move(lowGoalSink)),
      moveForDllSink_(std::move(moveForDllSink)) {}

void HighGoalManager::highGoalReceived(PositionValHandle from, MoveValHandle programMove,
                                       PositionValHandle) {
    // The old stack is dropped before the checks, so the stack is also empty when
    // checkAnswersPreviousKey throws.
    clearStack();
    // A null current key position never counts as a match, so the program move must then answer
    // the previous key position.
    const bool forCurrent = !currentKeyPosition_.isNull() && from.matches(currentKeyPosition_);
    if (!forCurrent) {
        checkAnswersPreviousKey(from);
    }
    lowGoalStack_.push_back(programMove);
    highGoalOnStack_ = true;
    // Example: the player played e4 while the host was thinking about the position before it. The
    // stack becomes [program move, takeback of e4], top last, so the takeback is the goal posted
    // first.
    if (!forCurrent) {
        // The player first takes his own move back, then plays the program's.
        lowGoalStack_.push_back(currentKeyPosition_.createTakebackMove(lastMove_));
    }
    notifyLowGoal();
    logStack();
}

void HighGoalManager::checkAnswersPreviousKey(const PositionValHandle& from) const {
    if (previousKeyPosition_.isNull()) {
        throw ArgumentException(
            "HighGoalManager::highGoalReceived : previousKeyPosition_ is null, could not "
            "determine low goal stack!");
    }
    if (!from.matches(previousKeyPosition_)) {
        throw ArgumentException(
            "HighGoalManager::highGoalReceived : could not determine low goal stack!");
    }
    if (lastMove_.isNull()) {
        throw ArgumentException(
            "HighGoalManager::highGoalReceived : lastMove_ is null, though previousKeyPosition_ "
            "is not!");
    }
}

void HighGoalManager::clearHighGoal() {
    clearStack();
    notifyLowGoal();
    logLevel4("clearHighGoal", 67, "Clear", "Goal cleared.");
}

void HighGoalManager::movePlayed(MoveValHandle move) {
    if (currentKeyPosition_.isNull()) {
        throw base::ApplicationException(
            "HighGoalManager::movePlayed : currentKeyPosition is null!");
    }
    // The key positions follow the board whether the move is accepted or not.
    previousKeyPosition_ = currentKeyPosition_;
    // From here on currentKeyPosition_ already holds the move, and notifyMoveForDll uses it as its
    // to position.
    currentKeyPosition_.performMove(move);
    lastMove_ = move;

    std::string text;
    if (move->isSetupMove()) {
        // A position jump leaves no goal to answer; the host hears of the new position.
        text = "Move " + logTextOf(move) + " is a position jump; the stack is cleared.";
        clearStack();
        // Clearing the flag keeps a later emptying of the stack from completing a program move for
        // the host.
        highGoalOnStack_ = false;
        notifyLowGoal();
        notifyMoveForDll(move);
    } else if (!lowGoalStack_.empty()) {
        const MoveValHandle& top = lowGoalStack_.back();
        const bool matchesTop = move->matches(*top);
        text = "Move " + logTextOf(move) +
               (matchesTop ? " is equivalent to stack top " : " is not equivalent to stack top ") +
               logTextOf(top) + (matchesTop ? "; accepted so stack is popped." : "; rejected.");
        if (matchesTop) {
            acceptMove(move);
        } else {
            rejectMove(move);
        }
    } else {
        text = "lowGoalStack_ was empty. ";
        // Example: with output of takebacks off and no goal pending, a takeback of e4 is rejected,
        // and e4 itself becomes the goal to replay.
        if (!move->isTakebackMove() || gameDataSettings_.getOutputTakebacks()) {
            text += "Move accepted.";
            acceptMove(move);
        } else {
            text += "Move rejected because it is a takeback and takebacks cannot be outputted.";
            rejectMove(move);
        }
    }
    logLevel4("movePlayed", 33, "Info", text);
    logStack();
}

void HighGoalManager::reset(PositionValHandle startPosition) {
    currentKeyPosition_ = std::move(startPosition);
    previousKeyPosition_ = PositionValHandle();
    lastMove_ = MoveValHandle();
    clearStack();
}

void HighGoalManager::setGameDataSettings(const base::GameDataSettings& settings) {
    gameDataSettings_ = settings;
}

void HighGoalManager::acceptMove(const MoveValHandle& move) {
    if (lowGoalStack_.empty()) {
        notifyMoveForDll(move);
        return;
    }
    if (!lowGoalStack_.back()->matches(*move)) {
        throw ArgumentException("HighGoalManager::acceptMove : move is not stack's top move!");
    }
    lowGoalStack_.pop_back();
    notifyLowGoal();
    // Example: from [P, takeback of e4], taking e4 back pops to [P] and posts P as the goal.
    // Playing P then empties the stack, and because highGoalOnStack_ is set, P goes to the host.
    if (lowGoalStack_.empty() && highGoalOnStack_) {
        notifyMoveForDll(move);
    }
}

void HighGoalManager::rejectMove(const MoveValHandle& move) {
    if (lowGoalStack_.empty()) {
        // In movePlayed a rejection with an empty stack comes only from a refused takeback. Its
        // replay goal is no program move, so replaying it must post nothing to the host. Example:
        // a refused takeback of e4 gives [e4], and replaying e4 empties the stack silently.
        highGoalOnStack_ = false;
    }
    if (move->isPlayMove()) {
        // currentKeyPosition_ already contains the move, so the takeback is built from the
        // position the move led to.
        lowGoalStack_.push_back(currentKeyPosition_.createTakebackMove(move));
    } else if (move->isTakebackMove()) {
        // The player plays the move he took back again.
        lowGoalStack_.push_back(move->getTakenBackMove());
    } else {
        throw ArgumentException(
            "HighGoalManager::rejectMove : move is neither PlayMove nor TakebackMove!");
    }
    notifyLowGoal();
}

void HighGoalManager::notifyLowGoal() {
    // An all-null event means no goal; GoalPositionManager::goalReceived treats any null part that
    // way.
    if (lowGoalStack_.empty()) {
        lowGoalSink_(new wxtools::MoveEvent(lowGoalId_, PositionValHandle(), MoveValHandle(),
                                            PositionValHandle()));
    } else {
        const MoveValHandle& top = lowGoalStack_.back();
        // The to position comes from a copy, so the key position stays where the board is.
        lowGoalSink_(new wxtools::MoveEvent(lowGoalId_, currentKeyPosition_, top,
                                            currentKeyPosition_.copyAndPerformMove(top)));
    }
    logLevel4("notifyLowGoal", 34, "Notify", "LowGoal notified");
}

void HighGoalManager::notifyMoveForDll(const MoveValHandle& move) {
    // movePlayed has already advanced both key positions, so from and to frame the last board
    // move.
    moveForDllSink_(
        new wxtools::MoveEvent(moveForDllId_, previousKeyPosition_, move, currentKeyPosition_));
}

void HighGoalManager::clearStack() {
    lowGoalStack_.clear();
}

void HighGoalManager::logStack() const {
    logLevel4("logStack", 65, "The new stack", stackToString());
}

// Example output for an empty stack: "Stack size: 0 Top: N/A".
std::string HighGoalManager::stackToString() const {
    return "Stack size: " + std::to_string(lowGoalStack_.size()) + " Top: " +
           (lowGoalStack_.empty() ? std::string("N/A") : logTextOf(lowGoalStack_.back()));
}
