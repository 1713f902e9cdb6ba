/*
 * Turns each corrected scan into gesture events for the hub by driving a small king-removal state
 * machine. scanReceived wraps recognise, which handles three cases: a null scan resets the
 * machine, the begin position goes to beginPositionSeen, and any other scan goes to checkKings,
 * which classifies the kings and hands that class to applyTransition. state_, lastBothKingsScan_
 * and previousScan_ carry a gesture across calls, so scans must arrive in board order. After the
 * state step, each non-null scan that follows a non-null scan is checked for newly set magic
 * pieces. Every notify ends in post, which hands one heap event to the sink.
 */
#include "plugin/board/SpecialCommandManager.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/GameCoreRefHandle.h"
#include "base/InitialPositionTypes.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "wxtools/HubEventTypes.h"
#include "wxtools/MagicPieceEvent.h"
#include "wxtools/NewGameEvent.h"
#include "wxtools/SourceIds.h"

using namespace zanthmerlow;
using base::ApplicationException;
using base::LogMessage;
using base::MagicPieceInfo;
using base::PositionValHandle;
using base::SimpleLog;

namespace {

constexpr int kSenderId = 155;

// Every record from this file goes out at level 4 under kSenderId, whatever its type id.
void log(const char* sender, int typeId, const char* typeName, const std::string& text) {
    SimpleLog::writeLevel4(LogMessage(text, kSenderId, sender, typeId, typeName));
}

// A set collapses duplicate pieces and gives the sorted order that std::set_difference needs; it
// relies on MagicPieceInfo's operator<.
std::set<MagicPieceInfo> magicPiecesOf(const PositionValHandle& scan) {
    const std::vector<MagicPieceInfo> pieces = scan.getMagicPieces();
    return std::set<MagicPieceInfo>(pieces.begin(), pieces.end());
}

// Raised by beginPositionSeen and applyTransition when state_ holds none of the six State values.
ApplicationException unknownState() {
    return ApplicationException("SpecialCommandManager::scanReceived : unknown state!");
}

}  // namespace

// id_ is stamped on every event this object posts; state_ starts at KingsOnBoard, with no
// remembered scans.
SpecialCommandManager::SpecialCommandManager(EventSink sink, base::GameDataSettings settings)
    : id_(wxtools::ID_SPECIAL_COMMAND_MANAGER),
      sink_(std::move(sink)),
      gameDataSettings_(std::move(settings)) {}

// The copy is read again on each scan, so a change to useMoveNow or useSetup applies from the next
// scan on.
void SpecialCommandManager::setGameDataSettings(const base::GameDataSettings& settings) {
    gameDataSettings_ = settings;
}

// os collects the old state and the steps taken even when recognise throws part-way, so the
// rethrown message shows how far recognition got; exceptions other than ApplicationException pass
// through unwrapped.
void SpecialCommandManager::scanReceived(PositionValHandle scan) {
    std::ostringstream os;
    try {
        recognise(scan, os);
    } catch (const ApplicationException& e) {
        throw ApplicationException(
            (boost::format("SpecialCommandManager::scanReceived : caught exception; scan is %1%; "
                           "os.str()= %2%; message : %3%") %
             (scan.isNull() ? "null" : "not null") % os.str() % e.getMessage())
                .str());
    }
}

void SpecialCommandManager::recognise(const PositionValHandle& scan, std::ostringstream& os) {
    os << "Old state: " << state_ << " ";
    if (scan.isNull()) {
        // A null scan forgets the remembered both-kings position and forces KingsOnBoard, dropping
        // any lifted king or set-up without posting an event.
        lastBothKingsScan_ = PositionValHandle();
        state_ = KingsOnBoard;
        os << "scan==nullptr ";
    } else if (scan.isInitialPosition()) {
        beginPositionSeen(scan, os);
    } else {
        os << "Not newgame; checking kings ";
        checkKings(scan);
    }
    os << "New state: " << state_;
    log("SpecialCommandManager::scanReceived", 45, "Info", os.str());
    // Magic pieces are compared after the king step, whatever it did, and only between two
    // non-null scans; the first scan after a null one has nothing to compare with.
    if (scan.isNotNull() && previousScan_.isNotNull()) {
        checkMagicPieces(scan, previousScan_);
    }
    // Stored even when null, which is what skips the magic-piece check on the following scan.
    previousScan_ = scan;
}

