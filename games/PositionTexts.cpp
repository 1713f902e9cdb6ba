/*
 * Reads and writes board positions as text in three formats: a normal FEN with '/'-separated rows,
 * a compact plugin string with no row separators, and draughts piece lists with a W and a B part.
 * Readers write piece ids into MxnBoardData row by row from the top, converting each text row with
 * toDataRow. They resolve characters through the piece set's display-character lookup, so only
 * physical pieces can be read. Writers walk the same order and ask the piece set for each square's
 * entry. Malformed input raises ArgumentException, except a plugin string of the wrong size, which
 * is logged and padded.
 */
#include "games/PositionTexts.h"

#include <cctype>
#include <vector>

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::games::PositionTexts {

using base::ArgumentException;
using base::Point;

namespace {

// Colour values compared with PieceInfo::getColor to pick the white or black list and letters.
constexpr int WHITE = 4;
constexpr int BLACK = 2;

const std::string NORMAL = "MxnBoardData<T>::readNormalFenString : ";
const std::string DRAUGHTS = "MxnBoardData<T>::readDraughtsFenString : ";
const std::string PIECES = "MxnBoardData<T>::readPiecesOfColor : ";

bool isDigit(char c) {
    // The cast keeps characters above 127 from reaching std::isdigit as negative values, which it
    // does not accept.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool isDigitAt(const std::string& text, std::size_t i) {
    return i < text.size() && isDigit(text[i]);
}

std::vector<std::string> splitRows(const std::string& placement) {
    // Starts with one empty row, so "" gives one row and "8/8/" gives three, the last one empty.
    std::vector<std::string> rows(1);
    for (char c : placement) {
        if (c == '/') {
            rows.emplace_back();
        } else {
            rows.back() += c;
        }
    }
    return rows;
}

// The number of squares a placement row describes; digits count one at a time.
int rowLength(const std::string& row) {
    int length = 0;
    for (char c : row) {
        // For example, "3p4" is 3 + 1 + 4 = 8 squares, while "10" counts as 1 + 0 = 1.
        length += isDigit(c) ? c - '0' : 1;
    }
    return length;
}

// Walks the squares from the top row down, each row from the left.
template <typename T>
class TextWalker {
public:
    explicit TextWalker(MxnBoardData<T>& board) : board_(board) {}

    bool atEnd() const { return row_ >= board_.getHeight(); }
    // Squares past the last square of the board are not stored.
    void put(T piece) {
        // Column and row keep advancing past the end, so the walker still counts how many squares
        // were supplied.
        if (!atEnd()) {
            board_.at(column_, board_.toDataRow(row_)) = piece;
        }
        if (++column_ == board_.getWidth()) {
            column_ = 0;
            ++row_;
        }
    }
    int column() const { return column_; }
    int row() const { return row_; }
    // True only when exactly width × height squares were put, for example 64 on an 8×8 board.
    bool endsExactly() const { return row_ == board_.getHeight() && column_ == 0; }

private:
    MxnBoardData<T>& board_;
    int column_ = 0;
    int row_ = 0;
};

}  // namespace

template <typename T>
void readPositionText(MxnBoardData<T>& board, const std::string& text, int fenType,
                      const std::string& className) {
    switch (fenType) {
        case FenType::NORMAL_FEN:
            readNormalFenString(board, text);
            break;
        case FenType::PLUGIN_FEN:
            readPluginFenString(board, text);
            break;
        case FenType::DRAUGHTS_FEN:
            readDraughtsFenString(board, text);
            break;
        default:
            throw ArgumentException(className + " constructor : unknown fenType!");
    }
}

template <typename T>
void readNormalFenString(MxnBoardData<T>& board, std::string text) {
    // Only the text before the first space is the placement. Without a space, find returns npos
    // and substr takes the whole text.
    const std::vector<std::string> rows = splitRows(text.substr(0, text.find(' ')));
    if (static_cast<int>(rows.size()) != board.getHeight()) {
        throw ArgumentException(
            NORMAL + "row count differs from height_! rows.size()=" + std::to_string(rows.size()) +
            " height_=" + std::to_string(board.getHeight()) + " fen=" + text);
    }
    const auto pieceSet = board.getPieceSet();
    const T empty = pieceSet->getEmptyPiece();
    for (int r = 0; r < board.getHeight(); ++r) {
        const std::string& row = rows[r];
        const int length = rowLength(row);
        // Each row is checked before any of its squares is written, but rows above it are already
        // stored when a later row fails.
        if (length != board.getWidth()) {
            throw ArgumentException(NORMAL +
                                    "row length inconsistency! i=" + std::to_string(length) +
                                    " width_=" + std::to_string(board.getWidth()) + " fen=" + text);
        }
        const int y = board.toDataRow(r);
        int x = 0;
        for (char c : row) {
            if (isDigit(c)) {
                // A digit writes that many empty squares. Each other character is looked up as a
                // physical piece's display character, and the lookup throws if no piece has it.
                for (int n = 0; n < c - '0'; ++n) {
                    board.at(x++, y) = empty;
                }
            } else {
                board.at(x++, y) = pieceSet->getPieceByDisplayChar(c).getId();
            }
        }
    }
}

template <typename T>
void readDraughtsFenString(MxnBoardData<T>& board, std::string text) {
    // Trace for "W:WK5,6:B1": the first colon is at index 1 and the second at 7, giving the lists
    // "WK5,6" and "B1". The character before the first colon is not read here.
    const std::size_t first = text.find(':');
    if (first == std::string::npos) {
        throw ArgumentException(DRAUGHTS + "no colon!");
    }
    if (first != 1) {
        throw ArgumentException(DRAUGHTS + "1st colon at wrong place!");
    }
    const std::size_t second = text.find(':', 2);
    if (second == std::string::npos) {
        throw ArgumentException(DRAUGHTS + "no 2nd colon!");
    }
    const std::string lists[] = {text.substr(2, second - 2), text.substr(second + 1)};
    if (lists[0].empty() || lists[1].empty()) {
        throw ArgumentException(DRAUGHTS + "first or second color pieces is empty!");
    }
    for (const std::string& list : lists) {
        // Each list names its own colour by its first letter, so the two lists may come in either
        // order. Only the listed squares are written.
        if (list[0] != 'W' && list[0] != 'B') {
            throw ArgumentException(DRAUGHTS + "color pieces neither W or B!");
        }
        readPiecesOfColor(board, list.substr(1), list[0] == 'W' ? WHITE : BLACK);
    }
}

template <typename T>
void readPiecesOfColor(MxnBoardData<T>& board, std::string list, int color) {
    const MxnGameCore<T>& core = board.getGameCore();
    const base::MoveTextFormat format = core.getDefaultMoveTextFormat();
    const bool algebraic = format.coordinateFormat.isAlgebraic();
    const auto pieceSet = board.getPieceSet();
    // Set by 'K' for the square that follows, and cleared by that square or by any other
    // non-coordinate character such as a comma.
    bool king = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        std::string squareText;
        if (c == 'K') {
            // A trailing 'K' has no square to crown, so it is rejected.
            if (i + 1 == list.size()) {
                throw ArgumentException(PIECES + "too few characters!");
            }
            king = true;
            continue;
        }
        if (std::islower(static_cast<unsigned char>(c))) {
            if (!algebraic) {
                throw ArgumentException(PIECES +
                                        "format is not algebraic, but found lowercase alpha!");
            }
            if (!isDigitAt(list, i + 1)) {
                throw ArgumentException(PIECES + "algebraic x coordinate not followed by digit!");
            }
            // An algebraic square is a lowercase letter and one or two digits, such as "c3" or
            // "j10". A numeric square is one or two digits, such as "45".
            squareText = list.substr(i, isDigitAt(list, i + 2) ? 3 : 2);
        } else if (isDigit(c)) {
            if (algebraic) {
                throw ArgumentException(PIECES +
                                        "format is algebraic, but found numeric coordinate!");
            }
            squareText = list.substr(i, isDigitAt(list, i + 1) ? 2 : 1);
        } else {
            king = false;
            continue;
        }
        // Skips the rest of the square's characters. With the loop's increment, i then moves from
        // the '4' of "45" to the character after the '5'.
        i += squareText.size() - 1;
        // Square names come from the host: one outside the board must not be written.
        const Point square = core.stringToSquare(squareText, format);
        if (!board.contains(square)) {
            throw ArgumentException(PIECES + "square " + squareText + " is outside the board!");
        }
        // Kings use K or k and other pieces M or m, uppercase for white. The set needs physical
        // pieces with these display characters, or the lookup throws.
        const char letter = color == WHITE ? (king ? 'K' : 'M') : (king ? 'k' : 'm');
        board.at(square) = pieceSet->getPieceByDisplayChar(letter).getId();
        king = false;
    }
}

