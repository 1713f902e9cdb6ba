/*
 * Implements the handle through which immutable game cores are shared. Each position-creating call
 * forwards to the core and passes this handle as the self argument, so the core can store it in
 * the position it builds. Handle equality is defined for null handles too, and otherwise defers to
 * the cores' name comparison.
 */
#include "base/GameCoreRefHandle.h"

#include "base/PositionValHandle.h"

namespace zanthmerlow::base {

GameCoreRefHandle::GameCoreRefHandle(GameCore* core) : ConstHandle<GameCore>(core) {}

GameCoreRefHandle::GameCoreRefHandle(const ConstHandle<GameCore>& src)
    : ConstHandle<GameCore>(src) {}

PositionValHandle GameCoreRefHandle::createPositionFromFen(std::string fen,
                                                           bool ignoreExtraFenFields) const {
    // *this is both the core being called and the self handle the core keeps in the new position.
    return (*this)->createPositionFromFen(*this, std::move(fen), ignoreExtraFenFields);
}

PositionValHandle GameCoreRefHandle::createPositionFromPluginFen(std::string text) const {
    return (*this)->createPositionFromPluginFen(*this, std::move(text));
}

PositionValHandle GameCoreRefHandle::createPositionFromSensorBoard(
    const MxnSensorBoard& sensorBoard) const {
    return (*this)->createPositionFromSensorBoard(*this, sensorBoard);
}

PositionValHandle GameCoreRefHandle::createInitialPosition(int startType) const {
    return (*this)->createInitialPosition(*this, startType);
}

std::vector<GameTag> GameCoreRefHandle::getExtraGameTags() const {
    return (*this)->getExtraGameTags();
}

bool operator==(const ConstHandle<GameCore>& a, const ConstHandle<GameCore>& b) {
    // Nulls are checked first so that a null handle is never dereferenced; two nulls count as
    // equal.
    if (a.isNull() || b.isNull()) {
        return a.isNull() && b.isNull();
    }
    return *a == *b;
}

bool operator!=(const ConstHandle<GameCore>& a, const ConstHandle<GameCore>& b) {
    return !(a == b);
}

}  // namespace zanthmerlow::base
