/*
 * Keeps the goal the player must carry out on the board (a from position, a move and the resulting
 * position) and mirrors it to the hub as the goal position, an optional clock beep, the move's
 * text on the clock and LEDs on the move's squares. goalReceived and setGoalPosition replace all
 * three handles together, then post the position and refresh the clock through updateClockMessage.
 * clockTextShown_ and clockText_ record what the clock shows, so a repeated text or a repeated
 * clear posts nothing.
 */
#include "plugin/guidance/GoalPositionManager.h"

#include <optional>
#include <utility>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/GameCore.h"
#include "base/LogMessage.h"
#include "base/Move.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/Point.h"
#include "base/SimpleLog.h"
#include "base/ZanthQuarnSettings.h"
#include "plugin/common/PluginMoves.h"
#include "wxtools/DisplayClockMessageEvent.h"
#include "wxtools/HubEventTypes.h"
#include "wxtools/LedEvent.h"
#include "wxtools/PositionEvent.h"
#include "wxtools/SourceIds.h"

using namespace zanthmerlow;
using base::ApplicationException;
using base::LogMessage;
using base::MoveTextFormat;
using base::MoveValHandle;
using base::Point;
using base::PositionValHandle;
using base::SimpleLog;

namespace {

constexpr int kSenderId = 539;
constexpr std::int8_t kGoalLedPattern = 1;
// The board numbers its squares row by row with 8 per row, whatever the game.
constexpr int kLedRowStride = 8;

void logLevel4(const char* operation, int typeId, const char* typeName, const std::string& text) {
    SimpleLog::writeLevel4(LogMessage(
        text, kSenderId, std::string("GoalPositionManager::") + operation, typeId, typeName));
}

// For a drop, source and dest hold the same square.
struct LedSquares {
    Point source;
    Point dest;
};

// A stone put down lights its own square; a pass lights none.
std::optional<LedSquares> ledSquaresOf(const base::Move& move) {
    if (const std::optional<Point> square = dropSquareOf(move)) {
        return LedSquares{*square, *square};
    }
    if (isPassMove(move)) {
        return std::nullopt;
    }
    return LedSquares{move.getSource(), move.getDest()};
}

// Example: x = 3, y = 1 gives 3 + 8 * 1 = 11.
std::int8_t ledSquare(const Point& square) {
    return static_cast<std::int8_t>(square.x + kLedRowStride * square.y);
}

}  // namespace

GoalPositionManager::GoalPositionManager(EventSink sink)
    : id_(wxtools::ID_GOAL_POSITION_MANAGER), sink_(std::move(sink)) {}

// A goal needs all three handles; if any is null, all three are cleared and no beep is posted. The
// position event and the clock update follow in both cases, and an ApplicationException from them
// is rethrown with this method's name.
void GoalPositionManager::goalReceived(PositionValHandle from, MoveValHandle move,
                                       PositionValHandle to) {
    try {
        if (!from.isNull() && !move.isNull() && !to.isNull()) {
            goalCurrentPosition_ = std::move(from);
            goalMove_ = std::move(move);
            goalNextPosition_ = std::move(to);
            const base::ZanthQuarnSettings clock =
                gameDataSettings_.getAnnouncementSettings().getZanthQuarnSettings();
            if (clock.getBeepBeforeOpponentMove()) {
                notifyPlayClockBeep(clock.getBeepDurationBeforeOpponentMove());
            }
        } else {
            goalCurrentPosition_ = PositionValHandle();
            goalMove_ = MoveValHandle();
            goalNextPosition_ = PositionValHandle();
        }
        notifyGoalPosition();
        updateClockMessage();
    } catch (const ApplicationException& e) {
        throw ApplicationException("Error in GoalPositionManager::goalReceived : " +
                                   e.getMessage());
    }
}

// Clears the goal, so the position event carries a null position and the clock is cleared if it
// shows text.
void GoalPositionManager::setGoalPosition() {
    goalCurrentPosition_ = PositionValHandle();
    goalMove_ = MoveValHandle();
    goalNextPosition_ = PositionValHandle();
    notifyGoalPosition();
    updateClockMessage();
}

void GoalPositionManager::setGameDataSettings(const base::GameDataSettings& settings) {
    gameDataSettings_ = settings;
}

bool GoalPositionManager::hasGoal() const {
    return !goalCurrentPosition_.isNull() && !goalMove_.isNull() && !goalNextPosition_.isNull();
}

// Without a goal the clock is cleared. Otherwise the LEDs light only when the move was found in
// the list, and the text is sent afterwards.
void GoalPositionManager::updateClockMessage() {
    if (!hasGoal()) {
        clearClockDisplay();
        return;
    }
    bool lightsLeds = false;
    const std::string text = goalClockText(lightsLeds);
    if (lightsLeds) {
        notifyLeds(goalMove_);
    }
    notifyClockMessage(text);
}

