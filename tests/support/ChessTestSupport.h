#pragma once

#include <string>

#include "base/GameCoreRefHandle.h"
#include "base/Point.h"
#include "base/Position.h"
#include "base/PositionValHandle.h"
#include "games/BaseChessCore.h"
#include "games/ChessPosition.h"
#include "games/ChessStartPosition.h"
#include "games/CustomMxnBoardData.h"

namespace zanthmerlow::testsupport {

// Sets the castling rights of a FEN castling field: "-", the letters KQkq (corner rooks) or
// file letters (upper case White). The system itself never reads that field.
void setCastlingRights(games::ChessPosition& position, const std::string& rights);

// A chess position from a whole FEN, with its castling field applied as castling rights.
base::PositionValHandle chessPosition(const base::GameCoreRefHandle& core, const std::string& fen);

// The chess position inside a handle, for changes that only tests make.
games::ChessPosition& asChess(base::PositionValHandle& position);
const games::ChessPosition& asChess(const base::PositionValHandle& position);

// The square of an algebraic name such as "e4" on an 8 x 8 chess board.
base::Point square(const std::string& name);

// The number of move sequences of the given length at the tolerance.
long perft(const base::Position& position, int depth, int tolerance);

// A chess core on a board of any size, for the sizes the real cores do not use.
class TestChessCore : public games::BaseChessCore {
public:
    TestChessCore(int width, int height, bool random)
        : BaseChessCore(base::MxnLayout(width, height)), random_(random) {}

    TestChessCore* clone() const override { return new TestChessCore(*this); }
    std::string getName() const override { return "Test Chess"; }
    bool hasRandomInitialPosition() const override { return random_; }
    base::PositionValHandle createInitialPosition(base::GameCoreRefHandle self,
                                                  int startType) const override;
    base::PositionValHandle createPositionFromSensorBoard(
        base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const override;

private:
    bool random_;
};

// A start position on a board W columns wide, built like the cores' positions.
template <int W>
class TestChessPosition : public games::ChessPosition {
public:
    TestChessPosition(base::GameCoreRefHandle core, int startType)
        : ChessPosition(core, startType), board_(getChessCore()), castling_(&getChessCore()) {
        games::ChessStartPosition::initialize(*this, startType);
    }
    TestChessPosition(const TestChessPosition&) = default;
    TestChessPosition& operator=(const TestChessPosition& other) {
        assignChessPosition(other);
        board_ = other.board_;
        castling_ = other.castling_;
        return *this;
    }

    base::Position& operator=(const base::Position& other) override {
        return *this = dynamic_cast<const TestChessPosition&>(other);
    }
    TestChessPosition* clone() const override { return new TestChessPosition(*this); }
    const games::MxnBoardData<Square>& getBoardData() const override { return board_; }
    games::MxnBoardData<Square>& getBoardData() override { return board_; }
    const games::CastlingAvailability& getCastlingAvailability() const override {
        return castling_;
    }
    games::CastlingAvailability& getCastlingAvailability() override { return castling_; }

protected:
    void resetScratch(ChessPosition& scratch) const override {
        static_cast<TestChessPosition&>(scratch) = *this;
    }
    int countPossibleSquares() const override { return board_.countPossibleSquares(); }
    bool hasEmptySquare() const override { return board_.hasEmptySquare(); }
    void rotateBoard() override { board_.rotate(); }

private:
    games::CustomMxnBoardData<Square> board_;
    games::FixCastlingAvailability<W> castling_;
};

}  // namespace zanthmerlow::testsupport
