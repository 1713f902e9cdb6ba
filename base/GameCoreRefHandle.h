#pragma once

#include <string>
#include <vector>

#include "base/ConstHandle.h"
#include "base/GameCore.h"

namespace zanthmerlow::base {

// Shared handle to an immutable game core. Its forwarders hand the core a copy of this handle,
// so the positions it creates can keep one.
class GameCoreRefHandle : public ConstHandle<GameCore> {
public:
    GameCoreRefHandle() = default;
    explicit GameCoreRefHandle(GameCore* core);
    GameCoreRefHandle(const ConstHandle<GameCore>& src);
    ~GameCoreRefHandle() override = default;

    PositionValHandle createPositionFromFen(std::string fen, bool ignoreExtraFenFields) const;
    PositionValHandle createPositionFromPluginFen(std::string text) const;
    PositionValHandle createPositionFromSensorBoard(const MxnSensorBoard& sensorBoard) const;
    PositionValHandle createInitialPosition(int startType) const;
    std::vector<GameTag> getExtraGameTags() const;
};

// Two empty handles are equal, an empty and a set one are not; otherwise cores with equal names.
bool operator==(const ConstHandle<GameCore>& a, const ConstHandle<GameCore>& b);
bool operator!=(const ConstHandle<GameCore>& a, const ConstHandle<GameCore>& b);

}  // namespace zanthmerlow::base
