/*
 * Holds one scan of a rectangular sensor board as a vector of columns of small codes and offers
 * reading, editing and text output of it. Which squares carry data is set by a two-bit colour
 * mask, tested per square by isScanned, and squares outside the mask hold -1. The data
 * constructor, restrictScannedColor and setCenterTwoRowsToEmpty keep to the mask. updateField, the
 * chess begin position and setCenterFourRowsToEmpty write codes without checking it. toScanFen and
 * toDiagram print only codes -1 to 15 and throw on the unknown and unidentified codes, so those
 * must be resolved before any text output.
 */
#include "base/MxnSensorBoard.h"

#include <algorithm>

#include <boost/format.hpp>

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

namespace {

// Bit masks of the two square colours; ALL_SQUARES is both bits, 4 | 2.
constexpr int WHITE_SQUARES = 4;
constexpr int BLACK_SQUARES = 2;
constexpr int ALL_SQUARES = 6;

// Example: (0,0) gives 4 and (1,0) gives 2.
int squareColor(int x, int y) {
    return (x + y) % 2 == 0 ? WHITE_SQUARES : BLACK_SQUARES;
}

// Codes 0 to 15 as one character: "0" to "9", then "a" to "f".
char codeToChar(int code) {
    // Example: 12 becomes 'a' + 2, which is 'c'. Callers pass only codes 0 to 15.
    return static_cast<char>(code < 10 ? '0' + code : 'a' + code - 10);
}

bool isPieceOrEmpty(int code) {
    return code >= 0 && code < 16;
}

}  // namespace

// Every square starts EMPTY, and scannedColor_ keeps its default of 6, all squares.
MxnSensorBoard::MxnSensorBoard(const MxnLayout& layout)
    : width_(layout.getWidth()),
      height_(layout.getHeight()),
      columns_(width_, Column(height_, EMPTY)) {}

MxnSensorBoard::MxnSensorBoard(const MxnLayout& layout, const std::vector<Code>& data,
                               int scannedColor)
    : width_(layout.getWidth()),
      height_(layout.getHeight()),
      columns_(width_, Column(height_, UNKNOWN)),
      scannedColor_(scannedColor) {
    // Computed in size_t so it compares directly with data.size().
    const std::size_t squares = static_cast<std::size_t>(width_) * height_;
    // A half scan must supply exactly half the squares, so an 8 x 8 board needs 32 codes. A board
    // with an odd number of squares can never pass this check.
    if (scannedColor == WHITE_SQUARES || scannedColor == BLACK_SQUARES) {
        if (2 * data.size() != squares) {
            throw ArgumentException("MxnSensorBoard constructor : Invalid width/height!");
        }
    } else if (scannedColor == ALL_SQUARES) {
        if (data.size() != squares) {
            throw ArgumentException("MxnSensorBoard constructor : Invalid width/height!");
        }
    } else {
        throw ArgumentException("MxnSensorBoard constructor : Invalid scannedColor!");
    }
    // Walks rows top to bottom and each row left to right, so data is read in row order even
    // though storage is by column. Example on 8 x 8 with mask 4: row 0 takes data[0..3] at x = 0,
    // 2, 4, 6, and row 1 takes data[4..7] at x = 1, 3, 5, 7.
    std::size_t next = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const bool takesCode = isScanned(x, y) && next < data.size();
            columns_[x][y] = takesCode ? data[next++] : NOT_SCANNED;
        }
    }
    // Throws when there were fewer scanned squares than codes, which would leave codes unread.
    if (next != data.size()) {
        throw ApplicationException("MxnSensorBoard::initData : invalid data!");
    }
}

MxnLayout MxnSensorBoard::getLayout() const {
    // A default scan is 0 x 0, which MxnLayout's checking constructor refuses.
    return width_ == 0 && height_ == 0 ? MxnLayout() : MxnLayout(width_, height_);
}

// Only x is range-checked here; the y index into the returned column is left to the caller.
const MxnSensorBoard::Column& MxnSensorBoard::operator[](int x) const {
    if (x < 0 || x >= width_) {
        throw ArrayIndexOutOfBoundsException("MxnSensorBoard::operator[]: invalid index!");
    }
    return columns_[x];
}

// Includes scannedColor_, so the same codes scanned with different masks compare unequal.
bool MxnSensorBoard::operator==(const MxnSensorBoard& other) const {
    return width_ == other.width_ && height_ == other.height_ &&
           scannedColor_ == other.scannedColor_ && columns_ == other.columns_;
}

