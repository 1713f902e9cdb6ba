/*
 * Implements the cores and TestPosition declared in TestGames.h, and the factory functions that
 * build them. A PositionMakingCore creates each start position as a TestPosition that shares its
 * family list. The TestPosition keeps its own board and turn. Each family operation first calls
 * the MxnPosition base when its family is not listed, then applies the move to its own board and
 * logs the call. The templates are instantiated here for unsigned char and unsigned short,
 * matching the extern declarations in the header.
 */
#include "TestGames.h"

#include "base/ApplicationException.h"
#include "base/MagicPieceInfo.h"
#include "games/ChessPieceSet.h"
#include "games/DraughtsPieceSet.h"
#include "games/GoPieceSet.h"

namespace zanthmerlow::games::test {

using base::GameCoreRefHandle;
using base::PositionValHandle;

using Origin = testsupport::StandInCore<unsigned short>::Origin;

template <typename T>
PositionValHandle PositionMakingCore<T>::createInitialPosition(GameCoreRefHandle self, int) const {
    // The core passes its own handle as `self` so the position refers back to it; the int argument
    // is ignored.
    return PositionValHandle(new TestPosition<T>(self, families_));
}

// DraughtsPieceSet is told whether the board is 10 wide, and the draughts core reuses the chess
// family list.
DraughtsTestCore::DraughtsTestCore(base::MxnLayout layout, base::MoveTextFormat format)
    : PositionMakingCore<unsigned short>("Test draughts", layout,
                                         base::RefHandle<PieceSet<unsigned short>>(
                                             new DraughtsPieceSet(layout.getWidth() == 10, true)),
                                         Origin::BOTTOM_LEFT, CHESS_FAMILIES),
      format_(std::move(format)) {}

template <typename T>
TestPosition<T>::TestPosition(GameCoreRefHandle core, std::string families, bool assignable)
    : MxnPosition<T>(core),
      core_(mxnCore<T>(core)),
      board_(*core_),
      families_(std::move(families)),
      assignable_(assignable) {}

template <typename T>
base::Position& TestPosition<T>::operator=(const base::Position& other) {
    // When the position is not assignable, assignment is left to MxnPosition. Otherwise `other`
    // must be a TestPosition<T>, since the reference dynamic_cast throws std::bad_cast if it is
    // not, and the base part is assigned before the board and turn are copied.
    if (!assignable_) {
        return MxnPosition<T>::operator=(other);
    }
    const auto& position = dynamic_cast<const TestPosition<T>&>(other);
    this->assignMxnPosition(position);
    board_ = position.board_;
    turn_ = position.turn_;
    return *this;
}

template <typename T>
bool TestPosition<T>::operator==(const base::Position& other) const {
    const auto& position = dynamic_cast<const TestPosition<T>&>(other);
    // Equality compares only the board and the turn; the call log and `moves` are ignored.
    return board_ == position.board_ && turn_ == position.turn_;
}

template <typename T>
base::Position& TestPosition<T>::operator&=(const base::Position& other) {
    // The combining operators and matches act on the board only and leave the turn unchanged.
    board_ &= dynamic_cast<const TestPosition<T>&>(other).board_;
    return *this;
}

template <typename T>
base::Position& TestPosition<T>::operator|=(const base::Position& other) {
    board_ |= dynamic_cast<const TestPosition<T>&>(other).board_;
    return *this;
}

template <typename T>
bool TestPosition<T>::matches(const base::Position& other) const {
    return board_.matches(dynamic_cast<const TestPosition<T>&>(other).board_);
}

template <typename T>
void TestPosition<T>::generateAvailableMoves(base::MoveSet& result, int, bool,
                                             base::MoveValHandle moveToTakeBack) const {
    // Hands out the preset moves whatever the player and flags are, and adds a takeback move only
    // when one is asked for.
    result.insert(moves.begin(), moves.end());
    if (moveToTakeBack.isNotNull()) {
        result.insert(this->createTakebackMove(moveToTakeBack));
    }
}

template <typename T>
std::vector<base::MagicPieceInfo> TestPosition<T>::getMagicPieces() const {
    return {};
}

template <typename T>
bool TestPosition<T>::has(const std::string& family) const {
    // A substring search in the comma-separated list, so "perform pass" is found in
    // CHESS_FAMILIES.
    return families_.find(family) != std::string::npos;
}

template <typename T>
void TestPosition<T>::performGameEndMove(const base::Move& move) {
    log("end " + move.toString());
}

template <typename T>
void TestPosition<T>::performSlideMove(const SlideMove<T>& move) {
    // Unlisted families go to the base first, so any refusal it raises reaches the caller before
    // the board is touched.
    if (!has("perform slide")) {
        MxnPosition<T>::performSlideMove(move);
    }
    board_.at(move.getSource()) = core_->getPieceSet()->getEmptyPiece();
    // The destination gets the promotion piece when there is one, and the moving piece otherwise.
    board_.at(move.getDest()) = move.isPromotion() ? move.getPromotionPiece() : move.getPieceId();
    log("perform slide");
}

template <typename T>
void TestPosition<T>::undoSlideMove(const SlideMove<T>& move) {
    if (!has("undo slide")) {
        MxnPosition<T>::undoSlideMove(move);
    }
    board_.at(move.getSource()) = move.getPieceId();
    // Taking back restores the captured piece on the destination, or leaves it empty when nothing
    // was captured.
    board_.at(move.getDest()) =
        move.isCapture() ? move.getCapturedPiece() : core_->getPieceSet()->getEmptyPiece();
    log("undo slide");
}

template <typename T>
void TestPosition<T>::includeIntermediatesSlideMove(const SlideMove<T>& move, int tolerance) {
    if (!has("include slide")) {
        MxnPosition<T>::includeIntermediatesSlideMove(move, tolerance);
    }
    log("include slide");
}

template <typename T>
void TestPosition<T>::performDropMove(const DropMove<T>& move) {
    if (!has("perform drop")) {
        MxnPosition<T>::performDropMove(move);
    }
    board_.at(move.getSquare()) = move.getPieceId();
    log("perform drop");
}

template <typename T>
void TestPosition<T>::undoDropMove(const DropMove<T>& move) {
    if (!has("undo drop")) {
        MxnPosition<T>::undoDropMove(move);
    }
    board_.at(move.getSquare()) = core_->getPieceSet()->getEmptyPiece();
    log("undo drop");
}

template <typename T>
void TestPosition<T>::includeIntermediatesDropMove(const DropMove<T>& move, int tolerance) {
    if (!has("include drop")) {
        MxnPosition<T>::includeIntermediatesDropMove(move, tolerance);
    }
    // Including intermediates ORs the dropped piece into the square instead of replacing what is
    // there.
    board_.at(move.getSquare()) |= move.getPieceId();
    log("include drop");
}

template <typename T>
void TestPosition<T>::performPassMove(const PassMove<T>& move) {
    if (!has("perform pass")) {
        MxnPosition<T>::performPassMove(move);
    }
    // WHITE + BLACK - turn_ swaps the side to move: 6 - 4 = 2 and 6 - 2 = 4.
    turn_ = WHITE + BLACK - turn_;
    log("perform pass");
}

template <typename T>
void TestPosition<T>::undoPassMove(const PassMove<T>& move) {
    if (!has("undo pass")) {
        MxnPosition<T>::undoPassMove(move);
    }
    // Taking back a pass swaps the turn the same way, since both perform and undo only flip it.
    turn_ = WHITE + BLACK - turn_;
    log("undo pass");
}

template class TestPosition<unsigned char>;
template class TestPosition<unsigned short>;
template class PositionMakingCore<unsigned char>;
template class PositionMakingCore<unsigned short>;

// Chess pieces on a top-left-origin board, 8x8 by default.
GameCoreRefHandle chessCore(base::MxnLayout layout) {
    return GameCoreRefHandle(new PositionMakingCore<unsigned short>(
        "Test chess", layout, base::RefHandle<PieceSet<unsigned short>>(new ChessPieceSet()),
        Origin::TOP_LEFT, CHESS_FAMILIES));
}

// Gobang on a fixed 15x15 board with Go pieces, a top-left origin and the gobang families.
GameCoreRefHandle goCore() {
    return GameCoreRefHandle(new PositionMakingCore<unsigned char>(
        "Test gobang", base::MxnLayout(15, 15),
        base::RefHandle<PieceSet<unsigned char>>(new GoPieceSet()),
        testsupport::StandInCore<unsigned char>::Origin::TOP_LEFT, GOBANG_FAMILIES));
}

GameCoreRefHandle draughtsCore(base::MxnLayout layout, base::MoveTextFormat format) {
    return GameCoreRefHandle(new DraughtsTestCore(layout, std::move(format)));
}

GameCoreRefHandle internationalDraughtsCore() {
    base::MoveTextFormat format;
    format.notationFormat = base::NotationFormat::Long;
    format.coordinateFormat = base::CoordinateFormat::NumericBlack;
    format.separator = true;
    return draughtsCore(base::MxnLayout(10, 10), format);
}

}  // namespace zanthmerlow::games::test