template <typename T>
void readPluginFenString(MxnBoardData<T>& board, std::string text) {
    const auto pieceSet = board.getPieceSet();
    const T empty = pieceSet->getEmptyPiece();
    TextWalker<T> walker(board);
    // Up to two digits form one run of empties: "12" puts 12, while "123" is a run of 12 followed
    // by a run of 3.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            walker.put(pieceSet->getPieceByDisplayChar(text[i]).getId());
            continue;
        }
        int count = text[i] - '0';
        if (isDigitAt(text, i + 1)) {
            count = count * 10 + (text[++i] - '0');
        }
        for (int n = 0; n < count; ++n) {
            walker.put(empty);
        }
    }
    // Trace on an 8×8 board with text "60": 60 empties leave the walker at row 7, column 4. The
    // warning is logged and four more empties fill the board. Squares beyond the board are dropped
    // by put instead.
    if (walker.endsExactly()) {
        return;
    }
    base::SimpleLog::writeLevel4(base::LogMessage(
        "Warning: fen size not consistent! pluginFen=" + text +
            " i=" + std::to_string(walker.column()) + " jFromTop=" + std::to_string(walker.row()),
        214, "MxnBoardData<T>::readPluginFenString", 67, "Warning"));
    while (!walker.atEnd()) {
        walker.put(empty);
    }
}

