#pragma once

#include <string>
#include <vector>

#include "base/ClockData.h"
#include "base/GameCoreRefHandle.h"
#include "base/GameDataValHandle.h"
#include "base/GameResult.h"
#include "base/MoveValHandle.h"
#include "base/PositionValHandle.h"

// Game records for the tests of the game writer and the game list, filled as the
// reconstruction fills them: each move is found by its text among the moves that the last key
// position generates at the reconstruction's tolerance.
namespace zanthmerlow::base::recordbuilder {

// A clock reading with both sides running down from the given times.
ClockData clockReading(int whiteSeconds, int blackSeconds);

class RecordBuilder {
public:
    // The core's default start position, or `setup` when one is given.
    explicit RecordBuilder(const GameCoreRefHandle& core, int id = 7,
                           const PositionValHandle& setup = PositionValHandle());

    RecordBuilder& play(const std::vector<std::string>& moves);
    RecordBuilder& play(const MoveValHandle& move);
    // One move whose key event carries the clock reading.
    RecordBuilder& play(const std::string& move, const ClockData& clock);
    // Takes back the last definitive move.
    RecordBuilder& takeBack();
    RecordBuilder& setUp(const PositionValHandle& target);
    RecordBuilder& end(const GameResult& result);
    RecordBuilder& closeScans();

    GameDataValHandle game() const { return game_; }
    PositionValHandle lastKeyPosition() const;

private:
    GameDataValHandle game_;
};

}  // namespace zanthmerlow::base::recordbuilder
