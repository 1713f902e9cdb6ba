/*
 * Declares the piece codes that tests use for chess and draughts and MoveFactory, which keeps a
 * core handle and builds slides, captures, promotions, en passant, castling, jumps and passes with
 * squares given as text. Every builder reaches the core through a private accessor that views the
 * handle as an unsigned short board core. The free goDrop function does the same for stone drops
 * on unsigned char boards.
 */
#pragma once

#include <string>
#include <vector>

#include "TestGames.h"
#include "base/MoveValHandle.h"
#include "games/CaptureSlideMove.h"
#include "games/CastlingMove.h"
#include "games/DropMove.h"
#include "games/EnPassantCaptureSlideMove.h"
#include "games/JumpMove.h"
#include "games/OrdinarySlideMove.h"
#include "games/PassMove.h"
#include "games/PromotionSlideMove.h"

// Short ways to build the moves of the stand-in games, with squares given as text in the core's
// default coordinates.
namespace zanthmerlow::games::test {

namespace chess {
// Each code is a distinct power of two, with all White pieces below all Black ones. The codes must
// equal those in the core's piece set, because playerOf looks them up there.
constexpr unsigned short P = 2, N = 4, B = 8, R = 16, Q = 32, K = 64;
constexpr unsigned short p = 128, n = 256, b = 512, r = 1024, q = 2048, k = 4096;
}  // namespace chess

namespace draughts {
constexpr unsigned short WHITE_MAN = 4, WHITE_KING = 8, BLACK_MAN = 16, BLACK_KING = 32;
}  // namespace draughts

// Holds its core for its whole lifetime, so the moves it builds refer to a core that stays alive
// while the factory exists.
class MoveFactory {
public:
    explicit MoveFactory(base::GameCoreRefHandle core) : handle_(std::move(core)) {}

    base::Point sq(const std::string& text) const;
    int playerOf(unsigned short piece) const;

    base::MoveValHandle slide(unsigned short piece, const std::string& from, const std::string& to,
                              bool doubleStep = false) const;
    base::MoveValHandle capture(unsigned short piece, unsigned short captured,
                                const std::string& from, const std::string& to) const;
    base::MoveValHandle pawnCapture(unsigned short piece, unsigned short captured,
                                    const std::string& from, const std::string& to) const;
    base::MoveValHandle promotion(unsigned short piece, const std::string& from,
                                  const std::string& to, unsigned short promoted) const;
    base::MoveValHandle promotionCapture(unsigned short piece, unsigned short captured,
                                         const std::string& from, const std::string& to,
                                         unsigned short promoted) const;
    base::MoveValHandle enPassant(unsigned short piece, unsigned short captured,
                                  const std::string& from, const std::string& to,
                                  const std::string& capturedAt) const;
    // side is compared with CastlingMove's KING_SIDE; any other value gives the queen side.
    base::MoveValHandle castling(int player, int side) const;
    base::MoveValHandle jump(unsigned short piece, const std::string& from, const std::string& to,
                             const std::vector<std::string>& temps,
                             const std::vector<std::pair<std::string, unsigned short>>& prisoners,
                             unsigned short promoted = 0) const;
    base::MoveValHandle pass(int player) const;

private:
    // Looks the typed core up from the handle on every call, so the handle must refer to an
    // unsigned short board core.
    const MxnGameCore<unsigned short>* core() const { return mxnCore<unsigned short>(handle_); }

    base::GameCoreRefHandle handle_;
};

// Gobang stones: X (White) 2, O (Black) 4.
base::MoveValHandle goDrop(const base::GameCoreRefHandle& core, int player,
                           const std::string& square);

}  // namespace zanthmerlow::games::test
