/*
 * Simulates a person moving pieces on a sensor board. For each move it edits its board copy square
 * by square and records the scans the board would send, with optional noise: lifts, slides,
 * captures in either order, knocked-over pieces, ghosts, flicker and missing or early stable
 * scans. A move goes from findMove to play. play computes the position after the move and its
 * target scan, then lets analyse list the changes and applies them through step, which edits
 * board_ and reports an unstable scan. board_, ghosts_ and lastReported_ carry over from move to
 * move, and random_ drives every choice, so the same seed and calls give the same scans.
 */
#include "support/ScriptedPlayer.h"

#include <algorithm>
#include <stdexcept>

#include "base/InitialPositionTypes.h"
#include "base/MovePlusTextList.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/Point.h"
#include "games/ChessPosition.h"
#include "games/DraughtsPosition.h"
#include "games/DropMove.h"
#include "games/GobangPosition.h"
#include "games/MxnBoardData.h"
#include "games/PieceSet.h"
#include "games/ReversiPosition.h"
#include "games/SlideMove.h"

namespace zanthmerlow::testsupport {

using base::MoveValHandle;
using base::MxnSensorBoard;
using base::Point;
using base::PositionValHandle;

namespace {

constexpr int EMPTY = MxnSensorBoard::EMPTY;

// Hands the board data of a position to fn; the player knows the board games' positions only.
template <class Fn>
void withBoard(const base::Position& position, Fn fn) {
    // Only these four position types are handled. Any other game throws std::invalid_argument.
    if (const auto* chess = dynamic_cast<const games::ChessPosition*>(&position)) {
        fn(chess->getBoardData());
    } else if (const auto* draughts = dynamic_cast<const games::DraughtsPosition*>(&position)) {
        fn(draughts->getBoardData());
    } else if (const auto* gobang = dynamic_cast<const games::GobangPosition*>(&position)) {
        fn(gobang->getBoardData());
    } else if (const auto* reversi = dynamic_cast<const games::ReversiPosition*>(&position)) {
        fn(reversi->getBoardData());
    } else {
        throw std::invalid_argument("ScriptedPlayer: no board reader for " +
                                    position.getGameCore()->getName());
    }
}

template <typename T>
Physical physicalPieces(const games::MxnBoardData<T>& board) {
    Physical physical;
    const auto pieces = board.getPieceSet();
    // Tries every code from NONEMPTY up to 15 and pairs each code the piece set knows with its
    // piece id. A code without a piece throws, and that code is skipped.
    for (int code = MxnSensorBoard::NONEMPTY; code < 16; ++code) {
        try {
            physical.emplace_back(code, pieces->getPieceBySensorCode(code).getId());
        } catch (const base::ArgumentException&) {
            // No piece of this game has the code.
        }
    }
    return physical;
}

// The code that reads back as exactly the mask, else as the fewest pieces that include it; -1
// (not scanned) when none does.
int codeOf(const Physical& physical, unsigned mask) {
    int best = MxnSensorBoard::NOT_SCANNED;
    int bestBits = 0;
    for (const auto& [code, id] : physical) {
        const int bits = games::countBits(id);
        // The ids are used as bit sets. If the codes have ids 0b01 and 0b11 and the mask is 0b01,
        // both include the mask, and 0b01 wins because it has fewer bits. On equal bit counts the
        // first code found stays. A mask that no id covers gives NOT_SCANNED.
        if ((id & mask) == mask && (best == MxnSensorBoard::NOT_SCANNED || bits < bestBits)) {
            best = code;
            bestBits = bits;
        }
    }
    return best;
}

// The sensor code of every square, rows from the top.
template <typename T>
std::vector<std::vector<int>> sensorCodes(const games::MxnBoardData<T>& board,
                                          const Physical& physical) {
    // Rows are indexed from the top, and toDataRow maps each one to the board's own row order.
    std::vector<std::vector<int>> rows(board.getHeight(), std::vector<int>(board.getWidth()));
    for (int row = 0; row < board.getHeight(); ++row) {
        for (int x = 0; x < board.getWidth(); ++x) {
            rows[row][x] = codeOf(physical, board.at(x, board.toDataRow(row)));
        }
    }
    return rows;
}

std::vector<std::vector<int>> sensorCodes(const base::Position& position,
                                          const Physical& physical) {
    std::vector<std::vector<int>> rows;
    withBoard(position,
              [&rows, &physical](const auto& board) { rows = sensorCodes(board, physical); });
    return rows;
}

// Every kind gets the same percent. With {Slide, Ghost} at 20, each has its own 20 percent chance
// per move in drawNoise.
NoiseMix mixOf(const NoiseSet& noise, int percent) {
    NoiseMix mix;
    for (Noise kind : noise) {
        mix[kind] = percent;
    }
    return mix;
}

// A step is straight along a rank, a file or a diagonal: (2, -2) is straight and (1, 2) is not.
bool isStraight(const Point& step) {
    return step.x == 0 || step.y == 0 || std::abs(step.x) == std::abs(step.y);
}

}  // namespace

const NoiseSet& allNoise() {
    static const NoiseSet all{Noise::LiftAndReplace, Noise::Slide,          Noise::CaptureFirst,
                              Noise::CaptureLast,    Noise::KnockOver,      Noise::Ghost,
                              Noise::QuickMoves,     Noise::PrematureStable,
                              Noise::Flicker};
    return all;
}

// These are per-move chances in percent. Ghost is not in the mix, so it never happens with it.
const NoiseMix& realisticNoise() {
    static const NoiseMix mix{{Noise::LiftAndReplace, 5},  {Noise::Slide, 30},
                              {Noise::CaptureFirst, 30},   {Noise::CaptureLast, 30},
                              {Noise::KnockOver, 5},       {Noise::QuickMoves, 20},
                              {Noise::PrematureStable, 10}, {Noise::Flicker, 5}};
    return mix;
}

ScriptedPlayer::ScriptedPlayer(base::GameCoreRefHandle core, unsigned seed)
    : ScriptedPlayer(core, core.createInitialPosition(base::InitialPositionTypes::INIT_DEFAULT),
                     core->getLayout().toMxnLayout(), seed) {}

// The scan layout may be larger than the game's board. The board sits centred in it, shifted by
// the offsets computed here.
ScriptedPlayer::ScriptedPlayer(base::GameCoreRefHandle core, PositionValHandle start,
                               const base::MxnLayout& scanLayout, unsigned seed)
    : core_(std::move(core)),
      start_(start),
      position_(start),
      startScan_(scanLayout),
      random_(seed) {
    const base::MxnLayout& layout = core_->getLayout().toMxnLayout();
    width_ = layout.getWidth();
    height_ = layout.getHeight();
    // The offsets are half the margin, rounded down: a 10-wide scan around an 8-wide board gives
    // 1, and a 9-wide scan gives 0.
    offsetX_ = (scanLayout.getWidth() - width_) / 2;
    offsetY_ = (scanLayout.getHeight() - height_) / 2;
    withBoard(*start_, [this](const auto& board) {
        // If the board's data row for the top row is not 0, the board counts rows from the bottom,
        // and toScan flips them.
        bottomOrigin_ = board.toDataRow(0) != 0;
        physical_ = physicalPieces(board);
    });
    // Only squares where the start position gives a non-negative code are playable. Noise,
    // rearranging and analyse never touch any other square.
    const auto codes = sensorCodes(*start_, physical_);
    for (int row = 0; row < height_; ++row) {
        for (int x = 0; x < width_; ++x) {
            if (codes[row][x] >= 0) {
                playable_.insert(toScan(x, row));
            }
        }
    }
    // startScan_ holds only the bare scan layout until now. Here it gets the start position's
    // codes, and board_ and lastReported_ start from it. checkReadsBack then throws at once if the
    // core would not read the scan back as the start position.
    startScan_ = scanOf(start_, MxnSensorBoard(scanLayout));
    board_ = startScan_;
    lastReported_ = startScan_;
    checkReadsBack(startScan_, start_);
}

MoveValHandle ScriptedPlayer::findMove(const std::string& moveText) const {
    auto list = position_.generateMovePlusTextList(
        position_.getLowestSupportedGenerateMovesTolerance(), false, MoveValHandle());
    (*list).generateMoveText(false);
    for (const MoveValHandle& move : list->getMoves()) {
        const auto entry = list->findMovePlusTextByMove(move);
        // Accepts the text with or without its check mark, and the first matching move wins. An
        // unknown text throws with the position and its move list.
        if (entry->getMoveText() == moveText || entry->getMoveTextWithoutCheck() == moveText) {
            return move;
        }
    }
    throw std::invalid_argument("ScriptedPlayer: no move " + moveText + " in " +
                                position_.toString() + "; moves: " + list->toString());
}

MoveValHandle ScriptedPlayer::play(const std::string& moveText, const NoiseSet& noise) {
    return play(findMove(moveText), noise);
}

MoveValHandle ScriptedPlayer::play(MoveValHandle move, const NoiseSet& noise) {
    // The target scan starts from board_, so squares outside the game board keep their codes.
    // checkReadsBack throws before any change if the core would not read the target back as the
    // new position.
    const PositionValHandle after = position_.copyAndPerformMove(move);
    const MxnSensorBoard afterScan = scanOf(after, board_);
    checkReadsBack(afterScan, after);
    const MoveChanges changes = analyse(move, afterScan);
    // Marks where this move's scans begin in scans_, one entry per move, which takeBack pops
    // again.
    firstScans_.push_back(scans_.size());
    const bool first = noise.count(Noise::CaptureFirst) != 0;
    const bool last = noise.count(Noise::CaptureLast) != 0;

    if (noise.count(Noise::Flicker)) {
        flicker(move, changes);
    }
    if (noise.count(Noise::LiftAndReplace)) {
        liftAndReplace(changes);
    }
    if (first) {
        removeCaptures(changes, true);
    }
    // A drop has no source. For a slide move, lifting the piece is the first change. With
    // PrematureStable the half-done board is reported as stable right then.
    if (changes.hasSource) {
        step({{changes.source, EMPTY}});
        if (noise.count(Noise::PrematureStable)) {
            report(true);
        }
    }
    if (noise.count(Noise::KnockOver)) {
        knockOver(changes);
    }
    if (noise.count(Noise::Ghost)) {
        addGhost(changes);
    }
    // Without CaptureFirst or CaptureLast, a piece captured on the destination is lifted before
    // the mover lands. With CaptureLast the destination goes straight from the captured piece's
    // code to the mover's, because the later removeCaptures call skips the destination.
    if (!first && !last && changes.captures.count(changes.dest)) {
        step({{changes.dest, EMPTY}});
    }
    if (noise.count(Noise::Slide)) {
        slide(changes);
    }
    // Squares that empty without a capture, such as the rook's old square when castling, are
    // cleared before the mover lands.
    for (const auto& [square, code] : changes.others) {
        if (code == EMPTY) {
            step({{square, EMPTY}});
        }
    }
    step({{changes.dest, changes.after.at(changes.dest)}});
    // With CaptureFirst the captures are already gone, so only captures off the destination, such
    // as an en passant pawn, are removed here after the landing.
    if (!first) {
        removeCaptures(changes, false);
    }
    // Sets whatever still differs from the target, such as the rook's new square when castling,
    // one step per square.
    for (const auto& [square, code] : changes.after) {
        if (this->code(square) != code) {
            step({{square, code}});
        }
    }
    // With QuickMoves no stable scan ends the move, and the next move's scans follow straight on.
    if (!noise.count(Noise::QuickMoves)) {
        report(true);
    }
    position_ = after;
    moves_.push_back(move);
    return move;
}

void ScriptedPlayer::playAll(const std::vector<std::string>& moveTexts, const NoiseSet& noise,
                             int percent) {
    playAll(moveTexts, mixOf(noise, percent));
}

void ScriptedPlayer::playAll(const std::vector<std::string>& moveTexts, const NoiseMix& noise) {
    for (const std::string& text : moveTexts) {
        play(text, drawNoise(noise));
    }
}

void ScriptedPlayer::playRandom(int plies, const NoiseSet& noise, int percent) {
    playRandom(plies, mixOf(noise, percent));
}

// Stops early when the position has no moves. The move is picked by its index in the generated
// set, so the same seed and position give the same move.
void ScriptedPlayer::playRandom(int plies, const NoiseMix& noise) {
    for (int i = 0; i < plies; ++i) {
        const auto list = position_.generateMovePlusTextList(
            position_.getLowestSupportedGenerateMovesTolerance(), false, MoveValHandle());
        const base::MoveSet moves = list->getMoves();
        if (moves.empty()) {
            return;
        }
        auto it = moves.begin();
        std::advance(it, random(static_cast<int>(moves.size())));
        play(*it, drawNoise(noise));
    }
}

// Rebuilds the position before the last move by replaying every earlier move from start_. For a
// slide, its destination and source are handled first in each pass of rearrange, so the moved
// piece goes back before other squares change. With no move played it throws std::logic_error.
MoveValHandle ScriptedPlayer::takeBack() {
    if (moves_.empty()) {
        throw std::logic_error("ScriptedPlayer: no move to take back");
    }
    const MoveValHandle move = moves_.back();
    PositionValHandle before = start_;
    for (std::size_t i = 0; i + 1 < moves_.size(); ++i) {
        before = before.copyAndPerformMove(moves_[i]);
    }
    std::vector<Square> first;
    if (const auto* slide = dynamic_cast<const games::SlideMove<unsigned short>*>(&*move)) {
        first = {toScan(slide->getSource()), toScan(slide->getDest())};
    }
    rearrange(before, first);
    moves_.pop_back();
    // The scans recorded by the take-back stay in scans_. Only the move's own bookkeeping is
    // dropped.
    firstScans_.pop_back();
    return move;
}

void ScriptedPlayer::setUp(const PositionValHandle& target) {
    rearrange(target, {});
}

// Works in two passes. The first empties every square whose piece is wrong, and the second sets
// every square to its wanted code, so no piece is ever placed on an occupied square. It ends with
// one stable scan and takes the target as the current position. moves_ is left as it is.
void ScriptedPlayer::rearrange(const PositionValHandle& target, const std::vector<Square>& first) {
    const MxnSensorBoard targetScan = scanOf(target, board_);
    checkReadsBack(targetScan, target);
    // The given squares come first, then every other playable square in set order.
    std::vector<Square> order = first;
    for (const Square& square : playable_) {
        if (std::find(first.begin(), first.end(), square) == first.end()) {
            order.push_back(square);
        }
    }
    auto wanted = [&targetScan](const Square& square) {
        return targetScan[square.first][square.second];
    };
    for (const Square& square : order) {
        if (code(square) != EMPTY && code(square) != wanted(square)) {
            step({{square, EMPTY}});
        }
    }
    for (const Square& square : order) {
        if (code(square) != wanted(square)) {
            step({{square, wanted(square)}});
        }
    }
    report(true);
    position_ = target;
}

std::vector<std::pair<PositionValHandle, bool>> ScriptedPlayer::getScanPositions() const {
    std::vector<std::pair<PositionValHandle, bool>> positions;
    for (const PlayedScan& played : scans_) {
        // Each recorded scan is read back by the core into a position and paired with its stable
        // flag, in recording order.
        positions.emplace_back(core_.createPositionFromSensorBoard(played.scan), played.stable);
    }
    return positions;
}

base::EventList ScriptedPlayer::toEventList() const {
    base::EventList events;
    // The init key event with start_ comes first, then one scan event per recorded scan.
    events.insertInitKeyEvent(events.cend(), start_);
    for (const auto& [position, stable] : getScanPositions()) {
        events.appendScanEvent(position, stable);
    }
    return events;
}

ScriptedPlayer::Square ScriptedPlayer::toScan(int x, int rowFromTop) const {
    return {x + offsetX_, rowFromTop + offsetY_};
}

ScriptedPlayer::Square ScriptedPlayer::toScan(const Point& square) const {
    // With bottom-origin rows, data row y is row height-1-y from the top. On an 8-high board, y =
    // 0 becomes row 7.
    return toScan(square.x, bottomOrigin_ ? height_ - 1 - square.y : square.y);
}

MxnSensorBoard ScriptedPlayer::scanOf(const PositionValHandle& position,
                                      MxnSensorBoard scan) const {
    const auto codes = sensorCodes(*position, physical_);
    for (int row = 0; row < height_; ++row) {
        for (int x = 0; x < width_; ++x) {
            const auto [sx, sy] = toScan(x, row);
            // Fields are numbered row by row across the whole scan layout: index = sy * scan width
            // + sx. Squares outside the game board keep the codes of the scan passed in.
            scan.updateField(sy * scan.getLayout().getWidth() + sx, codes[row][x]);
        }
    }
    return scan;
}

void ScriptedPlayer::checkReadsBack(const MxnSensorBoard& scan,
                                    const PositionValHandle& position) const {
    if (!core_.createPositionFromSensorBoard(scan).matches(position)) {
        throw std::logic_error("ScriptedPlayer: scan " + scan.toDiagram() +
                               " does not read back as " + position.toString());
    }
}

// Each playable square that changes, and the destination in any case, gets its target code in
// after. The source appears only there. A square that held a piece and either empties or is the
// destination counts as a capture, such as d5 in exd5 or the pawn taken en passant. When castling,
// such squares go to others instead, and the destination never does. A drop takes its piece code
// from the target scan, because the piece is not yet on the board.
ScriptedPlayer::MoveChanges ScriptedPlayer::analyse(const MoveValHandle& move,
                                                    const MxnSensorBoard& after) const {
    MoveChanges changes;
    bool castling = false;
    if (const auto* slide = dynamic_cast<const games::SlideMove<unsigned short>*>(&*move)) {
        changes.hasSource = true;
        changes.source = toScan(slide->getSource());
        changes.dest = toScan(slide->getDest());
        changes.path = pathOf(*slide);
        changes.piece = code(changes.source);
        castling = slide->isCastling();
    } else if (const auto* drop = dynamic_cast<const games::DropMove<unsigned char>*>(&*move)) {
        changes.dest = toScan(drop->getSquare());
        changes.piece = after[changes.dest.first][changes.dest.second];
    } else {
        throw std::invalid_argument("ScriptedPlayer: cannot play " + move->toString());
    }
    for (const Square& square : playable_) {
        const int before = code(square);
        const int now = after[square.first][square.second];
        if (before == now && square != changes.dest) {
            continue;
        }
        changes.after[square] = now;
        if (square == changes.source) {
            continue;
        }
        const bool captured =
            before != EMPTY && before != now && (now == EMPTY || square == changes.dest);
        if (captured && !castling) {
            changes.captures[square] = before;
        } else if (square != changes.dest) {
            changes.others[square] = now;
        }
    }
    return changes;
}

// Lists the squares a piece passes between its stops, without source and destination but with a
// jump's turn squares. A leg that is not straight, like a knight's, adds nothing. A rook from a1
// to a4 passes a2 and a3.
std::vector<ScriptedPlayer::Square> ScriptedPlayer::pathOf(
    const games::SlideMove<unsigned short>& move) const {
    std::vector<Point> stops{move.getSource()};
    if (move.isJump()) {
        for (const Point& turn : move.getTempSquares()) {
            stops.push_back(turn);
        }
    }
    stops.push_back(move.getDest());
    std::vector<Square> path;
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        const Point step = stops[i + 1] - stops[i];
        if (step == Point(0, 0) || !isStraight(step)) {
            continue;
        }
        const Point direction = step.toDirection();
        for (Point square = stops[i] + direction; square != stops[i + 1];
             square = square + direction) {
            path.push_back(toScan(square));
        }
        if (i + 2 < stops.size()) {
            path.push_back(toScan(stops[i + 1]));
        }
    }
    return path;
}

