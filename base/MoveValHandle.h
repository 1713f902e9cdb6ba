#pragma once

#include <memory>
#include <set>

#include "base/ConstHandle.h"
#include "base/Move.h"

namespace zanthmerlow::base {

// Shared handle to an immutable move; any thread may read through it.
class MoveValHandle : public ConstHandle<Move> {
public:
    MoveValHandle() = default;
    explicit MoveValHandle(Move* move);
    explicit MoveValHandle(std::shared_ptr<const Move> move);
    MoveValHandle(const ConstHandle<Move>& src);
    ~MoveValHandle() override = default;
};

// Two empty handles are equal, an empty and a set one are not; otherwise Move::operator==.
bool operator==(const ConstHandle<Move>& a, const ConstHandle<Move>& b);
bool operator!=(const ConstHandle<Move>& a, const ConstHandle<Move>& b);
// Move::operator< of the two moves; an empty operand raises the handle's null error.
inline bool operator<(const ConstHandle<Move>& a, const ConstHandle<Move>& b) {
    return *a < *b;
}

// The moves of a position in the order of Move::operator<.
using MoveSet = std::set<MoveValHandle>;

}  // namespace zanthmerlow::base