void SpecialCommandManager::beginPositionSeen(const PositionValHandle& scan,
                                              std::ostringstream& os) {
    bool inSetup = false;
    switch (state_) {
        // The begin position after a lifted white king asks the program to move first: stop set-up
        // with White to move, a new game, then White moves now, in that order.
        case WhiteKingLifted:
            os << "Computer moves first! ";
            notifyStopSetupWtm(scan);
            notifyNewGame(scan);
            notifyWhiteMoveNow();
            os << "NewGame ";
            break;
        case SetupNoKings:
        case SetupWhiteKingPlaced:
        case SetupBlackKingPlaced:
            inSetup = true;
            os << "StopSetup ";
            notifyStopSetupWtm(scan);
            notifyNewGame(scan);
            os << "NewGame ";
            break;
        // From these states the begin position only starts a new game.
        case KingsOnBoard:
        case BlackKingLifted:
            notifyNewGame(scan);
            break;
        default:
            throw unknownState();
    }
    // The gesture is over, as on every other path back to both kings: a second begin scan must
    // not post it again, nor the next scan end a set-up a second time.
    if (!inSetup) {
        lastBothKingsScan_ = scan;
    }
    state_ = KingsOnBoard;
}

// Games without a king count leave state_ untouched, so set-up and move-now gestures never start
// in them.
void SpecialCommandManager::checkKings(const PositionValHandle& scan) {
    if (!scan.hasKingCount()) {
        log("SpecialCommandManager::scanReceived", 21, "Ignore",
            "Cannot count kings in this game.");
        return;
    }
    // One or more kings of a colour counts as present, so extra kings placed during a set-up do
    // not change the class.
    const bool white = scan.getKingCount(games::WHITE) >= 1;
    const bool black = scan.getKingCount(games::BLACK) >= 1;
    KingClass kings = KingClass::NoKings;
    const char* name = "NoKings";
    if (white && black) {
        kings = KingClass::BothKings;
        name = "BothKings";
    } else if (white) {
        kings = KingClass::WhiteKingOnly;
        name = "WhiteKingOnly";
    } else if (black) {
        kings = KingClass::BlackKingOnly;
        name = "BlackKingOnly";
    }
    const std::string text = "Scan: " + scan.toString() + " " + name + " ";
    // The result record is written only after the transition, so a throw there leaves no record
    // from this method.
    applyTransition(kings, scan);
    log("SpecialCommandManager::checkKings", 63, "Result", text);
}

// Relies on the State numbering: 0 to 5 are valid, and 3 to 5 are the set-up states. Example: from
// KingsOnBoard, a scan with only the white king gives BlackKingLifted; the next scan with both
// kings calls kingReturned with whiteWasLifted false. In set-up, NoKings, then white only
// (SetupWhiteKingPlaced), then both kings posts stop set-up with Black to move.
void SpecialCommandManager::applyTransition(KingClass kings, const PositionValHandle& scan) {
    if (state_ < KingsOnBoard || state_ > SetupBlackKingPlaced) {
        throw unknownState();
    }
    const bool inSetup = state_ >= SetupNoKings;
    switch (kings) {
        case KingClass::BothKings:
            if (inSetup) {
                // The king put back last decides who moves; both at once give White.
                if (state_ == SetupWhiteKingPlaced) {
                    notifyStopSetupBtm(scan);
                } else {
                    notifyStopSetupWtm(scan);
                }
                state_ = KingsOnBoard;
            } else {
                // whiteWasLifted is true only from WhiteKingLifted; from KingsOnBoard,
                // kingReturned only refreshes the remembered scan.
                kingReturned(scan, state_ == WhiteKingLifted);
            }
            break;
        case KingClass::WhiteKingOnly:
            // Outside set-up, a lone white king means the black one was lifted.
            state_ = inSetup ? SetupWhiteKingPlaced : BlackKingLifted;
            break;
        case KingClass::BlackKingOnly:
            state_ = inSetup ? SetupBlackKingPlaced : WhiteKingLifted;
            break;
        case KingClass::NoKings:
            if (inSetup) {
                state_ = SetupNoKings;
            } else {
                // Both kings lifted outside set-up; whether a set-up starts depends on the
                // settings.
                startSetupRule();
            }
            break;
    }
}

// Move now requires all of these: a king was lifted (state_ is not KingsOnBoard), a remembered
// both-kings scan exists, the new scan matches it, and useMoveNow is on. The new scan then becomes
// the reference, whether or not an event was posted.
void SpecialCommandManager::kingReturned(const PositionValHandle& scan, bool whiteWasLifted) {
    if (state_ != KingsOnBoard && lastBothKingsScan_.isNotNull() &&
        scan.matches(lastBothKingsScan_) &&
        gameDataSettings_.getReconstructorSettings().getUseMoveNow()) {
        if (whiteWasLifted) {
            notifyWhiteMoveNow();
        } else {
            notifyBlackMoveNow();
        }
    }
    lastBothKingsScan_ = scan;
    state_ = KingsOnBoard;
}

