#pragma once

#include "games/PlayMove.h"

namespace zanthmerlow::games {

// The player to move does nothing. Passes of both players are equal and sort after every
// other play move.
template <typename T>
class PassMove : public PlayMove<T> {
public:
    PassMove(const MxnGameCore<T>* gameCore, int player, bool undoable);

    bool isPassMove() const override;
    const PassMove<T>& toPassMove() const override;
    bool operator==(const base::Move& other) const override;
    bool operator<(const base::Move& other) const override;
    base::Move* clone() const override;
    std::string toString() const override;
    std::string toMoveText(const base::MoveTextFormat& format) const override;
    std::string toPluginText() const override;
};

extern template class PassMove<unsigned char>;
extern template class PassMove<unsigned short>;

}  // namespace zanthmerlow::games
