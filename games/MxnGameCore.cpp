/*
 * Implements the coordinate side of every rectangular game core. It turns a board square into
 * algebraic or numeric text in the format's coordinate system, parses text back through the shared
 * notation helper, translates piece characters, and logs creation and destruction at high debug
 * levels. Every numbering counts rows from the top through rowFromTop, so the subclass's origin
 * answers decide how data rows become ranks and numbers.
 */
#include "games/MxnGameCore.h"

#include <utility>

#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "games/SquareNotation.h"

namespace zanthmerlow::games {

using base::CoordinateFormat;

namespace {

void logLifecycle(const char* text, int msgTypeId, const char* msgTypeName) {
    // Nothing is logged at debug level 5 or below, so normal runs pay only for the level check.
    if (base::Debug::getLevel() > 5) {
        base::SimpleLog::writeAlways(
            base::LogMessage(text, 9, "MxnGameCore", msgTypeId, msgTypeName));
    }
}

std::string fileText(int x) {
    // Columns 0 to 25 give a to z, 26 to 51 give A to Z, and any other value gives '?'. For
    // example, x 27 gives "B".
    if (x >= 0 && x < 26) {
        return std::string(1, static_cast<char>('a' + x));
    }
    if (x >= 26 && x < 52) {
        return std::string(1, static_cast<char>('A' + x - 26));
    }
    return "?";
}

}  // namespace

template <typename T>
MxnGameCore<T>::MxnGameCore(base::MxnLayout layout) : layout_(std::move(layout)) {
    logLifecycle("MxnGameCore created", 10, "Constructor");
}

template <typename T>
MxnGameCore<T>::~MxnGameCore() {
    logLifecycle("MxnGameCore freed", 11, "Destructor");
}

template <typename T>
std::string MxnGameCore<T>::getDescription() const {
    return this->getName() + " Layout: " + layout_.toString();
}

template <typename T>
std::string MxnGameCore<T>::translatePieceChar(char pieceChar, base::MoveTextFormat format) {
    const auto found = format.pieceTranslationTable.find(pieceChar);
    // A character with no entry in the table passes through unchanged as a one-character string.
    return found == format.pieceTranslationTable.end() ? std::string(1, pieceChar) : found->second;
}

template <typename T>
std::string MxnGameCore<T>::squareToString(base::Point square, bool withFile, bool withRank,
                                           base::MoveTextFormat format) const {
    const CoordinateFormat& coordinates = format.coordinateFormat;
    const int width = layout_.getWidth();
    const int height = layout_.getHeight();
    if (coordinates == CoordinateFormat::AlgebraicBottomUp ||
        coordinates == CoordinateFormat::AlgebraicTopDown) {
        std::string text = withFile ? fileText(square.x) : "";
        if (withRank) {
            const int top = rowFromTop(square.y);
            const bool bottomUp = coordinates == CoordinateFormat::AlgebraicBottomUp;
            // Bottom-up ranks count from the bottom and top-down ranks from the top. For example,
            // with height 8 the top row is "8" in the first and "1" in the second.
            text += std::to_string(bottomUp ? height - top : top + 1);
        }
        return text;
    }
    // Default and NumericAuto leave the square out of the text entirely.
    if (coordinates == CoordinateFormat::Default || coordinates == CoordinateFormat::NumericAuto) {
        return "";
    }
    // Every numeric format requires an even width and height; any odd side throws
    // ApplicationException.
    if (width % 2 != 0 || height % 2 != 0) {
        throw base::ApplicationException(
            "Cannot calculate numeric coordinates for odd board sizes!");
    }
    const int top = rowFromTop(square.y);
    if (coordinates == CoordinateFormat::NumericAll) {
        // NumericAll numbers every square from the top-left. For example, width 8, top row 1 and x
        // 2 give 8 + 2 + 1 = 11.
        return std::to_string(top * width + square.x + 1);
    }
    if (coordinates == CoordinateFormat::NumericBlackBottomRightUp) {
        // Numbers pairs of squares from the bottom-right. On 10x10 the bottom row at x 9 gives 50
        // - 45 - 4 = 1, and the top row gives 46 to 50.
        return std::to_string(width * height / 2 - top * (width / 2) - square.x / 2);
    }
    // Every other numeric format counts pairs from the top-left, and x / 2 folds both columns of a
    // pair into one number. On 10x10, x 0 and x 1 of the top row both give 1, and top row 9 at x 8
    // gives 45 + 4 + 1 = 50.
    return std::to_string(top * (width / 2) + square.x / 2 + 1);
}

template <typename T>
base::Point MxnGameCore<T>::stringToSquare(std::string text, base::MoveTextFormat format) const {
    return games::stringToSquare(text, format, layout_, hasTopLeftOrigin());
}

template <typename T>
int MxnGameCore<T>::rowFromTop(int y) const {
    // A core that answers true to both origins is read as top-left. One that answers neither
    // throws with a message naming squareToString, whichever caller reached it.
    if (hasTopLeftOrigin()) {
        return y;
    }
    if (hasBottomLeftOrigin()) {
        return layout_.getHeight() - 1 - y;
    }
    throw base::ApplicationException(
        "MxnGameCore<T>::squareToString : neither top-left or bottom-left origin!");
}

template class MxnGameCore<unsigned char>;
template class MxnGameCore<unsigned short>;

}  // namespace zanthmerlow::games
