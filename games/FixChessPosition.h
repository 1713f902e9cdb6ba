#pragma once

#include <cassert>
#include <string>
#include <typeinfo>

#include "base/GameCoreRefHandle.h"
#include "base/InitialPositionTypes.h"
#include "base/MxnSensorBoard.h"
#include "base/PositionValHandle.h"
#include "games/CastlingAvailability.h"
#include "games/ChessPosition.h"
#include "games/ChessStartPosition.h"
#include "games/FixMxnBoardData.h"
#include "games/PositionTexts.h"

namespace zanthmerlow::games {

// Throws "FixChessPosition constructor : layout mismatch!" unless the core is width x height.
void checkChessLayout(const base::GameCoreRefHandle& core, int width, int height);

// The chess position of a board of M columns and N rows; the cores use 8 x 8.
template <int M, int N>
class FixChessPosition : public ChessPosition {
public:
    // A start position of the start type; the core must be M x N.
    FixChessPosition(base::GameCoreRefHandle core, int startType);
    // The position of a scan; turn, en passant and castling unknown.
    FixChessPosition(base::GameCoreRefHandle core, const base::MxnSensorBoard& scan);
    // A position text of fenType; only a normal FEN whose extra fields are not ignored sets the
    // turn and en passant, and nothing sets castling.
    FixChessPosition(base::GameCoreRefHandle core, const std::string& text, int fenType,
                     bool ignoreExtraFenFields);
    FixChessPosition(const FixChessPosition&) = default;
    FixChessPosition& operator=(const FixChessPosition& other);

    // Only from another position of this class; any other fails the cast.
    base::Position& operator=(const base::Position& other) override;
    FixChessPosition* clone() const override { return new FixChessPosition(*this); }
    base::PositionValHandle makeGhost(base::PositionValHandle other) const override;

    const MxnBoardData<Square>& getBoardData() const override { return boardData_; }
    MxnBoardData<Square>& getBoardData() override { return boardData_; }
    const CastlingAvailability& getCastlingAvailability() const override { return castling_; }
    CastlingAvailability& getCastlingAvailability() override { return castling_; }

protected:
    void resetScratch(ChessPosition& scratch) const override {
        assert(typeid(scratch) == typeid(*this));
        static_cast<FixChessPosition&>(scratch).copySquaresAndState(*this);
    }
    int countPossibleSquares() const override { return boardData_.countPossibleSquares(); }
    bool hasEmptySquare() const override { return boardData_.hasEmptySquare(); }
    void rotateBoard() override { boardData_.rotate(); }

private:
    // Everything but the core, which a scratch copy shares with its original.
    void copySquaresAndState(const FixChessPosition& other);
    static const MxnGameCore<Square>& boardCore(const base::GameCoreRefHandle& core) {
        return dynamic_cast<const MxnGameCore<Square>&>(*core);
    }
    // The core itself when its layout is M x N.
    static const MxnGameCore<Square>& checkLayout(const base::GameCoreRefHandle& core) {
        checkChessLayout(core, M, N);
        return boardCore(core);
    }

    FixMxnBoardData<Square, M, N> boardData_;
    FixCastlingAvailability<M> castling_;
};

template <int M, int N>
FixChessPosition<M, N>::FixChessPosition(base::GameCoreRefHandle core, int startType)
    : ChessPosition(core, startType), boardData_(checkLayout(core)), castling_(&getChessCore()) {
    ChessStartPosition::initialize(*this, startType);
}

template <int M, int N>
FixChessPosition<M, N>::FixChessPosition(base::GameCoreRefHandle core,
                                         const base::MxnSensorBoard& scan)
    : ChessPosition(core, base::InitialPositionTypes::INIT_DETECT),
      boardData_(checkLayout(core), scan),
      castling_(&getChessCore()) {}

template <int M, int N>
FixChessPosition<M, N>::FixChessPosition(base::GameCoreRefHandle core, const std::string& text,
                                         int fenType, bool ignoreExtraFenFields)
    : ChessPosition(core, base::InitialPositionTypes::INIT_DETECT),
      boardData_(boardCore(core)),
      castling_(&getChessCore()) {
    PositionTexts::readPositionText<Square>(boardData_, text, fenType, "FixMxnBoardData");
    if (fenType == FenType::NORMAL_FEN && !ignoreExtraFenFields) {
        readNormalFenData(text);
    }
}

template <int M, int N>
FixChessPosition<M, N>& FixChessPosition<M, N>::operator=(const FixChessPosition& other) {
    assignChessPosition(other);
    copySquaresAndState(other);
    return *this;
}

template <int M, int N>
void FixChessPosition<M, N>::copySquaresAndState(const FixChessPosition& other) {
    boardData_ = other.boardData_;
    castling_ = other.castling_;
    assignState(other);
}

template <int M, int N>
base::Position& FixChessPosition<M, N>::operator=(const base::Position& other) {
    return *this = dynamic_cast<const FixChessPosition&>(other);
}

template <int M, int N>
base::PositionValHandle FixChessPosition<M, N>::makeGhost(base::PositionValHandle other) const {
    const auto& o = dynamic_cast<const FixChessPosition&>(*other);
    auto* ghost = new FixChessPosition(*this);
    ghost->boardData_ = boardData_.difference(o.boardData_);
    ghost->castling_.setAllImpossible();
    ghost->setTurn(0);
    ghost->getEnPassantFile().setImpossible();
    return base::PositionValHandle(ghost);
}

extern template class FixChessPosition<8, 8>;

}  // namespace zanthmerlow::games
