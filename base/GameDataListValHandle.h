#pragma once

#include "base/ValHandle.h"

namespace zanthmerlow::base {

class GameDataList;

// A copy of a list for its handle: the game handles and notes copied, the games shared.
GameDataList* cloneGameDataList(const GameDataList& list);

template <>
struct ValHandleCopier<GameDataList> {
    static GameDataList* copy(const GameDataList& source) { return cloneGameDataList(source); }
};

// Copy-on-write handle over a game list, the way lists travel between threads: a receiver that
// changes its copy works on its own clone.
class GameDataListValHandle : public ValHandle<GameDataList> {
public:
    GameDataListValHandle() = default;
    // Takes ownership; not rooted.
    explicit GameDataListValHandle(GameDataList* list);
    GameDataListValHandle(const GameDataListValHandle& src) = default;
    GameDataListValHandle& operator=(const GameDataListValHandle& src) = default;
    ~GameDataListValHandle() override = default;
};

}  // namespace zanthmerlow::base
