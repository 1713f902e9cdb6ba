#pragma once

#include <string>
#include <vector>

#include "ScriptedPlayer.h"
#include "base/MoveValHandle.h"
#include "base/PositionValHandle.h"

namespace zanthmerlow::testsupport {

// A chess game from real play as the board scanned it while a person played it: the moves in
// UCI ("e2e4", "e7e8q") and every scan with its stable flag, the first showing the begin
// position.
struct RealGameScans {
    std::string name;
    std::vector<std::string> moves;
    std::vector<PlayedScan> scans;
};

// Reads a file of lines "G name", "F startpos", "M moves", "S stable hex-codes" (64 sensor
// codes, rank 8 first, files a to h) and "E"; throws std::runtime_error on anything else.
RealGameScans readRealGameScans(const std::string& path);

// The move in UCI: source, destination and the promotion piece in lower case.
std::string uciOf(const base::MoveValHandle& move);

// The UCI moves as the chess position's moves, played from `start`; throws std::runtime_error
// at a text that names none.
std::vector<base::MoveValHandle> movesOfUci(base::PositionValHandle start,
                                            const std::vector<std::string>& uciMoves);

}  // namespace zanthmerlow::testsupport
