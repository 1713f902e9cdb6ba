#pragma once

#include <string>

namespace zanthmerlow::games {
class SetupMove;
}

namespace zanthmerlow::base {

class MoveValHandle;
class MoveTextFormat;
class GameResult;
class Point;
class MoveHandler;

// Anything that turns one position of a game record into the next. Moves are immutable once
// built and shared read-only between threads through MoveValHandle. Every kind defines its side
// of one total order over all kinds, so moves of any kind can share an ordered set.
class Move {
public:
    Move() = default;
    Move(bool firstFlag, bool undoable);
    virtual ~Move() = default;

    virtual bool operator==(const Move& other) const = 0;
    virtual bool operator<(const Move& other) const = 0;
    // Whether the two moves change the board in the same way.
    virtual bool matches(const Move& other) const;
    virtual std::string toString() const = 0;
    virtual int getPlayer() const;
    virtual std::string toMoveText(const MoveTextFormat& format) const = 0;
    virtual std::string toPluginText() const;
    virtual std::string toUndoPluginText() const;
    virtual bool isUndoable() const;
    virtual Move* clone() const = 0;
    virtual bool isSetupMove() const;
    virtual bool isPlayMove() const;
    // The size of a play move's piece masks, 0 for every other kind: it tells which template of
    // play move this is without a cast through the type information.
    virtual int getPieceMaskSize() const;
    virtual bool isGameEndMove() const;
    virtual bool isTakebackMove() const;
    virtual const games::SetupMove& toSetupMove() const = 0;
    virtual MoveValHandle getTakenBackMove() const;
    // True for a capture of the opponent's king.
    virtual bool getFirstFlag() const;
    virtual void callMoveHandler(MoveHandler& handler) const = 0;
    virtual GameResult getGameResult() const;
    virtual Point getSource() const;
    virtual Point getDest() const;

    bool operator!=(const Move& other) const { return !(*this == other); }

protected:
    Move(const Move&) = default;
    Move& operator=(const Move&) = delete;

private:
    bool firstFlag_ = false;
    bool undoable_ = false;
};

// Double dispatch on the kinds of move that support it.
class MoveHandler {
public:
    virtual ~MoveHandler() = default;
    virtual void visitGameEndMove(const Move& move) = 0;
    virtual void visitSetupMove(const Move& move) = 0;
    virtual void visitCaptureSlideMove(const Move& move) = 0;
    virtual void visitOrdinarySlideMove(const Move& move) = 0;
};

}  // namespace zanthmerlow::base
