/*
 * Generates the draughts moves of one player from a board that it only reads, following the rule
 * switches of the core. Every square holding the player's man or king bit yields slides and
 * captures, kept in separate sets. The longest captures may be the only ones kept, and slides are
 * added only when no capture exists or capture is optional. A capture grows as a Route through
 * mutual recursion: one scan per direction finds a prisoner and landing squares, each landing
 * extends the route, and a route that stops is recorded as a JumpMove. Captured pieces live only
 * in the route.
 */
#include "games/DraughtsMoveGenerator.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/Debug.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "games/JumpMove.h"
#include "games/OrdinarySlideMove.h"
#include "games/PromotionSlideMove.h"
#include "games/TwoPTurnState.h"

namespace zanthmerlow::games {

using base::MoveSet;
using base::MoveValHandle;
using base::Point;
using Pieces = DraughtsPieceSet;

namespace {

// Every step is tried in this order: dx outer, dy inner, each from -1 to +1.
const std::array<Point, 8> DIRECTIONS = {Point(-1, -1), Point(-1, 0), Point(-1, 1), Point(0, -1),
                                         Point(0, 1),   Point(1, -1), Point(1, 0),  Point(1, 1)};

constexpr int SENDER_ID = 991;
constexpr const char* SENDER_NAME = "DraughtsPosition::generateMovesForPlayer";

// Reads the prisoner count through the SlideMove view of a move; the jump set holds only the
// JumpMove objects made by addCapture.
std::size_t countPrisoners(const MoveValHandle& jump) {
    return static_cast<const SlideMove<DraughtsMoveGenerator::Square>&>(*jump)
        .getPrisoners()
        .size();
}

}  // namespace

// A White player promotes on row height - 1, a Black player on row 0.
DraughtsMoveGenerator::DraughtsMoveGenerator(const DraughtsPosition& position, int player)
    : core_(position.getDraughtsCore()),
      board_(position.getBoardData()),
      player_(player),
      width_(board_.getWidth()),
      height_(board_.getHeight()),
      man_(player == WHITE ? Pieces::WHITE_MAN : Pieces::BLACK_MAN),
      king_(player == WHITE ? Pieces::WHITE_KING : Pieces::BLACK_KING),
      ownPieces_(man_ | king_),
      opponentPieces_(player == WHITE ? Pieces::BLACK_MAN | Pieces::BLACK_KING
                                      : Pieces::WHITE_MAN | Pieces::WHITE_KING),
      promotionRow_(player == WHITE ? height_ - 1 : 0) {}

void DraughtsMoveGenerator::generateMoves(MoveSet& moves) const {
    if (base::Debug::getLevel() >= 5) {
        logEntry();
    }
    MoveSet slides;
    MoveSet jumps;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Square square = board_.at(x, y);
            // A square is a mask, so it may carry both the man bit and the king bit of the player;
            // each kind present gets its own moves.
            for (const bool isKing : {false, true}) {
                if ((square & piece(isKing)) != 0) {
                    addSlideMoves(slides, Point(x, y), isKing);
                    addFirstCaptures(jumps, Point(x, y), isKing);
                }
            }
        }
    }
    if (core_.mustTakeMaximumCapture()) {
        keepMaximumCaptures(jumps);
    }
    // The sizes are taken before the merges, for the exit log only.
    const std::size_t jumpCount = jumps.size();
    const std::size_t slideCount = slides.size();
    moves.merge(jumps);
    // With compulsory capture, any capture at all hides every slide.
    if (jumpCount == 0 || !core_.isCaptureCompulsory()) {
        moves.merge(slides);
    }
    if (base::Debug::getLevel() > 5) {
        logExit(slideCount, jumpCount);
    }
}

void DraughtsMoveGenerator::addSlideMoves(MoveSet& slides, Point source, bool isKing) const {
    for (const Point& direction : DIRECTIONS) {
        // Passing k > 1 asks the core whether a long slide is allowed, so a piece refused the long
        // move stops after one square; the walk also ends at the edge or at the first square that
        // isn't Empty.
        for (int k = 1; core_.canMove(direction.x, direction.y, player_, isKing, k > 1, false);
             ++k) {
            const Point target = source + direction * k;
            if (!contains(target) || !isEmpty(at(target))) {
                break;
            }
            // A man reaching the promotion row becomes a promotion slide to the player's king.
            if (!isKing && isPromotionRow(target.y)) {
                slides.insert(MoveValHandle(std::make_shared<const PromotionSlideMove<Square>>(
                    &core_, player_, man_, source, target, king_, false, true)));
            } else {
                slides.insert(MoveValHandle(std::make_shared<const OrdinarySlideMove<Square>>(
                    &core_, player_, piece(isKing), source, target, false, true, false)));
            }
        }
    }
}

