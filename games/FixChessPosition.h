#pragma once

#include <string>

#include "base/GameCoreRefHandle.h"
#include "base/MxnSensorBoard.h"
#include "base/PositionValHandle.h"
#include "games/BoardData.h"
#include "games/CastlingAvailability.h"
#include "games/ChessPosition.h"
#include "games/ChessStartPosition.h"

namespace zanthmerlow::games {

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

private:
    // The core itself when its layout is M x N.
    static const MxnGameCore<Square>* checkLayout(const base::GameCoreRefHandle& core);

    FixMxnBoardData<Square, M, N> boardData_;
    FixCastlingAvailability<M> castling_;
};

// Throws "FixChessPosition constructor : layout mismatch!" unless the core is width x height.
void checkChessLayout(const base::GameCoreRefHandle& core, int width, int height);

template <int M, int N>
const MxnGameCore<ChessPosition::Square>* FixChessPosition<M, N>::checkLayout(
    const base::GameCoreRefHandle& core) {
    checkChessLayout(core, M, N);
    return dynamic_cast<const MxnGameCore<Square>*>(&*core);
}

template <int M, int N>
FixChessPosition<M, N>::FixChessPosition(base::GameCoreRefHandle core, int startType)
    : ChessPosition(core, startType),
      boardData_(checkLayout(core)),
      castling_(&getChessCore()) {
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
      boardData_(&getChessCore(), text, fenType),
      castling_(&getChessCore()) {
    if (fenType == NORMAL_FEN && !ignoreExtraFenFields) {
        readNormalFenData(text);
    }
}

template <int M, int N>
FixChessPosition<M, N>& FixChessPosition<M, N>::operator=(const FixChessPosition& other) {
    boardData_ = other.boardData_;
    castling_ = other.castling_;
    assignState(other);
    return *this;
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

}  // namespace zanthmerlow::games
