/*
 * Builds a thread event of type GAME_RESULT_EVENT carrying a reconstructed game result.
 */
#include "wxtools/GameResultEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

GameResultEvent::GameResultEvent(int id, base::GameResult result)
    : PayloadEvent(GAME_RESULT_EVENT, id, std::move(result)) {}

}  // namespace zanthmerlow::wxtools
