/*
 * Turns hub events into short texts that tests compare as strings, and provides a sink that
 * refuses every event. summaryOf tests the event type against each known hub event type in turn,
 * casts the event to that type, and appends the fields the tests check after the type's label and
 * source id; any other type yields "OTHER" with its id. summariesOf and summariesIn apply it to a
 * stored list or to a recorder's current contents. summariesIn goes through eventsIn, whose raw
 * pointers stay owned by the recorder.
 */
#include "HubEventTexts.h"

#include <sstream>

#include "base/ApplicationException.h"
#include "wxtools/HubEvents.h"

namespace zanthmerlow::plugintest {

namespace {

// Only the stability word follows the id here, plus " null" for a null position, giving texts such
// as "POSITION 902 stable null".
std::string positionSummary(const wxtools::PositionEvent& event) {
    std::ostringstream text;
    text << "POSITION " << event.GetId() << (event.isStable() ? " stable" : " unstable");
    if (event.getPosition().isNull()) {
        text << " null";
    }
    return text.str();
}

}  // namespace

std::string summaryOf(const wxEvent& event) {
    // Built once, with its leading blank, so every branch below can append it directly.
    const std::string id = " " + std::to_string(event.GetId());
    const wxEventType type = event.GetEventType();
    if (type == wxtools::POSITION_EVENT) {
        return positionSummary(static_cast<const wxtools::PositionEvent&>(event));
    }
    // Both event types are read through the NewGameEvent class, so one cast serves both and only
    // the label differs.
    if (type == wxtools::NEW_GAME_EVENT || type == wxtools::STOP_SETUP_EVENT) {
        const auto& newGame = static_cast<const wxtools::NewGameEvent&>(event);
        return std::string(type == wxtools::NEW_GAME_EVENT ? "NEW_GAME" : "STOP_SETUP") + id + " " +
               std::to_string(newGame.getPlayerToMove());
    }
    // The side of a move-now travels as the command event's integer, so it is read through the
    // wxCommandEvent base.
    if (type == wxtools::MOVE_NOW_EVENT) {
        return "MOVE_NOW" + id + " " +
               std::to_string(static_cast<const wxCommandEvent&>(event).GetInt());
    }
    if (type == wxtools::START_SETUP_EVENT) {
        return "START_SETUP" + id;
    }
    if (type == wxtools::MAGIC_PIECE_EVENT) {
        const auto& magic = static_cast<const wxtools::MagicPieceEvent&>(event);
        return "MAGIC_PIECE" + id + " " + std::to_string(magic.getMagicPieceInfo().getColor());
    }
    if (type == wxtools::PORT_STATUS_EVENT) {
        // The connected or disconnected word ends in a blank, so the port's message follows it
        // separated, as in "PORT_STATUS 902 disconnected Disconnected.".
        const auto status = static_cast<const wxtools::PortStatusEvent&>(event).getPortStatus();
        return "PORT_STATUS" + id + (status.isConnected() ? " connected " : " disconnected ") +
               status.getMessage();
    }
    if (type == wxtools::BOARD_STATUS_EVENT) {
        return "BOARD_STATUS" + id + " " +
               static_cast<const wxtools::BoardStatusEvent&>(event).getBoardStatus().getMessage();
    }
    if (type == wxtools::CLOCK_DATA_EVENT) {
        return "CLOCK_DATA" + id;
    }
    if (type == wxtools::SET_N_RUN_EVENT) {
        return "SET_N_RUN" + id;
    }
    // Types not listed fall through to here, so any event still gets a text that a test can
    // compare.
    return "OTHER" + id;
}

std::vector<std::string> summariesOf(const Events& events, std::size_t from) {
    std::vector<std::string> texts;
    for (std::size_t i = from; i < events.size(); ++i) {
        texts.push_back(summaryOf(*events[i]));
    }
    return texts;
}

// waitUntil with a zero timeout only gives access to the recorded list. The predicate copies every
// pointer and returns true at once, so nothing is waited for. The pointers stay owned by the
// recorder.
std::vector<const wxEvent*> eventsIn(testsupport::EventRecorder& recorder) {
    std::vector<const wxEvent*> events;
    recorder.waitUntil(
        [&](const Events& recorded) {
            for (const auto& event : recorded) {
                events.push_back(event.get());
            }
            return true;
        },
        std::chrono::milliseconds(0));
    return events;
}

std::vector<std::string> summariesIn(testsupport::EventRecorder& recorder) {
    std::vector<std::string> texts;
    for (const wxEvent* event : eventsIn(recorder)) {
        texts.push_back(summaryOf(*event));
    }
    return texts;
}

// Deletes the event before throwing, because posting hands the event over, and throws the refusal
// text that the failure tests expect at the end of each wrapped message.
EventSink refusingSink() {
    return [](wxEvent* event) {
        delete event;
        throw base::ArgumentException("Heart::MyQueueEvent : Heart is not initialized!");
    };
}

}  // namespace zanthmerlow::plugintest
