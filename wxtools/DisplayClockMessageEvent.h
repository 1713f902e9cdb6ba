#pragma once

#include <string>

#include <wx/event.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace zanthmerlow::wxtools {

// A text for the clock display, shown for a duration (the host's request) or until replaced
// (the goal position manager's).
class DisplayClockMessageEvent : public wxThreadEvent {
public:
    using Duration = boost::posix_time::time_duration;

    DisplayClockMessageEvent(int id, std::string text, Duration duration);
    DisplayClockMessageEvent(int id, std::string text);
    ~DisplayClockMessageEvent() override = default;

    std::string getText() const { return text_; }
    bool hasDuration() const { return hasDuration_; }
    // Zero when the event has no duration.
    Duration getDuration() const { return duration_; }

private:
    std::string text_;
    bool hasDuration_;
    Duration duration_;
};

wxDECLARE_EVENT(DISPLAY_CLOCK_MESSAGE_EVENT, DisplayClockMessageEvent);

}  // namespace zanthmerlow::wxtools
