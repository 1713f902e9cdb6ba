/*
 * Models a chess position whose squares, side to move, en-passant file and castling rights are bit
 * sets, so one object can stand for several possible positions at once. The set operators, matches
 * and the isPossible, isDetermined and isAmbiguous tests act on these parts one at a time. Moves
 * are played on the board and then update the turn, en-passant and castling state. The
 * includeIntermediates methods widen squares instead, and undo and rotation reset the state they
 * cannot rebuild to unknown. Move generation collects candidates from ChessMoveGenerator into a
 * per-thread buffer. At tolerance 2 a LegalityTest then filters them on one scratch clone, which
 * must equal the position again after each test.
 */
#include "games/ChessPosition.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include <boost/algorithm/string/split.hpp>
#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "base/InitialPositionTypes.h"
#include "base/LogMessage.h"
#include "base/PositionValHandle.h"
#include "base/SimpleLog.h"
#include "games/BaseChessCore.h"
#include "games/ChessMoveGenerator.h"
#include "games/PassMove.h"
#include "games/PositionTexts.h"
#include "games/SetupMove.h"
#include "games/SlideMove.h"
#include "games/TwoPTurnState.h"

namespace zanthmerlow::games {

using base::ApplicationException;
using base::ArgumentException;
using base::MoveValHandle;
using base::Point;
using base::PositionValHandle;
using Pieces = ChessPieceSet;

namespace {

// The sender number and the two message types sent with every level-6 log message below. The type
// also picks the label "Entry" or "Exit".
constexpr int SENDER_ID = 67;
constexpr int MSG_ENTRY = 1;
constexpr int MSG_EXIT = 2;

// The texts cost a FEN or more, so they are built only at the highest level.
template <typename MakeText>
void logLevel6(const char* sender, int type, MakeText makeText) {
    if (base::Debug::getLevel() >= 6) {
        base::SimpleLog::writeLevel6(base::LogMessage(makeText(), SENDER_ID, sender, type,
                                                      type == MSG_ENTRY ? "Entry" : "Exit"));
    }
}

// "<text> at position <FEN>, result: <result>".
std::string resultText(const char* text, const std::string& fen, bool result) {
    // boost::format prints the bool through a stream without boolalpha, so the result appears as 1
    // or 0.
    return (boost::format("%1% at position %2%, result: %3%") % text % fen % result).str();
}

// Runs in the constructor's initialiser list, so a core of another game makes construction fail
// with ClassCastException before any member is set.
const BaseChessCore* toChessCore(const base::GameCoreRefHandle& core) {
    const auto* chessCore = dynamic_cast<const BaseChessCore*>(&*core);
    if (chessCore == nullptr) {
        throw base::ClassCastException(
            "ChessPosition constructor : game core is not a chess core!");
    }
    return chessCore;
}

// Room for the moves of most positions at once.
constexpr std::size_t MOVES_RESERVED = 64;

// Returns -1, 0 or 1, e.g. sign(-5) = 0 - 1 = -1. The callers use it to turn a displacement into a
// unit step along a rank, file or diagonal.
int sign(int value) {
    return (value > 0) - (value < 0);
}

// The candidates' storage, kept per thread for the next generation: a new vector per position
// would take a large allocation each time. A nested generation finds it taken and starts empty.
class CandidateBuffer {
public:
    // Takes the thread's spare vector by swap, which leaves the spare empty. A second buffer built
    // on the same thread while this one lives therefore starts with a fresh vector and only the
    // reserve.
    CandidateBuffer() {
        moves.swap(spare());
        moves.reserve(MOVES_RESERVED);
    }
    // Clearing releases the handles but keeps the capacity before the vector goes back as the
    // spare. When buffers nest, the inner one returns its vector first and the outer one then
    // replaces it.
    ~CandidateBuffer() {
        moves.clear();
        spare().swap(moves);
    }
    // Not copyable, because each buffer must hand exactly one vector back to the single spare
    // slot.
    CandidateBuffer(const CandidateBuffer&) = delete;
    CandidateBuffer& operator=(const CandidateBuffer&) = delete;

    // Always empty on construction, because the spare is only ever put back after being cleared.
    std::vector<MoveValHandle> moves;

private:
    // One vector per thread, so buffers on different threads never touch the same storage.
    static std::vector<MoveValHandle>& spare() {
        thread_local std::vector<MoveValHandle> kept;
        return kept;
    }
};

// The generator's moves come nearly in the set's order, so that most of them take one
// comparison with the set's last move.
void insertInOrder(base::MoveSet& set, std::vector<MoveValHandle>& moves) {
    // Each handle is moved out with end() as the hint. The vector keeps its size but holds
    // moved-from handles afterwards, and CandidateBuffer's destructor clears them.
    for (MoveValHandle& move : moves) {
        set.insert(set.end(), std::move(move));
    }
}

}  // namespace

// Tests the moves of a position for legality on one scratch copy of it, which is equal to the
// position again after every test: a move that can only open rays has those rays read through
// the squares it changes; any other slide move is made on the scratch board, the squares that
// may hold the mover's king afterwards are tested for attacks, and the changed squares are put
// back.
class ChessPosition::LegalityTest {
public:
    // scratch_ is cloned before generator_ is built on it. Every square whose mask may hold a king
    // is recorded for each colour it may belong to, so a square allowing both kings is listed
    // twice. attackedBefore_ says whether any such square of a colour is attacked on the unchanged
    // board.
    explicit LegalityTest(const ChessPosition& position)
        : position_(position),
          scratch_(static_cast<ChessPosition*>(position.clone())),
          generator_(*scratch_) {
        const MxnBoardData<Square>& board = position.getBoardData();
        const Square* squares = board.getSquares();
        const int stride = board.getStride();
        for (int y = 0; y < position.getHeight(); ++y) {
            for (int x = 0; x < position.getWidth(); ++x) {
                const Square mask = squares[x + y * stride];
                // Squares that can hold neither king are skipped at once, before the per-colour
                // test.
                if ((mask & (Pieces::WHITE_KING | Pieces::BLACK_KING)) == 0) {
                    continue;
                }
                for (int player : {WHITE, BLACK}) {
                    if (mask & Pieces::king(player)) {
                        kings_[Colors::colorTnNr(player)].emplace_back(x, y);
                    }
                }
            }
        }
        for (int player : {WHITE, BLACK}) {
            const int nr = Colors::colorTnNr(player);
            // E.g. two possible white king squares, one of them attacked by black, make
            // attackedBefore_ true for white. Every later move of that colour then takes the full
            // placement test.
            attackedBefore_[nr] = std::any_of(kings_[nr].begin(), kings_[nr].end(), [&](Point k) {
                return generator_.attacks(Colors::otherColor(player), k);
            });
        }
    }

