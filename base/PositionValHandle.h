#pragma once

#include <string>
#include <vector>

#include "base/Position.h"
#include "base/ValHandle.h"

namespace zanthmerlow::base {

class MovePlusTextListValHandle;

// Copy-on-write handle over a position with the game operations of the position. Reading
// operations use constant access and never copy; changing ones give this handle its own copy
// first. One thread uses a handle at a time; copies handed to other threads are independent.
class PositionValHandle : public ValHandle<Position> {
public:
    PositionValHandle() = default;
    explicit PositionValHandle(Position* position);
    PositionValHandle(const PositionValHandle& src) = default;
    PositionValHandle& operator=(const PositionValHandle& src) = default;
    ~PositionValHandle() override = default;

    Position& getMutablePosition();
    GameCoreRefHandle getGameCore() const;
    MoveValHandle createSetupMove(PositionValHandle target) const;
    MoveValHandle createResultMove(const GameResult& result) const;
    MoveValHandle createTakebackMove(MoveValHandle move) const;
    int getLowestSupportedGenerateMovesTolerance() const;
    bool isLegalMove(MoveValHandle move) const;
    bool isPossible() const;
    bool isDetermined() const;
    bool isAmbiguous() const;
    bool isCheck() const;
    bool isCheckMate() const;
    bool isNobodyToMove() const;
    bool isInitialPosition() const;
    int getPossibleElementCount() const;
    void performMove(MoveValHandle move);
    void includeIntermediates(MoveValHandle move, int tolerance);
    void undoMove(MoveValHandle move);
    PositionValHandle makeGhost(PositionValHandle other) const;
    PositionValHandle makeGhost() const;
    std::string toFontDiagram(const FontDiagramSettings& settings) const;
    std::string toFontDiagram(const FontDiagramSettings& settings,
                              PositionValHandle reference) const;
    std::string toFontDiagram(const FontDiagramSettings& settings, PositionValHandle reference,
                              PositionValHandle secondReference) const;
    bool supportsRotation() const;
    void rotate();
    void resolveAmbiguitiesInInitialPosition();
    std::string toString() const;
    std::string toPluginFenString() const;
    void eliminateAmbiguities();
    std::string getChangesString(PositionValHandle other, bool boardOnly,
                                 MoveTextFormat format) const;
    bool isGoodGhost() const;
    bool isLegalKey() const;
    bool canDetectGameResult() const;
    GameResult detectGameResult() const;
    bool hasKingCount() const;
    int getKingCount(int color) const;
    bool hasTurn() const;
    int getTurn() const;
    void setTurn(int turn);
    std::vector<MagicPieceInfo> getMagicPieces() const;

    // Whether the positions share a possibility; checked for symmetry at log level 5 and above.
    bool matches(const PositionValHandle& other) const;
    bool matches(const Position& other) const;
    PositionValHandle& operator&=(PositionValHandle other);
    PositionValHandle& operator|=(PositionValHandle other);
    PositionValHandle operator&(const PositionValHandle& other) const;
    PositionValHandle operator|(const PositionValHandle& other) const;
    PositionValHandle copyAndPerformMove(MoveValHandle move) const;
    PositionValHandle copyAndIncludeIntermediates(MoveValHandle move, int tolerance) const;
    bool operator==(const PositionValHandle& other) const;
    bool operator!=(const PositionValHandle& other) const { return !(*this == other); }

    // Ghost differences for the reconstruction: this handle is the new ghost.
    int calcGhostAddedCount(PositionValHandle oldGhost) const;
    int calcGhostRemovedCount(PositionValHandle oldGhost) const;
    std::string calcGhostDiffStr(PositionValHandle oldGhost) const;

    // The moves of this position, duplicates by Move::matches removed; the moves of
    // generateMovePlusTextList without the texts.
    MoveSet generateMoveSet(int tolerance, bool includeGameEndMoves,
                            MoveValHandle moveToTakeBack) const;
    // The moves of this position with their texts, duplicates by Move::matches removed.
    MovePlusTextListValHandle generateMovePlusTextList(int tolerance, bool includeGameEndMoves,
                                                       MoveValHandle moveToTakeBack) const;
    MovePlusTextListValHandle generateMovePlusTextList(
        int tolerance, bool includeGameEndMoves, const std::vector<MoveValHandle>& moves) const;

private:
    // Constant access (never copies) and changing access (copy-on-write first).
    const Position& read() const;
    Position& change();
    static bool matches(const Position& mine, const Position& other);
};

}  // namespace zanthmerlow::base
