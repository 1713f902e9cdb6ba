/*
 * Checks the text renderings of board data: the plain board string with row numbers and column
 * letters, and the font diagram, optionally with a border, colour span markup and marks against
 * one or two reference boards. Helpers build a chess core and its start position from a sensor
 * board set to its begin position, read expected output from golden files under ZM_TEST_DATA_DIR,
 * and split text into lines. A small piece set whose unknown piece matches no entry and whose one
 * piece prints as a tab drives the error paths. On those paths rendering throws an
 * ApplicationException, and the logging level can decide whether the message carries the piece
 * list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/ApplicationException.h"
#include "base/LevelGuard.h"
#include "base/MxnSensorBoard.h"
#include "games/ChessPieceSet.h"
#include "games/ColorSpanTag.h"
#include "games/CustomMxnBoardData.h"
#include "games/DraughtsPieceSet.h"
#include "games/FixMxnBoardData.h"
#include "games/GoPieceSet.h"
#include "support/StandInCore.h"

namespace zanthmerlow::games {
namespace {

using base::FontDiagramSettings;
using base::MxnLayout;
using Core16 = testsupport::StandInCore<unsigned short>;
using Core8 = testsupport::StandInCore<unsigned char>;
using ChessBoard = FixMxnBoardData<unsigned short, 8, 8>;
using Board16 = CustomMxnBoardData<unsigned short>;

// Expected opening span of a framed row: with foreground #000000 and background #ffffff,
// ColorSpanTag writes the background attribute first, as the ColorSpanTag test below checks.
const std::string FRAME_TAG = "<span background='#ffffff' foreground='#000000'>";
// Expected opening span of a square marked as added. A tag built from one colour sets only the
// background.
const std::string ADDED_TAG = "<span background='#7fff7f'>";
// Expected opening span of a square marked as removed. When a square differs from both references,
// it gets this colour alone.
const std::string REMOVED_TAG = "<span background='#ff7f7f'>";

std::string readGolden(const std::string& name) {
    // Binary mode keeps line ends and eight-bit glyph bytes as they are, so the comparison is byte
    // for byte.
    std::ifstream in(std::string(ZM_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    // A missing file records a failure that names it. Reading then gives an empty string, so the
    // comparison that follows fails as well.
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    // getline drops each '\n', and a trailing newline adds no empty element. A ten-line board
    // string whose lines each end in '\n' gives ten rows.
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

// The layout is eight by eight unless one is given. The other layouts only test how the text
// scales with the board size.
Core16 chessCore(MxnLayout layout = MxnLayout(8, 8)) {
    return Core16("Test chess", layout,
                  base::RefHandle<PieceSet<unsigned short>>(new ChessPieceSet));
}

ChessBoard chessStart(const Core16& core) {
    // The sensor board is always eight by eight, so the core passed in must match the fixed 8x8
    // ChessBoard.
    base::MxnSensorBoard scan(MxnLayout(8, 8));
    scan.setToBeginPosition();
    return ChessBoard(core, scan);
}

// A 16-bit set without an Unknown entry, one piece written as a tab.
class BrokenPieceSet : public PieceSet<unsigned short> {
public:
    // Entry masks 1 and 2 are single bits. The tests store 3, both bits at once, which matches no
    // entry, and the error message calls such a value a bitmasked piece.
    BrokenPieceSet() : PieceSet<unsigned short>(true) {
        addPieces({
            {1, 1, '.', "Empty", 0, NO_ALIAS, 0, 0, u'*', u'+', 0},
            {2, 4, '\t', "Tab", 1, NO_ALIAS, 0, 0, u'p', u'P', 0},
        });
    }
    unsigned short getEmptyPiece() const override { return 1; }
    // 0xFFFF matches no entry either, so a mask without its own piece has no unknown piece to fall
    // back on and the lookup throws.
    unsigned short getUnknownPiece() const override { return 0xFFFF; }
    // Accepts every mask, 3 included, so the failure comes from the piece lookup.
    bool isValidMask(unsigned short) const override { return true; }
    int countPieces(unsigned short mask) const override { return countBits(mask); }
};

// Two columns by one row leave one empty square beside the square under test.
Core16 brokenCore() {
    return Core16("Broken", MxnLayout(2, 1),
                  base::RefHandle<PieceSet<unsigned short>>(new BrokenPieceSet));
}

TEST(ColorSpanTagTest, OpeningAndClosingElements) {
    // A default tag renders as two empty strings, so text without a colour gets no markup at all.
    EXPECT_EQ(ColorSpanTag().getOpenTag(), "");
    EXPECT_EQ(ColorSpanTag().getCloseTag(), "");
    // With one colour given, only the background attribute is written.
    EXPECT_EQ(ColorSpanTag("#7fff7f").getOpenTag(), ADDED_TAG);
    EXPECT_EQ(ColorSpanTag("#000000", "#ffffff").getOpenTag(), FRAME_TAG);
    EXPECT_EQ(ColorSpanTag("#000000", "#ffffff").getCloseTag(), "</span>");
}

TEST(BoardTextTest, SmallBoard) {
    const Core8 core("Test go", MxnLayout(3, 3),
                     base::RefHandle<PieceSet<unsigned char>>(new GoPieceSet));
    CustomMxnBoardData<unsigned char> board(core);
    // at(x, y) counts y from the top: y 2 prints as row 1. Here the white stone shows as X and the
    // black stone as O.
    board.at(1, 1) = GoPieceSet::WHITE_STONE;
    board.at(2, 2) = GoPieceSet::BLACK_STONE;
    // The frame has 2 * 3 + 1 = 7 dashes for three columns. The bottom frame carries the column
    // letters where dashes would be.
    EXPECT_EQ(board.toBoardString(),
              "+-------+\n"
              "3 . . . |\n"
              "2 . X . |\n"
              "1 . . O |\n"
              "+-a-b-c-+\n");
}

TEST(BoardTextTest, ChessStartPosition) {
    const Core16 core = chessCore();
    const std::string text = chessStart(core).toBoardString();
    EXPECT_EQ(text, readGolden("diagram_chess_start_board.txt"));
    const auto rows = lines(text);
    // Eight board rows, plus the top frame and the lettered bottom frame.
    ASSERT_EQ(rows.size(), 10u);
    for (const std::string& row : rows) {
        // One-digit label, two characters for each of 8 squares, then " |": 1 + 16 + 2 = 19.
        EXPECT_EQ(row.size(), 19u) << row;
    }
}

TEST(BoardTextTest, TallBoardsWidenTheRowNumbers) {
    const Core16 draughts(
        "Test draughts", MxnLayout(10, 10),
        base::RefHandle<PieceSet<unsigned short>>(new DraughtsPieceSet(true, true)),
        Core16::Origin::BOTTOM_LEFT);
    // Fills the 10x10 draughts board from the sensor board's begin position, with the same flow as
    // chessStart.
    base::MxnSensorBoard scan(MxnLayout(10, 10), std::vector<base::MxnSensorBoard::Code>(50, 0), 2);
    scan.setToBeginPosition();
    const auto rows = lines(Board16(draughts, scan).toBoardString());
    ASSERT_EQ(rows.size(), 12u);
    for (const std::string& row : rows) {
        // Ten rows need two-digit labels, so one-digit labels and both frames gain a leading
        // space: 2 + 2 * 10 + 2 = 24.
        EXPECT_EQ(row.size(), 24u) << row;
    }
    EXPECT_EQ(rows[0], " +---------------------+");
    EXPECT_EQ(rows[1], "10   m   m   m   m   m |");
    EXPECT_EQ(rows[10], " 1 M   M   M   M   M   |");
    EXPECT_EQ(rows[11], " +-a-b-c-d-e-f-g-h-i-j-+");

    // The label width follows the row count alone: twelve rows over eight columns give 2 + 16 + 2
    // = 20 characters per row.
    const auto tall = lines(Board16(chessCore(MxnLayout(8, 12))).toBoardString());
    ASSERT_EQ(tall.size(), 14u);
    EXPECT_EQ(tall[1], "12 . . . . . . . . |");
    EXPECT_EQ(tall[12], " 1 . . . . . . . . |");

    // A hundred rows give three-digit labels. The frames are padded to match: 3 + 2 * 2 + 2 = 9
    // characters.
    const auto huge = lines(Board16(chessCore(MxnLayout(2, 100))).toBoardString());
    EXPECT_EQ(huge[0], "  +-----+");
    EXPECT_EQ(huge[1], "100 . . |");
    EXPECT_EQ(huge[100], "  1 . . |");
    EXPECT_EQ(huge[101], "  +-a-b-+");
}

TEST(BoardTextTest, ColumnLettersBeyondTwentySix) {
    // Columns after z go on with A to Z, 52 letters in all, and the 53rd column prints as '?'.
    const auto rows = lines(Board16(chessCore(MxnLayout(53, 1))).toBoardString());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].substr(0, 6), "+-a-b-");
    // After the leading "+-", each letter sits two characters after the one before, so column 25,
    // the letter z, starts at 2 + 2 * 25.
    EXPECT_EQ(rows[2].substr(2 + 2 * 25, 8), "z-A-B-C-");
    EXPECT_EQ(rows[2].substr(2 + 2 * 51), "Z-?-+");
}

TEST(BoardTextTest, UnprintableCharacterEndsTheText) {
    const Core16 core = brokenCore();
    Board16 board(core);
    // Mask 2 is the tab entry, which is not printable, so the board string is never completed.
    board.at(1, 0) = 2;
    try {
        board.toBoardString();
        FAIL();
    } catch (const base::ApplicationException& e) {
        EXPECT_STREQ(e.what(), "Character is not printable!");
    }
}

TEST(BoardTextTest, MaskWithoutPieceEndsTheTextWithThePieceList) {
    const Core16 core = brokenCore();
    Board16 board(core);
    // Mask 3 has no entry and the unknown piece is missing too, so the lookup throws.
    board.at(1, 0) = 3;
    std::ostringstream pieces;
    // The expected message ends with the piece list exactly as writePieces writes it.
    core.getPieceSet()->writePieces(pieces);
    try {
        board.toBoardString();
        FAIL();
    } catch (const base::ApplicationException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "BoardData pieces.getPieceById(): piece not found! Piece is: 3 Error: "
                  "Bitmasked piece; piece not found and unknown not found as well!\n"
                  "Piece list is: " +
                      pieces.str() + "\n");
    }
}

TEST(FontDiagramTest, ChessStartWithThinBorder) {
    const Core16 core = chessCore();
    // Border width 1 puts a frame line first, so lines(diagram)[1] is the top board row.
    const std::string diagram = chessStart(core).toFontDiagram(FontDiagramSettings(1, false));
    EXPECT_EQ(diagram, readGolden("diagram_chess_start_font_border1.txt"));
    // The top-left square is light.
    EXPECT_EQ(lines(diagram)[1].substr(0, 2), "4t");
}

TEST(FontDiagramTest, MarkupWithoutBorderFramesEveryRow) {
    const Core16 core = chessCore();
    // With border 0 and markup on, the diagram has no frame lines, only the eight board rows.
    const auto rows = lines(chessStart(core).toFontDiagram(FontDiagramSettings(0, true)));
    ASSERT_EQ(rows.size(), 8u);
    for (const std::string& row : rows) {
        EXPECT_EQ(row.substr(0, FRAME_TAG.size()), FRAME_TAG);
        EXPECT_EQ(row.substr(row.size() - 7), "</span>");
        // Each row is the frame tag, eight one-byte glyphs and "</span>", with the squares left
        // unmarked.
        EXPECT_EQ(row.size(), FRAME_TAG.size() + 8 + 7);
    }
    EXPECT_EQ(rows[0], FRAME_TAG + "tMvWlVmT</span>");
}

TEST(FontDiagramTest, MarksAgainstReferences) {
    const Core16 core = chessCore(MxnLayout(4, 2));
    Board16 goal(core);
    goal.at(0, 0) = ChessPieceSet::WHITE_KING;
    goal.at(3, 1) = ChessPieceSet::BLACK_WIN;
    Board16 scan(core);
    scan.at(0, 0) = ChessPieceSet::WHITE_KING;
    scan.at(1, 0) = ChessPieceSet::BLACK_PAWN;
    // An empty key board serves as the second reference. The exact marks for a king in all boards,
    // a pawn only in the scan and a result piece only in the goal are pinned by the golden file.
    const Board16 key(core);
    const FontDiagramSettings settings(2, true);
    EXPECT_EQ(goal.toFontDiagram(settings, scan, key),
              readGolden("diagram_marked_font_markup.txt"));
}

TEST(FontDiagramTest, MarkingRules) {
    const Core16 core = chessCore();
    const ChessBoard start = chessStart(core);
    const ChessBoard empty(core);
    const FontDiagramSettings settings(0, true);
    const std::string plain = start.toFontDiagram(settings);
    // A reference equal to the board marks nothing, whether it is given with a flag or as both
    // references, so the output equals the unmarked diagram.
    EXPECT_EQ(start.toFontDiagram(settings, start, true), plain);
    EXPECT_EQ(start.toFontDiagram(settings, start, start), plain);

    // Against the empty board, all 32 start pieces differ. The flag picks the mark: true gives the
    // added tag and false the removed one.
    const std::string added = start.toFontDiagram(settings, empty, true);
    const std::string removed = start.toFontDiagram(settings, empty, false);
    const auto count = [](const std::string& text, const std::string& tag) {
        std::size_t n = 0;
        // Each search restarts one character after the previous hit.
        for (auto pos = text.find(tag); pos != std::string::npos; pos = text.find(tag, pos + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count(added, ADDED_TAG), 32u);
    EXPECT_EQ(count(added, REMOVED_TAG), 0u);
    EXPECT_EQ(count(removed, REMOVED_TAG), 32u);
    // A square that differs from both references gets the removed colour only.
    const std::string both = start.toFontDiagram(settings, empty, empty);
    EXPECT_EQ(count(both, REMOVED_TAG), 32u);
    EXPECT_EQ(count(both, ADDED_TAG), 0u);
    // Row 0 opens with the frame span. The first square is then wrapped in its own removed span:
    // one glyph plus "</span>" is the 8 added characters.
    EXPECT_EQ(lines(both)[0].substr(FRAME_TAG.size(), REMOVED_TAG.size() + 8),
              REMOVED_TAG + "t</span>");
}

TEST(FontDiagramTest, WithoutMarkupTheVariantsAgree) {
    const Core16 core = chessCore();
    const ChessBoard start = chessStart(core);
    const ChessBoard empty(core);
    // Both a borderless diagram and a border of 2 are checked.
    for (int width : {0, 2}) {
        const FontDiagramSettings settings(width, false);
        const std::string plain = start.toFontDiagram(settings);
        EXPECT_EQ(start.toFontDiagram(settings, empty, true), plain);
        EXPECT_EQ(start.toFontDiagram(settings, empty, false), plain);
        EXPECT_EQ(start.toFontDiagram(settings, empty, start), plain);
        // Without markup the marks cannot show, so every variant gives the plain diagram and no
        // '<' appears anywhere.
        EXPECT_EQ(plain.find('<'), std::string::npos);
    }
}

TEST(FontDiagramTest, ResultGlyphsStayEightBit) {
    const Core16 core = chessCore(MxnLayout(2, 1));
    Board16 board(core);
    board.at(0, 0) = ChessPieceSet::WHITE_WIN;
    board.at(1, 0) = ChessPieceSet::DRAW;
    const std::string diagram = board.toFontDiagram(FontDiagramSettings(0, false));
    // Result pieces use glyph bytes above 127, kept as single bytes rather than multi-byte
    // sequences, and the row ends in '\n'.
    EXPECT_EQ(diagram, std::string("\xC0\xE2\n"));
}

TEST(FontDiagramTest, ReferencesOfAnotherLayoutAreRefused) {
    const Core16 core8 = chessCore();
    const Core16 core4 = chessCore(MxnLayout(4, 4));
    const Board16 board(core8);
    const Board16 small(core4);
    // A reference of another layout throws ArgumentException, whether it is the single reference
    // or the second of two.
    EXPECT_THROW(board.toFontDiagram(FontDiagramSettings(0, true), small, true),
                 base::ArgumentException);
    EXPECT_THROW(board.toFontDiagram(FontDiagramSettings(0, true), board, small),
                 base::ArgumentException);
}

TEST(FontDiagramTest, MaskWithoutPieceListsThePiecesFromLevelFour) {
    const Core16 core = brokenCore();
    Board16 board(core);
    board.at(0, 0) = 3;
    const std::string start =
        "BoardData pieces.getPieceById(): piece not found! Piece is: 3 Error: "
        "Bitmasked piece; piece not found and unknown not found as well!\n";
    for (int level : {3, 4}) {
        // LevelGuard sets the logging level only for the scope of one loop pass.
        const base::LevelGuard guard(level);
        try {
            board.toFontDiagram(FontDiagramSettings(0, false));
            FAIL();
        } catch (const base::ApplicationException& e) {
            const std::string text = e.what();
            // Below level 4 the message ends after the error line with an empty line. Unlike
            // toBoardString above, the diagram adds the piece list only from level 4 on.
            if (level < 4) {
                EXPECT_EQ(text, start + "\n");
            } else {
                // 15 is the length of "Piece list is: ", so only the start of the list is
                // compared.
                EXPECT_EQ(text.substr(0, start.size() + 15), start + "Piece list is: ");
            }
        }
    }
}

}  // namespace
}  // namespace zanthmerlow::games
