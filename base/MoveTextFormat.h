#pragma once

#include <map>
#include <string>

#include "base/CoordinateFormat.h"
#include "base/NotationFormat.h"
#include "base/ValHandle.h"

namespace zanthmerlow::base {

// The whole recipe for writing a move as text: the notation and coordinate formats plus the
// flags, symbols and texts the move classes use. check and checkMate describe one particular
// move; the move-text lists set them per move.
class MoveTextFormat {
public:
    using PieceTranslationTable = std::map<char, std::string>;

    MoveTextFormat() = default;
    MoveTextFormat(NotationFormat notationFormat, CoordinateFormat coordinateFormat, bool sourceX,
                   bool sourceY, bool check, bool checkMate, bool forcePlayerColor,
                   bool forceCapturedPiece, std::string prefix, std::string postfix, bool separator,
                   bool explicitPawn, bool originalCase,
                   PieceTranslationTable pieceTranslationTable, bool useTab,
                   bool includeTurningSquares, char captureSymbol);

    // The format of every text sent to the host in the plug-in's own move syntax.
    static MoveTextFormat getPluginFormat();

    bool operator==(const MoveTextFormat& other) const;
    bool operator!=(const MoveTextFormat& other) const { return !(*this == other); }
    // One line for the log.
    std::string toString() const;

    NotationFormat notationFormat = NotationFormat::Short;
    CoordinateFormat coordinateFormat = CoordinateFormat::AlgebraicBottomUp;
    bool sourceX = false;
    bool sourceY = false;
    bool check = false;
    bool checkMate = false;
    bool forcePlayerColor = false;
    bool forceCapturedPiece = false;
    std::string prefix;
    std::string postfix;
    bool separator = false;
    bool explicitPawn = false;
    bool originalCase = false;
    PieceTranslationTable pieceTranslationTable;
    bool useTab = false;
    bool includeTurningSquares = false;
    char captureSymbol = 'x';
};

// A new heap copy, for the copy-on-write handle.
MoveTextFormat* cloneMoveTextFormat(const MoveTextFormat& format);

template <>
struct ValHandleCopier<MoveTextFormat> {
    static MoveTextFormat* copy(const MoveTextFormat& source) {
        return cloneMoveTextFormat(source);
    }
};

}  // namespace zanthmerlow::base
