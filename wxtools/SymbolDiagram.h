#pragma once

#include <map>
#include <string>
#include <utility>

#include "base/FontDiagramSettings.h"
#include "base/GameCoreRefHandle.h"
#include "games/PieceSet.h"

namespace zanthmerlow::wxtools {

// A font diagram made readable where the game's diagram font is missing: every glyph becomes
// the Unicode chess or draughts symbol of its piece, set on the colour of its square, and a
// square that the diagram marks keeps its mark colour. Which piece a glyph stands for comes from
// the piece set, by the glyph and the colour of its square. A plain value.
class SymbolDiagram {
public:
    // A face that holds every symbol written here.
    static constexpr const char* SYMBOL_FACE = "DejaVu Sans";
    static constexpr const char* LIGHT_SQUARE = "#f0d9b5";
    static constexpr const char* DARK_SQUARE = "#b58863";
    static constexpr const char* FRAME = "#5c4033";

    // A core whose board holds no 16-bit piece set draws no diagram: ArgumentException.
    SymbolDiagram(const base::GameCoreRefHandle& core, base::FontDiagramSettings settings);
    virtual ~SymbolDiagram() = default;

    // Line `row` (from 0) of the `rowCount` lines of a font diagram of this game and these
    // settings, as UTF-8 mark-up.
    std::string translateLine(const std::string& line, int row, int rowCount) const;
    // A line of `columns` empty squares without mark-up (UTF-8): as wide as any translated line
    // of as many squares.
    std::string plainLine(int columns) const;

    // The symbol of a piece (UTF-8); empty for a square without a piece.
    static std::string symbolOf(const games::PieceSet<unsigned short>& pieceSet,
                                const games::PieceInfo<unsigned short>& piece);

private:
    // One square: its symbol (empty for none) on its background.
    std::string cell(const std::string& symbol, const std::string& background) const;
    std::string pieceCell(char16_t glyph, bool lightSquare, const std::string& mark) const;

    base::FontDiagramSettings settings_;
    // Symbol by glyph and square colour (true: light); the first piece in id order holds a key.
    std::map<std::pair<char16_t, bool>, std::string> symbols_;
    // Drawn in the background colour where a square holds no piece, so every cell has the width
    // of a symbol.
    std::string placeholder_;
};

}  // namespace zanthmerlow::wxtools
