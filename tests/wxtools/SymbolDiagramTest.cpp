/*
 * Checks how SymbolDiagram turns one line of a font diagram into span mark-up. Each square becomes
 * a span giving its background and a piece symbol, and light and dark squares alternate by row and
 * column. The cells helper parses that mark-up back into background/symbol pairs, and translate
 * builds a fresh diagram from a game type for each call. The cases cover symbols read by square
 * colour, kept mark colours, frame cells of a bordered diagram, one distinct symbol per player
 * piece, and a game the diagram refuses.
 */
#include "wxtools/SymbolDiagram.h"

#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "games/ChessPieceSet.h"
#include "games/DraughtsPieceSet.h"
#include "games/GameCoreMaker.h"
#include "games/MxnGameCore.h"

namespace zanthmerlow::wxtools {
namespace {

using base::FontDiagramSettings;
using games::GameCoreMaker;

constexpr int CHESS = 0;
constexpr int INTERNATIONAL_DRAUGHTS = 20;
const std::string LIGHT = SymbolDiagram::LIGHT_SQUARE;
const std::string DARK = SymbolDiagram::DARK_SQUARE;
const std::string FRAME = SymbolDiagram::FRAME;
// Mark colour that the mark-up test expects to stay on its square.
const std::string ADDED = "#7fff7f";

// One square of a translated line; an empty symbol for a square drawn in its own colour.
struct Cell {
    std::string background;
    std::string symbol;