// With set-up off, lifting both kings is ignored. Because state_ returns to KingsOnBoard, putting
// them back reaches kingReturned, which posts nothing from that state.
void SpecialCommandManager::startSetupRule() {
    if (gameDataSettings_.getReconstructorSettings().getUseSetup()) {
        notifyStartSetup();
        state_ = SetupNoKings;
    } else {
        state_ = KingsOnBoard;
    }
}

// Only pieces present now and absent before are posted, one event each in set order; removed or
// unchanged pieces post nothing. Example: before {A}, now {A, B} posts B; a following scan still
// showing {A, B} posts nothing.
void SpecialCommandManager::checkMagicPieces(const PositionValHandle& current,
                                             const PositionValHandle& previous) {
    const std::set<MagicPieceInfo> now = magicPiecesOf(current);
    const std::set<MagicPieceInfo> before = magicPiecesOf(previous);
    std::vector<MagicPieceInfo> appeared;
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                        std::back_inserter(appeared));
    for (const MagicPieceInfo& piece : appeared) {
        notifyMagicPiece(piece);
    }
}

// The game's detected initial position is combined with the scan through &=; if the result is not
// possible, ArgumentException is thrown before any event is built. The event carries the scan
// itself, not the combined position.
void SpecialCommandManager::notifyNewGame(PositionValHandle scan) {
    PositionValHandle begin =
        scan.getGameCore().createInitialPosition(base::InitialPositionTypes::INIT_DETECT);
    begin &= scan;
    if (!begin.isPossible()) {
        throw base::ArgumentException(
            (boost::format("SpecialCommandManager::notifyNewGame : scan \"%1%\" is not a begin "
                           "position!") %
             scan.toString())
                .str());
    }
    // The third argument is false here; the stop-setup events pass true.
    post(new wxtools::NewGameEvent(id_, std::move(scan), false, games::NEUTRAL),
         "SpecialCommandManager::notifyNewGame");
}

void SpecialCommandManager::notifyStopSetupWtm(PositionValHandle scan) {
    notifyStopSetup(std::move(scan), games::WHITE, "SpecialCommandManager::notifyStopSetupWtm");
}

void SpecialCommandManager::notifyStopSetupBtm(PositionValHandle scan) {
    notifyStopSetup(std::move(scan), games::BLACK, "SpecialCommandManager::notifyStopSetupBtm");
}

// The turn is written only into positions that keep one; the event carries colorToMove either way.
void SpecialCommandManager::notifyStopSetup(PositionValHandle scan, int colorToMove,
                                            const char* operation) {
    if (scan.hasTurn()) {
        scan.setTurn(colorToMove);
    }
    post(new wxtools::NewGameEvent(id_, std::move(scan), true, colorToMove), operation);
}

void SpecialCommandManager::notifyStartSetup() {
    post(new wxCommandEvent(wxtools::START_SETUP_EVENT, id_),
         "SpecialCommandManager::notifyStartSetup");
}

void SpecialCommandManager::notifyWhiteMoveNow() {
    notifyMoveNow(games::WHITE, "SpecialCommandManager::notifyWhiteMoveNow");
}

void SpecialCommandManager::notifyBlackMoveNow() {
    notifyMoveNow(games::BLACK, "SpecialCommandManager::notifyBlackMoveNow");
}

void SpecialCommandManager::notifyMoveNow(int color, const char* operation) {
    // The colour travels in the event's int.
    auto* event = new wxCommandEvent(wxtools::MOVE_NOW_EVENT, id_);
    event->SetInt(color);
    post(event, operation);
}

void SpecialCommandManager::notifyMagicPiece(const MagicPieceInfo& piece) {
    post(new wxtools::MagicPieceEvent(id_, piece), "SpecialCommandManager::notifyMagicPiece");
}

// The sink takes ownership of the event. An ApplicationException from it is rethrown with the
// operation's name in front, so the caller sees which notify failed.
void SpecialCommandManager::post(wxEvent* event, const char* operation) {
    try {
        sink_(event);
    } catch (const ApplicationException& e) {
        throw ApplicationException(std::string(operation) + " : " + e.getMessage());
    }
}
