#pragma once

#include <string>

#include "base/MovePlusTextList.h"
#include "base/MoveValHandle.h"
#include "base/PositionValHandle.h"
#include "plugin/common/EventSink.h"

// Turns the host's own move, given as a move text or as the position after it, into a move of
// the game reconstructed from the board. It follows that game and keeps its last two positions,
// because the host may answer a position the player has already left with a move of his own.
// Every answer is a MoveEvent for the hub: the program's move, or all three parts null when
// there is nothing to play.
// Threading: hub's thread only; no lock.
class ProgramMoveParser {
public:
    // Events go to the sink; the hub's, which refuses them while the plug-in is not running.
    explicit ProgramMoveParser(EventSink sink = &queueOnHub);
    virtual ~ProgramMoveParser() = default;

    void newGame(zanthmerlow::base::PositionValHandle startPosition);
    // The game type changed: nothing is known until the next new game.
    void reset();
    // A move reconstructed from the board; ApplicationException before the first new game.
    void movePlayed(zanthmerlow::base::MoveValHandle move);
    // The host's move text (SAN for chess), for White or for Black.
    void programMoveReceived(const std::string& moveText, bool white);
    // The host's position after its move; ArgumentException for a null goal.
    void goalPositionReceived(zanthmerlow::base::PositionValHandle goal);

private:
    using Entry = zanthmerlow::base::MovePlusTextList::Entry;

    void logProgramMove(const std::string& moveText, bool white) const;
    // Positions without a side to move: the current position first, then the previous one.
    void matchWithoutTurn(const std::string& moveText);
    void matchInCurrentPosition(const std::string& moveText);
    // The host answered the position before the player's last move.
    void answerPreviousPosition(const std::string& moveText, const Entry& entry);
    void answerUnplayableColour();
    void searchGoal(const zanthmerlow::base::PositionValHandle& goal);

    // The entry of the position's move-text list with exactly this text, or a null entry.
    static Entry lookUpMoveText(const zanthmerlow::base::PositionValHandle& position,
                                const std::string& moveText);
    // As lookUpMoveText, but a miss is reported to the hub as no move.
    Entry findMoveByMoveText(const zanthmerlow::base::PositionValHandle& position,
                             const std::string& moveText);
    void notifyProgramMove(const zanthmerlow::base::PositionValHandle& from,
                           const zanthmerlow::base::MoveValHandle& move);
    // The text matches no move of the current position.
    void notifyNotMatched(const std::string& moveText);
    void notifyMoveNotFound(const std::string& errorText);
    void notifyNoMove();

    const int id_;
    EventSink sink_;
    zanthmerlow::base::PositionValHandle previousPosition_;
    zanthmerlow::base::PositionValHandle currentPosition_;
    zanthmerlow::base::MoveValHandle lastMove_;
};
