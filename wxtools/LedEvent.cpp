/*
 * Builds an LED_EVENT whose payload is the given board LED pattern.
 */
#include "wxtools/LedEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

LedEvent::LedEvent(int id, tolven::LedLumira pattern)
    : PayloadEvent(LED_EVENT, id, std::move(pattern)) {}

}  // namespace zanthmerlow::wxtools