    bool operator==(const Cell& other) const {
        return background == other.background && symbol == other.symbol;
    }
};

std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    return out << "{" << cell.background << " '" << cell.symbol << "'}";
}

// A span whose foreground equals its background hides its symbol, so it becomes a cell with an
// empty symbol. Text between or before spans is gathered and must be empty, so any output outside
// the spans fails the test.
std::vector<Cell> cells(const std::string& markup) {
    static const std::regex span(
        "<span background='([^']*)' foreground='([^']*)'>\u2006(.*?)\u2006</span>");
    std::vector<Cell> result;
    std::string rest;
    for (std::sregex_iterator it(markup.begin(), markup.end(), span), end; it != end; ++it) {
        const bool hidden = (*it)[1] == (*it)[2];
        result.push_back({(*it)[1], hidden ? "" : std::string((*it)[3])});
        rest += it->prefix();
    }
    EXPECT_EQ(rest, "") << markup;
    return result;
}

// By default this translates row 0 of an 8-row diagram with no border and no mark-up.
std::vector<Cell> translate(int gameType, const std::string& line, int row = 0, int rows = 8,
                            FontDiagramSettings settings = FontDiagramSettings(0, false)) {
    const SymbolDiagram diagram(GameCoreMaker::makeGameCoreByGameType(gameType), settings);
    return cells(diagram.translateLine(line, row, rows));
}

TEST(SymbolDiagramTest, ChessBackRankOnAlternatingSquares) {
    // Row 0 starts on a light square. In row 1 both '+' and '*' give hidden cells, '+' on dark and
    // '*' on light.
    EXPECT_EQ(translate(CHESS, "tMvWlVmT"), (std::vector<Cell>{{LIGHT, "♜"},
                                                               {DARK, "♞"},
                                                               {LIGHT, "♝"},
                                                               {DARK, "♛"},
                                                               {LIGHT, "♚"},
                                                               {DARK, "♝"},
                                                               {LIGHT, "♞"},
                                                               {DARK, "♜"}}));
    // Row 1 starts on a dark square.
    EXPECT_EQ(translate(CHESS, "PpKk+*", 1),
              (std::vector<Cell>{
                  {DARK, "♙"}, {LIGHT, "♙"}, {DARK, "♔"}, {LIGHT, "♔"}, {DARK, ""}, {LIGHT, ""}}));
}

// The same glyph stands for different pieces on light and dark squares.
TEST(SymbolDiagramTest, GlyphIsReadWithTheColourOfItsSquare) {
    struct Case {
        int gameType;
        std::string line;
        std::vector<Cell> expected;
    };
    // In "hffh", 'h' on light and 'f' on dark both give the white man, while 'f' on light and 'h'
    // on dark give the prisoner glyph. 'i' stands for no piece on light, so it stays as written,
    // but on dark it gives a hidden cell.
    const Case cases[] = {
        // White man on light and dark, then the prisoner glyphs.
        {INTERNATIONAL_DRAUGHTS, "hffh", {{LIGHT, "⛀"}, {DARK, "⛀"}, {LIGHT, "☒"}, {DARK, "☒"}}},
        {INTERNATIONAL_DRAUGHTS,
         "dcgebaie",
         {{LIGHT, "⛁"},
          {DARK, "⛁"},
          {LIGHT, "⛂"},
          {DARK, "⛂"},
          {LIGHT, "⛃"},
          {DARK, "⛃"},
          {LIGHT, "i"},
          {DARK, "⛂"}}},
        {INTERNATIONAL_DRAUGHTS, " i", {{LIGHT, ""}, {DARK, ""}}},
        // Impossible is X on light and x on dark, Unknown the other way round.
        {CHESS, "XxxX", {{LIGHT, "☒"}, {DARK, "☒"}, {LIGHT, "☐"}, {DARK, "☐"}}},
        {CHESS, "*+", {{LIGHT, ""}, {DARK, ""}}},
        // Result pieces: draw, white win, black win.
        {CHESS, "\xC2\xE2\xC0\xE1", {{LIGHT, "⚖"}, {DARK, "⚖"}, {LIGHT, "⚐"}, {DARK, "⚑"}}},
        // A glyph of no piece stays as it is, quoted for the mark-up.
        {CHESS, "&", {{LIGHT, "&amp;"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(translate(c.gameType, c.line), c.expected) << c.line;
    }
}

TEST(SymbolDiagramTest, MarkedSquaresKeepTheirMarkColour) {
    // The outer span yields no cell. The #7fff7f and #ff7f7f spans keep their colours. The bare
    // '*' at index 2 falls back to light. The #123456 span is not kept as a mark, so index 3 shows
    // dark.
    const FontDiagramSettings settings(0, true);
    const std::string line =
        "<span background='#ffffff' foreground='#000000'><span background='#7fff7f'>k</span>"
        "<span background='#ff7f7f'>+</span>*<span background='#123456'>+</span></span>";
    EXPECT_EQ(translate(CHESS, line, 0, 8, settings),
              (std::vector<Cell>{{ADDED, "♔"}, {"#ff7f7f", ""}, {LIGHT, ""}, {DARK, ""}}));
    // Without mark-up in the settings no span is a mark.
    EXPECT_EQ(translate(CHESS, line, 0, 8, FontDiagramSettings(0, false)),
              (std::vector<Cell>{{LIGHT, "♔"}, {DARK, ""}, {LIGHT, ""}, {DARK, ""}}));
}

TEST(SymbolDiagramTest, BorderCellsAreFrame) {
    const FontDiagramSettings border(1, false);
    const std::vector<Cell> frameRow(4, {FRAME, ""});
    // With border 1 in a 4-row diagram, the first and last rows are all frame cells, and so are
    // the outer columns of the rows between.
    EXPECT_EQ(translate(CHESS, "1223", 0, 4, border), frameRow);
    EXPECT_EQ(translate(CHESS, "7889", 3, 4, border), frameRow);
    // Inside the frame the first square is light, as in a diagram without border.
    EXPECT_EQ(translate(CHESS, "4tM5", 1, 4, border),
              (std::vector<Cell>{{FRAME, ""}, {LIGHT, "♜"}, {DARK, "♞"}, {FRAME, ""}}));
}

TEST(SymbolDiagramTest, EveryPlayerPieceHasItsOwnSymbol) {
    // Counts the distinct non-empty symbols of non-alias pieces with colour 4 or 2. Two pieces
    // sharing a symbol would push the count below 12 for chess or below 4 for international
    // draughts. The reference dynamic_cast throws std::bad_cast if the core is not an
    // MxnGameCore<unsigned short>.
    const auto check = [](int gameType, std::size_t playerPieces) {
        const auto core = GameCoreMaker::makeGameCoreByGameType(gameType);
        const auto pieceSet =
            dynamic_cast<const games::MxnGameCore<unsigned short>&>(*core).getPieceSet();
        std::set<std::string> symbols;
        for (const auto& piece : pieceSet->getPieces()) {
            if ((piece.getColor() == 4 || piece.getColor() == 2) && !piece.hasAlias()) {
                const std::string symbol = SymbolDiagram::symbolOf(*pieceSet, piece);
                EXPECT_FALSE(symbol.empty()) << piece.getName();
                symbols.insert(symbol);
            }
        }
        EXPECT_EQ(symbols.size(), playerPieces) << gameType;
    };
    check(CHESS, 12);
    check(INTERNATIONAL_DRAUGHTS, 4);
}

TEST(SymbolDiagramTest, GameWithoutDiagramPiecesIsRefused) {
    // Building a diagram for this core must throw ArgumentException, not yield a diagram.
    const auto reversi = GameCoreMaker::makeGameCoreByName("Reversi (8x8)");
    EXPECT_THROW(SymbolDiagram(reversi, FontDiagramSettings(0, false)), base::ArgumentException);
}

}  // namespace
}  // namespace zanthmerlow::wxtools
