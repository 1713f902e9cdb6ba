/*
 * Supplies the game cores shared by the reconstructor tests, plus builders for the events they
 * investigate. Scene plays an optional prefix on a throwaway ScriptedPlayer to collect the last
 * moves, then starts its own player at the position reached, and rebuilds its event list lazily
 * after each play. BoardScans writes scans by hand instead. Each scan changes squares of a sensor
 * board that starts as the key position's scan, and is appended as a scan event after the initial
 * key event. verdictOf and textOf turn results and moves into short strings, and LogLevel changes
 * the global debug level for as long as it lives.
 */
#include "reconstructor/Scene.h"

#include "base/Debug.h"
#include "base/InitialPositionTypes.h"
#include "base/MoveTextFormat.h"
#include "base/ReconstructorSettings.h"
#include "games/BaseEnglishCheckersCore.h"
#include "games/BaseRussianDraughts8x8Core.h"
#include "games/Chess960Core.h"
#include "games/InternationalChessCore.h"
#include "games/InternationalDraughtsCore.h"

namespace zanthmerlow::reconstructor::test {

using testsupport::ScriptedPlayer;

// Moves keep a plain pointer to their core, so every test shares one core per game.
base::GameCoreRefHandle chessCore() {
    // A function-local static is created on the first call and lives until the program exits, so
    // every caller gets the same core.
    static const base::GameCoreRefHandle core(new games::InternationalChessCore());
    return core;
}

base::GameCoreRefHandle draughtsCore() {
    static const base::GameCoreRefHandle core(new games::InternationalDraughtsCore());
    return core;
}

base::GameCoreRefHandle englishOn10x10Core() {
    static const base::GameCoreRefHandle core(new games::EnglishCheckers8x8On10x10Core());
    return core;
}

base::GameCoreRefHandle chess960Core() {
    static const base::GameCoreRefHandle core(new games::Chess960Core());
    return core;
}

base::GameCoreRefHandle russianCore() {
    static const base::GameCoreRefHandle core(new games::RussianDraughts8x8Core());
    return core;
}

Scene::Scene(base::GameCoreRefHandle core, const std::vector<std::string>& prefix, unsigned seed)
    : Scene(core, prefix, core->getLayout().toMxnLayout(), seed) {}

Scene::Scene(base::GameCoreRefHandle core, const std::vector<std::string>& prefix,
             const base::MxnLayout& scanLayout, unsigned seed) {
    // The opening player is local to the constructor. Only its final position and the moves it
    // returns are kept.
    ScriptedPlayer opening(core,
                           core.createInitialPosition(base::InitialPositionTypes::INIT_DEFAULT),
                           scanLayout, seed);
    for (const std::string& move : prefix) {
        // push_front puts the latest move first: after the prefix {"e4", "e5"}, lastMoves_ starts
        // with e5.
        lastMoves_.push_front(opening.play(move));
    }
    // The scene's own player starts where the prefix ended, with the same layout and seed. Its
    // start position is what keyPosition() returns.
    player_ = std::make_unique<ScriptedPlayer>(core, opening.getPosition(), scanLayout, seed);
}

Scene::Scene(base::GameCoreRefHandle core, base::PositionValHandle start, unsigned seed)
    : player_(
          std::make_unique<ScriptedPlayer>(core, start, core->getLayout().toMxnLayout(), seed)) {}

Scene& Scene::play(const std::string& move, const testsupport::NoiseSet& noise) {
    player_->play(move, noise);
    // Marks the cached list as stale so the next events() call rebuilds it from the player.
    eventsValid_ = false;
    return *this;
}

// The list is rebuilt only after a play. A reference returned earlier then sees the reassigned
// events_.
const base::EventList& Scene::events() {
    if (!eventsValid_) {
        events_ = player_->toEventList();
        eventsValid_ = true;
    }
    return events_;
}

base::PositionValHandle Scene::startGhost() {
    return events().getLastKeyGhost();
}

EventIterator Scene::firstScan() {
    // Skips the key event at the front. With no scans the result equals cend.
    return std::next(events().cbegin());
}

InvestigatorResult Scene::investigate(const Investigator& investigator) {
    const base::EventList& list = events();
    // The investigator gets the key position, the last moves, the key's ghost and only the events
    // after the key event.
    return investigator.investigate(keyPosition(), lastMoves_, list.getLastKeyGhost(),
                                    std::next(list.cbegin()), list.cend());
}

InvestigatorResult Scene::investigate(int mainType, bool ghostEnabled) {
    base::ReconstructorSettings settings;
    settings.setMainType(mainType);
    settings.setGhostEnabled(ghostEnabled);
    return investigate(*Investigator::makeBaseInvestigator(settings));
}

// The default key is the chess core's initial position of type 0.
BoardScans::BoardScans() : BoardScans(chessCore().createInitialPosition(0)) {}

// keyBoard_ is the scan a ScriptedPlayer reports for the key position on the core's own layout.
// board_ starts as a copy of it. Both are built from the key parameter, not from key_.
BoardScans::BoardScans(base::PositionValHandle key)
    : key_(key),
      keyBoard_(ScriptedPlayer(key.getGameCore(), key, key.getGameCore()->getLayout().toMxnLayout())
                    .getStartScan()),
      board_(keyBoard_) {
    // The initial key event goes in first, so every scan appended later follows it.
    events_.insertInitKeyEvent(events_.cend(), key_);
}

BoardScans& BoardScans::show(const Changes& changes, bool stable) {
    // Resetting to the key board makes show's changes relative to the key position. scan's changes
    // are relative to the previous scan.
    board_ = keyBoard_;
    return scan(changes, stable);
}

BoardScans& BoardScans::scan(const Changes& changes, bool stable) {
    const base::MxnLayout layout = board_.getLayout();
    for (const auto& [square, code] : changes) {
        // Rows count down from the top. On an 8x8 board, "e4" gives row 8-4=4 and column
        // 'e'-'a'=4, so field 4*8+4=36. The file must be one letter; stoi lets the rank have more
        // digits, as in "a10".
        const int row = layout.getHeight() - std::stoi(square.substr(1));
        board_.updateField(row * layout.getWidth() + (square[0] - 'a'), code);
    }
    // Every call appends exactly one scan event, even with no changes. A call with {} repeats the
    // board, for example as a stable scan.
    events_.appendScanEvent(key_.getGameCore().createPositionFromSensorBoard(board_), stable);
    return *this;
}

base::MoveValHandle BoardScans::move(const std::string& text) const {
    // The move is searched in the key position, not in the board as last scanned.
    return ScriptedPlayer(key_.getGameCore(), key_, board_.getLayout()).findMove(text);
}

std::string textOf(const base::MoveValHandle& move) {
    return move->toMoveText(base::MoveTextFormat());
}

std::string verdictOf(const InvestigatorResult& result) {
    // One accepted and no dubious candidate gives "1a0d".
    std::string text = std::to_string(result.getAcceptedCount()) + "a" +
                       std::to_string(result.getDubiousCount()) + "d";
    if (!result.getCandidates().empty()) {
        const Candidate& front = *result.getCandidates().front();
        // A front candidate that is neither accepted nor dubious adds nothing, leaving only the
        // counts.
        if (front.isAcceptedOrDubious()) {
            text += " " + textOf(front.getMove()) + ":" + front.getClassification().toChar();
        }
    }
    return text;
}

// The old level is saved in the initialiser, before the level changes, so the destructor can put
// it back.
LogLevel::LogLevel(int level) : old_(base::Debug::getLevel()) {
    base::Debug::setLevel(level);
}

LogLevel::~LogLevel() {
    base::Debug::setLevel(old_);
}

}  // namespace zanthmerlow::reconstructor::test
