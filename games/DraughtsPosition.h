#pragma once

#include <string>
#include <vector>

#include "base/GameCoreRefHandle.h"
#include "base/MagicPieceInfo.h"
#include "base/MxnSensorBoard.h"
#include "base/PositionValHandle.h"
#include "base/RefHandle.h"
#include "games/BaseDraughtsCore.h"
#include "games/CustomMxnBoardData.h"
#include "games/DraughtsPieceSet.h"
#include "games/MxnPosition.h"

namespace zanthmerlow::games {

// The position of every draughts variant as a set of possibilities: every square holds a mask
// of the pieces that may stand there and the side to move is a set too. Row 0 is White's back
// row at the bottom. The core's rule queries decide everything variant-specific. A value: one
// thread changes its own copy.
class DraughtsPosition : public MxnPosition<unsigned short> {
public:
    using Square = unsigned short;

    // The pieces of the scan's sensor codes; the side to move unknown.
    DraughtsPosition(base::GameCoreRefHandle core, const base::MxnSensorBoard& scan);
    // A position text of fenType; only a draughts FEN names the side to move.
    DraughtsPosition(base::GameCoreRefHandle core, const std::string& text, int fenType);
    // The start position, White to move; draughts know no random start.
    DraughtsPosition(base::GameCoreRefHandle core, int startType);
    DraughtsPosition(const DraughtsPosition&) = default;

    // Only from another draughts position; any other fails the cast.
    base::Position& operator=(const base::Position& other) override;
    DraughtsPosition* clone() const override { return new DraughtsPosition(*this); }

    void performGameEndMove(const base::Move& move) override;
    void includeIntermediatesGameEndMove(const base::Move& move) override;
    bool operator==(const base::Position& other) const override;
    DraughtsPosition& operator&=(const base::Position& other) override;
    DraughtsPosition& operator|=(const base::Position& other) override;
    bool matches(const base::Position& other) const override;
    const base::GameCore* getGameCorePtr() const override { return draughtsCore_; }
    bool isPossible() const override;
    bool isDetermined() const override;
    bool isAmbiguous() const override;
    bool isNobodyToMove() const override { return turn_ == NEUTRAL; }
    int getPossibleElementCount() const override;
    base::MoveValHandle createSetupMove(base::PositionValHandle target) const override;
    bool supportsGenerateMovesTolerance(int tolerance) const override { return tolerance == 3; }
    void generateAvailableMoves(base::MoveSet& moves, int tolerance, bool includeGameEndMoves,
                                base::MoveValHandle moveToTakeBack) const override;
    bool isLegalMove(base::MoveValHandle) const override { return true; }
    base::PositionValHandle makeGhost(base::PositionValHandle other) const override;
    std::string toBoardString() const override;
    std::string toFontDiagram(const base::FontDiagramSettings& settings,
                              base::PositionValHandle reference,
                              base::PositionValHandle secondReference) const override;
    std::string toFontDiagram(const base::FontDiagramSettings& settings,
                              base::PositionValHandle reference) const override;
    std::string toFontDiagram(const base::FontDiagramSettings& settings) const override;
    bool supportsRotation() const override { return true; }
    void rotate() override;
    // The turn character, " : " and the piece lists of the draughts FEN.
    std::string toString() const override;
    std::string toPluginFenString() const override;
    void eliminateAmbiguities() override;
    std::string getChangesString(base::PositionValHandle other, bool ignoreTurn,
                                 const base::MoveTextFormat& format) const override;
    bool isGoodGhost() const override;
    // False while a result piece stands on the board: no game goes on from there, and the move
    // generator knows no such piece.
    bool isLegalKey() const override;
    bool canDetectGameResult() const override { return true; }
    // The result that result pieces on the four centre squares announce.
    base::GameResult detectGameResult() const override;
    bool hasKingCount() const override { return false; }
    bool hasTurn() const override { return true; }
    int getTurn() const override { return turn_; }
    void setTurn(int turn) override { turn_ = turn; }
    std::vector<base::MagicPieceInfo> getMagicPieces() const override;

    void performSlideMove(const SlideMove<Square>& move) override;
    void includeIntermediatesSlideMove(const SlideMove<Square>& move, int tolerance) override;
    void undoSlideMove(const SlideMove<Square>& move) override;

    // The moves of one side, by the core's rules.
    void generateMovesForPlayer(base::MoveSet& moves, int player) const;

    const BaseDraughtsCore& getDraughtsCore() const { return *draughtsCore_; }
    const CustomMxnBoardData<Square>& getBoardData() const { return board_; }
    // Whether pieces stand on the square by the core's accessible-square colours.
    bool isAccessible(int x, int y) const;

private:
    static const BaseDraughtsCore* toDraughtsCore(const base::GameCoreRefHandle& core);
    static const DraughtsPosition& toDraughtsPosition(const base::Position& other,
                                                      const char* error);
    void initializeBeginPosition();
    void markInaccessibleSquares();
    // The reference's board with the squares no piece can reach marked so: a scan of every
    // square reads them as empty, which is no difference worth marking in a diagram.
    CustomMxnBoardData<Square> comparableBoard(const base::Position& reference) const;
    // Sets the side to move from the first character of a draughts FEN.
    void readTurn(const std::string& text);
    // Widens the squares of the straight line from one square to another by the mask: the far
    // end included, the first only withFrom. A line in none of the 8 directions is refused with
    // the error format, filled with the inner message.
    void widenLine(base::Point from, base::Point to, Square mask, bool withFrom,
                   const char* errorFormat);

    const BaseDraughtsCore* draughtsCore_;
    base::RefHandle<DraughtsPieceSet> pieceSet_;
    CustomMxnBoardData<Square> board_;
    int turn_;
};

}  // namespace zanthmerlow::games
