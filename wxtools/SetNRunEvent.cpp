/*
 * Builds a SET_N_RUN_EVENT holding one clock set-and-run setting.
 */
#include "wxtools/SetNRunEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

SetNRunEvent::SetNRunEvent(int id, tolven::SetNRun setting)
    : PayloadEvent(SET_N_RUN_EVENT, id, std::move(setting)) {}

}  // namespace zanthmerlow::wxtools