    bool isLegal(const base::Move& move) {
        // Moves that are not play moves, such as setup or result moves, always count as legal.
        if (!move.isPlayMove()) {
            return true;
        }
        const auto* playMove = PlayMove<Square>::asPlayMove(move);
        // Moves that are not slides, or not PlayMove<Square>, are fully made on scratch.
        // canCaptureKing then asks whether the side now to move can take a king. resetScratch must
        // follow, because the other paths expect scratch equal to the position.
        if (playMove == nullptr || !playMove->isSlideMove()) {
            scratch_->performMove(move);
            const bool legal = !scratch_->canCaptureKing();
            position_.resetScratch(*scratch_);
            return legal;
        }
        const SlideMove<Square>& slide = playMove->toSlideMove();
        // isLegalCastling rewrites squares of scratch, so scratch is reset whatever the answer
        // before it is read again.
        if (slide.isCastling()) {
            const bool free = position_.isLegalCastling(*scratch_, slide);
            position_.resetScratch(*scratch_);
            if (!free) {
                return false;
            }
        }
        // A castling that passes always reaches leavesKingSafe, because opensOnlyRays returns
        // false for castling.
        return opensOnlyRays(slide) ? !opensRayOnKing(slide) : leavesKingSafe(slide);
    }

private:
    // With no king of the mover attacked before, a move of another piece puts none of the
    // opponent's pieces anywhere, so it can expose a king only along a ray through a square it
    // empties.
    bool opensOnlyRays(const SlideMove<Square>& move) const {
        // King moves are excluded because they place the king itself on a new square that may be
        // attacked.
        const int player = move.getPlayer();
        return !move.isCastling() && move.getPieceId() != Pieces::king(player) &&
               !attackedBefore_[Colors::colorTnNr(player)];
    }

    // Read on the board before the move, as it will be after it; a king on a square the move
    // empties or fills is no king any more.
    bool opensRayOnKing(const SlideMove<Square>& move) const {
        const int player = move.getPlayer();
        const int attacker = Colors::otherColor(player);
        const Point source = move.getSource();
        const Point dest = move.getDest();
        // INVALID_POINT marks the absence of a captured pawn, so the king comparison and the
        // second ray test below ignore it.
        const Point enPassant = move.isEnPassant() ? move.getEnPassantSquare() : base::INVALID_POINT;
        const std::vector<Point>& kings = kings_[Colors::colorTnNr(player)];
        return std::any_of(kings.begin(), kings.end(), [&](Point king) {
            if (king == source || king == dest || king == enPassant) {
                return false;
            }
            // The second call swaps source and en-passant square, so a ray through either emptied
            // square is found. En passant empties two squares on one rank, which can open a line
            // that neither square opens alone.
            return generator_.attacksThroughOpened(attacker, king, source, enPassant, dest) ||
                   (enPassant != base::INVALID_POINT &&
                    generator_.attacksThroughOpened(attacker, king, enPassant, source, dest));
        });
    }

    // Every affected square is saved before placeSlideMove writes anything. Each entry therefore
    // holds the pre-move value even when two points coincide, and restoring them returns scratch
    // to the position without a full reset.
    bool leavesKingSafe(const SlideMove<Square>& move) {
        MxnBoardData<Square>& board = scratch_->getBoardData();
        std::array<std::pair<Square*, Square>, 4> saved;
        std::size_t count = 0;
        auto save = [&](Point square) {
            Square& value = board.at(square.x, square.y);
            saved[count++] = {&value, value};
        };
        save(move.getSource());
        save(move.getDest());
        if (move.isCastling()) {
            save(move.getRookSrc());
            save(move.getRookDst());
        } else if (move.isEnPassant()) {
            save(move.getEnPassantSquare());
        }
        scratch_->placeSlideMove(move);
        // The mover's king stands where it stood, or where the move put a piece.
        const int player = move.getPlayer();
        const int attacker = Colors::otherColor(player);
        // A square counts only while it still has the mover's king bit after the move, so a
        // recorded king square that the move emptied or overwrote drops out.
        auto attacked = [&](Point square) {
            return (board.at(square.x, square.y) & Pieces::king(player)) != 0 &&
                   generator_.attacks(attacker, square);
        };
        const std::vector<Point>& kings = kings_[Colors::colorTnNr(player)];
        // The destination covers a king that moved there. The recorded squares cover kings that
        // stayed put.
        const bool safe = std::none_of(kings.begin(), kings.end(), attacked) &&
                          !attacked(move.getDest()) &&
                          !(move.isCastling() && attacked(move.getRookDst()));
        // Restores in reverse order of saving. This must happen before the next test, which reads
        // scratch as the unchanged position.
        while (count > 0) {
            --count;
            *saved[count].first = saved[count].second;
        }
        return safe;
    }

