/*
 * Implements the chess behaviour that the chess cores share. It checks the board size on
 * construction and decides which start types have an initial position. It also builds the
 * description text, resolves default and numeric notation choices and writes the PGN piece-letter
 * table. Each position factory builds a FixChessPosition<8, 8>, from a start type, a sensor scan
 * or a FEN text. Construction and destruction each write a level-5 log entry.
 */
#include "games/BaseChessCore.h"

#include <cctype>
#include <sstream>

#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "base/InitialPositionTypes.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "games/FixChessPosition.h"

namespace zanthmerlow::games {

using base::CoordinateFormat;
using base::InitialPositionTypes;
using base::NotationFormat;

namespace {

constexpr int SENDER_ID = 67;

// The bounds are inclusive on each side, so 4x4 and 52x52 pass while 3x8 or 8x53 are refused.
bool isValidSize(int size) {
    return size >= 4 && size <= 52;
}

}  // namespace

BaseChessCore::BaseChessCore(const base::MxnLayout& layout)
    : MxnGameCore<unsigned short>(layout), pieceSet_(new ChessPieceSet()) {
    // This runs after the base and the piece set are built; a refused layout throws
    // ArgumentException, so nothing is logged.
    if (!isValidSize(layout.getWidth()) || !isValidSize(layout.getHeight())) {
        throw base::ArgumentException("Incorrect size! Width and height must be between 4 and 52.");
    }
    base::SimpleLog::writeLevel5(
        base::LogMessage("BaseChessCore constructed", SENDER_ID, "Chess", 10, "Constructor"));
}

BaseChessCore::~BaseChessCore() {
    base::SimpleLog::writeLevel5(
        base::LogMessage("BaseChessCore freed", SENDER_ID, "Chess", 11, "Destructor"));
}

base::MoveTextFormat BaseChessCore::getGameFileMoveTextFormat() const {
    // Readers take a lower-case letter for a file: "bb6" would be the pawn move b7-b6.
    base::MoveTextFormat format = getDefaultMoveTextFormat();
    // Adds an entry for each black piece, from its display letter to the upper-case form, so black
    // moves are written with the same letters as white ones.
    for (const unsigned short piece :
         {ChessPieceSet::BLACK_PAWN, ChessPieceSet::BLACK_KNIGHT, ChessPieceSet::BLACK_BISHOP,
          ChessPieceSet::BLACK_ROOK, ChessPieceSet::BLACK_QUEEN, ChessPieceSet::BLACK_KING}) {
        const char letter = pieceSet_->getPiece(piece).getDisplayChar();
        format.pieceTranslationTable.emplace(
            letter,
            std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))));
    }
    return format;
}

// INIT_DEFAULT is offered only for cores without a random start, and INIT_RANDOM only for those
// with one. Detect and setup are always offered, and any other value throws.
bool BaseChessCore::hasInitialPosition(int startType) const {
    switch (startType) {
        case InitialPositionTypes::INIT_DEFAULT:
            return !hasRandomInitialPosition();
        case InitialPositionTypes::INIT_DETECT:
        case InitialPositionTypes::INIT_SETUP:
            return true;
        case InitialPositionTypes::INIT_RANDOM:
            return hasRandomInitialPosition();
        default:
            throw base::ApplicationException(
                "BaseChessCore::hasInitialPosition: Unknown startType!");
    }
}

std::string BaseChessCore::getDescription() const {
    std::ostringstream text;
    text << getName() << "\nChess.\nIt is played on a rectangular " << getLayout().toString()
         << " board.\n";
    if (hasRandomInitialPosition()) {
        text << "The initial position is randomly chosen.\n";
    }
    text << "\n";
    // Above debug level 4, the text also lists the pieces and the size in bytes of the position
    // object.
    if (base::Debug::getLevel() > 4) {
        text << "PieceInfo list: \n";
        pieceSet_->writePieces(text);
        text << "Position size: " << sizeof(FixChessPosition<8, 8>) << "\n";
    }
    return text.str();
}

// Default becomes Short, and every other format passes through unchanged.
NotationFormat BaseChessCore::resolveNotationFormat(const NotationFormat& format) const {
    return format == NotationFormat::Default ? NotationFormat::Short : format;
}

CoordinateFormat BaseChessCore::resolveCoordinateFormat(const CoordinateFormat& format) const {
    // Default becomes AlgebraicBottomUp, and NumericAuto, NumericWhite and NumericBlack all become
    // NumericAll. Any other format is kept as it is.
    if (format == CoordinateFormat::Default) {
        return CoordinateFormat::AlgebraicBottomUp;
    }
    if (format == CoordinateFormat::NumericAuto || format == CoordinateFormat::NumericWhite ||
        format == CoordinateFormat::NumericBlack) {
        return CoordinateFormat::NumericAll;
    }
    return format;
}

base::PositionValHandle BaseChessCore::createChessInitialPosition(
    base::GameCoreRefHandle self, int startType, const std::string& className) const {
    // A setup start is refused here, and the error text points the caller to a position built from
    // a scan.
    if (startType == InitialPositionTypes::INIT_SETUP) {
        throw base::ArgumentException(className +
                                      "::createInitialPosition : startType cannot be INIT_SETUP. "
                                      "Use a scan position instead.");
    }
    return base::PositionValHandle(new FixChessPosition<8, 8>(self, startType));
}

base::PositionValHandle BaseChessCore::createChessPositionFromSensorBoard(
    base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const {
    return base::PositionValHandle(new FixChessPosition<8, 8>(self, sensorBoard));
}

base::PositionValHandle BaseChessCore::createChessPositionFromText(
    base::GameCoreRefHandle self, const std::string& text, int fenType,
    bool ignoreExtraFenFields) const {
    // The FEN type and the flag for extra fields are passed to the position as they are.
    return base::PositionValHandle(
        new FixChessPosition<8, 8>(self, text, fenType, ignoreExtraFenFields));
}

}  // namespace zanthmerlow::games
