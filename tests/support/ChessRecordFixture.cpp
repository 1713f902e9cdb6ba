/*
 * Builds small chess game records for tests: a core, start or FEN positions, and helpers that
 * append move, takeback and setup key events to an EventList. Each helper works from the position
 * of the list's last key event, found by searching from the end, so calls can be chained in game
 * order.
 */
#include "support/ChessRecordFixture.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/InitialPositionTypes.h"
#include "base/MoveTextFormat.h"
#include "base/MxnSensorBoard.h"
#include "games/InternationalChessCore.h"
#include "support/ChessTestSupport.h"

namespace zanthmerlow::base::chessrecord {

GameCoreRefHandle chessCore() {
    return GameCoreRefHandle(new games::InternationalChessCore());
}

PositionValHandle startPosition(const GameCoreRefHandle& core) {
    return core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
}

PositionValHandle fenPosition(const GameCoreRefHandle& core, const std::string& fen) {
    return testsupport::chessPosition(core, fen);
}

PositionValHandle scannedStart(const GameCoreRefHandle& core) {
    MxnSensorBoard scan(MxnLayout(8, 8));
    scan.setToBeginPosition();
    return core.createPositionFromSensorBoard(scan);
}

MoveValHandle findMove(const PositionValHandle& position, const std::string& text) {
    MoveSet moves;
    // Moves are generated at tolerance 3 and matched by their text in the core's default format;
    // the first equal text wins.
    position->generateAvailableMoves(moves, 3, false, MoveValHandle());
    const MoveTextFormat format = position.getGameCore()->getDefaultMoveTextFormat();
    for (const MoveValHandle& move : moves) {
        if (move->toMoveText(format) == text) {
            return move;
        }
    }
    // ADD_FAILURE records the failure with the position, and the throw stops the caller, which
    // cannot go on without a move.
    ADD_FAILURE() << "no move " << text << " in " << position.toString();
    throw ApplicationException("findMove: no such move");
}

PositionValHandle lastKeyPosition(const EventList& list) {
    const auto last = std::find_if(list.rbegin(), list.rend(),
                                   [](const GameEventValHandle& e) { return e.isKeyEvent(); });
    return (*last)->getPosition();
}

void play(EventList& list, const std::vector<std::string>& moves, Classification classification) {
    for (const std::string& text : moves) {
        // The last key position is looked up anew for each move, after the previous insertion.
        list.insertMoveKeyEvent(list.end(), findMove(lastKeyPosition(list), text),
                                PositionValHandle(), classification, true, false);
    }
}

void takeBackLast(EventList& list, Classification classification) {
    // The const view makes rbegin and rend resolve to the const overloads, so the search from the
    // end uses const iterators.
    const EventList& view = list;
    const auto last = std::find_if(view.rbegin(), view.rend(), [](const GameEventValHandle& e) {
        return e.isDefinitiveMoveKeyEvent();
    });
    // The takeback is built on the last key position, not on the position of the event found
    // above.
    const PositionValHandle position = lastKeyPosition(list);
    list.insertMoveKeyEvent(list.end(), position.createTakebackMove((*last)->getMove()),
                            PositionValHandle(), classification, true, false);
}

void setUp(EventList& list, const PositionValHandle& target, Classification classification) {
    list.insertMoveKeyEvent(list.end(), lastKeyPosition(list).createSetupMove(target),
                            PositionValHandle(), classification, true, false);
}

const GameEvent& key(const EventList& list, int keyNr) {
    // Searches from the front, so with duplicate key numbers the first such event is returned;
    // none found throws ApplicationException.
    const auto found = std::find_if(list.begin(), list.end(), [keyNr](const GameEventValHandle& e) {
        return e.isKeyEvent() && e.hasKeyNr(keyNr);
    });
    if (found == list.end()) {
        throw ApplicationException("key: no such key event");
    }
    return **found;
}

}  // namespace zanthmerlow::base::chessrecord
