/*
 * Declares drop moves, where one piece is put on one square. DropMove stays abstract through the
 * pure kindName, and its two kind flags both default to false, so each subclass switches on
 * exactly one of them. CaptureDropMove adds the captured squares and co-attackers that the base
 * class's getters refuse to give.
 */
#pragma once

#include <string>
#include <vector>

#include "games/PlayMove.h"

namespace zanthmerlow::games {

// A stone put down on a square (gobang, tic-tac-toe, reversi).
template <typename T>
class DropMove : public PlayMove<T> {
public:
    // The player, the undoable flag and the core pass on to PlayMove.
    DropMove(const MxnGameCore<T>* gameCore, int player, T pieceId, base::Point square,
             bool undoable);

    bool isDropMove() const override;
    const DropMove<T>& toDropMove() const override;
    bool operator==(const base::Move& other) const override;
    bool operator<(const base::Move& other) const override;
    std::string toMoveText(const base::MoveTextFormat& format) const override;

    // Both flags default to false; operator== and operator< compare moves by these flags.
    virtual bool isOrdinaryDropMove() const;
    virtual bool isCaptureDropMove() const;
    // The base versions throw; only capture drops hold these lists.
    virtual std::vector<base::Point> getCaptures() const;
    virtual std::vector<base::Point> getCoAttackers() const;

    T getPieceId() const { return pieceId_; }
    base::Point getSquare() const { return square_; }

protected:
    // Protected so that only the subclasses' clone copies a drop.
    DropMove(const DropMove&) = default;

    // The class name that the order's errors carry.
    virtual std::string kindName() const = 0;
    // The shared text start of each subclass's toString.
    std::string describe(const std::string& kind) const;

private:
    // True when both kind flags agree.
    bool isSameKind(const DropMove<T>& other) const;

    T pieceId_;
    base::Point square_;
};

// A stone put on an empty square.
template <typename T>
class OrdinaryDropMove : public DropMove<T> {
public:
    using DropMove<T>::DropMove;

    bool isOrdinaryDropMove() const override;
    base::Move* clone() const override;
    std::string toString() const override;

protected:
    std::string kindName() const override;
};

// A stone put down that turns over the opponent stones on the capture squares.
template <typename T>
class CaptureDropMove : public DropMove<T> {
public:
    CaptureDropMove(const MxnGameCore<T>* gameCore, int player, T pieceId, base::Point square,
                    bool undoable, const std::vector<base::Point>& captures,
                    const std::vector<base::Point>& coAttackers);

    bool isCaptureDropMove() const override;
    std::vector<base::Point> getCaptures() const override;
    std::vector<base::Point> getCoAttackers() const override;
    base::Move* clone() const override;
    std::string toString() const override;

protected:
    std::string kindName() const override;

private:
    // Copied in the constructor and returned as a copy.
    std::vector<base::Point> captures_;
    // Kept as given, like captures_.
    std::vector<base::Point> coAttackers_;
};

// Definitions come from DropMove.cpp for unsigned char only.
extern template class DropMove<unsigned char>;
extern template class OrdinaryDropMove<unsigned char>;
extern template class CaptureDropMove<unsigned char>;

}  // namespace zanthmerlow::games
