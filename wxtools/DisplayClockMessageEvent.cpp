/*
 * Builds a DISPLAY_CLOCK_MESSAGE_EVENT in two forms. The first takes a duration and sets
 * hasDuration_ to true. The second has no duration: hasDuration_ is false and the stored duration
 * is zero.
 */
#include "wxtools/DisplayClockMessageEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

DisplayClockMessageEvent::DisplayClockMessageEvent(int id, std::string text, Duration duration)
    : wxThreadEvent(DISPLAY_CLOCK_MESSAGE_EVENT, id),
      text_(std::move(text)),
      hasDuration_(true),
      duration_(duration) {}

DisplayClockMessageEvent::DisplayClockMessageEvent(int id, std::string text)
    : wxThreadEvent(DISPLAY_CLOCK_MESSAGE_EVENT, id),
      text_(std::move(text)),
      hasDuration_(false),
      duration_(0, 0, 0) {}

}  // namespace zanthmerlow::wxtools
