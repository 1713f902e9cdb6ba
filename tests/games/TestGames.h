/*
 * Declares the shared fixtures of the games tests: the colour values, cores that create
 * TestPosition start positions, the family lists, TestPosition itself, the core factories and the
 * mxnCore cast helper. A TestPosition hands out whatever is stored in `moves`, and it records each
 * family operation it runs in calls(). A test can therefore preset the moves, run them through the
 * position, and then read which operations ran.
 */
#pragma once

#include <string>
#include <vector>

#include "base/GameCoreRefHandle.h"
#include "base/MoveTextFormat.h"
#include "base/PositionValHandle.h"
#include "games/CustomMxnBoardData.h"
#include "games/MxnGameCore.h"
#include "games/MxnPosition.h"
#include "support/StandInCore.h"

// Stand-in cores and a position of the board-game model, for testing moves, notation and texts
// before the real games exist.
namespace zanthmerlow::games::test {

// Colour codes for White and Black; their sum of 6 is what TestPosition uses to swap the turn.
constexpr int WHITE = 4;
constexpr int BLACK = 2;

// A stand-in core whose start position is an empty TestPosition of the given families.
template <typename T>
class PositionMakingCore : public testsupport::StandInCore<T> {
public:
    // The families are passed on to every position this core creates.
    PositionMakingCore(std::string name, base::MxnLayout layout,
                       base::RefHandle<PieceSet<T>> pieceSet,
                       typename testsupport::StandInCore<T>::Origin origin, std::string families)
        : testsupport::StandInCore<T>(std::move(name), std::move(layout), std::move(pieceSet),
                                      origin),
          families_(std::move(families)) {}

    PositionMakingCore* clone() const override { return new PositionMakingCore(*this); }
    base::PositionValHandle createInitialPosition(base::GameCoreRefHandle self, int) const override;

private:
    std::string families_;
};

// Draughts pieces on a bottom-left-origin board with the given default format.
class DraughtsTestCore : public PositionMakingCore<unsigned short> {
public:
    DraughtsTestCore(base::MxnLayout layout, base::MoveTextFormat format);

    DraughtsTestCore* clone() const override { return new DraughtsTestCore(*this); }
    // Returns the format given at construction, so each draughts core reads and writes squares in
    // its own notation.
    base::MoveTextFormat getDefaultMoveTextFormat() const override { return format_; }
    bool isDraughtsGame() const override { return true; }
    int getAccessibleSquares() const override { return 2; }

private:
    base::MoveTextFormat format_;
};

// The family operations of the chess and gobang positions.
inline const std::string CHESS_FAMILIES = "perform slide,undo slide,include slide,perform pass";
// Unlike CHESS_FAMILIES, this list includes "undo pass", so gobang positions take back a pass
// themselves, while chess positions first go to the base.
inline const std::string GOBANG_FAMILIES =
    "perform drop,undo drop,include drop,perform pass,undo pass";

// A board position that implements the family operations that `families` names ("perform
// slide", "undo drop", ...) and keeps the refusals of the others; every operation it implements
// is logged. It can be assigned when `assignable` is set.
template <typename T>
class TestPosition : public MxnPosition<T> {
public:
    // `assignable` defaults to true, and `core` must hold an MxnGameCore<T>, because the
    // constructor casts it through mxnCore.
    TestPosition(base::GameCoreRefHandle core, std::string families, bool assignable = true);

    base::Position& operator=(const base::Position& other) override;
    base::Position* clone() const override { return new TestPosition(*this); }
    bool operator==(const base::Position& other) const override;
    base::Position& operator&=(const base::Position& other) override;
    base::Position& operator|=(const base::Position& other) override;
    bool matches(const base::Position& other) const override;
    const base::GameCore* getGameCorePtr() const override { return core_; }
    bool isPossible() const override { return board_.isPossible(); }
    bool isDetermined() const override { return board_.isDetermined(); }
    bool isAmbiguous() const override { return board_.isAmbiguous(); }
    bool isNobodyToMove() const override { return false; }
    bool supportsGenerateMovesTolerance(int tolerance) const override { return tolerance == 3; }
    void generateAvailableMoves(base::MoveSet& moves, int, bool,
                                base::MoveValHandle moveToTakeBack) const override;
    // Both the board text and the plain text are the board's plugin FEN string.
    std::string toBoardString() const override { return board_.toPluginFenString(); }
    bool supportsRotation() const override { return true; }
    void rotate() override { board_.rotate(); }
    std::string toString() const override { return board_.toPluginFenString(); }
    std::vector<base::MagicPieceInfo> getMagicPieces() const override;
    bool hasTurn() const override { return true; }
    int getTurn() const override { return turn_; }

    void performGameEndMove(const base::Move& move) override;
    void performSlideMove(const SlideMove<T>& move) override;
    void undoSlideMove(const SlideMove<T>& move) override;
    void includeIntermediatesSlideMove(const SlideMove<T>& move, int tolerance) override;
    void performDropMove(const DropMove<T>& move) override;
    void undoDropMove(const DropMove<T>& move) override;
    void includeIntermediatesDropMove(const DropMove<T>& move, int tolerance) override;
    void performPassMove(const PassMove<T>& move) override;
    void undoPassMove(const PassMove<T>& move) override;

    CustomMxnBoardData<T>& board() { return board_; }
    const CustomMxnBoardData<T>& board() const { return board_; }
    const std::vector<std::string>& calls() const { return calls_; }
    // What generateAvailableMoves hands out.
    std::vector<base::MoveValHandle> moves;

private:
    // Whether `family` occurs in the family list given at construction.
    bool has(const std::string& family) const;
    void log(const std::string& call) { calls_.push_back(call); }

    const MxnGameCore<T>* core_;
    CustomMxnBoardData<T> board_;
    std::string families_;
    bool assignable_;
    // Every position starts with White to move.
    int turn_ = WHITE;
    // One entry per family operation run, in call order, such as "perform slide".
    std::vector<std::string> calls_;
};

extern template class TestPosition<unsigned char>;
extern template class TestPosition<unsigned short>;
extern template class PositionMakingCore<unsigned char>;
extern template class PositionMakingCore<unsigned short>;

base::GameCoreRefHandle chessCore(base::MxnLayout layout = base::MxnLayout(8, 8));
base::GameCoreRefHandle goCore();
// International draughts: Long notation, NumericBlack, separator, "x".
base::GameCoreRefHandle internationalDraughtsCore();
base::GameCoreRefHandle draughtsCore(base::MxnLayout layout, base::MoveTextFormat format);

template <typename T>
const MxnGameCore<T>* mxnCore(const base::GameCoreRefHandle& core) {
    return &dynamic_cast<const MxnGameCore<T>&>(*core);
}

}  // namespace zanthmerlow::games::test
