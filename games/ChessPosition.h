#pragma once

#include <string>
#include <vector>

#include "base/GameResult.h"
#include "base/MagicPieceInfo.h"
#include "base/Point.h"
#include "games/CastlingAvailability.h"
#include "games/ChessPieceSet.h"
#include "games/EnPassantFile.h"
#include "games/MxnBoardData.h"
#include "games/MxnPosition.h"

namespace zanthmerlow::games {

class BaseChessCore;

// The position of international chess and Chess960 as a set of possibilities: every square
// holds a mask of the pieces that may stand there, and the turn, the castling rights and the
// en-passant file are sets as well. Rows count from the top: row 0 is Black's home row and
// White moves towards it. A value: one thread changes its own copy.
class ChessPosition : public MxnPosition<unsigned short> {
public:
    using Square = unsigned short;

    ChessPosition(base::GameCoreRefHandle core, int startType);

    virtual const MxnBoardData<Square>& getBoardData() const = 0;
    virtual MxnBoardData<Square>& getBoardData() = 0;
    virtual const CastlingAvailability& getCastlingAvailability() const = 0;
    virtual CastlingAvailability& getCastlingAvailability() = 0;

    // Castling rights derived from the rooks on the home rows.
    void restrictCastlingToRooks();
    void setCastlingFromRooks();
    void setCastlingUnknownFromRooks();

    const BaseChessCore& getChessCore() const { return *chessCore_; }
    const EnPassantFile& getEnPassantFile() const { return enPassant_; }
    EnPassantFile& getEnPassantFile() { return enPassant_; }

    // Position operations.
    void performGameEndMove(const base::Move& move) override;
    void includeIntermediatesGameEndMove(const base::Move& move) override;
    bool operator==(const base::Position& other) const override;
    ChessPosition& operator&=(const base::Position& other) override;
    ChessPosition& operator|=(const base::Position& other) override;
    bool matches(const base::Position& other) const override;
    const base::GameCore* getGameCorePtr() const override;
    bool isPossible() const override;
    bool isDetermined() const override;
    bool isAmbiguous() const override;
    bool isCheck() const override;
    bool isCheckMate() const override;
    bool isNobodyToMove() const override { return turn_ == NEUTRAL; }
    int getPossibleElementCount() const override;
    base::MoveValHandle createSetupMove(base::PositionValHandle target) const override;
    bool supportsGenerateMovesTolerance(int tolerance) const override;
    void generateAvailableMoves(base::MoveSet& moves, int tolerance, bool includeGameEndMoves,
                                base::MoveValHandle moveToTakeBack) const override;
    bool isLegalMove(base::MoveValHandle move) const override;
    std::string toBoardString() const override;
    std::string toFontDiagram(const base::FontDiagramSettings& settings,
                              base::PositionValHandle reference,
                              base::PositionValHandle secondReference) const override;
    std::string toFontDiagram(const base::FontDiagramSettings& settings,
                              base::PositionValHandle reference) const override;
    std::string toFontDiagram(const base::FontDiagramSettings& settings) const override;
    bool supportsRotation() const override { return true; }
    void rotate() override;
    // The FEN of the position.
    std::string toString() const override;
    std::string toPluginFenString() const override;
    void eliminateAmbiguities() override;
    std::string getChangesString(base::PositionValHandle other, bool boardOnly,
                                 const base::MoveTextFormat& format) const override;
    bool isGoodGhost() const override;
    // 1 legal, 2 illegal.
    bool isLegalKey() const override;
    bool canDetectGameResult() const override { return true; }
    base::GameResult detectGameResult() const override;
    bool hasKingCount() const override { return true; }
    int getKingCount(int color) const override { return getMinKingCount(color); }
    bool hasTurn() const override { return true; }
    int getTurn() const override { return turn_; }
    void setTurn(int turn) override { turn_ = turn; }
    std::vector<base::MagicPieceInfo> getMagicPieces() const override;

    // Slide and pass moves of chess.
    void performSlideMove(const SlideMove<Square>& move) override;
    void performPassMove(const PassMove<Square>& move) override;
    void includeIntermediatesSlideMove(const SlideMove<Square>& move, int tolerance) override;
    void undoSlideMove(const SlideMove<Square>& move) override;

    // Reads the turn and en-passant fields of a whole FEN text; the castling field is not read.
    void readNormalFenData(const std::string& normalFen);
    // The moves of one player at tolerance 3.
    void generateMovesForPlayer(base::MoveSet& moves, int player) const;
    // Whether a side to move can capture a king.
    bool canCaptureKing() const;

    int getMinKingCount(int color) const;
    int getMaxKingCount(int color) const;
    bool hasExactlyOneKing(int color) const;
    // (-1, -1) unless the colour has exactly one king.
    base::Point getKingLocation(int color) const;

    // Placement for the start-position builder; occupied has one flag per column of the row.
    void fillPieceAtSquare(Square piece, int row, int column, std::vector<bool>& occupied);
    int fillPieceAtUnoccupiedSquare(Square piece, int row, std::vector<bool>& occupied,
                                    bool random);
    void fillPawnRows();
    void fillUnknownHomeRows();

    // Assignment goes through the virtual operator= of the concrete class.
    ChessPosition& operator=(const ChessPosition& other) {
        static_cast<base::Position&>(*this) = other;
        return *this;
    }
    using MxnPosition<Square>::operator=;

protected:
    ChessPosition(const ChessPosition&) = default;
    // Makes scratch, a clone of this position, equal to this position again.
    virtual void resetScratch(ChessPosition& scratch) const = 0;
    // Board operations of the concrete board data.
    virtual int countPossibleSquares() const = 0;
    virtual bool hasEmptySquare() const = 0;
    virtual void rotateBoard() = 0;
    // Copies the turn and the en-passant file.
    void assignState(const ChessPosition& other);
    // Copies the core and the state of this class, for the assignment of a whole position.
    void assignChessPosition(const ChessPosition& other);

private:
    class LegalityTest;

    static const ChessPosition& toChessPosition(const base::Position& other, const char* error);
    // The moves of one player at tolerance 3, in the order generated.
    void generateCandidates(std::vector<base::MoveValHandle>& moves, int player) const;
    bool isLegalCastling(ChessPosition& scratch, const SlideMove<Square>& castling) const;
    // The board part of performSlideMove.
    void placeSlideMove(const SlideMove<Square>& move);
    // Sets every castling entry whose home-row square may hold a rook of the side to
    // withRook, the others to NOT_ALLOWED; keepOthers leaves the entries with a rook unchanged.
    void castlingFromRooks(int withRook, bool keepOthers);
    void widenSquare(base::Point square, Square mask);
    void widenLine(base::Point from, base::Point to, Square mask);
    void widenKnightRectangle(base::Point from, base::Point to, Square knight);

    const BaseChessCore* chessCore_;
    int turn_;
    EnPassantFile enPassant_;
};

}  // namespace zanthmerlow::games
