/*
 * Builds a thread event of type GAME_DATA_LIST_EVENT carrying a built game list.
 */
#include "wxtools/GameDataListEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

GameDataListEvent::GameDataListEvent(int id, base::GameDataListValHandle list)
    : PayloadEvent(GAME_DATA_LIST_EVENT, id, std::move(list)) {}

}  // namespace zanthmerlow::wxtools