void DraughtsMoveGenerator::addFirstCaptures(MoveSet& jumps, Point source, bool isKing) const {
    // Source and destination coincide, with no intermediate squares and no prisoners yet.
    const Route start{source, source, {}, {}};
    for (const Point& direction : DIRECTIONS) {
        if (core_.canMove(direction.x, direction.y, player_, isKing, false, true)) {
            continueInDirection(jumps, start, direction, isKing, false);
        }
    }
}

bool DraughtsMoveGenerator::addMoreCaptures(MoveSet& jumps, const Route& route, Point lastDirection,
                                            bool isKing, bool promoted) const {
    bool continued = false;
    for (const Point& direction : DIRECTIONS) {
        // Reversing the last direction is excluded; isKing || promoted lets a man promoted during
        // the capture move on as a king.
        if (direction != -lastDirection &&
            core_.canMove(direction.x, direction.y, player_, isKing || promoted, false, true)) {
            // The call stands before ||, so every direction is explored even after an earlier one
            // continued.
            continued = continueInDirection(jumps, route, direction, isKing, promoted) || continued;
        }
    }
    // A route that cannot go on is always recorded; one that can go on is also recorded when
    // completing the capture is optional.
    if (!continued || !core_.mustCompleteCapture()) {
        addCapture(jumps, route, isKing, promoted);
    }
    return continued;
}

DraughtsMoveGenerator::Target DraughtsMoveGenerator::classify(const Route& route,
                                                              Point target) const {
    // The capturing piece has left its source square.
    if (target == route.source) {
        return Target::PASSABLE;
    }
    const Square square = at(target);
    if (isOwn(square)) {
        return Target::BLOCKED;
    }
    if (isOpponent(square)) {
        if (!isPrisoner(route, target)) {
            return Target::OPPONENT;
        }
        // A piece already taken on this route can be crossed again only when the core removes
        // prisoners at once; otherwise it blocks.
        return core_.removesPrisonersImmediately() ? Target::PASSABLE : Target::BLOCKED;
    }
    if (isEmpty(square)) {
        return Target::PASSABLE;
    }
    // PASSED_OVER neither stops the scan nor becomes a landing, and it is allowed only while the
    // route has taken nothing.
    if (route.prisoners.empty()) {
        return Target::PASSED_OVER;
    }
    throw base::ApplicationException(
        "DraughtsPosition::generateMoreJumpMoves : unknown piece at target!");
}

bool DraughtsMoveGenerator::continueInDirection(MoveSet& jumps, const Route& route, Point direction,
                                                bool isKing, bool promoted) const {
    std::optional<Prisoner<Square>> prisoner;
    std::vector<Point> landings;
    // The scan starts at the current square: squares before the first opponent are crossed, a
    // second opponent or a blocked square ends it, and each passable square behind the prisoner is
    // a possible landing.
    for (Point target = route.destination + direction; contains(target);
         target = target + direction) {
        const Target kind = classify(route, target);
        if (kind == Target::BLOCKED || (kind == Target::OPPONENT && prisoner)) {
            break;
        }
        if (kind == Target::OPPONENT) {
            prisoner = Prisoner<Square>{target, at(target)};
        } else if (kind == Target::PASSABLE && prisoner) {
            // The distance counts from the current square: from (2, 2) over a prisoner on (3, 3),
            // landing on (4, 4) is distance 2, while (5, 5) is distance 3 and needs the core's
            // long-capture permission.
            const bool isLong = (target - route.destination).chebyshevLength() > 2;
            if (core_.canMove(direction.x, direction.y, player_, isKing || promoted, isLong,
                              true)) {
                landings.push_back(target);
            }
        }
    }
    if (!landings.empty()) {
        landAndContinue(jumps, route, landings, direction, *prisoner, isKing, promoted);
    }
    return !landings.empty();
}

