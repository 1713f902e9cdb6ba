/*
 * Helpers for chess tests: building positions from FEN with castling rights set separately,
 * reaching the ChessPosition behind a handle, naming squares, counting move sequences, and a core
 * whose standard position makers are refused.
 */
#include "ChessTestSupport.h"

#include <cctype>
#include <memory>
#include <sstream>
#include <vector>

#include "base/ApplicationException.h"

namespace zanthmerlow::testsupport {

void setCastlingRights(games::ChessPosition& position, const std::string& rights) {
    games::CastlingAvailability& castling = position.getCastlingAvailability();
    // Both sides' rights are cleared first. Then K maps to the last column, Q to column 0, and
    // other letters to their file index; e.g. on a width of 8, "Kb" lets White castle with column
    // 7 and Black with column 1.
    const int last = castling.getWidth() - 1;
    castling.disallowAllCastlings(games::WHITE);
    castling.disallowAllCastlings(games::BLACK);
    for (char letter : rights) {
        const int side =
            std::isupper(static_cast<unsigned char>(letter)) ? games::WHITE : games::BLACK;
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        if (lower == '-') {
            continue;
        }
        const int column = lower == 'k' ? last : lower == 'q' ? 0 : lower - 'a';
        castling.allowCastle(side, column);
    }
}

base::PositionValHandle chessPosition(const base::GameCoreRefHandle& core, const std::string& fen) {
    std::istringstream fields(fen);
    std::string placement, turn, rights, enPassant;
    fields >> placement >> turn >> rights >> enPassant;
    base::PositionValHandle position =
        core.createPositionFromFen(placement + " " + turn + " - " + enPassant + " 0 0", false);
    setCastlingRights(asChess(position), rights);
    return position;
}

games::ChessPosition& asChess(base::PositionValHandle& position) {
    // A handle holding another kind of position makes this dynamic_cast throw std::bad_cast.
    return dynamic_cast<games::ChessPosition&>(position.getMutablePosition());
}

const games::ChessPosition& asChess(const base::PositionValHandle& position) {
    return dynamic_cast<const games::ChessPosition&>(*position);
}

base::Point square(const std::string& name) {
    // The second coordinate counts from the top: "e4" gives (4, 4) and "a8" gives (0, 0).
    return base::Point(name[0] - 'a', 8 - std::stoi(name.substr(1)));
}

base::PositionValHandle TestChessCore::createInitialPosition(base::GameCoreRefHandle, int) const {
    throw base::NotSupportedException("TestChessCore::createInitialPosition");
}

base::PositionValHandle TestChessCore::createPositionFromSensorBoard(
    base::GameCoreRefHandle, const base::MxnSensorBoard&) const {
    throw base::NotSupportedException("TestChessCore::createPositionFromSensorBoard");
}

long perft(const base::Position& position, int depth, int tolerance) {
    base::MoveSet moves;
    position.generateAvailableMoves(moves, tolerance, false, base::MoveValHandle());
    if (depth <= 1) {
        return static_cast<long>(moves.size());
    }
    long nodes = 0;
    // One clone is reused: it is reset to the parent before each move, so no move sees changes
    // made by the one before.
    std::unique_ptr<base::Position> next(position.clone());
    for (const base::MoveValHandle& move : moves) {
        *next = position;
        next->performMove(move);
        nodes += perft(*next, depth - 1, tolerance);
    }
    return nodes;
}

}  // namespace zanthmerlow::testsupport
