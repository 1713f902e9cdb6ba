#pragma once

#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/EventList.h"
#include "base/GameCoreRefHandle.h"
#include "base/MoveValHandle.h"
#include "base/MxnLayout.h"
#include "base/MxnSensorBoard.h"
#include "base/Point.h"
#include "base/PositionValHandle.h"

namespace zanthmerlow::games {
template <typename T>
class SlideMove;
}

namespace zanthmerlow::testsupport {

// Sensor codes with the piece masks they read as.
using Physical = std::vector<std::pair<int, unsigned>>;

// The kinds of disturbance a person or a sensor adds to the scans of one move.
enum class Noise {
    // Before the move another piece is lifted and set down again.
    LiftAndReplace,
    // The moving piece is slid over the empty squares of its path.
    Slide,
    // The captured pieces are removed before the moving piece is lifted.
    CaptureFirst,
    // The captured pieces are removed after the moving piece is set down; a piece captured on
    // the destination is replaced in one go.
    CaptureLast,
    // While the moving piece is in the air a bystander is knocked onto an empty neighbouring
    // square (or just off the board when there is none) and put back.
    KnockOver,
    // While the move is played a sensor starts reporting a piece on an empty square; the ghost
    // stays until a later move puts something on that square.
    Ghost,
    // No stable scan after the move: the next move follows at once.
    QuickMoves,
    // The board is stable for a moment while the moving piece is in the air (not for drops).
    PrematureStable,
    // Before the move, for one scan, a sensor reads a piece of the side to move on an empty
    // square that one of its other moves reaches, its own square still full; then the board
    // rests as before.
    Flicker,
};

using NoiseSet = std::set<Noise>;
// How often each noise kind disturbs a move, in percent.
using NoiseMix = std::map<Noise, int>;

// Every noise kind, for random play.
const NoiseSet& allNoise();
// Our estimate of how often a person at the board disturbs a move in each way: pieces slide and
// captures are taken off in either order often, a piece is lifted or knocked over now and then.
// Lasting ghosts, a sensor fault rather than a habit, are left out.
const NoiseMix& realisticNoise();

// One scan as the board reports it, with the stable flag of the board's notification.
struct PlayedScan {
    base::MxnSensorBoard scan;
    bool stable;
};

// A scripted person at a sensor board: it plays moves of any game and records the scans the
// board reports meanwhile, one unstable scan per change and a stable one when the move is done,
// with the noise asked for. Random choices (which bystander, which empty square, which moves in
// random play) come from a generator seeded at construction, so a script always gives the same
// scans. Every final scan is checked to read back as the position after the move.
class ScriptedPlayer {
public:
    // From the core's default start position, on a board of the core's layout.
    explicit ScriptedPlayer(base::GameCoreRefHandle core, unsigned seed = 1);
    // From a position, on a board of scanLayout (10x10 for 8x8 cores played on a 10x10 board).
    ScriptedPlayer(base::GameCoreRefHandle core, base::PositionValHandle start,
                   const base::MxnLayout& scanLayout, unsigned seed = 1);

    // Plays the move with this text (the core's default move-text format) or this move, which
    // must be one of the current position's moves.
    base::MoveValHandle play(const std::string& moveText, const NoiseSet& noise = {});
    base::MoveValHandle play(base::MoveValHandle move, const NoiseSet& noise = {});
    // Plays each move with each noise kind of the set drawn with the given percentage.
    void playAll(const std::vector<std::string>& moveTexts, const NoiseSet& noise, int percent);
    // Plays each move with each noise kind of the mix drawn with its own percentage.
    void playAll(const std::vector<std::string>& moveTexts, const NoiseMix& noise);
    // Plays random moves of the current positions, noise drawn as in playAll; stops early when
    // no move is left.
    void playRandom(int plies, const NoiseSet& noise, int percent);
    void playRandom(int plies, const NoiseMix& noise);
    // Puts the last move back: the moving piece returns to its square, then the captured pieces
    // come back, and the board is stable. The move leaves getMoves(); returns it.
    base::MoveValHandle takeBack();
    // Rearranges the board into the position, which need not be reachable by moves (a result
    // shown with the kings, a new set-up): every piece that has to go is lifted first, then every
    // square gets its new piece, one at a time, and the board is stable. Moves go on from there.
    void setUp(const base::PositionValHandle& target);

