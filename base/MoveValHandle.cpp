#include "base/MoveValHandle.h"

namespace zanthmerlow::base {

MoveValHandle::MoveValHandle(Move* move) : ConstHandle<Move>(move) {}

MoveValHandle::MoveValHandle(const ConstHandle<Move>& src) : ConstHandle<Move>(src) {}

}  // namespace zanthmerlow::base
