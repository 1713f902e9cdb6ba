/*
 * Keeps a draughts board whose squares are bit masks of possible pieces, together with a turn
 * mask. The position is built from a sensor scan, from text, or from the initial layout the core
 * gives. performSlideMove and undoSlideMove change exact positions, while
 * includeIntermediatesSlideMove, &=, |= and matches work on masks that cover several
 * possibilities, and eliminateAmbiguities cuts each mask down to one choice. Move generation runs
 * DraughtsMoveGenerator once for each colour in the turn mask. Result pieces placed on the board
 * are read back as a game result from the centre squares, and as magic pieces square by square.
 */
#include "games/DraughtsPosition.h"

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/GameResult.h"
#include "base/InitialPositionTypes.h"
#include "games/DraughtsMoveGenerator.h"
#include "games/PositionTexts.h"
#include "games/SetupMove.h"
#include "games/TwoPTurnState.h"

namespace zanthmerlow::games {

using base::ApplicationException;
using base::ArgumentException;
using base::GameCoreRefHandle;
using base::GameResult;
using base::MoveValHandle;
using base::Point;
using base::PositionValHandle;
using Pieces = DraughtsPieceSet;

namespace {

// Used to pick out result bits: by isLegalKey to refuse squares holding only results, and by
// detectGameResult on the centre squares.
constexpr DraughtsPosition::Square RESULT_PIECES =
    Pieces::WHITE_WIN | Pieces::BLACK_WIN | Pieces::DRAW;

}  // namespace

// Unlike the text constructor, this one does not call markInaccessibleSquares, and the turn stays
// UNKNOWN.
DraughtsPosition::DraughtsPosition(GameCoreRefHandle core, const base::MxnSensorBoard& scan)
    : MxnPosition<Square>(core),
      draughtsCore_(toDraughtsCore(core)),
      pieceSet_(draughtsCore_->getDraughtsPieceSet()),
      board_(*draughtsCore_, scan),
      turn_(UNKNOWN) {}

DraughtsPosition::DraughtsPosition(GameCoreRefHandle core, const std::string& text, int fenType)
    : MxnPosition<Square>(core),
      draughtsCore_(toDraughtsCore(core)),
      pieceSet_(draughtsCore_->getDraughtsPieceSet()),
      board_(*draughtsCore_, text, fenType),
      turn_(UNKNOWN) {
    // Overwrites every inaccessible square after the text is read, whatever the text put there.
    // The turn is read only from non-empty draughts FEN text; otherwise it stays UNKNOWN.
    markInaccessibleSquares();
    if (fenType == FenType::DRAUGHTS_FEN && !text.empty()) {
        readTurn(text);
    }
}

DraughtsPosition::DraughtsPosition(GameCoreRefHandle core, int startType)
    : MxnPosition<Square>(core),
      draughtsCore_(toDraughtsCore(core)),
      pieceSet_(draughtsCore_->getDraughtsPieceSet()),
      board_(*draughtsCore_),
      turn_(WHITE) {
    // The random start is refused before any square is set.
    if (startType == base::InitialPositionTypes::INIT_RANDOM) {
        throw ArgumentException(
            "DraughtsPosition constructor : startType may not be INIT_RANDOM because draughts "
            "does not know about a random initial position!");
    }
    initializeBeginPosition();
}

// A reference dynamic_cast throws std::bad_cast when the core is not a BaseDraughtsCore.
const BaseDraughtsCore* DraughtsPosition::toDraughtsCore(const GameCoreRefHandle& core) {
    return &dynamic_cast<const BaseDraughtsCore&>(*core);
}

const DraughtsPosition& DraughtsPosition::toDraughtsPosition(const base::Position& other,
                                                             const char* error) {
    // The pointer form yields null on a type mismatch, which is turned into an ArgumentException
    // carrying the caller's message.
    const auto* position = dynamic_cast<const DraughtsPosition*>(&other);
    if (position == nullptr) {
        throw ArgumentException(error);
    }
    return *position;
}

bool DraughtsPosition::isAccessible(int x, int y) const {
    // The parity of height + x - y - 1 gives the square colour. With height 8, (0, 7) gives 0
    // (light) and (1, 7) gives 1 (dark). The sum is never negative on the board, since y is at
    // most height - 1.
    const bool dark = (getHeight() + x - y - 1) % 2 != 0;
    return (draughtsCore_->getAccessibleSquares() & (dark ? BLACK : WHITE)) != 0;
}

void DraughtsPosition::initializeBeginPosition() {
    // Odd or tiny boards are refused before any square is written.
    if (getWidth() % 2 != 0 || getHeight() % 2 != 0) {
        throw ApplicationException(
            "DraughtsPosition::initializeBeginPosition : width_ and/or height_ are not both "
            "even!");
    }
    if (getWidth() < 4 || getHeight() < 4) {
        throw ApplicationException(
            "DraughtsPosition::initializeBeginPosition : width_ and/or height_ are too small!");
    }
    for (int y = 0; y < getHeight(); ++y) {
        for (int x = 0; x < getWidth(); ++x) {
            if (!isAccessible(x, y)) {
                board_.at(x, y) = Pieces::INACCESSIBLE;
                continue;
            }
            // Every accessible square takes the colour its row has in the core's initial layout.
            switch (draughtsCore_->getInitialRowColor(y)) {
                case NEUTRAL:
                    board_.at(x, y) = Pieces::EMPTY;
                    break;
                case BLACK:
                    board_.at(x, y) = Pieces::BLACK_MAN;
                    break;
                case WHITE:
                    board_.at(x, y) = Pieces::WHITE_MAN;
                    break;
                default:
                    throw ApplicationException(
                        "DraughtsPosition::initializeBeginPosition : unknown initial piece for a "
                        "row!");
            }
        }
    }
    turn_ = WHITE;
}

void DraughtsPosition::markInaccessibleSquares() {
    for (int y = 0; y < getHeight(); ++y) {
        for (int x = 0; x < getWidth(); ++x) {
            if (!isAccessible(x, y)) {
                board_.at(x, y) = Pieces::INACCESSIBLE;
            }
        }
    }
}

void DraughtsPosition::readTurn(const std::string& text) {
    // Only the first character is read; the caller makes sure the text is not empty.
    switch (text[0]) {
        case 'W':
            turn_ = WHITE;
            break;
        case 'B':
            turn_ = BLACK;
            break;
        default:
            throw ArgumentException("DraughtsPosition constructor : invalid turn!");
    }
}

// Copies only the board and the turn; the core and the piece set stay as they are. A position of
// another type throws std::bad_cast here, not an ArgumentException.
base::Position& DraughtsPosition::operator=(const base::Position& other) {
    const DraughtsPosition& position = dynamic_cast<const DraughtsPosition&>(other);
    board_ = position.board_;
    turn_ = position.turn_;
    return *this;
}

void DraughtsPosition::performGameEndMove(const base::Move&) {
    turn_ = NEUTRAL;
}

// The turn becomes UNKNOWN, as after includeIntermediatesSlideMove.
void DraughtsPosition::includeIntermediatesGameEndMove(const base::Move&) {
    turn_ = UNKNOWN;
}

bool DraughtsPosition::operator==(const base::Position& other) const {
    const DraughtsPosition& position = toDraughtsPosition(
        other, "DraughtsPosition::operator== : other not of type DraughtsPosition!");
    return board_ == position.board_ && turn_ == position.turn_;
}

DraughtsPosition& DraughtsPosition::operator&=(const base::Position& other) {
    const DraughtsPosition& position = toDraughtsPosition(
        other, "DraughtsPosition::operator&= : other not of type DraughtsPosition!");
    // Intersects the square masks one by one and the turn masks, narrowing to what both positions
    // allow.
    board_ &= position.board_;
    turn_ &= position.turn_;
    return *this;
}

DraughtsPosition& DraughtsPosition::operator|=(const base::Position& other) {
    const DraughtsPosition& position = toDraughtsPosition(
        other, "DraughtsPosition::operator|= : other not of type DraughtsPosition!");
    // Unites the square masks and the turn masks, widening to what either position allows.
    board_ |= position.board_;
    turn_ |= position.turn_;
    return *this;
}

bool DraughtsPosition::matches(const base::Position& other) const {
    const DraughtsPosition& position = toDraughtsPosition(
        other, "DraughtsPosition::matches : other not of type DraughtsPosition!");
    // The turns match when the two turn masks share at least one bit.
    return board_.matches(position.board_) && (turn_ & position.turn_) != 0;
}

bool DraughtsPosition::isPossible() const {
    return TwoPTurnState(turn_).isPossible() && board_.isPossible();
}

bool DraughtsPosition::isDetermined() const {
    return TwoPTurnState(turn_).isDetermined() && board_.isDetermined();
}

bool DraughtsPosition::isAmbiguous() const {
    // A position is ambiguous only if it is also possible.
    return isPossible() && (TwoPTurnState(turn_).isAmbiguous() || board_.isAmbiguous());
}

int DraughtsPosition::getPossibleElementCount() const {
    // One more element is counted for the turn when it is possible.
    return board_.countPossibleSquares() + (TwoPTurnState(turn_).isPossible() ? 1 : 0);
}

MoveValHandle DraughtsPosition::createSetupMove(PositionValHandle target) const {
    return MoveValHandle(new SetupMove(target));
}

void DraughtsPosition::generateAvailableMoves(base::MoveSet& moves, int tolerance,
                                              bool includeGameEndMoves,
                                              MoveValHandle moveToTakeBack) const {
    if (!supportsGenerateMovesTolerance(tolerance)) {
        throw ArgumentException(
            "DraughtsPosition::generateMovePlusTextList: Invalid tolerance! Please check "
            "supportsGeneateMovesTolerance first.");
    }
    if (moveToTakeBack.isNotNull() && !moveToTakeBack->isUndoable()) {
        throw ArgumentException(
            "DraughtsPosition::generateMovePlusTextList: moveToTakeBack not undoable!");
    }
    // The turn mask may hold both colours, and then both sides' moves go into the same set. A
    // NEUTRAL turn adds no piece moves.
    if ((turn_ & WHITE) != 0) {
        generateMovesForPlayer(moves, WHITE);
    }
    if ((turn_ & BLACK) != 0) {
        generateMovesForPlayer(moves, BLACK);
    }
    if (includeGameEndMoves) {
        // All three result moves are offered whatever the board shows.
        for (const GameResult& result :
             {GameResult::WhiteWins, GameResult::BlackWins, GameResult::Draw}) {
            moves.insert(createResultMove(result));
        }
    }
    if (moveToTakeBack.isNotNull()) {
        moves.insert(createTakebackMove(moveToTakeBack));
    }
}

void DraughtsPosition::generateMovesForPlayer(base::MoveSet& moves, int player) const {
    DraughtsMoveGenerator(*this, player).generateMoves(moves);
}

PositionValHandle DraughtsPosition::makeGhost(PositionValHandle other) const {
    const DraughtsPosition& position = dynamic_cast<const DraughtsPosition&>(*other);
    // The ghost reads the other board square by square, so a board of another size is refused.
    if (position.board_.getLayout() != board_.getLayout()) {
        throw ArgumentException("DraughtsPosition::makeGhost : layout mismatch!");
    }
    auto* ghost = new DraughtsPosition(*this);
    // The ghost has an empty turn mask, and its board is this board's difference from the other
    // one.
    ghost->turn_ = 0;
    ghost->board_ = board_.difference(position.board_);
    return PositionValHandle(ghost);
}

std::string DraughtsPosition::toBoardString() const {
    return board_.toBoardString();
}

std::string DraughtsPosition::toFontDiagram(const base::FontDiagramSettings& settings,
                                            PositionValHandle reference,
                                            PositionValHandle secondReference) const {
    if (reference.isNull()) {
        return toFontDiagram(settings);
    }
    const auto first = comparableBoard(*reference);
    if (secondReference.isNull()) {
        // With a single reference the flag is false; the one-reference overload below passes true.
        return board_.toFontDiagram(settings, first, false);
    }
    return board_.toFontDiagram(settings, first, comparableBoard(*secondReference));
}

std::string DraughtsPosition::toFontDiagram(const base::FontDiagramSettings& settings,
                                            PositionValHandle reference) const {
    return board_.toFontDiagram(settings, comparableBoard(*reference), true);
}

CustomMxnBoardData<DraughtsPosition::Square> DraughtsPosition::comparableBoard(
    const base::Position& reference) const {
    // Copies the reference board and forces this position's inaccessible squares onto it, so the
    // reference's contents there take no part in the diagram.
    CustomMxnBoardData<Square> board = dynamic_cast<const DraughtsPosition&>(reference).board_;
    for (int y = 0; y < getHeight(); ++y) {
        for (int x = 0; x < getWidth(); ++x) {
            if (!isAccessible(x, y)) {
                board.at(x, y) = Pieces::INACCESSIBLE;
            }
        }
    }
    return board;
}

std::string DraughtsPosition::toFontDiagram(const base::FontDiagramSettings& settings) const {
    return board_.toFontDiagram(settings);
}

void DraughtsPosition::rotate() {
    board_.rotate();
}

std::string DraughtsPosition::toString() const {
    return (boost::format("%1% : %2%") % TwoPTurnState(turn_).toChar() %
            board_.toDraughtsPiecesString(draughtsCore_->getDefaultMoveTextFormat()))
        .str();
}

std::string DraughtsPosition::toPluginFenString() const {
    return board_.toPluginFenString();
}

void DraughtsPosition::eliminateAmbiguities() {
    if (board_.isAmbiguous()) {
        for (int y = 0; y < getHeight(); ++y) {
            for (int x = 0; x < getWidth(); ++x) {
                Square& square = board_.at(x, y);
                // The lowest bit: Empty before any piece, White before Black, a man before a
                // king.
                square = static_cast<Square>(square & -square);
            }
        }
    }
    if (TwoPTurnState(turn_).isAmbiguous()) {
        // The turn is resolved in the order White, Black, then Neutral.
        if ((turn_ & WHITE) != 0) {
            turn_ = WHITE;
        } else if ((turn_ & BLACK) != 0) {
            turn_ = BLACK;
        } else if ((turn_ & NEUTRAL) != 0) {
            turn_ = NEUTRAL;
        } else {
            throw ApplicationException(
                "DraughtsPosition::eliminateAmbiguities : could not disambigufy the turn_!");
        }
    }
}

std::string DraughtsPosition::getChangesString(PositionValHandle other, bool ignoreTurn,
                                               const base::MoveTextFormat& format) const {
    const DraughtsPosition& position = dynamic_cast<const DraughtsPosition&>(*other);
    std::string changes;
    if (!(board_ == position.board_)) {
        // Each part ends with a space, so a board change and a turn change read as separate words.
        changes += board_.getChangesString(position.board_, format) + " ";
    }
    if (!ignoreTurn && turn_ != position.turn_) {
        changes += std::string("turn:") + TwoPTurnState(turn_).toFenChar() + " ";
    }
    return changes;
}

bool DraughtsPosition::isGoodGhost() const {
    return !board_.hasEmptySquare();
}

bool DraughtsPosition::isLegalKey() const {
    for (int y = 0; y < getHeight(); ++y) {
        for (int x = 0; x < getWidth(); ++x) {
            const Square square = board_.at(x, y);
            // A square counts as a result only when every bit it holds is a result bit. DRAW alone
            // (1024) makes the key illegal, but DRAW | EMPTY (1025) does not.
            if ((square & RESULT_PIECES) != 0 && (square & ~RESULT_PIECES) == 0) {
                return false;
            }
        }
    }
    return true;
}

GameResult DraughtsPosition::detectGameResult() const {
    // The 2x2 block around the centre: on an 8x8 board left and bottom are both 3, so x and y run
    // over 3 and 4. One kind of result bit gives that result, mixed kinds give Unknown, and none
    // gives Unfinished.
    const int left = getWidth() / 2 - 1;
    const int bottom = getHeight() / 2 - 1;
    const Square centre = board_.at(left, bottom) | board_.at(left + 1, bottom) |
                          board_.at(left, bottom + 1) | board_.at(left + 1, bottom + 1);
    switch (centre & RESULT_PIECES) {
        case 0:
            return GameResult::Unfinished;
        case Pieces::WHITE_WIN:
            return GameResult::WhiteWins;
        case Pieces::BLACK_WIN:
            return GameResult::BlackWins;
        case Pieces::DRAW:
            return GameResult::Draw;
        default:
            return GameResult::Unknown;
    }
}

std::vector<base::MagicPieceInfo> DraughtsPosition::getMagicPieces() const {
    std::vector<base::MagicPieceInfo> magicPieces;
    for (int y = 0; y < getHeight(); ++y) {
        for (int x = 0; x < getWidth(); ++x) {
            const Square square = board_.at(x, y);
            // A square must hold exactly one result id; masks mixed with other bits are skipped.
            if (pieceSet_->isMagicPiece(square)) {
                magicPieces.emplace_back(Point(x, y), pieceSet_->getMagicPieceColor(square));
            }
        }
    }
    return magicPieces;
}

void DraughtsPosition::performSlideMove(const SlideMove<Square>& move) {
    board_.at(move.getSource()) = Pieces::EMPTY;
    if (move.isJump()) {
        // Only jumps clear prisoner squares.
        for (const Prisoner<Square>& prisoner : move.getPrisoners()) {
            board_.at(prisoner.square) = Pieces::EMPTY;
        }
    }
    // After the source, so that a capture ending on its own source leaves the piece there.
    board_.at(move.getDest()) = move.isPromotion() ? move.getPromotionPiece() : move.getPieceId();
    // The turn passes to the other colour of the mover.
    turn_ = Colors::otherColor(move.getPlayer());
}

void DraughtsPosition::undoSlideMove(const SlideMove<Square>& move) {
    // The destination is cleared before the source is restored, so a capture ending on its own
    // source puts the piece back. Each prisoner gets back the piece recorded in the move.
    board_.at(move.getDest()) = Pieces::EMPTY;
    board_.at(move.getSource()) = move.getPieceId();
    if (move.isJump()) {
        for (const Prisoner<Square>& prisoner : move.getPrisoners()) {
            board_.at(prisoner.square) = prisoner.piece;
        }
    }
    turn_ = move.getPlayer();
}

void DraughtsPosition::includeIntermediatesSlideMove(const SlideMove<Square>& move, int) {
    if (move.isPromotion()) {
        // A promotion adds the promoted piece to the destination and keeps whatever was possible
        // before.
        board_.at(move.getDest()) |= move.getPromotionPiece();
    }
    if (move.isJump()) {
        // For a jump, the source may become empty. Each leg, from the source through every temp
        // square to the destination, is widened without its start square, so every square the
        // piece crosses may hold it. The prisoners become UNKNOWN.
        board_.at(move.getSource()) |= Pieces::EMPTY;
        Point legStart = move.getSource();
        std::vector<Point> landings = move.getTempSquares();
        landings.push_back(move.getDest());
        for (const Point& landing : landings) {
            widenLine(legStart, landing, move.getPieceId(), false,
                      "DraughtsPosition::includeIntermediatesSlideMove : invalid lineDirection : "
                      "%1%");
            legStart = landing;
        }
        for (const Prisoner<Square>& prisoner : move.getPrisoners()) {
            board_.at(prisoner.square) |= Pieces::UNKNOWN;
        }
    } else {
        // For a plain move, every square from source to destination, both included, may be empty
        // or hold the piece.
        widenLine(move.getSource(), move.getDest(), Pieces::EMPTY | move.getPieceId(), true,
                  "DraughtsPosition::includeIntermediatesSlideMove : non-jump; invalid direction "
                  ": %1%");
    }
    turn_ = UNKNOWN;
}

void DraughtsPosition::widenLine(Point from, Point to, Square mask, bool withFrom,
                                 const char* errorFormat) {
    const Point step = to - from;
    Point direction(0, 0);
    try {
        // A step that is not along a line throws, and the error is rethrown with the caller's
        // format.
        direction = step.toDirection();
    } catch (const ApplicationException& e) {
        throw ApplicationException((boost::format(errorFormat) % e.what()).str());
    }
    // withFrom chooses whether from itself is marked. For a diagonal step of Chebyshev length 3
    // with withFrom false, k runs from 1 to 3, marking the three squares after from, the last of
    // them being to.
    for (int k = withFrom ? 0 : 1; k <= step.chebyshevLength(); ++k) {
        board_.at(from + direction * k) |= mask;
    }
}

}  // namespace zanthmerlow::games
