/*
 * Builds game records step by step as the reconstruction fills them. Each call appends an accepted
 * move key event derived from the record's last key position, so calls must come in game order.
 * play looks a move text up among that position's moves. takeBack, setUp and end ask the position
 * for a take-back, setup or result move. The clock overload plays the move and then stamps the
 * newest event.
 */
#include "support/RecordBuilder.h"

#include <algorithm>

#include "base/GameData.h"
#include "base/GameDataSettings.h"
#include "base/GameEvent.h"
#include "base/InitialPositionTypes.h"
#include "support/ChessRecordFixture.h"

namespace zanthmerlow::base::recordbuilder {

// Both clocks are built from the given seconds with the same other arguments, so clockReading(300,
// 295) gives White 300 s and Black 295 s.
ClockData clockReading(int whiteSeconds, int blackSeconds) {
    using boost::posix_time::seconds;
    return ClockData(BwTimeClock(true, seconds(whiteSeconds), 1, 0, 0, 0),
                     BwTimeClock(true, seconds(blackSeconds), 1, 0, 0, 0), true, true, true, false,
                     true, false, true);
}

// A null setup starts the record from the core's default position with INIT_DEFAULT. Any other
// setup starts from that position with INIT_SETUP.
RecordBuilder::RecordBuilder(const GameCoreRefHandle& core, int id, const PositionValHandle& setup)
    : game_(new GameData(
          core, GameDataSettings(),
          setup.isNull() ? InitialPositionTypes::INIT_DEFAULT : InitialPositionTypes::INIT_SETUP,
          setup, id)) {}

RecordBuilder& RecordBuilder::play(const std::vector<std::string>& moves) {
    // Each text is looked up only after the previous move has been appended, so it is matched
    // against the position that move produced.
    for (const std::string& text : moves) {
        play(chessrecord::findMove(lastKeyPosition(), text));
    }
    return *this;
}

RecordBuilder& RecordBuilder::play(const MoveValHandle& move) {
    game_->appendMoveKeyEvent(move, PositionValHandle(), Classification::Accepted, true, false);
    return *this;
}

RecordBuilder& RecordBuilder::play(const std::string& move, const ClockData& clock) {
    play({move});
    // The reconstruction stamps the clock on the key event; the record has no editing operation
    // for it, so the test reaches into its own unshared copy of the list.
    auto& events = const_cast<EventList&>(game_->getEventList());
    (*events.back()).setClockData(clock);
    return *this;
}

RecordBuilder& RecordBuilder::takeBack() {
    const EventList& events = game_->getEventList();
    // Searches from the newest event backwards for the last definitive move key event. At least
    // one must exist, because the result is dereferenced without a check.
    const auto last = std::find_if(events.rbegin(), events.rend(), [](const GameEventValHandle& e) {
        return e.isDefinitiveMoveKeyEvent();
    });
    game_->appendMoveKeyEvent(lastKeyPosition().createTakebackMove((*last)->getMove()),
                              PositionValHandle(), Classification::Accepted, true, false);
    return *this;
}

RecordBuilder& RecordBuilder::setUp(const PositionValHandle& target) {
    game_->appendMoveKeyEvent(lastKeyPosition().createSetupMove(target), PositionValHandle(),
                              Classification::Accepted, true, false);
    return *this;
}

RecordBuilder& RecordBuilder::end(const GameResult& result) {
    game_->appendMoveKeyEvent(lastKeyPosition().createResultMove(result), PositionValHandle(),
                              Classification::Accepted, true, false);
    return *this;
}

RecordBuilder& RecordBuilder::closeScans() {
    game_->setScansClosed(true);
    return *this;
}

PositionValHandle RecordBuilder::lastKeyPosition() const {
    return game_->getLastKeyPosition();
}

}  // namespace zanthmerlow::base::recordbuilder
