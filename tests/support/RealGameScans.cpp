/*
 * Reads a recorded game file into its name, its UCI moves and its sensor scans, and maps UCI texts
 * to the moves of a chess position. readRealGameScans turns each 64-digit hex string into an 8x8
 * sensor board. movesOfUci walks the texts from a start position: it matches each one against the
 * position's generated moves through uciOf, then plays the match to get the next position.
 */
#include "RealGameScans.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/Move.h"
#include "base/MovePlusTextList.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/MoveTextFormat.h"
#include "base/MxnLayout.h"

namespace zanthmerlow::testsupport {

namespace {

constexpr int kSquares = 64;
constexpr int kScannedColor = 6;

// The length is checked before any digit, so a string of the wrong length throws at once. Each hex
// digit becomes one code from 0 to 15 in reading order: "0" gives 0 and "f" gives 15.
base::MxnSensorBoard scanOf(const std::string& hex) {
    if (hex.size() != kSquares) {
        throw std::runtime_error("readRealGameScans: a scan needs 64 codes: " + hex);
    }
    std::vector<base::MxnSensorBoard::Code> codes;
    for (const char digit : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(digit))) {
            throw std::runtime_error("readRealGameScans: no sensor code: " + hex);
        }
        codes.push_back(static_cast<base::MxnSensorBoard::Code>(std::stoi(std::string(1, digit), nullptr, 16)));
    }
    return base::MxnSensorBoard(base::MxnLayout(8, 8), codes, kScannedColor);
}

// Columns count from the left. The point (4, 6) names e2, because 'a'+4 is 'e' and '8'-6 is '2'.
std::string squareName(const base::Point& p) {
    // Rows count from the top: row 0 is rank 8.
    return {static_cast<char>('a' + p.x), static_cast<char>('8' - p.y)};
}

}  // namespace

RealGameScans readRealGameScans(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("readRealGameScans: cannot open " + path);
    }
    RealGameScans game;
    std::string line;
    // The first word of a line picks its kind. "F" lines, "E" lines and blank lines are skipped. A
    // second "G" line overwrites the name, while every "M" line adds to the moves.
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "G") {
            fields >> game.name;
        } else if (kind == "M") {
            for (std::string move; fields >> move;) {
                game.moves.push_back(move);
            }
        } else if (kind == "S") {
            int stable = 0;
            std::string hex;
            // Only a stable field of exactly 1 marks the scan stable. If the field is missing or
            // unreadable, the read stops and hex stays empty, so scanOf throws.
            fields >> stable >> hex;
            game.scans.push_back({scanOf(hex), stable == 1});
        } else if (kind != "F" && kind != "E" && !kind.empty()) {
            throw std::runtime_error("readRealGameScans: unknown line: " + line);
        }
    }
    return game;
}

// The promotion letter is the character after '=' in the move's default move text, lower-cased. A
// move written "e8=Q" therefore becomes "e7e8q".
std::string uciOf(const base::MoveValHandle& move) {
    std::string text = squareName(move->getSource()) + squareName(move->getDest());
    const std::string san = move->toMoveText(base::MoveTextFormat());
    const auto promotion = san.find('=');
    if (promotion != std::string::npos && promotion + 1 < san.size()) {
        text += static_cast<char>(std::tolower(static_cast<unsigned char>(san[promotion + 1])));
    }
    return text;
}

std::vector<base::MoveValHandle> movesOfUci(base::PositionValHandle start,
                                            const std::vector<std::string>& uciMoves) {
    std::vector<base::MoveValHandle> moves;
    base::PositionValHandle position = std::move(start);
    for (const std::string& uci : uciMoves) {
        base::MoveValHandle found;
        // Compares every move generated at the lowest supported tolerance. When several moves give
        // the same text, the last one wins.
        for (const base::MoveValHandle& move :
             position.generateMovePlusTextList(position.getLowestSupportedGenerateMovesTolerance(), false,
                                           base::MoveValHandle())
                  ->getMoves()) {
            if (uciOf(move) == uci) {
                found = move;
            }
        }
        if (found.isNull()) {
            throw std::runtime_error("movesOfUci: no move " + uci + " in " + position.toString());
        }
        moves.push_back(found);
        // Each match is played on a copy, so the next text is matched against the position after
        // it.
        position = position.copyAndPerformMove(found);
    }
    return moves;
}

}  // namespace zanthmerlow::testsupport
