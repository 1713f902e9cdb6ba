#include "reconstructor/ChangesProcessor.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <boost/format.hpp>

#include "base/Classification.h"
#include "base/Debug.h"
#include "base/GameData.h"
#include "base/LogMessage.h"
#include "base/NotatorOptions.h"
#include "base/Note.h"
#include "base/RootGuard.h"
#include "base/SimpleLog.h"
#include "base/StandardGameNotator.h"
#include "games/SetupMove.h"
#include "games/TakebackMove.h"

namespace zanthmerlow::reconstructor {

namespace {

using base::EventList;
using base::GameData;
using base::GameDataValHandle;
using Iterator = EventList::const_iterator;

constexpr int LOG_SENDER_ID = 514;
constexpr const char* LOG_SENDER = "ChangesProcessor::operator()";
constexpr int NOTE_RECONSTRUCTION_NOTES = 1023;
constexpr int NOTE_REPORT = 1024;

void log4(const std::string& text) {
    base::SimpleLog::writeLevel4(base::LogMessage(text, LOG_SENDER_ID, LOG_SENDER, 1, "Progress"));
}

const GameData& record(const GameDataValHandle& handle) {
    return *handle;
}

std::string structureOf(const GameDataValHandle& handle) {
    return record(handle).getEventList().toStructureString();
}

// The event after the move's take-back, searched from the move on; none when the take-back is
// missing, so that a damaged pairing stops the comparison instead of running past the end.
std::optional<Iterator> afterPartner(const EventList& events, Iterator move) {
    const int partner = (*move)->getPartnerKeyNr();
    const auto found = std::find_if(move, events.cend(), [partner](const auto& e) {
        return e.isKeyEvent() && e.hasKeyNr(partner);
    });
    if (found == events.cend()) {
        return std::nullopt;
    }
    return std::next(found);
}

// The key position before the event: that of the key event before it, else the start position.
base::PositionValHandle keyPositionBefore(const GameData& game, Iterator it) {
    const EventList& events = game.getEventList();
    const auto found = std::find_if(std::make_reverse_iterator(it), events.crend(),
                                    [](const auto& e) { return e.isKeyEvent(); });
    return found == events.crend() ? game.getStartPosition() : (*found)->getPosition();
}

bool isSetUp(const base::GameEventValHandle& e) {
    return e.isMoveKeyEvent() && e->getMove()->isSetupMove();
}

// The event after the set-up that undoes the set-up at setUp (one that sets up the position
// before it again, with every move between them taken back); none when the set-up still stands.
// Undoing a set-up leaves such a pair behind, which cancels out like a move and its take-back.
std::optional<Iterator> afterSetUpUndo(const GameData& game, Iterator setUp) {
    const EventList& events = game.getEventList();
    const base::PositionValHandle before = keyPositionBefore(game, setUp);
    Iterator it = std::next(setUp);
    while (it != events.cend()) {
        if (!it->isMoveKeyEvent()) {
            ++it;
            continue;
        }
        std::optional<Iterator> next;
        if ((*it)->isLaterTakenBack()) {
            next = afterPartner(events, it);
        } else if (isSetUp(*it)) {
            if ((*it)->getPosition() == before) {
                return std::next(it);
            }
            next = afterSetUpUndo(game, it);
        }
        if (!next) {
            return std::nullopt;
        }
        it = *next;
    }
    return std::nullopt;
}

// How the comparison meets a move of the latest reconstruction that is taken back there.
enum class TakenBack {
    // Passed over with its take-back, as a pair that never went out (see doMoves).
    PassOver,
    // Equal to the move heard: the move counts as still there, shown taken back on the board.
    Match,
};

// Where the latest reconstruction leaves the previous output: the moves up to there are equal,
// apart from moves taken back again and set-ups undone again, which are passed over.
std::pair<Iterator, Iterator> divergence(const GameData& previousGame, const EventList& latest,
                                         TakenBack takenBack) {
    const EventList& previous = previousGame.getEventList();
    Iterator a = previous.cbegin();
    Iterator b = latest.cbegin();
    while (a != previous.cend() && b != latest.cend()) {
        if (!a->isMoveKeyEvent()) {
            ++a;
            continue;
        }
        if (!b->isMoveKeyEvent()) {
            ++b;
            continue;
        }
        const bool oldTakenBack = (*a)->isLaterTakenBack();
        const bool newTakenBack = (*b)->isLaterTakenBack();
        const bool sameMove = (*a)->getMove() == (*b)->getMove();
        const bool match = takenBack == TakenBack::Match;
        // The reconstruction never undoes a set-up, so such a pair has no counterpart there.
        if (isSetUp(*a)) {
            if (const std::optional<Iterator> next = afterSetUpUndo(previousGame, a)) {
                a = *next;
                continue;
            }
        }
        // When matching, a pair heard is passed over alone: the move the latest takes back may
        // be one heard after it.
        if (oldTakenBack && (!newTakenBack || (match && !sameMove))) {
            const std::optional<Iterator> next = afterPartner(previous, a);
            if (!next) {
                return {a, b};
            }
            a = *next;
        } else if (newTakenBack && !oldTakenBack && !(match && sameMove)) {
            const std::optional<Iterator> next = afterPartner(latest, b);
            if (!next) {
                return {a, b};
            }
            b = *next;
        } else if (sameMove) {
            ++a;
            ++b;
        } else if (oldTakenBack && newTakenBack) {
            const std::optional<Iterator> nextA = afterPartner(previous, a);
            const std::optional<Iterator> nextB = afterPartner(latest, b);
            if (!nextA || !nextB) {
                return {a, b};
            }
            a = *nextA;
            b = *nextB;
        } else {
            return {a, b};
        }
    }
    return {a, b};
}

int countKeyEvents(Iterator first, Iterator last) {
    return static_cast<int>(
        std::count_if(first, last, [](const auto& e) { return e.isKeyEvent(); }));
}

bool boardMoves(const GameData& game) {
    const Iterator lastScan = game.getLastScanIt();
    return lastScan != game.getEventList().cend() && !(*lastScan)->isStable();
}

// Each text ends its line.
std::string asLines(std::string text) {
    if (text.empty() || text.back() != '\n') {
        text += '\n';
    }
    return text;
}

}  // namespace

base::GameDataValHandle ChangesProcessor::operator()(base::GameDataValHandle input) {
    log4("ChangesProcessor received input");
    currentInput_ = std::move(input);
    if (previousOutput_.isNull()) {
        log4("previousOutput_ is null. Setting output to currentInput");
        startOver();
    } else if (record(previousOutput_).getGameId() != record(currentInput_).getGameId()) {
        log4("gameId changed, new game started");
        startOver();
    } else {
        log4("Appending changes of input");
        appendChanges();
    }
    addNotes();

    const GameDataValHandle result = currentOutput_;
    currentOutput_->setAllOutputted(true);
    if (base::Debug::getLevel() >= 4) {
        log4((boost::format("Reconstructed structure: %1% Outputted structure: %2%") %
              structureOf(currentInput_) % structureOf(result))
                 .str());
    }
    previousOutput_ = currentOutput_;
    return result;
}

void ChangesProcessor::startOver() {
    currentOutput_ = currentInput_;
    currentOutput_->setAllOutputted(false);
}

void ChangesProcessor::appendChanges() {
    // A failed call may have left a half-built output behind.
    currentOutput_ = previousOutput_;
    const base::RootGuard<GameDataValHandle> previousRoot(previousOutput_);
    const base::RootGuard<GameDataValHandle> inputRoot(currentInput_);
    const EventList& previous = record(previousOutput_).getEventList();
    const EventList& latest = record(currentInput_).getEventList();

    const auto [a, b] = divergence(record(previousOutput_), latest, TakenBack::PassOver);
    const std::vector<base::MoveValHandle> undo = undoMoves(a, previous.cend());
    const std::vector<base::MoveValHandle> moves = doMoves(b, latest.cend());
    if (!undo.empty() && waitsForAStableScan(undo.size(), moves.size())) {
        log4((boost::format("Holding back %1% take-backs until a stable scan.") % undo.size())
                 .str());
        return;
    }
    if (base::Debug::getLevel() >= 4) {
        log4((boost::format("Undoing %1% key events, doing %2% key events.") %
              countKeyEvents(a, previous.cend()) % countKeyEvents(b, latest.cend()))
                 .str());
    }
    notifyUndoMoves(undo);
    for (const base::MoveValHandle& move : moves) {
        appendMove(move);
    }
}

// Moves the host has heard are revised only on a stable board: a touch, a flicker or a capture
// begun that leads the reconstruction astray for a scan or two returns to them. Heard moves the
// board shows taken back are no revision, and once the board has moved on past the heard moves
// by a further move the revision is no passing misreading either, nor may it keep that move from
// the host. Heard moves played again after the revised one are no move on.
bool ChangesProcessor::waitsForAStableScan(std::size_t undoCount, std::size_t doCount) const {
    if (doCount > undoCount || !boardMoves(record(currentInput_))) {
        return false;
    }
    const Iterator heardKept =
        divergence(record(previousOutput_), record(currentInput_).getEventList(), TakenBack::Match)
            .first;
    return !undoMoves(heardKept, record(previousOutput_).getEventList().cend()).empty();
}

void ChangesProcessor::notifyUndoMoves(const std::vector<base::MoveValHandle>& moves) {
    std::for_each(moves.rbegin(), moves.rend(),
                  [this](const base::MoveValHandle& move) { appendMove(move); });
}

std::vector<base::MoveValHandle> ChangesProcessor::undoMoves(Iterator first, Iterator last) const {
    const base::GameCoreRefHandle core = record(currentOutput_).getGameCore();
    std::vector<base::MoveValHandle> moves;
    const GameData& previous = record(previousOutput_);
    int pending = 0;
    for (Iterator it = first; it != last; ++it) {
        if (!it->isMoveKeyEvent()) {
            continue;
        }
        const base::GameEvent& e = **it;
        if (e.isLaterTakenBack()) {
            ++pending;
        } else if (pending > 0) {
            if (e.isTakebackMoveKeyEvent()) {
                --pending;
            }
        } else if (const std::optional<Iterator> undone =
                       isSetUp(*it) ? afterSetUpUndo(previous, it) : std::nullopt) {
            // The set-up and its undo cancel each other out.
            it = std::prev(*undone);
        } else if (e.getMove()->isSetupMove()) {
            // A set-up cannot be taken back, and once it is undone neither can the moves before
            // it: the position where the outputs part is set up again instead of all of them.
            moves.assign(
                1, base::MoveValHandle(new games::SetupMove(keyPositionBefore(previous, first))));
        } else if (!e.isTakebackMoveKeyEvent()) {
            moves.push_back(base::MoveValHandle(new games::TakebackMove(e.getMove(), core)));
        } else {
            moves.push_back(e.getMove()->getTakenBackMove());
        }
    }
    return moves;
}

std::vector<base::MoveValHandle> ChangesProcessor::doMoves(Iterator first, Iterator last) const {
    // A move taken back within the same step is a reading of noise (a flicker, a piece set down
    // on its way): neither it nor its take-back goes out. The take-back always follows its move.
    std::vector<base::MoveValHandle> moves;
    std::set<int> cancelled;
    for (Iterator it = first; it != last; ++it) {
        if (!it->isMoveKeyEvent()) {
            continue;
        }
        const base::GameEvent& e = **it;
        if (e.isLaterTakenBack()) {
            cancelled.insert(e.getKeyNr());
        } else if (!e.isTakebackMoveKeyEvent() || cancelled.count(e.getPartnerKeyNr()) == 0) {
            moves.push_back(e.getMove());
        }
    }
    return moves;
}

void ChangesProcessor::appendMove(const base::MoveValHandle& move) {
    currentOutput_->appendMoveKeyEvent(move, base::PositionValHandle(),
                                       base::Classification::Accepted, true, false);
}

void ChangesProcessor::addNotes() {
    GameData& output = *currentOutput_;
    output.clearNotes();
    // Every note class: with the default options the reconstruction's own notes (1000-1999)
    // would be filtered out of the note that exists to carry them.
    base::NotatorOptions allNotes;
    allNotes.writeNotes1000_ = true;
    allNotes.writeNotes2000_ = true;
    allNotes.writeNotes3000_ = true;
    output.addNote(
        base::Note(NOTE_RECONSTRUCTION_NOTES,
                   base::notesToCommentText(record(currentInput_).getNotes(), allNotes)));
    output.addNote(base::Note(NOTE_REPORT, report()));
}

// What was reconstructed and what goes out, in as much detail as the log level asks for.
std::string ChangesProcessor::report() const {
    const int level = base::Debug::getLevel();
    base::NotatorOptions options;
    if (level >= 5) {
        options.writeEventList_ = true;
        options.writeNotes1000_ = true;
        options.writeNotes2000_ = true;
    }
    const int gameNr = record(currentInput_).getGameId();
    std::string text = "Adjust log level to change amount of information.\n";
    if (level >= 3) {
        text += "Original reconstructed structure: " + structureOf(currentInput_) + "\n";
    }
    if (level >= 4) {
        text +=
            "Original reconstructed game:\n" + asLines(currentInput_.writeGame(options, gameNr));
    }
    if (level >= 2) {
        text += "Outputted structure: " + structureOf(currentOutput_) + "\n";
    }
    if (level >= 3) {
        text += "Outputted game:\n" + asLines(currentOutput_.writeGame(options, gameNr));
    }
    return text;
}

}  // namespace zanthmerlow::reconstructor
