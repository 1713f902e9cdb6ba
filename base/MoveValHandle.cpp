/*
 * Wraps moves in shared handles and compares handles by the moves they point to rather than by
 * pointer. Two handles to distinct but equal Move objects are therefore equal.
 */
#include "base/MoveValHandle.h"

#include <utility>

namespace zanthmerlow::base {

MoveValHandle::MoveValHandle(Move* move) : ConstHandle<Move>(move) {}

MoveValHandle::MoveValHandle(std::shared_ptr<const Move> move)
    : ConstHandle<Move>(std::move(move)) {}

MoveValHandle::MoveValHandle(const ConstHandle<Move>& src) : ConstHandle<Move>(src) {}

bool operator==(const ConstHandle<Move>& a, const ConstHandle<Move>& b) {
    // Keeps the dereference below off empty handles.
    if (a.isNull() || b.isNull()) {
        return a.isNull() && b.isNull();
    }
    return *a == *b;
}

bool operator!=(const ConstHandle<Move>& a, const ConstHandle<Move>& b) {
    return !(a == b);
}

}  // namespace zanthmerlow::base