// Picks a random occupied square away from the move and reports it empty and then full again, as
// two unstable scans.
void ScriptedPlayer::liftAndReplace(const MoveChanges& changes) {
    Square square;
    if (pickSquare(
            changes, [](int code) { return code > 0; }, square)) {
        const int piece = code(square);
        step({{square, EMPTY}});
        step({{square, piece}});
    }
}

// The moving piece briefly shows on each empty square of its path and leaves again. Squares with a
// ghost are skipped.
void ScriptedPlayer::slide(const MoveChanges& changes) {
    for (const Square& square : changes.path) {
        if (code(square) == EMPTY && !ghosts_.count(square)) {
            step({{square, changes.piece}});
            step({{square, EMPTY}});
        }
    }
}

// A piece not involved in the move falls onto a free neighbouring square and is put back. Each of
// the two steps changes two squares in one scan. Without a free neighbour, the piece is lifted and
// replaced in place.
void ScriptedPlayer::knockOver(const MoveChanges& changes) {
    Square victim;
    if (!pickSquare(
            changes, [](int code) { return code > 0; }, victim)) {
        return;
    }
    std::vector<Square> landings;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const Square square{victim.first + dx, victim.second + dy};
            if (playable_.count(square) && code(square) == EMPTY && !ghosts_.count(square) &&
                !touches(changes, square)) {
                landings.push_back(square);
            }
        }
    }
    const int piece = code(victim);
    if (landings.empty()) {
        step({{victim, EMPTY}});
        step({{victim, piece}});
        return;
    }
    const Square landing = landings[random(static_cast<int>(landings.size()))];
    step({{victim, EMPTY}, {landing, piece}});
    step({{landing, EMPTY}, {victim, piece}});
}