template <typename T>
std::string toPluginFenString(const MxnBoardData<T>& board) {
    const auto pieceSet = board.getPieceSet();
    std::string text;
    // Every square whose entry prints as '.' counts as empty. Runs continue across row ends, so
    // three dots ending one row and two starting the next give "5".
    int run = 0;
    for (int row = 0; row < board.getHeight(); ++row) {
        const int y = board.toDataRow(row);
        for (int x = 0; x < board.getWidth(); ++x) {
            const char c = pieceSet->getPiece(board.at(x, y)).getDisplayChar();
            if (c == '.') {
                ++run;
                continue;
            }
            if (run > 0) {
                text += std::to_string(run);
                run = 0;
            }
            text += c;
        }
    }
    return run > 0 ? text + std::to_string(run) : text;
}

template <typename T>
std::string toDraughtsPiecesString(const MxnBoardData<T>& board,
                                   const base::MoveTextFormat& format) {
    const auto pieceSet = board.getPieceSet();
    std::string lists[2];
    for (int row = 0; row < board.getHeight(); ++row) {
        const int y = board.toDataRow(row);
        for (int x = 0; x < board.getWidth(); ++x) {
            const PieceInfo<T>& piece = pieceSet->getPiece(board.at(x, y));
            // Squares whose entry has neither colour are left out of both lists.
            if (piece.getColor() != WHITE && piece.getColor() != BLACK) {
                continue;
            }
            std::string& list = lists[piece.getColor() == WHITE ? 0 : 1];
            // Entries are comma-separated, kings are prefixed with K, and squares are always named
            // with both file and rank.
            list += list.empty() ? "" : ",";
            list += piece.isCrown() ? "K" : "";
            list += board.getGameCore().squareToString(Point(x, y), true, true, format);
        }
    }
    // A colour with no pieces still gets its letter, so a board with no black pieces gives text
    // ending in ":B".
    return "W" + lists[0] + ":B" + lists[1];
}

// The templates are defined in this file, so each mask width is instantiated explicitly here.
#define ZM_POSITION_TEXTS(T)                                                                       \
    template void readPositionText(MxnBoardData<T>&, const std::string&, int, const std::string&); \
    template void readNormalFenString(MxnBoardData<T>&, std::string);                              \
    template void readDraughtsFenString(MxnBoardData<T>&, std::string);                            \
    template void readPiecesOfColor(MxnBoardData<T>&, std::string, int);                           \
    template void readPluginFenString(MxnBoardData<T>&, std::string);                              \
    template std::string toPluginFenString(const MxnBoardData<T>&);                                \
    template std::string toDraughtsPiecesString(const MxnBoardData<T>&,                            \
                                                const base::MoveTextFormat&);

ZM_POSITION_TEXTS(unsigned char)
ZM_POSITION_TEXTS(unsigned short)

}  // namespace zanthmerlow::games::PositionTexts
