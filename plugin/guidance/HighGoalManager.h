#pragma once

#include <deque>
#include <string>

#include "base/GameDataSettings.h"
#include "base/MoveValHandle.h"
#include "base/PositionValHandle.h"
#include "plugin/common/EventSink.h"

// Judges the moves reconstructed from the board. A program move from the host becomes a stack
// of low goals, whole moves the player has to carry out, the top first; a board move that
// matches the top is accepted and popped, any other is rejected and its undoing goes on top.
// With no goal pending the player moves freely, except that a takeback is rejected while
// takebacks are not passed to the host. Posts the next low goal (907) and the moves the host
// is to hear of (908).
// Threading: hub's thread only; no lock.
class HighGoalManager {
public:
    // Low goals go to lowGoalSink, which refuses (throws) while the plug-in is not running;
    // moves for the host go to moveForDllSink, which drops them then.
    explicit HighGoalManager(EventSink lowGoalSink = &queueOnHub,
                             EventSink moveForDllSink = &postToHub);
    virtual ~HighGoalManager() = default;

    // A program move for the current key position or for the one before the player's last
    // move; replaces whatever goal was pending. The to position is not used.
    void highGoalReceived(zanthmerlow::base::PositionValHandle from,
                          zanthmerlow::base::MoveValHandle programMove,
                          zanthmerlow::base::PositionValHandle to);
    // The host's move matched nothing: no goal is left.
    void clearHighGoal();
    // A move reconstructed from the board; ApplicationException before the first new game.
    void movePlayed(zanthmerlow::base::MoveValHandle move);
    // A new game or the end of a set-up; posts nothing.
    void reset(zanthmerlow::base::PositionValHandle startPosition);
    void setGameDataSettings(const zanthmerlow::base::GameDataSettings& settings);

private:
    void acceptMove(const zanthmerlow::base::MoveValHandle& move);
    void rejectMove(const zanthmerlow::base::MoveValHandle& move);
    // Throws unless the program move answers the key position before the player's last move.
    void checkAnswersPreviousKey(const zanthmerlow::base::PositionValHandle& from) const;
    void notifyLowGoal();
    void notifyMoveForDll(const zanthmerlow::base::MoveValHandle& move);
    void clearStack();
    void logStack() const;
    std::string stackToString() const;

    const int lowGoalId_;
    const int moveForDllId_;
    EventSink lowGoalSink_;
    EventSink moveForDllSink_;
    zanthmerlow::base::PositionValHandle previousKeyPosition_;
    zanthmerlow::base::PositionValHandle currentKeyPosition_;
    zanthmerlow::base::MoveValHandle lastMove_;
    // Used as a stack: the back is the top.
    std::deque<zanthmerlow::base::MoveValHandle> lowGoalStack_;
    // Whether an accepted move that empties the stack completes a program move for the host.
    bool highGoalOnStack_ = false;
    zanthmerlow::base::GameDataSettings gameDataSettings_;
};
