/*
 * Tests how InternationalChessCore reads and writes FEN through ChessPosition. It covers a
 * placement alone or with all six fields, which fields are read and which ignored, and the exact
 * error text for malformed fields. It also shows how a square holding several possible pieces, or
 * a changed turn, appears when the position is written back. The fixture reads every FEN through
 * one core, with ignoreExtraFields false unless a test passes true.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/InitialPositionTypes.h"
#include "base/ThrowsWithText.h"
#include "games/InternationalChessCore.h"
#include "support/ChessTestSupport.h"

namespace zanthmerlow::games {
namespace {

using base::ArgumentException;
using base::GameCoreRefHandle;
using base::PositionValHandle;
using testsupport::asChess;

// Placement field of the standard start, used to build the full FEN strings below.
const std::string START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

class ChessFenTest : public ::testing::Test {
protected:
    PositionValHandle read(const std::string& fen, bool ignoreExtraFields = false) {
        return core_.createPositionFromFen(fen, ignoreExtraFields);
    }
    // Passes when reading the FEN fails with exactly this text.
    ::testing::AssertionResult refused(const std::string& fen, const std::string& text) {
        return throwsWithText<ArgumentException>([&] { read(fen); }, text);
    }

    GameCoreRefHandle core_{new InternationalChessCore()};
};

TEST_F(ChessFenTest, StandardStartIsWrittenWithZeroCounters) {
    const PositionValHandle start =
        core_.createInitialPosition(base::InitialPositionTypes::INIT_DEFAULT);
    // The start is written with turn w, no en-passant square and both counters 0.
    EXPECT_EQ(start.toString(), START + " w KQkq - 0 0");
}

TEST_F(ChessFenTest, PlacementAloneLeavesTurnEnPassantAndCastlingUnknown) {
    const PositionValHandle position = read(START);
    // An unknown turn and en passant are written as ?, while castling is still written as KQkq.
    EXPECT_EQ(position.toString(), START + " ? KQkq ? 0 0");
    EXPECT_EQ(position.getTurn(), UNKNOWN);
}

TEST_F(ChessFenTest, TurnAndEnPassantFieldsAreRead) {
    struct Case {
        const char* turn;
        const char* enPassant;
        int turnValue;
        int file;
    };
    // The turn letter is read case-insensitively and a whole word is accepted. An en-passant
    // square on row 3 or 6 gives its file counted from a = 0, so e3 and e6 both give 4. The ! row
    // shows a turn character that yields 0 instead of an error.
    const Case cases[] = {
        {"w", "-", WHITE, EnPassantFile::NONE},
        {"W", "e3", WHITE, 4},
        {"white", "e6", WHITE, 4},
        {"b", "a3", BLACK, 0},
        {"n", "h6", NEUTRAL, 7},
        {"?", "?", UNKNOWN, EnPassantFile::UNKNOWN},
        {"!", "-", 0, EnPassantFile::NONE},
    };
    for (const Case& c : cases) {
        const std::string fen = START + " " + c.turn + " KQkq " + c.enPassant + " 3 17";
        const PositionValHandle position = read(fen);
        EXPECT_EQ(position.getTurn(), c.turnValue) << fen;
        EXPECT_EQ(asChess(position).getEnPassantFile().getValue(), c.file) << fen;
    }
}

TEST_F(ChessFenTest, CastlingFieldIsNeverRead) {
    // Whatever the castling field holds, even digits, it is accepted, the availability stays
    // ambiguous and KQkq is written back.
    for (const char* castling : {"-", "Kq", "AHah", "123"}) {
        const PositionValHandle position = read(START + " w " + castling + " - 0 0");
        EXPECT_TRUE(asChess(position).getCastlingAvailability().isAmbiguous()) << castling;
        EXPECT_EQ(position.toString(), START + " w KQkq - 0 0");
    }
}

TEST_F(ChessFenTest, FieldCountErrors) {
    const std::string prefix =
        "ChessPosition::readNormalFenData: normalFen doesn't have six fields! normalFen=";
    // A trailing space, a doubled space inside, four fields and two fields each fail the
    // field-count check, and the message ends with the whole FEN as given.
    for (const std::string& fen :
         {START + " w KQkq - 0 0 ", START + " w  KQkq - 0 0", START + " w KQkq -", START + " w"}) {
        EXPECT_TRUE(refused(fen, prefix + fen)) << fen;
    }
}

TEST_F(ChessFenTest, TurnFieldErrors) {
    EXPECT_TRUE(refused(START + " x KQkq - 0 0",
                        "TwoPTurnState constructor from char : unknown character! Is x"));
    // Two spaces leave an empty turn field among six, which is caught before the character check
    // and has its own message.
    EXPECT_TRUE(
        refused(START + "  KQkq - 0 0", "ChessPosition::readNormalFenData : empty turn field!"));
}

TEST_F(ChessFenTest, EnPassantFieldErrors) {
    // A lone file letter, a two-digit row and an empty field fail the format check, which comes
    // before the range check.
    for (const char* field : {"e", "e10", ""}) {
        EXPECT_TRUE(refused(START + " w KQkq " + field + " 0 0",
                            std::string("ChessPosition::readNormalFenData : bad en-passant "
                                        "format: ") +
                                field))
            << field;
    }
    // i lies beyond width 8 and uppercase E lies outside a to h, so both pass the format check but
    // fail the range check, whose message also gives the width.
    for (const char* field : {"i3", "E3"}) {
        EXPECT_TRUE(refused(START + " w KQkq " + field + " 0 0",
                            std::string("ChessPosition::readNormalFenData : en-passant location "
                                        "out of range: ") +
                                field + " while width_=8"))
            << field;
    }
}

TEST_F(ChessFenTest, IgnoringExtraFieldsAcceptsNonsense) {
    // With ignoreExtraFields true only the placement is parsed, so the invalid turn, castling and
    // en-passant fields and the non-numeric counters are all accepted.
    const PositionValHandle position = read(START + " x ?? e10 a b", true);
    EXPECT_EQ(position.toString(), START + " ? KQkq ? 0 0");
}

TEST_F(ChessFenTest, SetsOfPiecesAreWrittenAsQuestionMarksAndNotReadBack) {
    PositionValHandle position = read("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    // at(0, 0) is the square FEN writes first. A square holding two possible pieces is written as
    // ?, and reading ? in a placement is refused.
    asChess(position).getBoardData().at(0, 0) = ChessPieceSet::EMPTY | ChessPieceSet::BLACK_ROOK;
    EXPECT_EQ(position.toString().substr(0, 9), "?3k3/8/8/");
    EXPECT_THROW(read("?3k3/8/8/8/8/8/8/4K3"), ArgumentException);
}

TEST_F(ChessFenTest, EnPassantIsWrittenForTheTurn) {
    // Only the en-passant file is kept. Writing puts it on row 3 or 6 according to the turn, and
    // as - or ? for a neutral or unknown turn; castling and counters are still written as KQkq and
    // 0 0.
    PositionValHandle position = read("4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1");
    EXPECT_EQ(position.toString(), "4k3/8/8/8/4P3/8/8/4K3 b KQkq e3 0 0");
    position.setTurn(WHITE);
    EXPECT_EQ(position.toString(), "4k3/8/8/8/4P3/8/8/4K3 w KQkq e6 0 0");
    position.setTurn(NEUTRAL);
    EXPECT_EQ(position.toString(), "4k3/8/8/8/4P3/8/8/4K3 n KQkq - 0 0");
    position.setTurn(UNKNOWN);
    EXPECT_EQ(position.toString(), "4k3/8/8/8/4P3/8/8/4K3 ? KQkq ? 0 0");
}

}  // namespace
}  // namespace zanthmerlow::games