// Reads the core from goalNextPosition_, so a goal must exist. The core's default format is
// overridden from the clock settings: tab use, resolved notation and coordinate formats, an
// explicit pawn when hidden pieces are shown, and the piece translation table.
MoveTextFormat GoalPositionManager::clockMoveTextFormat() const {
    const base::GameCoreRefHandle core = goalNextPosition_.getGameCore();
    const base::ZanthQuarnSettings clock =
        gameDataSettings_.getAnnouncementSettings().getZanthQuarnSettings();
    MoveTextFormat format = core->getDefaultMoveTextFormat();
    format.useTab = true;
    format.notationFormat = core->resolveNotationFormat(clock.getNotationFormat());
    format.coordinateFormat = core->resolveCoordinateFormat(clock.getCoordinateFormat());
    if (clock.getShowHiddenPieceCharacters()) {
        format.explicitPawn = true;
    }
    format.pieceTranslationTable = clock.getPieceTranslationTable();
    return format;
}

// lightsLeds reports whether the goal move is among the position's moves. A missing takeback shows
// "Undo"; any other missing move is logged at level 1 and gives an empty text, which is still sent
// to the clock.
std::string GoalPositionManager::goalClockText(bool& lightsLeds) const {
    base::MovePlusTextListValHandle list = allMovesOf(goalCurrentPosition_);
    (*list).setDefaultMoveTextFormat(
        base::ValHandle<MoveTextFormat>(new MoveTextFormat(clockMoveTextFormat())));
    (*list).generateMoveText(false);
    const auto entry = list->findMovePlusTextByMove(goalMove_);
    lightsLeds = !entry.isNull();
    if (!entry.isNull()) {
        return entry->getMoveTextWithoutCheck();
    }
    if (goalMove_->isTakebackMove()) {
        return "Undo";
    }
    SimpleLog::writeLevel1(LogMessage(
        (boost::format("Error: could not find (non-takeback) goalMove_ in movePlusTextList! "
                       "goalMove_ is %1% movePlusTextList is [%2%] goalCurrentPosition_ is %3% "
                       "goalNextPosition_ is %4%") %
         logTextOf(goalMove_) % list->toString() % goalCurrentPosition_.toString() %
         goalNextPosition_.toString())
            .str(),
        kSenderId, "GoalPositionManager::updateClockMessage", 67, "Search fail"));
    return "";
}

void GoalPositionManager::notifyClockMessage(const std::string& text) {
    // With announcing off, any shown text is cleared and nothing new is posted.
    if (!gameDataSettings_.getAnnouncementSettings().getZanthQuarnSettings().getAnnounceMoves()) {
        clearClockDisplay();
        return;
    }
    // The same text already on the clock is not sent again.
    if (clockTextShown_ && clockText_ == text) {
        logLevel4("notifyClockMessage", 45, "clock message ignored",
                  "Clock is already displaying \"" + text + "\" ; no action needed.");
        return;
    }
    logLevel4("notifyClockMessage", 44, "clock message", "Setting clock to \"" + text + "\"");
    sink_(new wxtools::DisplayClockMessageEvent(id_, text));
    // The record changes only after the sink returns, so a throwing sink leaves it as it was.
    clockTextShown_ = true;
    clockText_ = text;
}

void GoalPositionManager::clearClockDisplay() {
    if (!clockTextShown_) {
        logLevel4("clearClockDisplay", 35, "Ignore", "Clock already cleared");
        return;
    }
    logLevel4("clearClockDisplay", 34, "Clear", "Clearing clock");
    sink_(new wxThreadEvent(wxtools::END_DISPLAY_EVENT, id_));
    clockTextShown_ = false;
    clockText_.clear();
}

void GoalPositionManager::notifyLeds(const MoveValHandle& move) {
    // With announcing off the LEDs stay dark; a pass also lights none.
    if (!gameDataSettings_.getAnnouncementSettings().getZanthQuarnSettings().getAnnounceMoves()) {
        return;
    }
    const std::optional<LedSquares> squares = ledSquaresOf(*move);
    if (!squares) {
        return;
    }
    sink_(new wxtools::LedEvent(id_, tolven::LedLumira(kGoalLedPattern, ledSquare(squares->source),
                                                       ledSquare(squares->dest))));
}

void GoalPositionManager::notifyGoalPosition() {
    // Posts goalNextPosition_, which is null when there is no goal.
    sink_(new wxtools::PositionEvent(id_, goalNextPosition_, true));
}

void GoalPositionManager::notifyPlayClockBeep(boost::posix_time::time_duration duration) {
    auto* event = new wxCommandEvent(wxtools::PLAY_CLOCK_BEEP_EVENT, id_);
    // The beep's length travels in the event's int, in milliseconds.
    event->SetInt(static_cast<int>(duration.total_milliseconds()));
    sink_(event);
}
