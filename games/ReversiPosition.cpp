/*
 * Keeps a reversi position that may be only partly known: each square, the side to move and
 * whether the last move was a pass are bit masks. A square may hold an open-coloured disc whose
 * colour later moves settle. Positions come from the default start, an unsettled start or a sensor
 * scan, and are combined with &=, |= and matches to narrow or widen what is known. Move generation
 * walks every possibly empty square in eight directions and builds at most one capture-drop per
 * square and player, or a pass. Performing and undoing moves update board, turn and pass state
 * together, while the includeIntermediates methods widen turn and pass to unknown.
 */
#include "games/ReversiPosition.h"

#include <algorithm>
#include <array>
#include <memory>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/Debug.h"
#include "base/InitialPositionTypes.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "games/StoneGames.h"

namespace zanthmerlow::games {

using base::ApplicationException;
using base::ArgumentException;
using base::InvalidMoveException;
using base::Point;
using base::PositionValHandle;
using Discs = ReversiPieceSet;

namespace {

// Sender ids written with the move-generation and the position log records.
constexpr int GENERATOR_SENDER_ID = 40;
constexpr int POSITION_SENDER_ID = 91;

// dx outer, dy inner; the captures of a move follow this order.
constexpr std::array<Point, 8> DIRECTIONS = {Point(-1, -1), Point(-1, 0), Point(-1, 1),
                                             Point(0, -1),  Point(0, 1),  Point(1, -1),
                                             Point(1, 0),   Point(1, 1)};

// Move-generation records cost a text per move, so callers build them only when they are
// written.
bool logsMoveGeneration() {
    return base::Debug::getLevel() >= 4;
}

}  // namespace

// core_ is read by the next two initialisers, so it must be declared before pieceSet_ and board_,
// since members are built in declaration order. The position starts with White to move and no pass
// before it.
ReversiPosition::ReversiPosition(base::GameCoreRefHandle core, int startType)
    : MxnPosition<Square>(core),
      core_(toReversiCore(core)),
      pieceSet_(core_->getReversiPieceSet()),
      board_(*core_),
      turnState_(WHITE),
      passState_(LAST_MOVE_NOT_PASS) {
    const int left = getWidth() / 2 - 1;
    const int top = getHeight() / 2 - 1;
    // On 8 x 8, left = top = 3, so the default start puts White on (3,3) and (4,4) and Black on
    // (4,3) and (3,4). Any other start type leaves all four as open discs to be settled later, for
    // example by resolveAmbiguitiesInInitialPosition.
    const bool known = startType == base::InitialPositionTypes::INIT_DEFAULT;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            const Square disc = (i + j) % 2 == 0 ? Discs::WHITE : Discs::BLACK;
            board_.at(left + i, top + j) = known ? disc : Discs::WHITE_OR_BLACK;
        }
    }
}

// A scanned board carries no turn or pass information, so both start unknown and are narrowed
// later by moves or matching.
ReversiPosition::ReversiPosition(base::GameCoreRefHandle core, const base::MxnSensorBoard& scan)
    : MxnPosition<Square>(core),
      core_(toReversiCore(core)),
      pieceSet_(core_->getReversiPieceSet()),
      board_(*core_, scan),
      turnState_(UNKNOWN),
      passState_(LAST_MOVE_UNKNOWN) {}

// The reference form of dynamic_cast throws std::bad_cast when the core is not a ReversiCore, so a
// position is never built on another game's core.
const ReversiCore* ReversiPosition::toReversiCore(const base::GameCoreRefHandle& core) {
    return &dynamic_cast<const ReversiCore&>(*core);
}

// Checks the runtime type of the other operand for the comparing and combining operators. A
// position of another game raises ArgumentException with the caller's text.
const ReversiPosition& ReversiPosition::toReversiPosition(const base::Position& other,
                                                          const char* error) {
    const auto* position = dynamic_cast<const ReversiPosition*>(&other);
    if (position == nullptr) {
        throw ArgumentException(error);
    }
    return *position;
}

// Once the game has ended nobody is to move, which NEUTRAL records.
void ReversiPosition::performGameEndMove(const base::Move&) {
    turnState_.setValue(NEUTRAL);
}

// Widens turn and pass state to unknown, so the position no longer says who moves or whether the
// last move was a pass.
void ReversiPosition::includeIntermediatesGameEndMove(const base::Move&) {
    turnState_.setValue(UNKNOWN);
    passState_ = LAST_MOVE_UNKNOWN;
}

