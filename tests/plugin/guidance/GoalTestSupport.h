#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/event.h>

#include "base/GameCoreRefHandle.h"
#include "base/MoveValHandle.h"
#include "base/PositionValHandle.h"
#include "plugin/common/EventSink.h"

namespace goals_test {

// The events a component posts, kept in order, with one short text each:
//   MoveEvent           "<id> none" or "<id> <move>", a takeback as "undo <move>"
//   clock text          "clock <text>"; the end of display "clear clock"
//   LEDs                "leds <pattern> <start> <end>"
//   goal position       "goal" or "goal null"
//   beep                "beep <ms>"
// Moves are written in their game's default move-text format.
class RecordedEvents {
public:
    EventSink sink();
    // The texts of the events posted since the last call.
    std::vector<std::string> take();
    const std::vector<std::unique_ptr<wxEvent>>& events() const { return events_; }

private:
    std::vector<std::unique_ptr<wxEvent>> events_;
    std::size_t taken_ = 0;
};

std::string textOf(const wxEvent& event);
// A move in the game's default move-text format; a takeback as "undo " and the move.
std::string textOf(const zanthmerlow::base::MoveValHandle& move,
                   const zanthmerlow::base::GameCoreRefHandle& core);

// The move with this text (default format, check marks left out) in the position; throws
// std::invalid_argument when there is none.
zanthmerlow::base::MoveValHandle moveOf(const zanthmerlow::base::PositionValHandle& position,
                                        const std::string& moveText);
// The position after the moves, given by their texts, from the start.
zanthmerlow::base::PositionValHandle after(zanthmerlow::base::PositionValHandle position,
                                           const std::vector<std::string>& moveTexts);

zanthmerlow::base::GameCoreRefHandle chess();
zanthmerlow::base::GameCoreRefHandle internationalDraughts();
zanthmerlow::base::GameCoreRefHandle reversi();
zanthmerlow::base::PositionValHandle startOf(const zanthmerlow::base::GameCoreRefHandle& core);

}  // namespace goals_test