// A code copied from a random occupied square shows on a random empty square. The ghost lives only
// in ghosts_, report lays it over the scans, and it vanishes once step writes that square.
void ScriptedPlayer::addGhost(const MoveChanges& changes) {
    Square square;
    Square model;
    if (pickSquare(
            changes, [](int code) { return code == EMPTY; }, square) &&
        pickSquare(
            changes, [](int code) { return code > 0; }, model)) {
        ghosts_[square] = code(model);
        report(false);
    }
}

// Works on the position before the move. The piece of another legal slide briefly shows on that
// move's empty destination and vanishes, and then a stable scan of the unchanged board follows.
void ScriptedPlayer::flicker(const MoveValHandle& played, const MoveChanges& changes) {
    std::vector<std::pair<Square, int>> phantoms;
    const auto list = position_.generateMovePlusTextList(
        position_.getLowestSupportedGenerateMovesTolerance(), false, MoveValHandle());
    for (const MoveValHandle& move : list->getMoves()) {
        const auto* slide = dynamic_cast<const games::SlideMove<unsigned short>*>(&*move);
        if (move == played || !slide) {
            continue;
        }
        const Square dest = toScan(slide->getDest());
        if (code(dest) == EMPTY && !ghosts_.count(dest) && !touches(changes, dest)) {
            phantoms.emplace_back(dest, code(toScan(slide->getSource())));
        }
    }
    if (phantoms.empty()) {
        return;
    }
    const auto& [square, piece] = phantoms[random(static_cast<int>(phantoms.size()))];
    step({{square, piece}});
    step({{square, EMPTY}});
    report(true);
}