void DraughtsMoveGenerator::landAndContinue(MoveSet& jumps, const Route& route,
                                            const std::vector<Point>& landings, Point direction,
                                            Prisoner<Square> prisoner, bool isKing,
                                            bool promoted) const {
    // A capture that must be completed must also land where it can go on, when a landing
    // square behind the prisoner allows that: a flying king may not stop short by choice.
    MoveSet continuing;
    MoveSet ended;
    // Each landing is explored into its own set, so its results can be sorted by whether the route
    // went on from there.
    for (const Point& landing : landings) {
        MoveSet found;
        const bool continued =
            continueRoute(found, route, landing, direction, prisoner, isKing, promoted);
        (continued ? continuing : ended).merge(found);
    }
    // For example, with landings at distances 2 and 3 where only the second allows a further
    // capture, compulsory completion keeps just the continuing routes.
    if (continuing.empty() || !core_.mustCompleteCapture()) {
        jumps.merge(ended);
    }
    jumps.merge(continuing);
}

bool DraughtsMoveGenerator::continueRoute(MoveSet& jumps, const Route& route, Point landing,
                                          Point direction, Prisoner<Square> prisoner, bool isKing,
                                          bool promoted) const {
    Route next = route;
    // A landing is stored only when a later jump leaves it, so source → A → B records A alone.
    if (!route.prisoners.empty()) {
        next.tempSquares.push_back(route.destination);
    }
    next.destination = landing;
    next.prisoners.push_back(prisoner);
    // Promotion sticks: once promoted is true it stays true for the rest of the route.
    const bool promotedNow = core_.promotesDuringCapture() && isPromotionRow(landing.y);
    return addMoreCaptures(jumps, next, direction, isKing, promoted || promotedNow);
}

void DraughtsMoveGenerator::addCapture(MoveSet& jumps, const Route& route, bool isKing,
                                       bool promoted) const {
    // Without promotion during a capture only a man ending on the promotion row is promoted.
    const bool promotes = !isKing && (promoted || isPromotionRow(route.destination.y));
    // A promoting capture carries king_ as the new piece, any other capture 0.
    jumps.insert(MoveValHandle(std::make_shared<const JumpMove<Square>>(
        &core_, player_, piece(isKing), route.source, route.destination, route.tempSquares,
        route.prisoners, promotes, promotes ? king_ : Square(0), false, true)));
}

void DraughtsMoveGenerator::keepMaximumCaptures(MoveSet& jumps) const {
    // In two passes, the first finds the largest prisoner count and the second erases every
    // shorter capture: counts 1, 3 and 3 keep both captures of 3, and an empty set stays empty.
    std::size_t most = 0;
    for (const MoveValHandle& jump : jumps) {
        most = std::max(most, countPrisoners(jump));
    }
    for (auto it = jumps.begin(); it != jumps.end();) {
        it = countPrisoners(*it) < most ? jumps.erase(it) : std::next(it);
    }
}

void DraughtsMoveGenerator::logEntry() const {
    // generateMoves calls this only at debug level 5 and above; the exit log needs a level above
    // 5.
    base::SimpleLog::writeLevel5(
        base::LogMessage((boost::format("Finding moves for player %1%, board is: %2%") %
                          TwoPTurnState(player_).toString() % board_.toFenString())
                             .str(),
                         SENDER_ID, SENDER_NAME, 34, "Entry"));
}

void DraughtsMoveGenerator::logExit(std::size_t slideCount, std::size_t jumpCount) const {
    base::SimpleLog::writeLevel6(base::LogMessage(
        (boost::format("Finished finding moves for player %1%, board is: %2%, #slideMoves=%3%  "
                       "#jumpMoves=%4%") %
         TwoPTurnState(player_).toString() % board_.toFenString() % slideCount % jumpCount)
            .str(),
        SENDER_ID, SENDER_NAME, 35, "Exit"));
}

bool DraughtsMoveGenerator::isEmpty(Square square) const {
    // Only the Empty bit is tested, so a mask that holds other bits as well still counts as Empty.
    return (square & Pieces::EMPTY) != 0;
}

bool DraughtsMoveGenerator::isPrisoner(const Route& route, Point square) const {
    // Matching is by square only, which lets classify recognise a piece already taken on this
    // route.
    return std::any_of(route.prisoners.begin(), route.prisoners.end(),
                       [&](const Prisoner<Square>& prisoner) { return prisoner.square == square; });
}

}  // namespace zanthmerlow::games