// Equal only when board, turn mask and pass mask are all equal. Comparing with a position of
// another game throws rather than returning false.
bool ReversiPosition::operator==(const base::Position& other) const {
    const ReversiPosition& position =
        toReversiPosition(other, "Operator= with different operands!");
    return board_ == position.board_ && turnState_ == position.turnState_ &&
           passState_ == position.passState_;
}

// Intersects each part, keeping only what both positions allow; operator|= below takes the union
// instead.
ReversiPosition& ReversiPosition::operator&=(const base::Position& other) {
    const ReversiPosition& position =
        toReversiPosition(other, "ReversiPosition::operator&=: other not of type ReversiPosition!");
    board_ &= position.board_;
    turnState_ &= position.turnState_;
    passState_ &= position.passState_;
    return *this;
}

ReversiPosition& ReversiPosition::operator|=(const base::Position& other) {
    const ReversiPosition& position =
        toReversiPosition(other, "ReversiPosition::operator|=: other not of type ReversiPosition!");
    board_ |= position.board_;
    turnState_ |= position.turnState_;
    passState_ |= position.passState_;
    return *this;
}

// The pass states are compared as bit masks that only need to overlap, not to be equal.
bool ReversiPosition::matches(const base::Position& other) const {
    const ReversiPosition& position =
        toReversiPosition(other, "ReversiPosition::matches : other not of type ReversiPosition!");
    return board_.matches(position.board_) && turnState_.matches(position.turnState_) &&
           (passState_ & position.passState_) != 0;
}

// Returns top-left, top-right, bottom-left and bottom-right of the central 2 x 2 block; on 8 x 8
// these are (3,3), (4,3), (3,4) and (4,4).
std::array<Point, 4> ReversiPosition::centreSquares() const {
    const int left = getWidth() / 2 - 1;
    const int top = getHeight() / 2 - 1;
    return {Point(left, top), Point(left + 1, top), Point(left, top + 1), Point(left + 1, top + 1)};
}

// Compares with EMPTY exactly, so a square outside the centre that only might be empty also makes
// this false.
bool ReversiPosition::onlyCentreMayHoldDiscs() const {
    const std::array<Point, 4> centre = centreSquares();
    for (int y = 0; y < getHeight(); ++y) {
        for (int x = 0; x < getWidth(); ++x) {
            const bool inCentre =
                std::find(centre.begin(), centre.end(), Point(x, y)) != centre.end();
            if (!inCentre && board_.at(x, y) != Discs::EMPTY) {
                return false;
            }
        }
    }
    return true;
}

// Only exact WHITE, BLACK and open masks are counted by colour; EMPTY, UNKNOWN and any other mask
// go to other.
ReversiPosition::CentreCount ReversiPosition::countCentre() const {
    CentreCount count;
    for (const Point& square : centreSquares()) {
        switch (board_.at(square)) {
            case Discs::WHITE:
                ++count.white;
                break;
            case Discs::BLACK:
                ++count.black;
                break;
            case Discs::WHITE_OR_BLACK:
                ++count.open;
                break;
            default:
                ++count.other;
        }
    }
    return count;
}

// A start position needs no disc outside the centre, a disc on all four centre squares, at most
// two settled discs of each colour, and turn and pass masks that still allow White to move with no
// pass before.
bool ReversiPosition::isInitialPosition() const {
    const CentreCount count = countCentre();
    const bool initial = onlyCentreMayHoldDiscs() && count.other == 0 && count.white <= 2 &&
                         count.black <= 2 && (passState_ & LAST_MOVE_NOT_PASS) != 0 &&
                         (turnState_.getValue() & WHITE) != 0;
    // The text and toString() are built only when level 5 records are written.
    if (base::Debug::getLevel() >= 5) {
        const std::string text =
            initial ? std::string("Is an initial position.")
                    : (boost::format("Not an initial position! numW=%1% numB=%2% numU=%3%") %
                       count.white % count.black % count.open)
                          .str();
        base::SimpleLog::writeLevel5(base::LogMessage(
            text, POSITION_SENDER_ID, (boost::format("Reversi position: %1%") % toString()).str(),
            56, "isInitialPosition()"));
    }
    return initial;
}

