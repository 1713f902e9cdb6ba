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

// The counts of accepted and dubious candidates, then the front candidate's move text and
// classification when it is accepted or dubious: "1a0d exd5:a", or "0a0d".
std::string verdictOf(const InvestigatorResult& result);

// The move text of the default move-text format.
std::string textOf(const base::MoveValHandle& move);

}  // namespace zanthmerlow::reconstructor::test
