/*
 * Tests MxnSensorBoard, a grid of small integer codes for an M by N board, read as scan[x][y]. The
 * scanned colour picks which squares hold data: 2 the squares with x + y odd, 4 those with x + y
 * even, 6 all squares; the rest hold -1. The constructor spreads the data over the scanned squares
 * row by row. The tests then check sizes and colours, field updates within the code range [-3,
 * 16), emptied rows, begin positions, colour restriction, cropping, and the scan FEN and diagram
 * texts.
 */
#include "base/MxnSensorBoard.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/ApplicationException.h"
#include "support/TestNames.h"

namespace zanthmerlow::base {
namespace {

using Codes = std::vector<MxnSensorBoard::Code>;

// The codes of one row, left to right.
Codes row(const MxnSensorBoard& scan, int y) {
    Codes codes;
    for (int x = 0; x < scan.getLayout().getWidth(); ++x) {
        // [x] picks the column, then [y] the row.
        codes.push_back(scan[x][y]);
    }
    return codes;
}

MxnSensorBoard filledScan(int width, int height, MxnSensorBoard::Code code) {
    // Colour 6 scans every square, so width times height codes are needed. The width is widened
    // before the multiply.
    return MxnSensorBoard(MxnLayout(width, height),
                          Codes(static_cast<std::size_t>(width) * height, code), 6);
}

TEST(MxnSensorBoardTest, DefaultAndLayoutConstructors) {
    const MxnSensorBoard none;
    EXPECT_EQ(none.getLayout(), MxnLayout());
    // With no arguments, or only a layout, the colour is 6 and every code is 0.
    EXPECT_EQ(none.getScannedColor(), 6);

    const MxnSensorBoard empty(MxnLayout(3, 2));
    EXPECT_EQ(empty.getLayout(), MxnLayout(3, 2));
    EXPECT_EQ(row(empty, 0), Codes({0, 0, 0}));
    EXPECT_EQ(row(empty, 1), Codes({0, 0, 0}));
    EXPECT_EQ(empty.getScannedColor(), 6);
}

struct DataSizeCase {
    int width;
    int height;
    std::size_t dataSize;
    int scannedColor;
    const char* error;  // nullptr: accepted
};

class MxnSensorBoardDataSizeTest : public ::testing::TestWithParam<DataSizeCase> {};

TEST_P(MxnSensorBoardDataSizeTest, ChecksDataSizeAndColour) {
    const DataSizeCase& c = GetParam();
    const Codes data(c.dataSize, 0);
    const MxnLayout layout(c.width, c.height);
    if (c.error == nullptr) {
        EXPECT_NO_THROW(MxnSensorBoard(layout, data, c.scannedColor));
    } else {
        try {
            MxnSensorBoard(layout, data, c.scannedColor);
            FAIL() << "accepted";
        } catch (const ArgumentException& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

const char* const SIZE_ERROR = "MxnSensorBoard constructor : Invalid width/height!";
const char* const COLOR_ERROR = "MxnSensorBoard constructor : Invalid scannedColor!";

// On a 10 x 10 board, colours 2 and 4 take exactly 50 codes and colour 6 takes 100. A 3 x 3 board
// with four codes is refused for colour 2, and colours 3 and 0 give the colour error.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MxnSensorBoardDataSizeTest,
    ::testing::Values(DataSizeCase{10, 10, 50, 2, nullptr}, DataSizeCase{10, 10, 49, 2, SIZE_ERROR},
                      DataSizeCase{10, 10, 51, 2, SIZE_ERROR}, DataSizeCase{10, 10, 50, 4, nullptr},
                      DataSizeCase{10, 10, 100, 6, nullptr},
                      DataSizeCase{10, 10, 50, 6, SIZE_ERROR}, DataSizeCase{3, 3, 4, 2, SIZE_ERROR},
                      DataSizeCase{8, 8, 32, 3, COLOR_ERROR},
                      DataSizeCase{8, 8, 64, 0, COLOR_ERROR}),
    [](const ::testing::TestParamInfo<DataSizeCase>& info) {
        // Test names must be distinct and use only letters, digits and underscores, for example
        // Board10x10_Data50_Colour2.
        const DataSizeCase& c = info.param;
        return "Board" + std::to_string(c.width) + "x" + std::to_string(c.height) + "_Data" +
               std::to_string(c.dataSize) + "_Colour" + std::to_string(c.scannedColor);
    });

TEST(MxnSensorBoardTest, DataFillsTheScannedColourRowByRow) {
    // Black squares (x + y odd) of a 4 x 2 board: (1,0), (3,0), (0,1), (2,1).
    const MxnSensorBoard scan(MxnLayout(4, 2), Codes{1, 2, 3, 4}, 2);
    // With colour 2, codes 1 to 4 land on (1,0), (3,0), (0,1) and (2,1) in that order, and
    // unscanned squares read -1.
    EXPECT_EQ(row(scan, 0), Codes({-1, 1, -1, 2}));
    EXPECT_EQ(row(scan, 1), Codes({3, -1, 4, -1}));
    EXPECT_EQ(scan.getScannedColor(), 2);

    const MxnSensorBoard white(MxnLayout(4, 2), Codes{1, 2, 3, 4}, 4);
    EXPECT_EQ(row(white, 0), Codes({1, -1, 2, -1}));
    EXPECT_EQ(row(white, 1), Codes({-1, 3, -1, 4}));
}

TEST(MxnSensorBoardTest, ColumnIndexOutsideTheBoardIsRefused) {
    const MxnSensorBoard scan(MxnLayout(8, 8));
    // Only the column index is checked here; -1 and 8 lie one step outside 0..7.
    EXPECT_NO_THROW(scan[7]);
    for (int x : {-1, 8}) {
        try {
            scan[x];
            FAIL() << x;
        } catch (const ArrayIndexOutOfBoundsException& e) {
            EXPECT_STREQ(e.what(), "MxnSensorBoard::operator[]: invalid index!");
        }
    }
}

TEST(MxnSensorBoardTest, EqualityComparesSizeColourAndCodes) {
    const MxnSensorBoard scan(MxnLayout(2, 2), Codes{0, 0, 0, 0}, 6);
    // A board built from a layout alone equals an all-zero scan of colour 6.
    EXPECT_EQ(scan, MxnSensorBoard(MxnLayout(2, 2)));
    EXPECT_NE(scan, MxnSensorBoard(MxnLayout(2, 2), Codes{0, 0, 0, 1}, 6));
    EXPECT_NE(scan, MxnSensorBoard(MxnLayout(4, 1)));
    MxnSensorBoard restricted(MxnLayout(2, 2), Codes{-1, 0, 0, -1}, 6);
    // The codes agree square for square; only the colour differs until restrictScannedColor sets
    // it to 2.
    EXPECT_NE(restricted, MxnSensorBoard(MxnLayout(2, 2), Codes{0, 0}, 2));
    restricted.restrictScannedColor(2);
    EXPECT_EQ(restricted, MxnSensorBoard(MxnLayout(2, 2), Codes{0, 0}, 2));
}

TEST(MxnSensorBoardTest, CountsUnknownFields) {
    // -2 counts as unknown. No field is unknown once the two are set to 0 and -3.
    MxnSensorBoard scan(MxnLayout(3, 1), Codes{-2, 5, -2}, 6);
    EXPECT_EQ(scan.countUnknownFields(), 2);
    EXPECT_FALSE(scan.isWithoutUnknownFields());
    scan.updateField(0, 0);
    scan.updateField(2, -3);
    EXPECT_TRUE(scan.isWithoutUnknownFields());
}

struct UpdateCase {
    int location;
    int code;
    const char* error;  // nullptr: accepted
};

class MxnSensorBoardUpdateTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(MxnSensorBoardUpdateTest, ChecksLocationAndCodeBeforeWriting) {
    const UpdateCase& c = GetParam();
    MxnSensorBoard scan(MxnLayout(8, 8));
    const MxnSensorBoard before = scan;
    if (c.error == nullptr) {
        scan.updateField(c.location, c.code);
        // location is y * width + x, so 10 is (2, 1).
        EXPECT_EQ(scan[c.location % 8][c.location / 8], c.code);
        return;
    }
    try {
        scan.updateField(c.location, c.code);
        FAIL() << "accepted";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), c.error);
    }
    // A refused update must leave the board as it was.
    EXPECT_EQ(scan, before);
}

// Location 64 is one past the last square of 8 x 8. -4 and 16 lie just outside the code range, and
// 255 far outside it.
INSTANTIATE_TEST_SUITE_P(
    Fields, MxnSensorBoardUpdateTest,
    ::testing::Values(
        UpdateCase{10, -3, nullptr}, UpdateCase{63, 15, nullptr}, UpdateCase{0, 5, nullptr},
        UpdateCase{64, 0,
                   "MxnSensorBoard::updateField : location outside [0,width_*height_) range: "
                   "loc=64 code=0"},
        UpdateCase{-1, 3,
                   "MxnSensorBoard::updateField : location outside [0,width_*height_) range: "
                   "loc=-1 code=3"},
        UpdateCase{10, 16, "MxnSensorBoard::updateField : code outside [-3,16) range!"},
        UpdateCase{10, -4, "MxnSensorBoard::updateField : code outside [-3,16) range!"},
        UpdateCase{10, 255, "MxnSensorBoard::updateField : code outside [-3,16) range!"}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) {
        // gtest allows only letters, digits and underscores in names, and location and code can be
        // negative here.
        return "Location" + testsupport::numberName(info.param.location) + "_Code" +
               testsupport::numberName(info.param.code);
    });

TEST(MxnSensorBoardTest, ClearKnownFieldsKeepsUnscannedSquares) {
    // The scanned squares (1,0), holding -2, and (0,1), holding 7, both become 0; unscanned -1
    // squares stay.
    MxnSensorBoard scan(MxnLayout(2, 2), Codes{-2, 7}, 2);
    scan.clearKnownFields();
    EXPECT_EQ(row(scan, 0), Codes({-1, 0}));
    EXPECT_EQ(row(scan, 1), Codes({0, -1}));
}

TEST(MxnSensorBoardTest, CenterFourRowsOnlyOnEightByEight) {
    MxnSensorBoard scan = filledScan(8, 8, 5);
    scan.setCenterFourRowsToEmpty();
    for (int y = 0; y < 8; ++y) {
        // Rows 2 to 5 become 0 and the rest keep 5.
        EXPECT_EQ(row(scan, y), Codes(8, y >= 2 && y <= 5 ? 0 : 5)) << y;
    }
    MxnSensorBoard other = filledScan(10, 10, 5);
    try {
        other.setCenterFourRowsToEmpty();
        FAIL();
    } catch (const ApplicationException& e) {
        EXPECT_STREQ(e.what(),
                     "MxnSensorBoard::setCenterFourRowsToEmpty : only applicable for 8x8 boards!");
    }
}

TEST(MxnSensorBoardTest, CenterTwoRowsEmptiesTheScannedSquaresOnly) {
    // With height 6, rows 2 and 3 are emptied on scanned squares only, and rows 1 and 4 keep 5.
    MxnSensorBoard scan(MxnLayout(4, 6), Codes(12, 5), 2);
    scan.setCenterTwoRowsToEmpty();
    EXPECT_EQ(row(scan, 1), Codes({5, -1, 5, -1}));
    EXPECT_EQ(row(scan, 2), Codes({-1, 0, -1, 0}));
    EXPECT_EQ(row(scan, 3), Codes({0, -1, 0, -1}));
    EXPECT_EQ(row(scan, 4), Codes({-1, 5, -1, 5}));
}

TEST(MxnSensorBoardTest, CenterTwoRowsOfAOneRowBoardStaysOnTheBoard) {
    MxnSensorBoard scan = filledScan(3, 1, 5);
    scan.setCenterTwoRowsToEmpty();
    // On a one-row board, row 0 is emptied and no error is raised.
    EXPECT_EQ(row(scan, 0), Codes({0, 0, 0}));
}

TEST(MxnSensorBoardTest, ChessBeginPositionsAsScanFen) {
    MxnSensorBoard scan(MxnLayout(8, 8));
    scan.setToBeginPosition();
    EXPECT_EQ(scan.toScanFen(),
              "89acba98/77777777/00000000/00000000/00000000/00000000/11111111/23465432");
    scan.setToBeginPositionRotated();
    // The rotated text is the begin text reversed character by character, that is, a half turn of
    // the board.
    EXPECT_EQ(scan.toScanFen(),
              "23456432/11111111/00000000/00000000/00000000/00000000/77777777/89abca98");
}

TEST(MxnSensorBoardTest, DraughtsBeginPositionsOnTheScannedSquares) {
    MxnSensorBoard scan(MxnLayout(10, 10), Codes(50, 9), 2);
    scan.setToBeginPosition();
    // On colour 2 squares, rows 0 to 3 get 4, rows 4 and 5 get 0, and rows 6 to 9 get 1.
    EXPECT_EQ(scan.toScanFen(),
              "-4-4-4-4-4/4-4-4-4-4-/-4-4-4-4-4/4-4-4-4-4-/-0-0-0-0-0/"
              "0-0-0-0-0-/-1-1-1-1-1/1-1-1-1-1-/-1-1-1-1-1/1-1-1-1-1-");
    scan.setToBeginPositionRotated();
    // A half turn maps (x, y) to (9 - x, 9 - y), which keeps x + y odd. The codes therefore stay
    // on scanned squares, with the 1s now in row 0.
    EXPECT_EQ(row(scan, 0), Codes({-1, 1, -1, 1, -1, 1, -1, 1, -1, 1}));
    EXPECT_EQ(row(scan, 5), Codes({0, -1, 0, -1, 0, -1, 0, -1, 0, -1}));
    EXPECT_EQ(row(scan, 9), Codes({4, -1, 4, -1, 4, -1, 4, -1, 4, -1}));
}

TEST(MxnSensorBoardTest, BeginPositionsNeedEightOrTenSquares) {
    // 8 x 10 matches neither size, so both calls refuse with the same text.
    MxnSensorBoard scan(MxnLayout(8, 10));
    const char* const text =
        "MxnSensorBoard::setToBeginPosition : only applicable for 8x8 and 10x10 boards!";
    try {
        scan.setToBeginPosition();
        FAIL();
    } catch (const ApplicationException& e) {
        EXPECT_STREQ(e.what(), text);
    }
    try {
        scan.setToBeginPositionRotated();
        FAIL();
    } catch (const ApplicationException& e) {
        EXPECT_STREQ(e.what(), text);
    }
}

TEST(MxnSensorBoardTest, RestrictScannedColour) {
    MxnSensorBoard scan = filledScan(8, 8, 3);
    // (0,0) has x + y even, so restricting to colour 2 sets it to -1, while (1,0) keeps its 3.
    scan.restrictScannedColor(2);
    EXPECT_EQ(scan.getScannedColor(), 2);
    EXPECT_EQ(scan[0][0], -1);
    EXPECT_EQ(scan[1][0], 3);
    // Only 2 and 4 are accepted, and a refused call leaves the colour as it was.
    for (int color : {1, 6}) {
        try {
            scan.restrictScannedColor(color);
            FAIL() << color;
        } catch (const ArgumentException& e) {
            EXPECT_STREQ(e.what(),
                         "MxnSensorBoard::restrictScannedColor : scannedColor not white or black!");
        }
    }
    EXPECT_EQ(scan.getScannedColor(), 2);
}

TEST(MxnSensorBoardTest, CropKeepsSquareColours) {
    Codes data;
    // Codes 0 to 15 repeat, so neighbouring scanned squares hold different codes.
    for (int i = 0; i < 50; ++i) {
        data.push_back(static_cast<MxnSensorBoard::Code>(i % 16));
    }
    const MxnSensorBoard scan(MxnLayout(10, 10), data, 2);
    // The offset (1,1) has an even sum, so every square keeps its colour. part (0,0) is scan
    // (1,1), an unscanned square.
    const MxnSensorBoard part = scan.crop(1, 1, 8, 8);
    EXPECT_EQ(part.getLayout(), MxnLayout(8, 8));
    EXPECT_EQ(part.getScannedColor(), 2);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            EXPECT_EQ(part[x][y], scan[x + 1][y + 1]);
        }
    }
    EXPECT_EQ(part[0][0], -1);
    EXPECT_EQ(part[1][0], scan[2][1]);
}

