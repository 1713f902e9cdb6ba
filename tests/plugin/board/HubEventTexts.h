#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <wx/event.h>

#include "plugin/common/EventSink.h"
#include "support/EventRecorder.h"
#include "support/Patience.h"

namespace zanthmerlow::plugintest {

using Events = std::vector<std::unique_ptr<wxEvent>>;

using testsupport::kPatience;

// A short text for an event: its type's name, its source id and what the tests compare
// ("POSITION 902 stable", "MOVE_NOW 910 4", "STOP_SETUP 910 2", "PORT_STATUS 902 connected ...").
std::string summaryOf(const wxEvent& event);
std::vector<std::string> summariesOf(const Events& events, std::size_t from = 0);

// What the recorder holds now: the events (alive as long as the recorder) and their texts.
std::vector<const wxEvent*> eventsIn(testsupport::EventRecorder& recorder);
std::vector<std::string> summariesIn(testsupport::EventRecorder& recorder);

// A sink that answers like the hub outside Initialized: it frees the event and throws the
// hub's refusal.
EventSink refusingSink();

}  // namespace zanthmerlow::plugintest
