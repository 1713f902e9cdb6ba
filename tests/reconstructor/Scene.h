#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/EventList.h"
#include "base/GameCoreRefHandle.h"
#include "base/MxnLayout.h"
#include "reconstructor/Investigator.h"
#include "support/ScriptedPlayer.h"

namespace zanthmerlow::reconstructor::test {

base::GameCoreRefHandle chessCore();
base::GameCoreRefHandle draughtsCore();
// English checkers on the 8x8 middle of a 10x10 board.
base::GameCoreRefHandle englishOn10x10Core();
base::GameCoreRefHandle chess960Core();
base::GameCoreRefHandle russianCore();

// A game at some position, the last key position of the record, and the moves played after it
// as scans. The record holds the initial key event of that position, then the scans.
class Scene {
public:
    // The prefix is played without noise and makes the last moves of the record.
    Scene(base::GameCoreRefHandle core, const std::vector<std::string>& prefix, unsigned seed = 7);
    Scene(base::GameCoreRefHandle core, const std::vector<std::string>& prefix,
          const base::MxnLayout& scanLayout, unsigned seed = 7);
    // From a position, without last moves.
    Scene(base::GameCoreRefHandle core, base::PositionValHandle start, unsigned seed = 7);

    Scene& play(const std::string& move, const testsupport::NoiseSet& noise = {});

    InvestigatorResult investigate(const Investigator& investigator);
    InvestigatorResult investigate(int mainType, bool ghostEnabled = true);

    testsupport::ScriptedPlayer& player() { return *player_; }
    const base::EventList& events();
    base::PositionValHandle keyPosition() const { return player_->getStartPosition(); }
    base::PositionValHandle startGhost();
    const LastMoves& lastMoves() const { return lastMoves_; }
    EventIterator firstScan();

private:
    std::unique_ptr<testsupport::ScriptedPlayer> player_;
    LastMoves lastMoves_;
    base::EventList events_;
    bool eventsValid_ = false;
};

// Scans of a board with a top-left origin written square by square, each scan changing some
// squares of the one before, after an initial key event of the key position.
class BoardScans {
public:
    explicit BoardScans(base::PositionValHandle key);
    BoardScans();

    using Changes = std::vector<std::pair<std::string, int>>;

    // Squares by algebraic name ("e4") with their sensor codes, changed in the scan before.
    BoardScans& scan(const Changes& changes, bool stable = false);
    // The key position's scan with these squares changed.
    BoardScans& show(const Changes& changes, bool stable = false);

    base::PositionValHandle key() const { return key_; }
    base::PositionValHandle ghost() const { return events_.getLastKeyGhost(); }
    const base::EventList& events() const { return events_; }
    EventIterator first() const { return std::next(events_.cbegin()); }
    EventIterator end() const { return events_.cend(); }
    // The move of this text in the key position.
    base::MoveValHandle move(const std::string& text) const;

private:
    base::PositionValHandle key_;
    base::MxnSensorBoard keyBoard_;
    base::MxnSensorBoard board_;
    base::EventList events_;
};

// Sensor codes of the chess pieces.
namespace code {
constexpr int EMPTY = 0;
constexpr int WHITE_PAWN = 1;
constexpr int WHITE_KNIGHT = 3;
constexpr int WHITE_BISHOP = 4;
constexpr int BLACK_PAWN = 7;
constexpr int BLACK_KNIGHT = 9;
constexpr int BLACK_QUEEN = 12;
}  // namespace code

// The counts of accepted and dubious candidates, then the front candidate's move text and
// classification when it is accepted or dubious: "1a0d exd5:a", or "0a0d".
std::string verdictOf(const InvestigatorResult& result);

// The move text of the default move-text format.
std::string textOf(const base::MoveValHandle& move);

// The text of the E that f throws; "no exception" when it throws none.
template <class E, class F>
std::string errorOf(F f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "no exception";
}

// Sets the process-wide log level for one test and puts the old one back afterwards.
class LogLevel {
public:
    explicit LogLevel(int level);
    ~LogLevel();
    LogLevel(const LogLevel&) = delete;
    LogLevel& operator=(const LogLevel&) = delete;

private:
    int old_;
};

}  // namespace zanthmerlow::reconstructor::test
