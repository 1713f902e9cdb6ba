/*
 * Turns font-diagram lines written as span mark-up into mark-up built from Unicode piece symbols.
 * The constructor reads the game's 16-bit piece set once, fills symbols_ keyed by glyph and square
 * colour, and picks a placeholder of the set's kind. translateLine splits a line into glyphs, each
 * with its innermost span background. It then emits one fixed-width cell per glyph: the frame
 * colour on border squares, otherwise the mapped symbol or the escaped glyph on the square colour
 * or a kept mark colour.
 */
#include "wxtools/SymbolDiagram.h"

#include <cctype>
#include <vector>

#include "base/ApplicationException.h"
#include "games/DraughtsPieceSet.h"
#include "games/MxnGameCore.h"

namespace zanthmerlow::wxtools {

namespace {

using Piece = games::PieceInfo<unsigned short>;
using PieceSet16 = games::PieceSet<unsigned short>;

constexpr const char* PIECE_COLOUR = "#000000";
// Narrow spaces on both sides make a cell about as wide as the line is high.
constexpr const char* SIDE_SPACE = "\u2006";
// Chess symbols in the order of their code points, after the white or the black king.
constexpr const char* CHESS_LETTERS = "KQRBNP";
const char* const WHITE_CHESS[] = {"\u2654", "\u2655", "\u2656", "\u2657", "\u2658", "\u2659"};
const char* const BLACK_CHESS[] = {"\u265A", "\u265B", "\u265C", "\u265D", "\u265E", "\u265F"};

// One glyph of a diagram line with the background of the innermost span around it.
struct Glyph {
    char16_t code;
    std::string background;
};

// Returns the value of name='...' in a tag, or an empty string when the key or its closing quote
// is missing. For a span tag with background='#ff0000' it gives #ff0000; double-quoted values are
// not found.
std::string attribute(const std::string& tag, const std::string& name) {
    const std::string key = name + "='";
    const auto begin = tag.find(key);
    if (begin == std::string::npos) {
        return "";
    }
    const auto end = tag.find('\'', begin + key.size());
    return end == std::string::npos ? "" : tag.substr(begin + key.size(), end - begin - key.size());
}

// The glyphs of a line of span mark-up; tags other than span open and close are skipped.
std::vector<Glyph> parseLine(const std::string& line) {
    // For example, a<span background='x'>b</span>c gives a with no background, b with x, and c
    // with no background.
    std::vector<Glyph> glyphs;
    std::vector<std::string> backgrounds;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '<') {
            // Each byte becomes one glyph and takes the innermost open span's background, or none
            // outside any span.
            glyphs.push_back({static_cast<unsigned char>(line[i]),
                              backgrounds.empty() ? "" : backgrounds.back()});
            continue;
        }
        const auto end = line.find('>', i);
        // A tag with no closing '>' runs to the end of the line, and the scan stops after it.
        const std::string tag = line.substr(i, end == std::string::npos ? end : end - i + 1);
        // This is a starts-with test. Any tag beginning with <span pushes a background, even an
        // empty one, so the matching </span> pops the right entry.
        if (tag.rfind("<span", 0) == 0) {
            backgrounds.push_back(attribute(tag, "background"));
        } else if (tag == "</span>" && !backgrounds.empty()) {
            backgrounds.pop_back();
        }
        if (end == std::string::npos) {
            break;
        }
        i = end;
    }
    return glyphs;
}

std::string escaped(char16_t code) {
    switch (code) {
        case u'&':
            return "&amp;";
        case u'<':
            return "&lt;";
        case u'>':
            return "&gt;";
        default:
            break;
    }
    // A Latin-1 code point in UTF-8.
    if (code < 0x80) {
        return std::string(1, static_cast<char>(code));
    }
    // In the two-byte form, 0xE9 gives 0xC3 0xA9, because 0xE9 >> 6 is 3 and 0xE9 & 0x3F is 0x29.
    return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

std::string chessSymbol(const Piece& piece) {
    // Upper-casing lets either case find its letter: n and N both pick index 4.
    const char letter =
        static_cast<char>(std::toupper(static_cast<unsigned char>(piece.getDisplayChar())));
    for (int i = 0; CHESS_LETTERS[i] != '\0'; ++i) {
        if (CHESS_LETTERS[i] == letter) {
            // Colour 4 takes the white table and every other colour the black one, at the letter's
            // index.
            return piece.getColor() == 4 ? WHITE_CHESS[i] : BLACK_CHESS[i];
        }
    }
    return "\u2610";
}

std::string draughtsSymbol(const Piece& piece) {
    if (piece.getColor() == 4) {
        return piece.isCrown() ? "\u26C1" : "\u26C0";
    }
    return piece.isCrown() ? "\u26C3" : "\u26C2";
}

std::string resultSymbol(int color) {
    // Colours 4 and 2 each have their own symbol; every other colour shares a third.
    switch (color) {
        case 4:
            return "\u2690";
        case 2:
            return "\u2691";
        default:
            return "\u2696";
    }
}

bool isDraughtsSet(const PieceSet16& pieceSet) {
    return dynamic_cast<const games::DraughtsPieceSet*>(&pieceSet) != nullptr;
}

base::RefHandle<PieceSet16> pieceSetOf(const base::GameCoreRefHandle& core) {
    const auto* mxnCore = dynamic_cast<const games::MxnGameCore<unsigned short>*>(&*core);
    if (mxnCore == nullptr) {
        throw base::ArgumentException("SymbolDiagram constructor : game has no diagram pieces!");
    }
    return mxnCore->getPieceSet();
}

}  // namespace

