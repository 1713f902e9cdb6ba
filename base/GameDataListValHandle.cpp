/*
 * Defines the clone used when a shared list handle is written to, and the owning handle
 * constructor.
 */
#include "base/GameDataListValHandle.h"

#include "base/GameDataList.h"

namespace zanthmerlow::base {

GameDataList* cloneGameDataList(const GameDataList& list) {
    return new GameDataList(list);
}

GameDataListValHandle::GameDataListValHandle(GameDataList* list) : ValHandle<GameDataList>(list) {}

}  // namespace zanthmerlow::base