// Counts only UNKNOWN (-2), not NONEMPTY (-3). isWithoutUnknownFields can therefore be true while
// unidentified pieces remain.
int MxnSensorBoard::countUnknownFields() const {
    int count = 0;
    for (const Column& column : columns_) {
        count += static_cast<int>(std::count(column.begin(), column.end(), UNKNOWN));
    }
    return count;
}

void MxnSensorBoard::updateField(int location, int code) {
    // location runs row by row: on width 8, location 19 is x = 3, y = 2.
    if (location < 0 || location >= width_ * height_) {
        throw ArgumentException(boost::str(
            boost::format("MxnSensorBoard::updateField : location outside [0,width_*height_) "
                          "range: loc=%1% code=%2%") %
            location % code));
    }
    // Accepts every code the class defines, -3 to 15. The write ignores the mask, so a non-scanned
    // square can receive a code.
    if (code < -3 || code >= 16) {
        throw ArgumentException("MxnSensorBoard::updateField : code outside [-3,16) range!");
    }
    columns_[location % width_][location / width_] = static_cast<Code>(code);
}

// Turns every square except NOT_SCANNED into EMPTY, including UNKNOWN and NONEMPTY squares.
void MxnSensorBoard::clearKnownFields() {
    for (Column& column : columns_) {
        std::replace_if(
            column.begin(), column.end(), [](Code code) { return code != NOT_SCANNED; }, EMPTY);
    }
}

void MxnSensorBoard::setCenterFourRowsToEmpty() {
    if (width_ != 8 || height_ != 8) {
        throw ApplicationException(
            "MxnSensorBoard::setCenterFourRowsToEmpty : only applicable for 8x8 boards!");
    }
    // Writes every square of rows 2 to 5, scanned or not, so non-scanned squares there become
    // EMPTY too.
    for (int y = 2; y <= 5; ++y) {
        fillRow(y, EMPTY, false);
    }
}

void MxnSensorBoard::setCenterTwoRowsToEmpty() {
    // Sets rows height/2 - 1 and height/2, for example rows 3 and 4 on 8 rows. Only scanned
    // squares change.
    fillRow(height_ / 2 - 1, EMPTY, true);
    fillRow(height_ / 2, EMPTY, true);
}

// Picks the game from the size: 8 x 8 is chess and 10 x 10 is draughts.
void MxnSensorBoard::setToBeginPosition() {
    if (width_ == 8 && height_ == 8) {
        setChessBeginPosition(false);
    } else if (width_ == 10 && height_ == 10) {
        setDraughtsBeginPosition(false);
    } else {
        throw ApplicationException(
            "MxnSensorBoard::setToBeginPosition : only applicable for 8x8 and 10x10 boards!");
    }
}

// Same dispatch with the board turned, so each side starts on the opposite edge.
void MxnSensorBoard::setToBeginPositionRotated() {
    if (width_ == 8 && height_ == 8) {
        setChessBeginPosition(true);
    } else if (width_ == 10 && height_ == 10) {
        setDraughtsBeginPosition(true);
    } else {
        throw ApplicationException(
            "MxnSensorBoard::setToBeginPosition : only applicable for 8x8 and 10x10 boards!");
    }
}

// Only narrows the mask: squares of the other colour become NOT_SCANNED and lose their codes.
// Nothing restores codes for squares that a later mask brings back in.
void MxnSensorBoard::restrictScannedColor(int color) {
    if (color != WHITE_SQUARES && color != BLACK_SQUARES) {
        throw ArgumentException(
            "MxnSensorBoard::restrictScannedColor : scannedColor not white or black!");
    }
    scannedColor_ = color;
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            if (!isScanned(x, y)) {
                columns_[x][y] = NOT_SCANNED;
            }
        }
    }
}

MxnSensorBoard MxnSensorBoard::crop(int x0, int y0, int w, int h) const {
    // The window must have a positive size and lie wholly inside the board.
    if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || x0 + w > width_ || y0 + h > height_) {
        throw ArgumentException("MxnSensorBoard::crop : invalid parameters!");
    }
    // The part tests colour by its own x + y, so an odd offset would swap the colours. Global
    // (1,0) is black but would become the part's white square (0,0).
    if (scannedColor_ != ALL_SQUARES && (x0 + y0) % 2 != 0) {
        throw ArgumentException(
            "MxnSensorBoard::crop : only black or white squares are scanned, but offset not "
            "even!");
    }
    // Built from the default board so that columns_ starts empty and then receives exactly w
    // slices of h codes each.
    MxnSensorBoard part;
    part.width_ = w;
    part.height_ = h;
    part.scannedColor_ = scannedColor_;
    for (int i = 0; i < w; ++i) {
        const Column& source = columns_[x0 + i];
        part.columns_.emplace_back(source.begin() + y0, source.begin() + y0 + h);
    }
    return part;
}

