#pragma once

#include <string>
#include <vector>

#include "base/GameCoreRefHandle.h"
#include "base/MoveValHandle.h"

namespace zanthmerlow::base {

class PositionValHandle;
class GameResult;
class MoveTextFormat;
class FontDiagramSettings;
class MagicPieceInfo;

// One state of a game as a set of possible concrete states: every square holds the pieces that
// may stand there and the side to move is a set as well. A position is a value: it is changed
// only by the one thread that owns its copy (see PositionValHandle) and read by any.
class Position {
public:
    explicit Position(GameCoreRefHandle gameCore);
    virtual ~Position() = default;

    GameCoreRefHandle getGameCore() const;
    bool operator!=(const Position& other) const { return !(*this == other); }
    // The lowest tolerance, counting down from 3, that move generation accepts.
    int getLowestSupportedGenerateMovesTolerance() const;

    virtual void performPlayMove(const Move& move);
    virtual void performGameEndMove(const Move& move);
    virtual void performSetupMove(const Move& move);
    virtual void includeIntermediatesPlayMove(const Move& move, int tolerance);
    virtual void includeIntermediatesGameEndMove(const Move& move);
    virtual void undoPlayMove(const Move& move);
    virtual Position& operator=(const Position& other) = 0;
    virtual Position* clone() const = 0;
    virtual bool operator==(const Position& other) const = 0;
    virtual Position& operator&=(const Position& other) = 0;
    virtual Position& operator|=(const Position& other) = 0;
    // Whether the two positions share at least one possible state.
    virtual bool matches(const Position& other) const = 0;
    virtual const GameCore* getGameCorePtr() const = 0;
    virtual bool isInitialPosition() const;
    virtual bool isPossible() const = 0;
    virtual bool isDetermined() const = 0;
    virtual bool isAmbiguous() const = 0;
    virtual bool isCheck() const;
    virtual bool isCheckMate() const;
    virtual bool isNobodyToMove() const = 0;
    virtual int getPossibleElementCount() const;
    virtual MoveValHandle createSetupMove(PositionValHandle target) const;
    virtual MoveValHandle createTakebackMove(MoveValHandle move) const;
    virtual MoveValHandle createResultMove(const GameResult& result) const;
    virtual bool supportsGenerateMovesTolerance(int tolerance) const = 0;
    virtual void generateAvailableMoves(MoveSet& moves, int tolerance, bool includeGameEndMoves,
                                        MoveValHandle moveToTakeBack) const = 0;
    virtual bool isLegalMove(MoveValHandle move) const;
    virtual void performMove(MoveValHandle move);
    virtual void performMove(const Move& move);
    virtual void includeIntermediates(MoveValHandle move, int tolerance);
    virtual void includeIntermediates(const Move& move, int tolerance);
    virtual void undoMove(MoveValHandle move);
    virtual void undoMove(const Move& move);
    // What this position holds that the other cannot: what the sensors report unexplained.
    virtual PositionValHandle makeGhost(PositionValHandle other) const;
    virtual std::string toBoardString() const = 0;
    virtual std::string toFontDiagram(const FontDiagramSettings& settings,
                                      PositionValHandle reference,
                                      PositionValHandle secondReference) const;
    virtual std::string toFontDiagram(const FontDiagramSettings& settings,
                                      PositionValHandle reference) const;
    virtual std::string toFontDiagram(const FontDiagramSettings& settings) const;
    virtual bool supportsRotation() const = 0;
    virtual void rotate() = 0;
    virtual void resolveAmbiguitiesInInitialPosition();
    virtual std::string toString() const = 0;
    virtual std::string toPluginFenString() const;
    virtual void eliminateAmbiguities();
    virtual std::string getChangesString(PositionValHandle other, bool boardOnly,
                                         const MoveTextFormat& format) const;
    virtual bool isGoodGhost() const;
    virtual bool isLegalKey() const;
    virtual bool canDetectGameResult() const;
    virtual GameResult detectGameResult() const;
    virtual bool hasKingCount() const;
    virtual int getKingCount(int color) const;
    virtual bool hasTurn() const;
    virtual int getTurn() const;
    virtual void setTurn(int turn);
    virtual std::vector<MagicPieceInfo> getMagicPieces() const = 0;

protected:
    Position(const Position&) = default;

private:
    GameCoreRefHandle gameCore_;
};

}  // namespace zanthmerlow::base
