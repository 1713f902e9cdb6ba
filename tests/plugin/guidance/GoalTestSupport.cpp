/*
 * Support for the goal tests. RecordedEvents owns every event posted through its sink and renders
 * the new ones as short texts on each take. moveOf finds a legal move by its default text, after
 * plays a list of such texts in order, and the core and start helpers build the games used.
 */
#include "GoalTestSupport.h"

#include <stdexcept>

#include "base/GameCore.h"
#include "base/Move.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/MoveTextFormat.h"
#include "games/InternationalChessCore.h"
#include "games/InternationalDraughtsCore.h"
#include "games/ReversiCore.h"
#include "plugin/common/PluginMoves.h"
#include "wxtools/HubEvents.h"

namespace goals_test {

using namespace zanthmerlow;
using base::GameCoreRefHandle;
using base::MoveValHandle;
using base::PositionValHandle;

EventSink RecordedEvents::sink() {
    // Wraps each posted pointer in a unique_ptr, so this recorder owns the events; the lambda
    // captures this, so the recorder must outlive anything that holds the sink.
    return [this](wxEvent* event) { events_.emplace_back(event); };
}

std::vector<std::string> RecordedEvents::take() {
    std::vector<std::string> texts;
    // taken_ moves forward so each event is rendered once, while events_ keeps all of them for
    // events().
    for (; taken_ < events_.size(); ++taken_) {
        texts.push_back(textOf(*events_[taken_]));
    }
    return texts;
}

std::string textOf(const MoveValHandle& move, const base::GameCoreRefHandle& core) {
    // Recursive, so a takeback of a takeback reads "undo undo <move>".
    if (move->isTakebackMove()) {
        return "undo " + textOf(move->getTakenBackMove(), core);
    }
    return move->toMoveText(core->getDefaultMoveTextFormat());
}

std::string textOf(const wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxtools::MOVE_EVENT) {
        const auto& moveEvent = static_cast<const wxtools::MoveEvent&>(event);
        const MoveValHandle move = moveEvent.getMove();
        // Starts with the event id so tests can tell senders apart; the move is written with the
        // core of the event's from-position.
        return std::to_string(event.GetId()) + " " +
               (move.isNull() ? "none" : textOf(move, moveEvent.getFromPosition().getGameCore()));
    }
    if (type == wxtools::DISPLAY_CLOCK_MESSAGE_EVENT) {
        return "clock " + static_cast<const wxtools::DisplayClockMessageEvent&>(event).getText();
    }
    if (type == wxtools::END_DISPLAY_EVENT) {
        return "clear clock";
    }
    if (type == wxtools::LED_EVENT) {
        const auto leds = static_cast<const wxtools::LedEvent&>(event).getLedLumira();
        return "leds " + std::to_string(leds.getPattern()) + " " + std::to_string(leds.getStart()) +
               " " + std::to_string(leds.getEnd());
    }
    if (type == wxtools::POSITION_EVENT) {
        const bool null = static_cast<const wxtools::PositionEvent&>(event).getPosition().isNull();
        return null ? "goal null" : "goal";
    }
    if (type == wxtools::PLAY_CLOCK_BEEP_EVENT) {
        return "beep " + std::to_string(static_cast<const wxCommandEvent&>(event).GetInt());
    }
    // Any other event type still produces a line, so it shows up in comparisons instead of being
    // dropped.
    return "unexpected event";
}

MoveValHandle moveOf(const PositionValHandle& position, const std::string& moveText) {
    base::MovePlusTextListValHandle list = allMovesOf(position);
    (*list).generateMoveText(false);
    for (const MoveValHandle& move : list->getMoves()) {
        // The comparison ignores check marks, so "Qh5" matches whether or not the move gives
        // check; the first match in the set's order is returned.
        if (list->findMovePlusTextByMove(move)->getMoveTextWithoutCheck() == moveText) {
            return move;
        }
    }
    // The message includes the position and every move text, so a mistyped test move is easy to
    // spot.
    throw std::invalid_argument("no move " + moveText + " in " + position.toString() + ": " +
                                list->toString());
}

PositionValHandle after(PositionValHandle position, const std::vector<std::string>& moveTexts) {
    for (const std::string& text : moveTexts) {
        // Each text is looked up in the position reached so far, so the texts must be legal one
        // after another; an unknown text throws from moveOf.
        position.performMove(moveOf(position, text));
    }
    return position;
}

GameCoreRefHandle chess() {
    // Each call builds a new core.
    return GameCoreRefHandle(new games::InternationalChessCore());
}

GameCoreRefHandle internationalDraughts() {
    return GameCoreRefHandle(new games::InternationalDraughtsCore());
}

GameCoreRefHandle reversi() {
    return GameCoreRefHandle(new games::Reversi8x8Core());
}

PositionValHandle startOf(const GameCoreRefHandle& core) {
    return core.createInitialPosition(0);
}

}  // namespace goals_test