// Joins rows top to bottom with '/' and writes one character per square, with no run-length
// compression. A row with codes 0, -1, 12 gives "0-c".
std::string MxnSensorBoard::toScanFen() const {
    std::string fen;
    for (int y = 0; y < height_; ++y) {
        if (y > 0) {
            fen += '/';
        }
        for (int x = 0; x < width_; ++x) {
            const int code = columns_[x][y];
            if (code == NOT_SCANNED) {
                fen += '-';
            } else if (isPieceOrEmpty(code)) {
                fen += codeToChar(code);
            } else {
                throw ApplicationException(
                    "MxnSensorBoard::toScanFen() : data element out of range [0,16)!");
            }
        }
    }
    return fen;
}

// Writes one line per row with squares separated by spaces and NOT_SCANNED shown as a blank, so a
// half scan keeps its columns aligned.
std::string MxnSensorBoard::toDiagram() const {
    std::string diagram;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (x > 0) {
                diagram += ' ';
            }
            const int code = columns_[x][y];
            if (code == NOT_SCANNED) {
                diagram += ' ';
            } else if (isPieceOrEmpty(code)) {
                diagram += codeToChar(code);
            } else {
                throw ApplicationException(
                    "MxnSensorBoard::toDiagram() : data element out of range 0..15!");
            }
        }
        diagram += '\n';
    }
    return diagram;
}

// Example: with mask 2, (1,0) has colour 2 and is scanned; with mask 6, every square is.
bool MxnSensorBoard::isScanned(int x, int y) const {
    return (scannedColor_ & squareColor(x, y)) != 0;
}

// codes must hold at least width_ entries; y is not range-checked.
void MxnSensorBoard::setRow(int y, const std::vector<Code>& codes) {
    for (int x = 0; x < width_; ++x) {
        columns_[x][y] = codes[x];
    }
}

void MxnSensorBoard::fillRow(int y, Code code, bool scannedOnly) {
    // Boards of height 1 have no row above the middle one.
    if (y < 0 || y >= height_) {
        return;
    }
    for (int x = 0; x < width_; ++x) {
        if (!scannedOnly || isScanned(x, y)) {
            columns_[x][y] = code;
        }
    }
}

// Row 0 is the top as the board lies. Unrotated, black starts at the top with pawns in row 1, and
// white at the bottom with pawns in row 6.
void MxnSensorBoard::setChessBeginPosition(bool rotated) {
    const std::vector<Code> whiteRow{2, 3, 4, 6, 5, 4, 3, 2};
    const std::vector<Code> blackRow{8, 9, 10, 12, 11, 10, 9, 8};
    // Besides swapping the sides, the rotated back rows swap their fourth and fifth codes.
    const std::vector<Code> whiteRowRotated{2, 3, 4, 5, 6, 4, 3, 2};
    const std::vector<Code> blackRowRotated{8, 9, 10, 11, 12, 10, 9, 8};
    const Code whitePawn = 1;
    const Code blackPawn = 7;
    // Every row here is written regardless of the mask, so non-scanned squares also receive codes.
    for (int y = 2; y <= 5; ++y) {
        fillRow(y, EMPTY, false);
    }
    fillRow(1, rotated ? whitePawn : blackPawn, false);
    fillRow(6, rotated ? blackPawn : whitePawn, false);
    setRow(0, rotated ? whiteRowRotated : blackRow);
    setRow(7, rotated ? blackRowRotated : whiteRow);
}

void MxnSensorBoard::setDraughtsBeginPosition(bool rotated) {
    const Code whiteMan = 1;
    const Code blackMan = 4;
    // Clearing first leaves the scanned squares of rows 4 and 5 EMPTY, since the loop below skips
    // those rows.
    clearKnownFields();
    // On 10 x 10, scanned squares in rows 0 to 3 and 6 to 9 get men, and unrotated black fills the
    // top.
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            if (!isScanned(x, y)) {
                columns_[x][y] = NOT_SCANNED;
            } else if (y <= 3) {
                columns_[x][y] = rotated ? whiteMan : blackMan;
            } else if (y >= 6) {
                columns_[x][y] = rotated ? blackMan : whiteMan;
            }
        }
    }
}

}  // namespace zanthmerlow::base
