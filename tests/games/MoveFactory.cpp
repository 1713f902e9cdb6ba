/*
 * Builds the move objects that tests feed to chess and draughts positions on unsigned short
 * boards, and stone drops on unsigned char boards. Each builder turns square texts into points
 * through sq, which uses the core's default move text format, and takes the player from the moving
 * piece's colour in the core's piece set. Only castling and pass take the player as an argument.
 * Every move is built with the same two trailing flag values, false and true.
 */
#include "MoveFactory.h"

namespace zanthmerlow::games::test {

using base::MoveValHandle;

base::Point MoveFactory::sq(const std::string& text) const {
    // Parsing in the core's own default format lets tests write squares exactly as that core
    // prints them.
    return core()->stringToSquare(text, core()->getDefaultMoveTextFormat());
}

int MoveFactory::playerOf(unsigned short piece) const {
    // The piece code must exist in the core's piece set, since the colour is read from it.
    return core()->getPieceSet()->getPiece(piece).getColor();
}

MoveValHandle MoveFactory::slide(unsigned short piece, const std::string& from,
                                 const std::string& to, bool doubleStep) const {
    return MoveValHandle(new OrdinarySlideMove<unsigned short>(
        core(), playerOf(piece), piece, sq(from), sq(to), false, true, doubleStep));
}

MoveValHandle MoveFactory::capture(unsigned short piece, unsigned short captured,
                                   const std::string& from, const std::string& to) const {
    return MoveValHandle(new CaptureSlideMove<unsigned short>(
        core(), playerOf(piece), piece, captured, sq(from), sq(to), false, true));
}

MoveValHandle MoveFactory::pawnCapture(unsigned short piece, unsigned short captured,
                                       const std::string& from, const std::string& to) const {
    return MoveValHandle(new PawnCaptureSlideMove<unsigned short>(
        core(), playerOf(piece), piece, captured, sq(from), sq(to), false, true));
}

MoveValHandle MoveFactory::promotion(unsigned short piece, const std::string& from,
                                     const std::string& to, unsigned short promoted) const {
    return MoveValHandle(new PromotionSlideMove<unsigned short>(
        core(), playerOf(piece), piece, sq(from), sq(to), promoted, false, true));
}

MoveValHandle MoveFactory::promotionCapture(unsigned short piece, unsigned short captured,
                                            const std::string& from, const std::string& to,
                                            unsigned short promoted) const {
    return MoveValHandle(new PromotionCaptureSlideMove<unsigned short>(
        core(), playerOf(piece), piece, captured, sq(from), sq(to), promoted, false, true));
}

MoveValHandle MoveFactory::enPassant(unsigned short piece, unsigned short captured,
                                     const std::string& from, const std::string& to,
                                     const std::string& capturedAt) const {
    return MoveValHandle(new EnPassantCaptureSlideMove<unsigned short>(
        core(), playerOf(piece), piece, captured, sq(from), sq(to), sq(capturedAt), false, true));
}

// The king moves from the e-file and the rook from the corner of the player's back rank. For White
// on the king side that is e1 to g1 and h1 to f1; for Black on the queen side it is e8 to c8 and
// a8 to d8. Any side other than KING_SIDE is built as the queen side.
MoveValHandle MoveFactory::castling(int player, int side) const {
    const bool white = player == WHITE;
    const std::string rank = white ? "1" : "8";
    const bool kingSide = side == CastlingMove<unsigned short>::KING_SIDE;
    return MoveValHandle(new CastlingMove<unsigned short>(
        core(), player, white ? chess::K : chess::k, white ? chess::R : chess::r, side,
        sq("e" + rank), sq((kingSide ? "g" : "c") + rank), sq((kingSide ? "h" : "a") + rank),
        sq((kingSide ? "f" : "d") + rank), false, true));
}

MoveValHandle MoveFactory::jump(
    unsigned short piece, const std::string& from, const std::string& to,
    const std::vector<std::string>& temps,
    const std::vector<std::pair<std::string, unsigned short>>& prisoners,
    unsigned short promoted) const {
    // temps are the landing squares in between, and prisoners pair each captured square with the
    // piece taken there. A promoted value of 0 means no promotion; any other value sets the
    // promotion flag and is the new piece.
    std::vector<base::Point> tempSquares;
    for (const std::string& temp : temps) {
        tempSquares.push_back(sq(temp));
    }
    std::vector<Prisoner<unsigned short>> taken;
    for (const auto& [square, captured] : prisoners) {
        taken.push_back({sq(square), captured});
    }
    return MoveValHandle(new JumpMove<unsigned short>(core(), playerOf(piece), piece, sq(from),
                                                      sq(to), tempSquares, taken, promoted != 0,
                                                      promoted, false, true));
}

MoveValHandle MoveFactory::pass(int player) const {
    return MoveValHandle(new PassMove<unsigned short>(core(), player, true));
}

MoveValHandle goDrop(const base::GameCoreRefHandle& core, int player, const std::string& square) {
    const MxnGameCore<unsigned char>* go = mxnCore<unsigned char>(core);
    // White drops stone 2, and any other player drops stone 4.
    return MoveValHandle(new OrdinaryDropMove<unsigned char>(
        go, player, player == WHITE ? 2 : 4,
        go->stringToSquare(square, go->getDefaultMoveTextFormat()), true));
}

}  // namespace zanthmerlow::games::test