SymbolDiagram::SymbolDiagram(const base::GameCoreRefHandle& core,
                             base::FontDiagramSettings settings)
    : settings_(std::move(settings)) {
    const auto pieceSet = pieceSetOf(core);
    for (const Piece& piece : pieceSet->getPieces()) {
        const std::string symbol = symbolOf(*pieceSet, piece);
        // emplace keeps an existing key, so when two pieces share a glyph on a square colour, the
        // first piece iterated keeps it.
        symbols_.emplace(std::make_pair(piece.getLightGlyph(), true), symbol);
        symbols_.emplace(std::make_pair(piece.getDarkGlyph(), false), symbol);
    }
    // The placeholder is a symbol of the set's kind, so empty cells are as wide as occupied ones.
    placeholder_ = isDraughtsSet(*pieceSet) ? "\u26C2" : "\u265F";
}

std::string SymbolDiagram::symbolOf(const games::PieceSet<unsigned short>& pieceSet,
                                    const games::PieceInfo<unsigned short>& piece) {
    const bool draughts = isDraughtsSet(pieceSet);
    // Magic pieces are tested first, so a magic piece with colour 4 or 2 still gets a result
    // symbol.
    if (pieceSet.isMagicPiece(piece.getId())) {
        return resultSymbol(pieceSet.getMagicPieceColor(piece.getId()));
    }
    if (piece.getColor() == 4 || piece.getColor() == 2) {
        return draughts ? draughtsSymbol(piece) : chessSymbol(piece);
    }
    if (piece.getId() == pieceSet.getEmptyPiece() ||
        (draughts && piece.getId() == games::DraughtsPieceSet::INACCESSIBLE)) {
        return "";
    }
    // Neutral entries mark a square that can hold no piece (or a captured one), the others
    // stand for a piece not yet known.
    return piece.getColor() == 1 ? "\u2612" : "\u2610";
}

std::string SymbolDiagram::translateLine(const std::string& line, int row, int rowCount) const {
    const std::vector<Glyph> glyphs = parseLine(line);
    const int columns = static_cast<int>(glyphs.size());
    // With a border, the first and last lines, and the first and last glyphs of each line, become
    // frame cells.
    const bool borderRow = settings_.hasBorder() && (row == 0 || row == rowCount - 1);
    std::string text;
    for (int column = 0; column < columns; ++column) {
        const bool border = settings_.hasBorder() && (column == 0 || column == columns - 1);
        const Glyph& glyph = glyphs[column];
        if (borderRow || border) {
            text += cell("", FRAME);
            continue;
        }
        // Only the added and removed colours survive as marks; any other span background falls
        // back to the square colour.
        const bool marked =
            settings_.hasMarkup() && (glyph.background == settings_.getAddedColour() ||
                                      glyph.background == settings_.getRemovedColour());
        // Square colour comes from parity: row 1 column 1 sums to 2, which is light; row 1 column
        // 2 is dark.
        text += pieceCell(glyph.code, (row + column) % 2 == 0, marked ? glyph.background : "");
    }
    return text;
}

std::string SymbolDiagram::plainLine(int columns) const {
    std::string text;
    for (int column = 0; column < columns; ++column) {
        // Uses the same side spaces and placeholder as an empty cell, so the widths line up.
        text += std::string(SIDE_SPACE) + placeholder_ + SIDE_SPACE;
    }
    return text;
}

std::string SymbolDiagram::pieceCell(char16_t glyph, bool lightSquare,
                                     const std::string& mark) const {
    const std::string background = mark.empty() ? (lightSquare ? LIGHT_SQUARE : DARK_SQUARE) : mark;
    const auto symbol = symbols_.find(std::make_pair(glyph, lightSquare));
    // A glyph with no entry for this square colour is shown as itself, escaped.
    return cell(symbol == symbols_.end() ? escaped(glyph) : symbol->second, background);
}

std::string SymbolDiagram::cell(const std::string& symbol, const std::string& background) const {
    const bool empty = symbol.empty();
    // An empty square draws the placeholder in its own background colour, so it is invisible but
    // as wide as a symbol.
    return "<span background='" + background + "' foreground='" +
           (empty ? background : PIECE_COLOUR) + "'>" + SIDE_SPACE +
           (empty ? placeholder_ : symbol) + SIDE_SPACE + "</span>";
}

}  // namespace zanthmerlow::wxtools