    // A reference, so the position must outlive the test. resetScratch copies its state back into
    // scratch_.
    const ChessPosition& position_;
    // Declared before generator_, which the initialiser list builds from *scratch_. Members are
    // built in declaration order, so this order must be kept.
    std::unique_ptr<ChessPosition> scratch_;
    // Reads the scratch board.
    const ChessMoveGenerator generator_;
    // The squares that may hold a king, and whether one of them is attacked, by colour number.
    std::vector<Point> kings_[2];
    // Set for both colour numbers in the constructor, before any isLegal call reads it.
    bool attackedBefore_[2];
};

// With INIT_DETECT the turn and the en-passant file start unknown. Any other start type begins
// with white to move and no en-passant file. Castling availability is not set here.
ChessPosition::ChessPosition(base::GameCoreRefHandle core, int startType)
    : MxnPosition<Square>(core),
      chessCore_(toChessCore(core)),
      turn_(startType == base::InitialPositionTypes::INIT_DETECT ? UNKNOWN : WHITE),
      enPassant_(chessCore_, startType == base::InitialPositionTypes::INIT_DETECT
                                 ? EnPassantFile::UNKNOWN
                                 : EnPassantFile::NONE) {}

// Copies only the turn and en-passant file. assignChessPosition takes the board through
// assignMxnPosition.
void ChessPosition::assignState(const ChessPosition& other) {
    turn_ = other.turn_;
    enPassant_ = other.enPassant_;
}

void ChessPosition::assignChessPosition(const ChessPosition& other) {
    assignMxnPosition(other);
    chessCore_ = other.chessCore_;
    assignState(other);
}

// Throws ArgumentException with the caller's message when other is not a ChessPosition, so each
// binary operation below rejects positions of other games.
const ChessPosition& ChessPosition::toChessPosition(const base::Position& other,
                                                    const char* error) {
    const auto* chess = dynamic_cast<const ChessPosition*>(&other);
    if (chess == nullptr) {
        throw ArgumentException(error);
    }
    return *chess;
}

// ---- castling rights from the rooks ----

void ChessPosition::castlingFromRooks(int withRook, bool keepOthers) {
    // Runs after every move: the squares are read directly.
    const MxnBoardData<Square>& board = getBoardData();
    // Entries are indexed by colour number and column of the home row: row height-1 for white, row
    // 0 for black. This gives one entry per square a castling rook could start from.
    CastlingAvailability& castling = getCastlingAvailability();
    for (int side : {WHITE, BLACK}) {
        const int row = side == WHITE ? getHeight() - 1 : 0;
        const Square* rowSquares = board.getSquares() + row * board.getStride();
        const int sideNr = Colors::colorTnNr(side);
        for (int column = 0; column < getWidth(); ++column) {
            int& entry = castling(sideNr, column);
            // With keepOthers, entries already NOT_ALLOWED stay, a rookless square becomes
            // NOT_ALLOWED and every other entry keeps its value, so rights can only be lost.
            // Without keepOthers, each column becomes withRook or NOT_ALLOWED by the rook bit
            // alone. E.g. after a rook leaves column 7 of row height-1, white's entry 7 becomes
            // NOT_ALLOWED while column 0 keeps ALLOWED.
            if (keepOthers && entry == CastlingAvailability::NOT_ALLOWED) {
                continue;
            }
            if ((rowSquares[column] & Pieces::rook(side)) == 0) {
                entry = CastlingAvailability::NOT_ALLOWED;
            } else if (!keepOthers) {
                entry = withRook;
            }
        }
    }
}

// Called after each non-king slide. A rook that moved off or was captured on its home square loses
// its right, for either colour.
void ChessPosition::restrictCastlingToRooks() {
    castlingFromRooks(CastlingAvailability::NOT_ALLOWED, true);
}

void ChessPosition::setCastlingFromRooks() {
    castlingFromRooks(CastlingAvailability::ALLOWED, false);
}

// Used where the history before the position is not known, as after undo, rotation or widening.
void ChessPosition::setCastlingUnknownFromRooks() {
    castlingFromRooks(CastlingAvailability::UNKNOWN, false);
}

// ---- Position operations ----

void ChessPosition::performGameEndMove(const base::Move&) {
    // A finished game has no side to move.
    turn_ = NEUTRAL;
}

void ChessPosition::includeIntermediatesGameEndMove(const base::Move&) {
    // The position before a game-end move is not known, so turn, en passant and castling are all
    // widened. Castling stays ruled out only where no rook can stand.
    turn_ = UNKNOWN;
    enPassant_.setUnknown();
    setCastlingUnknownFromRooks();
}

bool ChessPosition::operator==(const base::Position& other) const {
    const ChessPosition& o =
        toChessPosition(other, "ChessPosition::operator== with different operands!");
    // The game core is not compared. Positions of different cores with equal parts are equal.
    return getBoardData() == o.getBoardData() && turn_ == o.turn_ &&
           getCastlingAvailability() == o.getCastlingAvailability() && enPassant_ == o.enPassant_;
}

// Intersects each part as bit sets, so the result allows only what both allow. A part left with no
// bits makes isPossible false.
ChessPosition& ChessPosition::operator&=(const base::Position& other) {
    const ChessPosition& o =
        toChessPosition(other, "ChessPosition::operator&=: other not of type ChessPosition!");
    getBoardData() &= o.getBoardData();
    turn_ &= o.turn_;
    getCastlingAvailability() &= o.getCastlingAvailability();
    enPassant_ &= o.enPassant_;
    return *this;
}

// Unites each part, so the result allows whatever either position allows.
ChessPosition& ChessPosition::operator|=(const base::Position& other) {
    const ChessPosition& o =
        toChessPosition(other, "ChessPosition::operator|=: other not of type ChessPosition!");
    getBoardData() |= o.getBoardData();
    turn_ |= o.turn_;
    getCastlingAvailability() |= o.getCastlingAvailability();
    enPassant_ |= o.enPassant_;
    return *this;
}

bool ChessPosition::matches(const base::Position& other) const {
    const ChessPosition& o =
        toChessPosition(other, "ChessPosition::matches : other not of type ChessPosition!");
    // The turns match when their masks share a bit. E.g. WHITE|BLACK matches WHITE, but WHITE does
    // not match BLACK.
    return getBoardData().matches(o.getBoardData()) && (turn_ & o.turn_) != 0 &&
           getCastlingAvailability().matches(o.getCastlingAvailability()) &&
           enPassant_.matches(o.enPassant_);
}

const base::GameCore* ChessPosition::getGameCorePtr() const {
    return chessCore_;
}

bool ChessPosition::isPossible() const {
    // A zero turn mask means no side can be to move, so the position cannot occur.
    return turn_ != 0 && getBoardData().isPossible() && enPassant_.isPossible() &&
           getCastlingAvailability().isPossible();
}

bool ChessPosition::isDetermined() const {
    // Needs exactly one turn bit, e.g. WHITE and not WHITE|BLACK.
    return hasOneBit(turn_) && getBoardData().isDetermined() && enPassant_.isDetermined() &&
           getCastlingAvailability().isDetermined();
}

bool ChessPosition::isAmbiguous() const {
    return isPossible() && (hasSeveralBits(turn_) || getBoardData().isAmbiguous() ||
                            enPassant_.isAmbiguous() || getCastlingAvailability().isAmbiguous());
}

int ChessPosition::getPossibleElementCount() const {
    // Castling, en passant and turn count as one element each when possible; countPossibleSquares
    // adds the board's share.
    return (getCastlingAvailability().isPossible() ? 1 : 0) + (enPassant_.isPossible() ? 1 : 0) +
           (turn_ != 0 ? 1 : 0) + countPossibleSquares();
}

MoveValHandle ChessPosition::createSetupMove(PositionValHandle target) const {
    // The setup move carries the whole target position, and nothing of this position is read.
    return MoveValHandle(new SetupMove(target));
}

std::string ChessPosition::toBoardString() const {
    return getBoardData().toBoardString();
}

std::string ChessPosition::toFontDiagram(const base::FontDiagramSettings& settings,
                                         PositionValHandle reference,
                                         PositionValHandle secondReference) const {
    if (reference.isNull()) {
        return toFontDiagram(settings);
    }
    const ChessPosition& first = toChessPosition(
        *reference, "ChessPosition::toFontDiagram : reference not of type ChessPosition!");
    if (secondReference.isNull()) {
        // With one reference this passes false, while the two-argument overload below passes true
        // for the same single reference.
        return getBoardData().toFontDiagram(settings, first.getBoardData(), false);
    }
    const ChessPosition& second = toChessPosition(
        *secondReference, "ChessPosition::toFontDiagram : reference not of type ChessPosition!");
    return getBoardData().toFontDiagram(settings, first.getBoardData(), second.getBoardData());
}

std::string ChessPosition::toFontDiagram(const base::FontDiagramSettings& settings,
                                         PositionValHandle reference) const {
    const ChessPosition& first = toChessPosition(
        *reference, "ChessPosition::toFontDiagram : reference not of type ChessPosition!");
    return getBoardData().toFontDiagram(settings, first.getBoardData(), true);
}

std::string ChessPosition::toFontDiagram(const base::FontDiagramSettings& settings) const {
    return getBoardData().toFontDiagram(settings);
}

void ChessPosition::rotate() {
    // Turning the board breaks the link between the stored file or rights and the squares. Both
    // become unknown, and castling stays possible only at columns that still hold a rook.
    rotateBoard();
    enPassant_.setUnknown();
    setCastlingUnknownFromRooks();
}

std::string ChessPosition::toString() const {
    // Six FEN fields: board, turn letter, castling code given each king's square, en-passant code
    // given the turn, and fixed counters "0 0". getKingLocation gives INVALID_POINT for a colour
    // that lacks exactly one king.
    return getBoardData().toFenString() + " " + TwoPTurnState(turn_).toFenChar() + " " +
           getCastlingAvailability().toFenCode(getKingLocation(WHITE), getKingLocation(BLACK)) +
           " " + enPassant_.toFenCode(turn_) + " 0 0";
}

std::string ChessPosition::toPluginFenString() const {
    return PositionTexts::toPluginFenString(getBoardData());
}

void ChessPosition::eliminateAmbiguities() {
    MxnBoardData<Square>& board = getBoardData();
    if (board.isAmbiguous()) {
        for (int y = 0; y < getHeight(); ++y) {
            for (int x = 0; x < getWidth(); ++x) {
                Square& square = board.at(x, y);
                if (hasSeveralPieces(square)) {
                    // square & -square keeps only the lowest set bit: e.g. 0b0110 & -0b0110 =
                    // 0b0010. A square allowing several pieces thus keeps the one with the lowest
                    // bit.
                    square = static_cast<Square>(square & -square);
                }
            }
        }
    }
    if (enPassant_.isAmbiguous()) {
        // An ambiguous file is dropped to no en passant rather than choosing one file.
        enPassant_.setNone();
    }
    // WHITE is preferred, then BLACK, then NEUTRAL. Several bits with none of these three throws.
    if (hasSeveralBits(turn_)) {
        if (turn_ & WHITE) {
            turn_ = WHITE;
        } else if (turn_ & BLACK) {
            turn_ = BLACK;
        } else if (turn_ & NEUTRAL) {
            turn_ = NEUTRAL;
        } else {
            throw ApplicationException(
                "ChessPosition::eliminateAmbiguities : could not disambigufy the turn_!");
        }
    }
    if (getCastlingAvailability().isAmbiguous()) {
        getCastlingAvailability().eliminateAmbiguities();
    }
}

std::string ChessPosition::getChangesString(PositionValHandle other, bool boardOnly,
                                            const base::MoveTextFormat& format) const {
    const ChessPosition& o = toChessPosition(
        *other, "ChessPosition::getChangesString : other not of type ChessPosition!");
    // Each changed part adds its text from this position followed by a space; the board text
    // compares against other's board.
    std::string text;
    if (!(getBoardData() == o.getBoardData())) {
        text += getBoardData().getChangesString(o.getBoardData(), format) + " ";
    }
    if (!boardOnly) {
        if (turn_ != o.turn_) {
            text += std::string("turn:") + TwoPTurnState(turn_).toFenChar() + " ";
        }
        if (enPassant_ != o.enPassant_) {
            text += "en-passant:" + enPassant_.toFenCode(turn_) + " ";
        }
        if (getCastlingAvailability() != o.getCastlingAvailability()) {
            text += "castling:" +
                    getCastlingAvailability().toFenCode(getKingLocation(WHITE),
                                                        getKingLocation(BLACK)) +
                    " ";
        }
    }
    // Trims trailing spaces. When nothing changed, find_last_not_of returns npos, npos + 1 wraps
    // to 0 and the text stays empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool ChessPosition::isGoodGhost() const {
    return !hasEmptySquare();
}

bool ChessPosition::isLegalKey() const {
    for (int color : {WHITE, BLACK}) {
        // Rejects a colour whose king must appear on two squares, or can appear on none.
        if (getMinKingCount(color) > 1 || getMaxKingCount(color) == 0) {
            return false;
        }
    }
    if (hasExactlyOneKing(WHITE) && hasExactlyOneKing(BLACK)) {
        const Point white = getKingLocation(WHITE);
        const Point black = getKingLocation(BLACK);
        // Two single kings on touching squares are rejected, e.g. (4,7) and (5,6) with |dx| = 1
        // and |dy| = 1.
        if (std::abs(white.x - black.x) <= 1 && std::abs(white.y - black.y) <= 1) {
            return false;
        }
    }
    const MxnBoardData<Square>& board = getBoardData();
    for (int row : {0, getHeight() - 1}) {
        for (int x = 0; x < getWidth(); ++x) {
            const Square square = board.at(x, row);
            // Only squares that are exactly a pawn fail, so a square that may be a pawn or
            // something else passes.
            if (square == Pieces::WHITE_PAWN || square == Pieces::BLACK_PAWN) {
                return false;
            }
        }
    }
    return true;
}

base::GameResult ChessPosition::detectGameResult() const {
    const MxnBoardData<Square>& board = getBoardData();
    // The four centre squares. On eight by eight, left = top = 3, which gives (3,3), (4,4), (3,4)
    // and (4,3).
    const int left = getWidth() / 2 - 1;
    const int top = getHeight() / 2 - 1;
    const Square centre[4] = {board.at(left, top), board.at(left + 1, top + 1),
                              board.at(left, top + 1), board.at(left + 1, top)};
    Square all = 0;
    for (Square square : centre) {
        all |= square;
    }
    // Result pieces in the centre decide first. Two different result bits, even on different
    // squares, give Unknown.
    const Square results = all & (Pieces::WHITE_WIN | Pieces::BLACK_WIN | Pieces::DRAW);
    if (results != 0) {
        if (hasSeveralPieces(results)) {
            return base::GameResult::Unknown;
        }
        return results == Pieces::WHITE_WIN   ? base::GameResult::WhiteWins
               : results == Pieces::BLACK_WIN ? base::GameResult::BlackWins
                                              : base::GameResult::Draw;
    }
    // centre[0..1] are the light pair (d5, e4), centre[2..3] the dark pair (d4, e5).
    int whiteKings[2] = {0, 0};
    int blackKings[2] = {0, 0};
    for (int i = 0; i < 4; ++i) {
        // A square counts as a white king only when it cannot be a black king, and the other way
        // round.
        const bool white = centre[i] & Pieces::WHITE_KING;
        const bool black = centre[i] & Pieces::BLACK_KING;
        whiteKings[i / 2] += white && !black;
        blackKings[i / 2] += black && !white;
    }
    // Unless each colour has exactly one such king in the centre, the game is unfinished. Both
    // kings on the pair at index 0 give WhiteWins, both on index 1 give BlackWins, and a split
    // gives Draw.
    if (whiteKings[0] + whiteKings[1] != 1 || blackKings[0] + blackKings[1] != 1) {
        return base::GameResult::Unfinished;
    }
    if (whiteKings[0] == 1 && blackKings[0] == 1) {
        return base::GameResult::WhiteWins;
    }
    if (whiteKings[1] == 1 && blackKings[1] == 1) {
        return base::GameResult::BlackWins;
    }
    return base::GameResult::Draw;
}

std::vector<base::MagicPieceInfo> ChessPosition::getMagicPieces() const {
    const MxnBoardData<Square>& board = getBoardData();
    const ChessPieceSet& pieces = chessCore_->getChessPieceSet();
    std::vector<base::MagicPieceInfo> magicPieces;
    for (int x = 0; x < getWidth(); ++x) {
        for (int y = 0; y < getHeight(); ++y) {
            const Square square = board.at(x, y);
            if (pieces.isMagicPiece(square)) {
                // y is reported flipped, so row height-1, white's home row, becomes 0. E.g. on
                // eight rows a piece at y = 7 is reported at 0.
                magicPieces.emplace_back(Point(x, getHeight() - 1 - y),
                                         pieces.getMagicPieceColor(square));
            }
        }
    }
    return magicPieces;
}

// ---- moves ----

void ChessPosition::placeSlideMove(const SlideMove<Square>& move) {
    // Sources are cleared before destinations are written, so a castling in which king and rook
    // land on each other's start squares still ends with both pieces in place. A promotion writes
    // the promoted piece instead of the mover.
    MxnBoardData<Square>& board = getBoardData();
    const Point from = move.getSource();
    const Point to = move.getDest();
    board.at(from.x, from.y) = Pieces::EMPTY;
    if (move.isCastling()) {
        board.at(move.getRookSrc().x, move.getRookSrc().y) = Pieces::EMPTY;
    }
    board.at(to.x, to.y) = move.isPromotion() ? move.getPromotionPiece() : move.getPieceId();
    if (move.isCastling()) {
        board.at(move.getRookDst().x, move.getRookDst().y) = move.getRookPiece();
    }
    if (move.isEnPassant()) {
        board.at(move.getEnPassantSquare().x, move.getEnPassantSquare().y) = Pieces::EMPTY;
    }
}

// A double step stores the source file for en passant, and any other move clears it. A king move
// drops every castling right of its colour. Any other move drops rights whose rook square lost its
// rook, which also covers a captured opposing rook.
void ChessPosition::performSlideMove(const SlideMove<Square>& move) {
    placeSlideMove(move);
    const int player = move.getPlayer();
    const Point from = move.getSource();
    turn_ = Colors::otherColor(player);
    if (move.isDoubleStep()) {
        enPassant_.setFile(from.x);
    } else {
        enPassant_.setNone();
    }
    if (move.getPieceId() == Pieces::king(player)) {
        getCastlingAvailability().disallowAllCastlings(player);
    } else {
        restrictCastlingToRooks();
    }
}

void ChessPosition::performPassMove(const PassMove<Square>& move) {
    // The mover only has to share a bit with the turn mask, so when the turn allows several sides
    // either may pass.
    if ((move.getPlayer() & turn_) == 0) {
        throw base::InvalidMoveException(
            "ChessPosition::performPassMove: move not played by the correct color!");
    }
    turn_ = Colors::otherColor(move.getPlayer());
    enPassant_.setNone();
}

void ChessPosition::undoSlideMove(const SlideMove<Square>& move) {
    // Reverses placeSlideMove. The destination gets back a captured piece except for en passant,
    // whose pawn returns to its own square. Then mover and rook return to their sources. The
    // earlier en-passant and castling state is not restored here, so both become unknown.
    MxnBoardData<Square>& board = getBoardData();
    const Point from = move.getSource();
    const Point to = move.getDest();
    if (move.isCastling()) {
        board.at(move.getRookDst().x, move.getRookDst().y) = Pieces::EMPTY;
    }
    board.at(to.x, to.y) =
        move.isCapture() && !move.isEnPassant() ? move.getCapturedPiece() : Pieces::EMPTY;
    if (move.isEnPassant()) {
        board.at(move.getEnPassantSquare().x, move.getEnPassantSquare().y) =
            move.getCapturedPiece();
    }
    board.at(from.x, from.y) = move.getPieceId();
    if (move.isCastling()) {
        board.at(move.getRookSrc().x, move.getRookSrc().y) = move.getRookPiece();
    }
    turn_ = move.getPlayer();
    enPassant_.setUnknown();
    setCastlingUnknownFromRooks();
}

void ChessPosition::widenSquare(Point square, Square mask) {
    // Only adds pieces to those the square may already hold, and never removes one.
    getBoardData().at(square.x, square.y) |= mask;
}

void ChessPosition::widenLine(Point from, Point to, Square mask) {
    // Walks from from to to, both included, in unit steps. E.g. (0,6) to (0,4) gives step (0,-1)
    // and 2 steps, covering (0,6), (0,5) and (0,4). The points must lie on one rank, file or
    // diagonal for the walk to end on to.
    const Point step(sign(to.x - from.x), sign(to.y - from.y));
    const int steps = (to - from).chebyshevLength();
    for (int i = 0; i <= steps; ++i) {
        widenSquare(from + step * i, mask);
    }
}

// A knight's path is not a line. Both end squares, and every square of the enclosing rectangle
// that may already be empty, are widened to empty or knight. E.g. (1,7) to (2,5) covers columns 1
// and 2 and rows 5 to 7.
void ChessPosition::widenKnightRectangle(Point from, Point to, Square knight) {
    const Square mask = Pieces::EMPTY | knight;
    widenSquare(from, mask);
    widenSquare(to, mask);
    for (int y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y) {
        for (int x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x) {
            if (getBoardData().at(x, y) & Pieces::EMPTY) {
                widenSquare(Point(x, y), mask);
            }
        }
    }
}

void ChessPosition::includeIntermediatesSlideMove(const SlideMove<Square>& move, int) {
    const int player = move.getPlayer();
    const Point from = move.getSource();
    const Point to = move.getDest();
    if (move.isCastling()) {
        const int columns[4] = {from.x, to.x, move.getRookSrc().x, move.getRookDst().x};
        // The span covers all four columns. E.g. king 4 to 6 and rook 7 to 5 widen columns 4 to 7
        // on the king's row.
        const auto [low, high] = std::minmax_element(columns, columns + 4);
        widenLine(Point(*low, from.y), Point(*high, from.y),
                  Pieces::rook(player) | Pieces::EMPTY | Pieces::king(player));
    } else {
        if (move.isEnPassant()) {
            widenSquare(move.getEnPassantSquare(), Pieces::EMPTY);
        }
        if (move.isPromotion()) {
            widenSquare(to, move.getPromotionPiece());
        }
        if (move.getPieceId() == Pieces::knight(player)) {
            widenKnightRectangle(from, to, move.getPieceId());
        } else {
            widenLine(from, to, Pieces::EMPTY | move.getPieceId());
        }
    }
    // The squares are widened but not the state, so turn, en passant and castling are reset as for
    // an unknown history.
    turn_ = UNKNOWN;
    enPassant_.setUnknown();
    setCastlingUnknownFromRooks();
}

// ---- generation and legality ----

bool ChessPosition::supportsGenerateMovesTolerance(int tolerance) const {
    // Tolerance 2 filters candidates by legality, while 3 keeps them as the generator gives them.
    return tolerance == 2 || tolerance == 3;
}

void ChessPosition::generateAvailableMoves(base::MoveSet& moves, int tolerance,
                                           bool includeGameEndMoves,
                                           MoveValHandle moveToTakeBack) const {
    if (!supportsGenerateMovesTolerance(tolerance)) {
        throw ArgumentException(
            "ChessPosition::generateAvailableMoves: Invalid tolerance! Please check "
            "supportsGeneateMovesTolerance first.");
    }
    if (moveToTakeBack.isNotNull() && !moveToTakeBack->isUndoable()) {
        throw ArgumentException(
            "ChessPosition::generateAvailableMoves: moveToTakeBack not undoable!");
    }
    // The buffer returns its vector to the thread's spare when this function ends, also when it
    // ends by an exception.
    CandidateBuffer buffer;
    std::vector<MoveValHandle>& candidates = buffer.moves;
    for (int player : {WHITE, BLACK}) {
        // Candidates come from every side the turn mask allows, so a turn allowing both sides
        // yields both sides' moves.
        if (turn_ & player) {
            generateCandidates(candidates, player);
        }
    }
    // One LegalityTest, with a single clone and king scan, serves all candidates.
    if (tolerance <= 2) {
        LegalityTest test(*this);
        candidates.erase(
            std::remove_if(candidates.begin(), candidates.end(),
                           [&](const MoveValHandle& move) { return !test.isLegal(*move); }),
            candidates.end());
    }
    insertInOrder(moves, candidates);
    // The three result moves are added whether or not the game could end here.
    if (includeGameEndMoves) {
        for (const base::GameResult& result :
             {base::GameResult::WhiteWins, base::GameResult::BlackWins, base::GameResult::Draw}) {
            moves.insert(createResultMove(result));
        }
    }
    if (moveToTakeBack.isNotNull()) {
        moves.insert(createTakebackMove(moveToTakeBack));
    }
}

void ChessPosition::generateMovesForPlayer(base::MoveSet& moves, int player) const {
    // Uses a fresh vector rather than the thread buffer, and applies no legality filter.
    std::vector<MoveValHandle> candidates;
    generateCandidates(candidates, player);
    insertInOrder(moves, candidates);
}

void ChessPosition::generateCandidates(std::vector<MoveValHandle>& moves, int player) const {
    // The generator reads this position; the board is logged at level 6 only.
    ChessMoveGenerator(*this).generateMovesForPlayer(moves, player);
    logLevel6("ChessPosition::generateMovesForPlayer", MSG_EXIT, [&] {
        return (boost::format("Finished finding moves for player %1%, board is: %2%") %
                TwoPTurnState(player).toString() % getBoardData().toFenString())
            .str();
    });
}

bool ChessPosition::canCaptureKing() const {
    return ChessMoveGenerator(*this).canCaptureKing();
}

bool ChessPosition::isLegalMove(MoveValHandle move) const {
    // Builds a whole LegalityTest, clone and king scan included, for one move.
    // generateAvailableMoves instead shares one test across all candidates.
    return LegalityTest(*this).isLegal(*move);
}

bool ChessPosition::isLegalCastling(ChessPosition& scratch,
                                    const SlideMove<Square>& castling) const {
    const Point kingFrom = castling.getSource();
    const Point kingTo = castling.getDest();
    const Point rookFrom = castling.getRookSrc();
    const Point rookTo = castling.getRookDst();
    // Unless the core uses random initial positions, the king must start on column width/2 (4 on
    // eight columns) and the rook on an edge column.
    if (!chessCore_->hasRandomInitialPosition() &&
        (kingFrom.x != getWidth() / 2 || (rookFrom.x != 0 && rookFrom.x != getWidth() - 1))) {
        return false;
    }
    // Every square the king or the rook passes must be free of other pieces.
    const MxnBoardData<Square>& board = getBoardData();
    for (const auto& [from, to] :
         {std::make_pair(kingFrom, kingTo), std::make_pair(rookFrom, rookTo)}) {
        for (int x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x) {
            // The king's and rook's own start squares are exempt, since the castling vacates them.
            if (x != kingFrom.x && x != rookFrom.x && (board.at(x, from.y) & Pieces::EMPTY) == 0) {
                return false;
            }
        }
    }
    // Neither the king nor its rook shields the squares the king starts on and crosses.
    resetScratch(scratch);
    // Scratch may still hold the changes of earlier tests. Removing king and rook then lets
    // attacks pass through their squares.
    scratch.getBoardData().at(kingFrom.x, kingFrom.y) = Pieces::EMPTY;
    scratch.getBoardData().at(rookFrom.x, rookFrom.y) = Pieces::EMPTY;
    const ChessMoveGenerator generator(scratch);
    const int opponent = Colors::otherColor(castling.getPlayer());
    // Tests the start square and each square before kingTo, but not kingTo itself, which
    // leavesKingSafe tests afterwards. E.g. king 4 to 6 has step 1 and tests x = 4 and 5. With
    // step 0 only the start square is tested.
    const int step = sign(kingTo.x - kingFrom.x);
    for (int x = kingFrom.x;; x += step) {
        if (generator.attacks(opponent, Point(x, kingFrom.y))) {
            return false;
        }
        if (x + step == kingTo.x || step == 0) {
            return true;
        }
    }
}

bool ChessPosition::isCheck() const {
    logLevel6("ChessPosition::isCheck", MSG_ENTRY,
              [&] { return "Testing for check at position " + toString(); });
    bool check = false;
    // A neutral turn is never check. Otherwise the turn is passed on a copy, and check means the
    // opponent could then capture a king.
    if (turn_ != NEUTRAL) {
        std::unique_ptr<ChessPosition> copy(static_cast<ChessPosition*>(clone()));
        copy->performMove(PassMove<Square>(chessCore_, turn_, true));
        check = copy->canCaptureKing();
    }
    logLevel6("ChessPosition::isCheck", MSG_EXIT,
              [&] { return resultText("Finished testing for check", toString(), check); });
    return check;
}

bool ChessPosition::isCheckMate() const {
    logLevel6("ChessPosition::isCheckMate", MSG_ENTRY,
              [&] { return "Testing for checkmate at position " + toString(); });
    bool mate = false;
    // The moves are already filtered at the lowest supported tolerance. Each is replayed on a
    // reset scratch, and mate means none leaves the king uncapturable. No check test is made here,
    // so any position with no such move gives true.
    if (turn_ != NEUTRAL) {
        base::MoveSet moves;
        generateAvailableMoves(moves, getLowestSupportedGenerateMovesTolerance(), false,
                               MoveValHandle());
        std::unique_ptr<ChessPosition> scratch(static_cast<ChessPosition*>(clone()));
        mate = std::none_of(moves.begin(), moves.end(), [&](const MoveValHandle& move) {
            resetScratch(*scratch);
            scratch->performMove(*move);
            return !scratch->canCaptureKing();
        });
    }
    logLevel6("ChessPosition::isCheckMate", MSG_EXIT,
              [&] { return resultText("Finished testing for checkmate", toString(), mate); });
    return mate;
}

// ---- FEN fields ----

void ChessPosition::readNormalFenData(const std::string& normalFen) {
    std::vector<std::string> fields;
    // Splits on single spaces, so a doubled space makes an empty field and changes the count.
    boost::algorithm::split(fields, normalFen, [](char c) { return c == ' '; });
    // A lone field is only the board, and turn and en passant keep their values.
    if (fields.size() == 1) {
        return;
    }
    if (fields.size() != 6) {
        throw ArgumentException(
            (boost::format("ChessPosition::readNormalFenData: normalFen doesn't have six fields! "
                           "normalFen=%1%") %
             normalFen)
                .str());
    }
    if (fields[1].empty()) {
        throw ArgumentException("ChessPosition::readNormalFenData : empty turn field!");
    }
    // Only the first character of the turn field is read. The castling and counter fields are not
    // read here.
    const int turn = TwoPTurnState(fields[1][0]).getValue();
    const std::string& enPassant = fields[3];
    EnPassantFile file(chessCore_, EnPassantFile::UNKNOWN);
    // "-" means no file and "?" leaves it unknown. Anything else must be two characters with a
    // file letter inside the width, e.g. "e3" on eight columns gives file 4. The second character
    // is not checked.
    if (enPassant == "-") {
        file.setNone();
    } else if (enPassant != "?") {
        if (enPassant.size() != 2) {
            throw ArgumentException(
                (boost::format("ChessPosition::readNormalFenData : bad en-passant format: %1%") %
                 enPassant)
                    .str());
        }
        if (enPassant[0] < 'a' || enPassant[0] > 'a' + getWidth() - 1) {
            throw ArgumentException(
                (boost::format("ChessPosition::readNormalFenData : en-passant location out of "
                               "range: %1% while width_=%2%") %
                 enPassant % getWidth())
                    .str());
        }
        file.setFile(enPassant[0] - 'a');
    }
    // The members change only after every check has passed, so a thrown exception leaves them
    // untouched.
    turn_ = turn;
    enPassant_ = file;
}

// ---- kings and placement ----

namespace {

void checkKingColor(int color, const char* error) {
    // Only the single colours are accepted, not masks combining them.
    if (color != WHITE && color != BLACK) {
        throw ApplicationException(error);
    }
}

}  // namespace

int ChessPosition::getMinKingCount(int color) const {
    checkKingColor(color, "ChessPosition::getMinKingCount(color) : invalid color!");
    const Square king = Pieces::king(color);
    const MxnBoardData<Square>& board = getBoardData();
    int count = 0;
    for (int y = 0; y < getHeight(); ++y) {
        for (int x = 0; x < getWidth(); ++x) {
            // Counts squares that are surely this king, where the mask equals the king bit alone.
            count += board.at(x, y) == king;
        }
    }
    return count;
}

int ChessPosition::getMaxKingCount(int color) const {
    checkKingColor(color, "ChessPosition::getMaxKingCount(color) : invalid color!");
    const Square king = Pieces::king(color);
    const MxnBoardData<Square>& board = getBoardData();
    int count = 0;
    for (int y = 0; y < getHeight(); ++y) {
        for (int x = 0; x < getWidth(); ++x) {
            // Counts squares that may hold this king. E.g. one sure king plus a square that may be
            // king or empty gives min 1 and max 2.
            count += (board.at(x, y) & king) != 0;
        }
    }
    return count;
}

bool ChessPosition::hasExactlyOneKing(int color) const {
    return getMinKingCount(color) == 1 && getMaxKingCount(color) == 1;
}

Point ChessPosition::getKingLocation(int color) const {
    checkKingColor(color, "ChessPosition::getKingLocation(color) : invalid color!");
    // Only when min and max are both 1 does the single square carrying the king bit give the
    // king's position.
    if (!hasExactlyOneKing(color)) {
        return base::INVALID_POINT;
    }
    const Square king = Pieces::king(color);
    const MxnBoardData<Square>& board = getBoardData();
    for (int y = 0; y < getHeight(); ++y) {
        for (int x = 0; x < getWidth(); ++x) {
            if (board.at(x, y) & king) {
                return Point(x, y);
            }
        }
    }
    return base::INVALID_POINT;
}

void ChessPosition::fillPieceAtSquare(Square piece, int row, int column,
                                      std::vector<bool>& occupied) {
    // occupied is indexed by column for one row. Placing twice in a column throws before the board
    // changes.
    if (occupied[column]) {
        throw ApplicationException("ChessPosition::fillPieceAtSquare: square already occupied!");
    }
    getBoardData().at(column, row) = piece;
    occupied[column] = true;
}

int ChessPosition::fillPieceAtUnoccupiedSquare(Square piece, int row, std::vector<bool>& occupied,
                                               bool random) {
    const int freeCount = static_cast<int>(std::count(occupied.begin(), occupied.end(), false));
    if (freeCount == 0) {
        throw ApplicationException("fillPieceAtUnoccupiedSquare: no squares available!");
    }
    // The index-th free column from the left.
    int index = random ? std::rand() % freeCount : 0;
    int column = 0;
    // E.g. occupied {true, false, true, false} with index 1: column 1 is free and lowers index to
    // 0, column 2 is skipped, and the loop stops at column 3, the second free one.
    while (occupied[column] || index > 0) {
        index -= occupied[column] ? 0 : 1;
        ++column;
    }
    if (column >= getWidth()) {
        throw ApplicationException("fillPieceAtUnoccupiedSquare: Invalid colNr!");
    }
    fillPieceAtSquare(piece, row, column, occupied);
    return column;
}

void ChessPosition::fillPawnRows() {
    // Row 1 is black's pawn row and row height-2 is white's, matching black's home row 0 and
    // white's row height-1 used by castlingFromRooks.
    for (int x = 0; x < getWidth(); ++x) {
        getBoardData().at(x, 1) = Pieces::BLACK_PAWN;
        getBoardData().at(x, getHeight() - 2) = Pieces::WHITE_PAWN;
    }
}

void ChessPosition::fillUnknownHomeRows() {
    // Each home-row square may hold any piece of its colour except a pawn, so the piece order
    // stays open.
    for (int x = 0; x < getWidth(); ++x) {
        getBoardData().at(x, 0) = Pieces::ALL_BLACK & ~Pieces::BLACK_PAWN;
        getBoardData().at(x, getHeight() - 1) = Pieces::ALL_WHITE & ~Pieces::WHITE_PAWN;
    }
}

}  // namespace zanthmerlow::games