// Refuses anything isInitialPosition rejects, so count.other is already zero below.
void ReversiPosition::resolveAmbiguitiesInInitialPosition() {
    if (!isInitialPosition()) {
        throw ApplicationException((boost::format("resolveAmbiguitiesInInitialPosition: This is "
                                                  "not an initial position!\nPos: %1%") %
                                    toString())
                                       .str());
    }
    const CentreCount count = countCentre();
    // Nothing is settled when every centre disc is already settled, or when neither colour has its
    // two discs yet.
    if (count.open + count.other == 0 || (count.white != 2 && count.black != 2)) {
        return;
    }
    // The remaining centre discs must be the other colour. For example, White 2, Black 1 and open
    // 1 turns the open disc Black; White 2 and open 2 turns both open discs Black.
    const Square settled = count.white == 2 ? Discs::BLACK : Discs::WHITE;
    for (const Point& centre : centreSquares()) {
        Square& square = board_.at(centre);
        if (square != Discs::WHITE && square != Discs::BLACK) {
            square = settled;
        }
    }
}

// Impossible as soon as any part allows no value; a pass mask of 0, as a ghost has, counts as
// impossible.
bool ReversiPosition::isPossible() const {
    return turnState_.isPossible() && board_.isPossible() && passState_ != 0;
}

// Determined only when the pass state is exactly one of the two single states, never a mix of
// them.
bool ReversiPosition::isDetermined() const {
    return turnState_.isDetermined() && board_.isDetermined() &&
           (passState_ == LAST_MOVE_PASS || passState_ == LAST_MOVE_NOT_PASS);
}

bool ReversiPosition::isAmbiguous() const {
    return isPossible() &&
           (turnState_.isAmbiguous() || board_.isAmbiguous() || passState_ == LAST_MOVE_UNKNOWN);
}

// Adds the board's possible squares, one for a possible turn and one for a non-empty pass mask.
int ReversiPosition::getPossibleElementCount() const {
    return board_.countPossibleSquares() + (turnState_.isPossible() ? 1 : 0) +
           (passState_ != 0 ? 1 : 0);
}

// Generates moves for each side the turn mask allows, so an unknown turn yields moves for both
// players. StoneGames then adds game-end and takeback moves.
void ReversiPosition::generateAvailableMoves(base::MoveSet& moves, int tolerance,
                                             bool includeGameEndMoves,
                                             base::MoveValHandle moveToTakeBack) const {
    // Callers are expected to check supportsGenerateMovesTolerance first; an unsupported tolerance
    // throws before any move is added.
    if (!supportsGenerateMovesTolerance(tolerance)) {
        throw ArgumentException(
            "ReversiPosition::generateMovePlusTextList: invalid tolerance! Only 3 is supported. "
            "Please check supportsGenerateMovesTolerance(int) prior to calling this function!");
    }
    if ((turnState_.getValue() & WHITE) != 0) {
        generateAvailableMovesForPlayer(moves, WHITE);
    }
    if ((turnState_.getValue() & BLACK) != 0) {
        generateAvailableMovesForPlayer(moves, BLACK);
    }
    StoneGames::addGameEndAndTakebackMoves(*this, moves, includeGameEndMoves, moveToTakeBack);
}

// Tries every square whose mask includes EMPTY, so squares that only might be empty are tried too,
// scanning rows from the top.
void ReversiPosition::generateAvailableMovesForPlayer(base::MoveSet& moves, int player) const {
    if (logsMoveGeneration()) {
        base::SimpleLog::writeLevel4(base::LogMessage(
            "Finding moves for player " + Colors::toString(player, true), GENERATOR_SENDER_ID,
            "ReversiPosition::generateAvailableMovesForPlayer", 31, "Entry"));
    }
    int found = 0;
    for (int y = 0; y < getHeight(); ++y) {
        for (int x = 0; x < getWidth(); ++x) {
            if ((board_.at(x, y) & Discs::EMPTY) != 0) {
                found += generateMovesAtSquare(moves, player, Point(x, y));
            }
        }
    }
    // A player with no drop gets a pass unless the last move is known to be a pass; with an
    // unknown pass state the pass is still offered.
    if (found == 0 && passState_ != LAST_MOVE_PASS) {
        moves.insert(base::MoveValHandle(std::make_shared<const PassMove<Square>>(core_, player, true)));
    }
}