    // The move of this text in the current position.
    base::MoveValHandle findMove(const std::string& moveText) const;

    base::PositionValHandle getStartPosition() const { return start_; }
    base::PositionValHandle getPosition() const { return position_; }
    const base::MxnSensorBoard& getStartScan() const { return startScan_; }
    const std::vector<PlayedScan>& getScans() const { return scans_; }
    const std::vector<base::MoveValHandle>& getMoves() const { return moves_; }
    // For every move, the index in getScans() of its first scan.
    const std::vector<std::size_t>& getFirstScans() const { return firstScans_; }
    // The scans read as positions of the game, as the board listener hands them on.
    std::vector<std::pair<base::PositionValHandle, bool>> getScanPositions() const;
    // A game record's events: the initial key event of the start position, then the scans.
    base::EventList toEventList() const;

private:
    using Square = std::pair<int, int>;
    using Codes = std::map<Square, int>;

    // What a move changes, split into the steps a person makes. Squares are (column, row from
    // the top) of the scan.
    struct MoveChanges {
        int piece = 0;
        bool hasSource = false;
        Square source{0, 0};
        Square dest{0, 0};
        std::vector<Square> path;
        Codes captures;
        Codes others;
        Codes after;
    };

    Square toScan(int x, int rowFromTop) const;
    Square toScan(const base::Point& square) const;
    // The scan with the board area rewritten from the position.
    base::MxnSensorBoard scanOf(const base::PositionValHandle& position,
                                base::MxnSensorBoard scan) const;
    MoveChanges analyse(const base::MoveValHandle& move, const base::MxnSensorBoard& after) const;
    // The squares the moving piece passes over, turning squares included.
    std::vector<Square> pathOf(const games::SlideMove<unsigned short>& move) const;
    void checkReadsBack(const base::MxnSensorBoard& scan,
                        const base::PositionValHandle& position) const;

    void liftAndReplace(const MoveChanges& changes);
    void slide(const MoveChanges& changes);
    void knockOver(const MoveChanges& changes);
    void addGhost(const MoveChanges& changes);
    void flicker(const base::MoveValHandle& played, const MoveChanges& changes);
    // The captured pieces still standing, the one on the destination only when withDest.
    void removeCaptures(const MoveChanges& changes, bool withDest);
    // Lifts and then sets down square by square, the squares of `first` before the others.
    void rearrange(const base::PositionValHandle& target, const std::vector<Square>& first);

    // One action of the person: the squares change at once, and the board reports the scan.
    void step(const Codes& codes);
    // Reports the scan with the ghosts; an unstable one only when it differs from the last.
    void report(bool stable);
    int code(const Square& square) const;
    bool touches(const MoveChanges& changes, const Square& square) const;
    // A random square whose code satisfies the test and that the move does not touch.
    template <class Test>
    bool pickSquare(const MoveChanges& changes, Test test, Square& picked);
    int random(int n);
    NoiseSet drawNoise(const NoiseMix& noise);

    base::GameCoreRefHandle core_;
    int width_ = 0;
    int height_ = 0;
    // Where the core's board lies in the scan (a 8x8 board in the middle of a 10x10 scan).
    int offsetX_ = 0;
    int offsetY_ = 0;
    bool bottomOrigin_ = false;
    Physical physical_;
    // The squares where pieces may stand.
    std::set<Square> playable_;
    base::PositionValHandle start_;
    base::PositionValHandle position_;
    base::MxnSensorBoard startScan_;
    // The pieces as they stand; ghosts_ lie over it in every reported scan.
    base::MxnSensorBoard board_;
    Codes ghosts_;
    base::MxnSensorBoard lastReported_;
    std::vector<PlayedScan> scans_;
    std::vector<base::MoveValHandle> moves_;
    std::vector<std::size_t> firstScans_;
    std::mt19937 random_;
};

}  // namespace zanthmerlow::testsupport
