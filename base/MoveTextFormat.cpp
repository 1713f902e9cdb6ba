/*
 * Builds, compares, prints and clones move-text formats. The constructor takes every field in
 * declaration order. getPluginFormat hands out copies of one function-local format. operator==
 * compares every field, including the per-move check and checkMate flags, so two formats that
 * differ only in those flags are unequal. cloneMoveTextFormat gives
 * ValHandleCopier<MoveTextFormat> a heap copy, and that copy belongs to the caller.
 */
#include "base/MoveTextFormat.h"

#include <utility>

#include <boost/format.hpp>

namespace zanthmerlow::base {

// Parameters map one to one onto the members. The strings and the piece table are moved in rather
// than copied.
MoveTextFormat::MoveTextFormat(NotationFormat notationFormat, CoordinateFormat coordinateFormat,
                               bool sourceX, bool sourceY, bool check, bool checkMate,
                               bool forcePlayerColor, bool forceCapturedPiece, std::string prefix,
                               std::string postfix, bool separator, bool explicitPawn,
                               bool originalCase, PieceTranslationTable pieceTranslationTable,
                               bool useTab, bool includeTurningSquares, char captureSymbol)
    : notationFormat(notationFormat),
      coordinateFormat(coordinateFormat),
      sourceX(sourceX),
      sourceY(sourceY),
      check(check),
      checkMate(checkMate),
      forcePlayerColor(forcePlayerColor),
      forceCapturedPiece(forceCapturedPiece),
      prefix(std::move(prefix)),
      postfix(std::move(postfix)),
      separator(separator),
      explicitPawn(explicitPawn),
      originalCase(originalCase),
      pieceTranslationTable(std::move(pieceTranslationTable)),
      useTab(useTab),
      includeTurningSquares(includeTurningSquares),
      captureSymbol(captureSymbol) {}

// Returns by value, so a caller can set check or prefix on its own copy without touching the
// shared static.
MoveTextFormat MoveTextFormat::getPluginFormat() {
    // Built once; C++ makes the first construction safe against concurrent callers.
    static const MoveTextFormat pluginFormat(
        NotationFormat::Short, CoordinateFormat::AlgebraicBottomUp, false, false, false, false,
        false, true, "", "", false, true, true, PieceTranslationTable(), false, false, 'x');
    return pluginFormat;
}

bool MoveTextFormat::operator==(const MoveTextFormat& other) const {
    // The piece table compares by std::map equality: the same keys, each with the same string.
    return notationFormat == other.notationFormat && coordinateFormat == other.coordinateFormat &&
           sourceX == other.sourceX && sourceY == other.sourceY && check == other.check &&
           checkMate == other.checkMate && forcePlayerColor == other.forcePlayerColor &&
           forceCapturedPiece == other.forceCapturedPiece && prefix == other.prefix &&
           postfix == other.postfix && separator == other.separator &&
           explicitPawn == other.explicitPawn && originalCase == other.originalCase &&
           pieceTranslationTable == other.pieceTranslationTable && useTab == other.useTab &&
           includeTurningSquares == other.includeTurningSquares &&
           captureSymbol == other.captureSymbol;
}

std::string MoveTextFormat::toString() const {
    // The booleans are passed as int so they print as 0 or 1. The piece table is logged only by
    // its size, so two formats can log the same line yet compare unequal.
    return (boost::format("MoveTextFormat notationFormat: %1% coordinateFormat: %2% sourceX: %3% "
                          "sourceY: %4% check: %5% checkMate: %6% forcePlayerColor: %7% "
                          "forceCapturedPiece: %8% prefix: %9% postfix: %10% separator: %11% "
                          "explicitPawn: %12% originalCase: %13% piece translation table size: "
                          "%14% useTab: %15% includeTurningSquares: %16% captureSymbol: %17%") %
            notationFormat.toString() % coordinateFormat.toString() % int(sourceX) % int(sourceY) %
            int(check) % int(checkMate) % int(forcePlayerColor) % int(forceCapturedPiece) % prefix %
            postfix % int(separator) % int(explicitPawn) % int(originalCase) %
            pieceTranslationTable.size() % int(useTab) % int(includeTurningSquares) % captureSymbol)
        .str();
}

MoveTextFormat* cloneMoveTextFormat(const MoveTextFormat& format) {
    // Called by ValHandleCopier<MoveTextFormat> when the copy-on-write handle needs its own copy.
    // The returned pointer is owned by whoever takes it.
    return new MoveTextFormat(format);
}

}  // namespace zanthmerlow::base
