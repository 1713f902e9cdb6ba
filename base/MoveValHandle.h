#pragma once

#include <set>

#include "base/ConstHandle.h"
#include "base/Move.h"

namespace zanthmerlow::base {

// Shared handle to an immutable move; any thread may read through it.
class MoveValHandle : public ConstHandle<Move> {
public:
    MoveValHandle() = default;
    explicit MoveValHandle(Move* move);
    MoveValHandle(const ConstHandle<Move>& src);
    ~MoveValHandle() override = default;
};

// The moves of a position in the order of Move::operator< (ConstHandle's operator<).
using MoveSet = std::set<MoveValHandle>;

}  // namespace zanthmerlow::base
