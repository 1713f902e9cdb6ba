/*
 * Turns each output record of the reconstruction chain into hub events. updated logs the record's
 * structure and walks its events under a root guard. For each init or move key event not yet
 * outputted, it sends a key position, a move followed by its key, or a game result. If the record
 * holds no key event at all, it sends a null key instead. It then sends a status taken from the
 * record's notes. Every event goes through sink_, tagged with the connection's id.
 */
#include "plugin/reconstruction/ReconstructorChangesListener.h"

#include <utility>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "base/LogMessage.h"
#include "base/Move.h"
#include "base/RootGuard.h"
#include "base/SimpleLog.h"
#include "plugin/common/PluginMoves.h"
#include "reconstructor/ReconstructorStatus.h"
#include "wxtools/GameResultEvent.h"
#include "wxtools/MoveEvent.h"
#include "wxtools/PositionEvent.h"
#include "wxtools/ReconstructorStatusEvent.h"
#include "wxtools/SourceIds.h"

using namespace zanthmerlow;
using base::ApplicationException;
using base::GameData;
using base::GameDataValHandle;
using base::GameEventValHandle;
using base::LogMessage;
using base::MoveValHandle;
using base::PositionValHandle;
using base::SimpleLog;

namespace {

constexpr int kSenderId = 531;
const char* const kSenderName = "ReconstructorChangesListener";
// Notes with this code carry the status text; when several match, the last one wins.
constexpr int kStatusNoteCode = 1024;

}  // namespace

ReconstructorChangesListener::ReconstructorChangesListener(EventSink sink)
    : id_(wxtools::ID_RECONSTRUCTOR_CONNECTION), sink_(std::move(sink)) {}

void ReconstructorChangesListener::updated(GameDataValHandle output) {
    try {
        const GameData& record = *std::as_const(output);
        SimpleLog::writeLevel4(LogMessage(
            (boost::format("Received GameDataValHandle output, looking for non-outputted init/key "
                           "events... Structure: %1% #outputted=%2% #non-outputted=%3%") %
             record.toStructureString() % record.countOutputtedEvents() %
             record.countNonOutputtedEvents())
                .str(),
            kSenderId, kSenderName, 81, "Entry"));
        {
            // The guard's scope covers only the event walk; sendStatus runs after it has been
            // released.
            base::RootGuard<GameDataValHandle> rooted(output);
            if (!sendNewEvents(record)) {
                SimpleLog::writeLevel3(LogMessage("No keys in list; sending null key", kSenderId,
                                                  kSenderName, 82, "No keys"));
                sendKey(PositionValHandle());
            }
        }
        sendStatus(record);
    } catch (const ApplicationException& e) {
        throw ApplicationException(
            (boost::format("ReconstructorChangesListener::updated encountered exception: %1%") %
             e.getMessage())
                .str());
    }
}

// lastPosition follows every key event, whether outputted or not, so a new move's from position is
// the key before it. Example: init P0 (outputted), move m1 to P1 (outputted), move m2 to P2 (new)
// gives one MoveEvent P1→m2→P2, then key P2. This returns true even when every key was already
// outputted; then nothing is sent, and no null key either.
bool ReconstructorChangesListener::sendNewEvents(const GameData& output) {
    bool anyKey = false;
    PositionValHandle lastPosition;
    for (const GameEventValHandle& event : output.getEventList()) {
        // Scan and clock events are skipped and leave lastPosition as it was.
        if (!event.isInitKeyEvent() && !event.isMoveKeyEvent()) {
            continue;
        }
        if (!event.isOutputted()) {
            sendNewKey(lastPosition, event);
        }
        anyKey = true;
        // A game-end move also updates lastPosition, to its event's position.
        lastPosition = event->getPosition();
    }
    return anyKey;
}

// If the first key event is a move, from is still the null handle.
void ReconstructorChangesListener::sendNewKey(const PositionValHandle& from,
                                              const GameEventValHandle& event) {
    if (event.isInitKeyEvent()) {
        sendKey(event->getPosition());
        return;
    }
    const MoveValHandle move = event->getMove();
    if (move->isGameEndMove()) {
        sendGameResultEvent(move->getGameResult());
        return;
    }
    // The key is sent only after its move event. If either send raises InvalidMoveException, the
    // exception is logged at level 1 and the walk goes on with the next event.
    try {
        sendMoveEvent(from, move, event->getPosition());
        sendKey(event->getPosition());
    } catch (const base::InvalidMoveException& e) {
        SimpleLog::writeLevel1(LogMessage(
            (boost::format("Invalid move: %1% move is %2%") % e.getMessage() % logTextOf(move))
                .str(),
            kSenderId, kSenderName, 15, "Error"));
    }
}

// The status is always sent as active. If no note has kStatusNoteCode, the text stays "Unknown".
void ReconstructorChangesListener::sendStatus(const GameData& output) {
    std::string text = "Unknown";
    for (const base::Note& note : output.getNotes()) {
        if (note.code == kStatusNoteCode) {
            text = note.text;
        }
    }
    sink_(
        new wxtools::ReconstructorStatusEvent(id_, reconstructor::ReconstructorStatus(true, text)));
}

void ReconstructorChangesListener::sendKey(const PositionValHandle& position) {
    SimpleLog::writeLevel4(
        LogMessage("Sending key PositionEvent", kSenderId, kSenderName, 83, "sendKey"));
    sink_(new wxtools::PositionEvent(id_, position, true));
}

void ReconstructorChangesListener::sendMoveEvent(const PositionValHandle& from,
                                                 const MoveValHandle& move,
                                                 const PositionValHandle& to) {
    SimpleLog::writeLevel4(
        LogMessage((boost::format("Sending MoveEvent with move %1%") % logTextOf(move)).str(),
                   kSenderId, kSenderName, 84, "sendMoveEvent"));
    sink_(new wxtools::MoveEvent(id_, from, move, to));
}

void ReconstructorChangesListener::sendGameResultEvent(const base::GameResult& result) {
    SimpleLog::writeLevel4(
        LogMessage("Sending GameResultEvent", kSenderId, kSenderName, 85, "sendGameResultEvent"));
    sink_(new wxtools::GameResultEvent(id_, result));
}