TEST(MxnSensorBoardTest, CropRefusals) {
    const MxnSensorBoard scan(MxnLayout(10, 10), Codes(50, 0), 2);
    const char* const invalid = "MxnSensorBoard::crop : invalid parameters!";
    const char* const odd =
        "MxnSensorBoard::crop : only black or white squares are scanned, but offset not even!";
    struct Case {
        int x0, y0, w, h;
        const char* error;
    };
    // The odd offset (1,0) would swap the colours, and -1 lies outside the board. 2 + 9 runs past
    // width 10, and zero width and height 11 are refused as well.
    for (const Case& c :
         {Case{1, 0, 8, 8, odd}, Case{-1, 1, 8, 8, invalid}, Case{2, 2, 9, 8, invalid},
          Case{0, 0, 0, 8, invalid}, Case{0, 0, 10, 11, invalid}}) {
        try {
            scan.crop(c.x0, c.y0, c.w, c.h);
            FAIL() << c.x0 << "," << c.y0;
        } catch (const ArgumentException& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // With colour 6 every square is scanned, so an odd offset is allowed.
    EXPECT_NO_THROW(filledScan(10, 10, 0).crop(1, 0, 8, 8));
}

TEST(MxnSensorBoardTest, ScanFenWritesEveryCodeUncompressed) {
    const MxnSensorBoard scan(MxnLayout(8, 2),
                              Codes{0, 1, 9, 10, 15, -1, 0, 0, -1, -1, 0, 0, 0, 0, 0, 0}, 6);
    // Each code is one character: 0 to 9, then a to f for 10 to 15, and - for -1. Rows are split
    // by /, with no shortening of runs.
    EXPECT_EQ(scan.toScanFen(), "019af-00/--000000");
    EXPECT_EQ(MxnSensorBoard(MxnLayout(8, 8)).toScanFen(),
              "00000000/00000000/00000000/00000000/00000000/00000000/00000000/00000000");
}

TEST(MxnSensorBoardTest, TextsRefuseUnidentifiedCodes) {
    // -1 can be written, but -2 and -3 are refused by both texts.
    for (MxnSensorBoard::Code code : {-2, -3}) {
        const MxnSensorBoard scan(MxnLayout(2, 1), Codes{0, code}, 6);
        try {
            scan.toScanFen();
            FAIL() << int(code);
        } catch (const ApplicationException& e) {
            EXPECT_STREQ(e.what(),
                         "MxnSensorBoard::toScanFen() : data element out of range [0,16)!");
        }
        try {
            scan.toDiagram();
            FAIL() << int(code);
        } catch (const ApplicationException& e) {
            EXPECT_STREQ(e.what(),
                         "MxnSensorBoard::toDiagram() : data element out of range 0..15!");
        }
    }
}

TEST(MxnSensorBoardTest, DiagramSeparatesSquaresByBlanks) {
    const MxnSensorBoard scan(MxnLayout(3, 2), Codes{1, 12, 5}, 4);
    // Colour 4 scans (0,0), (2,0) and (1,1). Each square is one character, with unscanned ones
    // blank and 12 written as c, and squares are joined by single blanks.
    EXPECT_EQ(scan.toDiagram(), "1   c\n  5  \n");
}

}  // namespace
}  // namespace zanthmerlow::base