// All eight directions add to one shared Enclosure, so a square yields at most one move per
// player, and its captures follow the DIRECTIONS order.
int ReversiPosition::generateMovesAtSquare(base::MoveSet& moves, int player, Point square) const {
    // getStone maps a player colour to its disc and throws for any colour other than the three it
    // knows.
    const Square own = pieceSet_->getStone(player);
    const Square opponent = pieceSet_->getStone(Colors::otherColor(player));
    Enclosure enclosure;
    for (const Point& direction : DIRECTIONS) {
        encloseInDirection(square, direction, own, opponent, enclosure);
    }
    const std::vector<Point>& captures = enclosure.captures;
    const std::vector<Point>& coAttackers = enclosure.coAttackers;
    if (captures.empty()) {
        return 0;
    }
    // An open disc is resolved only when it gives the single capture. For example, one open disc
    // plus a second capture in another direction throws.
    if (enclosure.ambiguous && captures.size() > 1) {
        throw ApplicationException("Ambiguity in captures!");
    }
    // The drop places the player's own disc. The coAttackers are open discs that close a line and
    // become own discs when the move is performed.
    base::MoveValHandle move(
        std::make_shared<const CaptureDropMove<Square>>(core_, player, own, square, true, captures, coAttackers));
    moves.insert(move);
    if (logsMoveGeneration()) {
        base::SimpleLog::writeLevel4(base::LogMessage(
            (boost::format("CaptureDropMove created: %1%") % move->toString()).str(),
            GENERATOR_SENDER_ID, "ReversiPosition::generateMovesAtSquare", 4, "FoundMove"));
    }
    return 1;
}

// Walks outward from square, collecting opponent discs into run until the line closes. An EMPTY
// square or the board edge adds nothing, and an own disc appends the whole run to captures. For
// example, from (2,3) going (1,0) over Black at (3,3) and (4,3) to White at (5,3), White captures
// (3,3) and (4,3).
void ReversiPosition::encloseInDirection(Point square, Point direction, Square own, Square opponent,
                                         Enclosure& enclosure) const {
    std::vector<Point> run;
    for (Point target = square + direction; board_.contains(target); target = target + direction) {
        const Square disc = board_.at(target);
        if (disc == Discs::EMPTY) {
            return;
        }
        if (disc == own) {
            enclosure.captures.insert(enclosure.captures.end(), run.begin(), run.end());
            return;
        }
        if (disc == opponent) {
            run.push_back(target);
            continue;
        }
        // Unknown squares and any other mask cannot be walked, so generation throws instead of
        // guessing.
        if (disc == Discs::UNKNOWN) {
            throw ApplicationException("Unknown piece, this cannot be handled in finding moves!");
        }
        if (disc != Discs::WHITE_OR_BLACK) {
            throw ApplicationException("Invalid piece!");
        }
        // A disc of open colour is either one more disc to turn or the closing own disc.
        enclosure.ambiguous = true;
        // A first open disc is taken as a possible opponent disc to turn over.
        if (run.empty()) {
            run.push_back(target);
            continue;
        }
        // An open disc after two or more run discs cannot be resolved.
        if (run.size() > 1) {
            throw ApplicationException("Ambiguous stone in too long row!");
        }
        // With exactly one earlier disc, that disc is captured and the open disc closes the line.
        // For example, open discs at (3,3) and (4,3) seen from (2,3) give capture (3,3) and
        // coAttacker (4,3).
        enclosure.captures.push_back(run.front());
        enclosure.coAttackers.push_back(target);
        return;
    }
}

void ReversiPosition::requireCaptureDrop(const DropMove<Square>& move, const char* error) {
    if (!move.isCaptureDropMove()) {
        throw InvalidMoveException(error);
    }
}

