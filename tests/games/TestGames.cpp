#include "TestGames.h"

#include "base/ApplicationException.h"
#include "base/MagicPieceInfo.h"
#include "games/ChessPieceSet.h"
#include "games/DraughtsPieceSet.h"
#include "games/GoPieceSet.h"

namespace zanthmerlow::games::test {

using base::GameCoreRefHandle;
using base::PositionValHandle;

ChessTestCore::ChessTestCore(base::MxnLayout layout)
    : MxnGameCore<unsigned short>(layout), pieces_(new ChessPieceSet()) {}

PositionValHandle ChessTestCore::createInitialPosition(GameCoreRefHandle self, int) const {
    return PositionValHandle(new TestPosition<unsigned short>(self, CHESS_FAMILIES));
}

PositionValHandle ChessTestCore::createPositionFromSensorBoard(GameCoreRefHandle,
                                                               const base::MxnSensorBoard&) const {
    throw base::NotSupportedException("test core");
}

base::NotationFormat ChessTestCore::resolveNotationFormat(const base::NotationFormat& f) const {
    return f;
}

base::CoordinateFormat ChessTestCore::resolveCoordinateFormat(
    const base::CoordinateFormat& f) const {
    return f;
}

DraughtsTestCore::DraughtsTestCore(base::MxnLayout layout, base::MoveTextFormat format)
    : ChessTestCore(layout),
      format_(std::move(format)),
      pieces_(new DraughtsPieceSet(layout.getWidth() == 10, true)) {}

GoTestCore::GoTestCore()
    : MxnGameCore<unsigned char>(base::MxnLayout(15, 15)), pieces_(new GoPieceSet()) {}

PositionValHandle GoTestCore::createInitialPosition(GameCoreRefHandle self, int) const {
    return PositionValHandle(new TestPosition<unsigned char>(self, GOBANG_FAMILIES));
}

PositionValHandle GoTestCore::createPositionFromSensorBoard(GameCoreRefHandle,
                                                            const base::MxnSensorBoard&) const {
    throw base::NotSupportedException("test core");
}

base::NotationFormat GoTestCore::resolveNotationFormat(const base::NotationFormat& f) const {
    return f;
}

base::CoordinateFormat GoTestCore::resolveCoordinateFormat(const base::CoordinateFormat& f) const {
    return f;
}

template <typename T>
TestPosition<T>::TestPosition(GameCoreRefHandle core, std::string families, bool assignable)
    : MxnPosition<T>(core),
      core_(mxnCore<T>(core)),
      board_(*core_),
      families_(std::move(families)),
      assignable_(assignable) {}

template <typename T>
base::Position& TestPosition<T>::operator=(const base::Position& other) {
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
    return board_ == position.board_ && turn_ == position.turn_;
}

template <typename T>
base::Position& TestPosition<T>::operator&=(const base::Position& other) {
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
    return families_.find(family) != std::string::npos;
}

template <typename T>
void TestPosition<T>::performGameEndMove(const base::Move& move) {
    log("end " + move.toString());
}

template <typename T>
void TestPosition<T>::performSlideMove(const SlideMove<T>& move) {
    if (!has("perform slide")) {
        MxnPosition<T>::performSlideMove(move);
    }
    board_.at(move.getSource()) = core_->getPieceSet()->getEmptyPiece();
    board_.at(move.getDest()) = move.isPromotion() ? move.getPromotionPiece() : move.getPieceId();
    log("perform slide");
}

template <typename T>
void TestPosition<T>::undoSlideMove(const SlideMove<T>& move) {
    if (!has("undo slide")) {
        MxnPosition<T>::undoSlideMove(move);
    }
    board_.at(move.getSource()) = move.getPieceId();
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
    board_.at(move.getSquare()) |= move.getPieceId();
    log("include drop");
}

template <typename T>
void TestPosition<T>::performPassMove(const PassMove<T>& move) {
    if (!has("perform pass")) {
        MxnPosition<T>::performPassMove(move);
    }
    turn_ = WHITE + BLACK - turn_;
    log("perform pass");
}

template <typename T>
void TestPosition<T>::undoPassMove(const PassMove<T>& move) {
    if (!has("undo pass")) {
        MxnPosition<T>::undoPassMove(move);
    }
    turn_ = WHITE + BLACK - turn_;
    log("undo pass");
}

template class TestPosition<unsigned char>;
template class TestPosition<unsigned short>;

GameCoreRefHandle chessCore(base::MxnLayout layout) {
    return GameCoreRefHandle(new ChessTestCore(layout));
}

GameCoreRefHandle goCore() {
    return GameCoreRefHandle(new GoTestCore());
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
