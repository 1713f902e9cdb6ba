#pragma once

#include "base/ValHandle.h"

namespace zanthmerlow::base {

class GameData;

// A copy of a record for its handle: every member copied, the events shared copy-on-write.
GameData* cloneGameData(const GameData& gameData);

template <>
struct ValHandleCopier<GameData> {
    static GameData* copy(const GameData& source) { return cloneGameData(source); }
};

// Copy-on-write handle over a game record; the way records travel between components and
// threads. One thread uses a handle at a time; a thread that changes a shared record gets its
// own clone.
class GameDataValHandle : public ValHandle<GameData> {
public:
    GameDataValHandle() = default;
    // Takes ownership; not rooted.
    explicit GameDataValHandle(GameData* gameData);
    GameDataValHandle(const ValHandle<GameData>& src);
    GameDataValHandle(const GameDataValHandle& src) = default;
    GameDataValHandle& operator=(const GameDataValHandle& src) = default;
    ~GameDataValHandle() override = default;
};

}  // namespace zanthmerlow::base