// Checks the piece, that the target may be empty, that every capture may hold an opponent disc and
// that every coAttacker may hold an own disc. The checks use mask overlap, so open discs pass. All
// those squares then become the own disc, which settles their colour; the turn passes to the
// opponent and a non-pass is recorded.
void ReversiPosition::performDropMove(const DropMove<Square>& move) {
    requireCaptureDrop(move, "ReversiPosition::performDropMove: Is not a CaptureDropMove!");
    const int player = move.getPlayer();
    const Square own = pieceSet_->getStone(player);
    if (move.getPieceId() != own) {
        throw InvalidMoveException("ReversiPosition::performDropMove: Wrong piece!");
    }
    if ((board_.at(move.getSquare()) & Discs::EMPTY) == 0) {
        throw InvalidMoveException("ReversiPosition::performDropMove: target square not empty!");
    }
    const Square opponent = pieceSet_->getStone(Colors::otherColor(player));
    const std::vector<Point> captures = move.getCaptures();
    const std::vector<Point> coAttackers = move.getCoAttackers();
    // Every square is tested before any is set, so a refused move leaves the position as it was.
    for (const Point& capture : captures) {
        if ((board_.at(capture) & opponent) == 0) {
            throw InvalidMoveException(
                (boost::format("ReversiPosition::performDropMove: target capture not of "
                               "opponent's color! Target capture square at %1%, contents: %2%") %
                 capture.toString() % static_cast<int>(board_.at(capture)))
                    .str());
        }
    }
    for (const Point& coAttacker : coAttackers) {
        if ((board_.at(coAttacker) & own) == 0) {
            throw InvalidMoveException(
                "ReversiPosition::performDropMove: coAttacker not of player's color!");
        }
    }
    board_.at(move.getSquare()) = own;
    for (const Point& capture : captures) {
        board_.at(capture) = own;
    }
    for (const Point& coAttacker : coAttackers) {
        board_.at(coAttacker) = own;
    }
    turnState_.setValue(Colors::otherColor(player));
    passState_ = LAST_MOVE_NOT_PASS;
}

// Reverses the drop without checks: the target is emptied, captures go back to the opponent disc,
// and the mover is to play again.
void ReversiPosition::undoDropMove(const DropMove<Square>& move) {
    requireCaptureDrop(move, "Move is not a capture-drop move!");
    const int player = move.getPlayer();
    board_.at(move.getSquare()) = Discs::EMPTY;
    const Square opponent = pieceSet_->getStone(Colors::otherColor(player));
    for (const Point& capture : move.getCaptures()) {
        board_.at(capture) = opponent;
    }
    turnState_.setValue(player);
    // Whether the move before was a pass cannot be told from here.
    passState_ = LAST_MOVE_UNKNOWN;
}

// Widens rather than replays: the target may now hold the own disc as well as what it held, the
// captured squares become UNKNOWN, and turn and pass are no longer known.
void ReversiPosition::includeIntermediatesDropMove(const DropMove<Square>& move, int) {
    requireCaptureDrop(move,
                       "ReversiPosition::includeIntermediatesDropMove: move is not a capture-drop "
                       "move!");
    board_.at(move.getSquare()) |= pieceSet_->getStone(move.getPlayer());
    for (const Point& capture : move.getCaptures()) {
        board_.at(capture) = Discs::UNKNOWN;
    }
    turnState_.setValue(UNKNOWN);
    passState_ = LAST_MOVE_UNKNOWN;
}

// A second pass is refused only when the pass state is exactly LAST_MOVE_PASS; an unknown pass
// state lets it through.
void ReversiPosition::performPassMove(const PassMove<Square>& move) {
    if (passState_ == LAST_MOVE_PASS) {
        throw InvalidMoveException("Cannot pass twice in a row!");
    }
    turnState_.setValue(Colors::otherColor(move.getPlayer()));
    passState_ = LAST_MOVE_PASS;
}

// A pass is accepted only after something other than a pass, so undoing it records a non-pass.
void ReversiPosition::undoPassMove(const PassMove<Square>& move) {
    turnState_.setValue(move.getPlayer());
    passState_ = LAST_MOVE_NOT_PASS;
}

// Only turn and pass state change, since a pass leaves the board as it was.
void ReversiPosition::includeIntermediatesPassMove(const PassMove<Square>&, int) {
    turnState_.setValue(UNKNOWN);
    passState_ = LAST_MOVE_UNKNOWN;
}

// Builds a position showing only what separates this board from other's: its board is the
// difference of the two boards, and the zero turn and pass masks make the ghost impossible. other
// must be a ReversiPosition, or dynamic_cast throws std::bad_cast.
PositionValHandle ReversiPosition::makeGhost(PositionValHandle other) const {
    const auto& position = dynamic_cast<const ReversiPosition&>(*other);
    auto* ghost = new ReversiPosition(*this);
    PositionValHandle result(ghost);
    ghost->turnState_.setValue(0);
    ghost->passState_ = 0;
    ghost->board_ = board_.difference(position.board_);
    return result;
}

// Returns the board drawing, followed by the turn mask text and a newline.
std::string ReversiPosition::toBoardString() const {
    return board_.toBoardString() + turnState_.toString() + "\n";
}

// Returns the board's FEN placement, a space and one turn character.
std::string ReversiPosition::toString() const {
    return board_.toFenString() + " " + turnState_.toChar();
}

}  // namespace zanthmerlow::games