// Removes a capture only while its square still holds the captured code, so squares already
// cleared are not written again.
void ScriptedPlayer::removeCaptures(const MoveChanges& changes, bool withDest) {
    for (const auto& [square, piece] : changes.captures) {
        if ((withDest || square != changes.dest) && code(square) == piece) {
            step({{square, EMPTY}});
        }
    }
}

// Writes all codes before reporting once, so a step that changes several squares gives a single
// scan. Writing a square clears its ghost.
void ScriptedPlayer::step(const Codes& codes) {
    for (const auto& [square, code] : codes) {
        ghosts_.erase(square);
        board_.updateField(square.second * board_.getLayout().getWidth() + square.first, code);
    }
    report(false);
}

// Ghosts are laid over the reported copy only, never over board_. An unstable scan equal to the
// last reported one is dropped, while a stable scan is always recorded.
void ScriptedPlayer::report(bool stable) {
    MxnSensorBoard scan = board_;
    for (const auto& [square, code] : ghosts_) {
        scan.updateField(square.second * scan.getLayout().getWidth() + square.first, code);
    }
    if (!stable && scan == lastReported_) {
        return;
    }
    scans_.push_back({scan, stable});
    lastReported_ = scan;
}

int ScriptedPlayer::code(const Square& square) const {
    return board_[square.first][square.second];
}

