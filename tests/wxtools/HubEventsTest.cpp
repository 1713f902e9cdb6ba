/*
 * Checks the hub's event types and payload events. It checks that all 27 wxEventType values are
 * distinct and none is wxEVT_NULL, that null handles are accepted as payloads, and how a clock
 * message tells whether it has a duration. It also checks that a program move text must be SAN,
 * how NewGameEvent picks its type, that Clone and copy keep the payload, and the texts of a
 * reconstructor status.
 */
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "games/GameCoreMaker.h"
#include "wxtools/HubEvents.h"

namespace zanthmerlow::wxtools {
namespace {

using boost::posix_time::milliseconds;

TEST(HubEventsTest, EveryEventTypeIsDistinct) {
    // A std::set drops duplicates, so a size of 27 for 27 listed entries shows that no two types
    // are equal.
    const std::set<wxEventType> types{GAME_DATA_LIST_EVENT,
                                      POSITION_EVENT,
                                      SHOW_DIALOG_EVENT,
                                      HIDE_DIALOG_EVENT,
                                      END_DISPLAY_EVENT,
                                      TOGGLE_ROTATED_EVENT,
                                      MOVE_NOW_EVENT,
                                      START_SETUP_EVENT,
                                      TRIGGER_GAME_SETTINGS_CHANGED,
                                      PLAY_CLOCK_BEEP_EVENT,
                                      PROCESS_TASKS_EVENT,
                                      LED_EVENT,
                                      DISPLAY_CLOCK_MESSAGE_EVENT,
                                      SET_N_RUN_EVENT,
                                      WRITE_COM_PORT_EVENT,
                                      PORT_STATUS_EVENT,
                                      BOARD_STATUS_EVENT,
                                      RECONSTRUCTOR_STATUS_EVENT,
                                      CLOCK_DATA_EVENT,
                                      GAME_CORE_EVENT,
                                      MOVE_EVENT,
                                      GAME_RESULT_EVENT,
                                      NEW_GAME_EVENT,
                                      STOP_SETUP_EVENT,
                                      GAME_DATA_SETTINGS_EVENT,
                                      PROGRAM_MOVE_TEXT_EVENT,
                                      MAGIC_PIECE_EVENT};
    EXPECT_EQ(types.size(), 27u);
    EXPECT_EQ(types.count(wxEVT_NULL), 0u);
}

TEST(HubEventsTest, NullPayloadsAreValid) {
    const PositionEvent position(ID_DLL_CONNECTION, base::PositionValHandle(), true);
    EXPECT_TRUE(position.getPosition().isNull());
    // The third constructor argument is the stable flag that isStable reports.
    EXPECT_TRUE(position.isStable());
    EXPECT_EQ(position.GetId(), ID_DLL_CONNECTION);
    EXPECT_EQ(position.GetEventType(), POSITION_EVENT);

    const MoveEvent noMove(ID_PROGRAM_MOVE_PARSER, base::PositionValHandle(), base::MoveValHandle(),
                           base::PositionValHandle());
    EXPECT_TRUE(noMove.getFromPosition().isNull());
    EXPECT_TRUE(noMove.getMove().isNull());
    EXPECT_TRUE(noMove.getToPosition().isNull());
}

TEST(HubEventsTest, ClockMessageWithAndWithoutDuration) {
    // Without a duration, hasDuration is false and getDuration still answers 0 ms, so a reader
    // must check hasDuration to tell a zero duration from none.
    const DisplayClockMessageEvent timed(ID_DLL_CONNECTION, "e2e4", milliseconds(1500));
    EXPECT_TRUE(timed.hasDuration());
    EXPECT_EQ(timed.getDuration(), milliseconds(1500));
    const DisplayClockMessageEvent untimed(ID_GOAL_POSITION_MANAGER, "Nf3");
    EXPECT_EQ(untimed.getText(), "Nf3");
    EXPECT_FALSE(untimed.hasDuration());
    EXPECT_EQ(untimed.getDuration(), milliseconds(0));
}

TEST(HubEventsTest, ProgramMoveTextNeedsSan) {
    // With the fourth argument false, construction throws ArgumentException; the third argument is
    // the colour that isWhite reports.
    EXPECT_THROW(ProgramMoveTextEvent(ID_DLL_CONNECTION, "e2-e4", true, false),
                 base::ArgumentException);
    const ProgramMoveTextEvent event(ID_DLL_CONNECTION, "e4", false, true);
    EXPECT_EQ(event.getMoveText(), "e4");
    EXPECT_FALSE(event.isWhite());
}

TEST(HubEventsTest, NewGameKindPicksTheType) {
    const base::GameCoreRefHandle core = games::GameCoreMaker::makeGameCoreByGameType(0);
    // The third argument picks the type: false gives NEW_GAME_EVENT and true gives
    // STOP_SETUP_EVENT. The last argument is the player to move.
    const NewGameEvent newGame(ID_SPECIAL_COMMAND_MANAGER, core.createInitialPosition(0), false, 1);
    EXPECT_EQ(newGame.GetEventType(), NEW_GAME_EVENT);
    EXPECT_TRUE(newGame.getPosition().isNotNull());
    const NewGameEvent stopSetup(ID_SPECIAL_COMMAND_MANAGER, base::PositionValHandle(), true,
                                 games::BLACK);
    EXPECT_EQ(stopSetup.GetEventType(), STOP_SETUP_EVENT);
    EXPECT_EQ(stopSetup.getPlayerToMove(), games::BLACK);
}

TEST(HubEventsTest, FullCopiesKeepTheirPayload) {
    const MagicPieceEvent magic(ID_SPECIAL_COMMAND_MANAGER,
                                base::MagicPieceInfo(base::Point(3, 5), games::WHITE));
    // Clone returns a base wxEvent, so the dynamic_cast checks that the copy keeps the derived
    // type and its payload.
    std::unique_ptr<wxEvent> clone(magic.Clone());
    const auto& copy = dynamic_cast<const MagicPieceEvent&>(*clone);
    EXPECT_EQ(copy.getMagicPieceInfo().getSquare().x, 3);
    EXPECT_EQ(copy.getMagicPieceInfo().getSquare().y, 5);
    EXPECT_EQ(copy.getMagicPieceInfo().getColor(), games::WHITE);
    EXPECT_EQ(copy.GetId(), ID_SPECIAL_COMMAND_MANAGER);

    const WriteComPortEvent port(ID_CONNECTION_PANEL,
                                 tolven::PortDescriptor("/dev/ttyUSB0", "USB serial", 0));
    // copy returns the derived type directly and keeps the event type; the descriptor's text joins
    // its name and description with one blank.
    std::unique_ptr<WriteComPortEvent> portCopy(port.copy());
    EXPECT_EQ(portCopy->getPortDescriptor().toString(), "/dev/ttyUSB0 USB serial");
    EXPECT_EQ(portCopy->GetEventType(), WRITE_COM_PORT_EVENT);
}

TEST(HubEventsTest, ReconstructorStatusTexts) {
    // A default status is thread OK with an empty message, which gives "Thread OK: " with a
    // trailing blank.
    EXPECT_EQ(reconstructor::ReconstructorStatus().toString(), "Thread OK: ");
    const ReconstructorStatusEvent event(ID_RECONSTRUCTOR_CONNECTION,
                                         reconstructor::ReconstructorStatus(false, "stage failed"));
    EXPECT_FALSE(event.getReconstructorStatus().isThreadOk());
    EXPECT_EQ(event.getReconstructorStatus().toString(), "Thread crashed: stage failed");
}

}  // namespace
}  // namespace zanthmerlow::wxtools
