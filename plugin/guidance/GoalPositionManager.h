#pragma once

#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "base/GameDataSettings.h"
#include "base/MoveTextFormat.h"
#include "base/MoveValHandle.h"
#include "base/PositionValHandle.h"
#include "plugin/common/EventSink.h"

// Shows the player the low goal, the move to carry out on the board next: the goal position
// for the board page, the move on the clock display ("Undo" for a takeback), its squares on the
// board's LEDs and a beep when a new goal arrives, as the clock settings ask. It remembers what
// it last put on the clock, so it never sends the same text twice in a row nor clears a clock
// it has not written to.
// Threading: hub's thread only; no lock.
class GoalPositionManager {
public:
    // Events go to the sink; the hub's, which drops them while the plug-in is not running.
    explicit GoalPositionManager(EventSink sink = &postToHub);
    virtual ~GoalPositionManager() = default;

    // A low goal; any part null clears the goal.
    void goalReceived(zanthmerlow::base::PositionValHandle from,
                      zanthmerlow::base::MoveValHandle move,
                      zanthmerlow::base::PositionValHandle to);
    // No goal is left.
    void setGoalPosition();
    // Brings the clock and the LEDs in line with the goal and the settings.
    void updateClockMessage();
    // Takes effect at the next updateClockMessage.
    void setGameDataSettings(const zanthmerlow::base::GameDataSettings& settings);

private:
    bool hasGoal() const;
    zanthmerlow::base::MoveTextFormat clockMoveTextFormat() const;
    // The goal move in the clock's notation, "Undo" for a takeback, empty when not found;
    // lightsLeds tells whether its squares are to be lit.
    std::string goalClockText(bool& lightsLeds) const;
    void notifyClockMessage(const std::string& text);
    void clearClockDisplay();
    void notifyLeds(const zanthmerlow::base::MoveValHandle& move);
    void notifyGoalPosition();
    void notifyPlayClockBeep(boost::posix_time::time_duration duration);

    const int id_;
    EventSink sink_;
    zanthmerlow::base::PositionValHandle goalCurrentPosition_;
    zanthmerlow::base::MoveValHandle goalMove_;
    zanthmerlow::base::PositionValHandle goalNextPosition_;
    // What this manager last did to the clock; kept across new games.
    bool clockTextShown_ = false;
    std::string clockText_;
    zanthmerlow::base::GameDataSettings gameDataSettings_;
};