bool ScriptedPlayer::touches(const MoveChanges& changes, const Square& square) const {
    return square == changes.source || square == changes.dest || changes.after.count(square) ||
           std::find(changes.path.begin(), changes.path.end(), square) != changes.path.end();
}

// Candidates are playable squares that pass the test, carry no ghost and are not touched by the
// move. When there is none, it returns false and picked stays unchanged.
template <class Test>
bool ScriptedPlayer::pickSquare(const MoveChanges& changes, Test test, Square& picked) {
    std::vector<Square> squares;
    for (const Square& square : playable_) {
        if (test(code(square)) && !ghosts_.count(square) && !touches(changes, square)) {
            squares.push_back(square);
        }
    }
    if (squares.empty()) {
        return false;
    }
    picked = squares[random(static_cast<int>(squares.size()))];
    return true;
}

// Takes the engine's output modulo n, so n must be positive.
int ScriptedPlayer::random(int n) {
    return static_cast<int>(random_() % static_cast<unsigned>(n));
}

// Makes one draw per kind in map order: a percent of 0 never adds the kind, and 100 always does.
NoiseSet ScriptedPlayer::drawNoise(const NoiseMix& noise) {
    NoiseSet drawn;
    for (const auto& [kind, percent] : noise) {
        if (random(100) < percent) {
            drawn.insert(kind);
        }
    }
    return drawn;
}

}  // namespace zanthmerlow::testsupport
