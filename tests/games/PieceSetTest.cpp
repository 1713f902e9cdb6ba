/*
 * Checks PieceSet lookups and text. getPiece finds an entry by mask, follows aliases, falls back
 * to the Unknown entry and throws on alias loops or when Unknown is missing; getPieceBySensorCode
 * and getPieceByDisplayChar find physical pieces. OddPieceSet supplies the irregular entries and
 * ChessPieceSet and DraughtsPieceSet the real ones. The last tests cover entry text, default
 * PieceInfo, unsupported template methods and the bit-count helpers.
 */
#include "games/PieceSet.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/ApplicationException.h"
#include "games/ChessPieceSet.h"
#include "games/DraughtsPieceSet.h"

namespace zanthmerlow::games {
namespace {

// A small set with the awkward entries no game has: a self alias, an alias chain, a cycle, and
// optionally no Unknown entry.
class OddPieceSet : public PieceSet<unsigned char> {
public:
    // Read against the texts in TextOfAnEntry, an entry gives the id, a field not checked here,
    // the display char, name, sensor code, alias, pawn flag and uppercase flag; the two entries
    // with id 2 and the two with sensor code 1 make the duplicate cases.
    explicit OddPieceSet(bool withUnknown) : PieceSet<unsigned char>(true) {
        addPieces({
            {1, 1, '.', "Empty", 0, NO_ALIAS, 0, 0, u' ', u' ', 0},
            {2, 4, 'A', "Stone", 1, NO_ALIAS, 1, 0, u' ', u' ', 0},
            {2, 4, 'Z', "Second Stone", 9, NO_ALIAS, 0, 0, u' ', u' ', 0},
            {8, 4, 'B', "Late Stone", 1, NO_ALIAS, 1, 0, u' ', u' ', 0},
            {16, 7, 'S', "Self", 2, 16, 0, 0, u' ', u' ', 0},
            {32, 7, 'C', "Chain", 3, 64, 0, 0, u' ', u' ', 0},
            {64, 7, 'D', "Chained", 4, 2, 0, 0, u' ', u' ', 0},
            {65, 7, 'x', "Cycle x", 5, 66, 0, 0, u' ', u' ', 0},
            {66, 7, 'y', "Cycle y", 6, 65, 0, 0, u' ', u' ', 0},
            {'Q', 7, 'q', "Printable", 7, 'R', 0, 1, u' ', u' ', 0},
        });
        // Without this entry getUnknownPiece still returns 7 but no entry has that id, which is
        // the case WithoutUnknownEntryAMissingMaskIsRefused checks.
        if (withUnknown) {
            addPiece({7, 7, '?', "Unknown", NO_SENSOR_CODE, NO_ALIAS, 0, 0, u' ', u' ', 0});
        }
    }

    unsigned char getEmptyPiece() const override { return 1; }
    unsigned char getUnknownPiece() const override { return 7; }
    bool isValidMask(unsigned char) const override { return true; }
    int countPieces(unsigned char mask) const override { return countBits(mask); }
};

// Only the given exception type is caught and its text compared; ADD_FAILURE lets the test go on
// when nothing is thrown, and any other exception leaves the lambda and fails the test.
template <typename Exception, typename Call>
void expectError(Call call, const char* text) {
    try {
        call();
        ADD_FAILURE() << "no exception, expected: " << text;
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), text);
    }
}

TEST(PieceSetTest, OnlyBitmaskedSetsExist) {
    class Refused : public PieceSet<unsigned short> {
    public:
        Refused() : PieceSet<unsigned short>(false) {}
        unsigned short getEmptyPiece() const override { return 1; }
        unsigned short getUnknownPiece() const override { return 1; }
        bool isValidMask(unsigned short) const override { return true; }
        int countPieces(unsigned short) const override { return 0; }
    };
    expectError<base::ApplicationException>([] { Refused(); }, "Indexed piece sets are obsolete!");
}

// Masks with no entry of their own, such as two rooks or two pawns together, fall back to Unknown;
// mask 0 has its own entry in chess but falls to Unknown in draughts.
TEST(PieceSetTest, MasksWithoutAnEntryAreUnknown) {
    const ChessPieceSet chess;
    EXPECT_EQ(chess.getPiece(0).getName(), "Impossible");
    EXPECT_EQ(chess.getPiece(ChessPieceSet::WHITE_ROOK).getName(), "White Rook");
    EXPECT_EQ(chess.getPiece(ChessPieceSet::WHITE_ROOK | ChessPieceSet::BLACK_ROOK).getName(),
              "Unknown");
    EXPECT_EQ(chess.getPiece(ChessPieceSet::WHITE_PAWN | ChessPieceSet::BLACK_PAWN).getName(),
              "Unknown");
    const DraughtsPieceSet draughts(true, true);
    EXPECT_EQ(draughts.getPiece(0).getName(), "Unknown");
}

// Mask 32 aliases 64, which aliases 2, so both end at Stone.
TEST(PieceSetTest, MaskLookupFollowsAliases) {
    const OddPieceSet set(true);
    EXPECT_EQ(set.getPiece(32).getName(), "Stone");
    EXPECT_EQ(set.getPiece(64).getName(), "Stone");
    // The first entry of an id stays.
    EXPECT_EQ(set.getPiece(2).getDisplayChar(), 'A');
    // An alias that names no entry ends as Unknown.
    EXPECT_EQ(set.getPiece('Q').getName(), "Unknown");
}

// Sensor code 2 reaches Self, whose alias is its own id 16, and ids 65 and 66 alias each other;
// each lookup throws naming its method instead of looping.
TEST(PieceSetTest, AliasLoopsAreRefusedInsteadOfEndless) {
    const OddPieceSet set(true);
    expectError<base::ArgumentException>([&] { set.getPieceBySensorCode(2); },
                                         "PieceSet<T>::getPieceBySensorCode : alias recursion");
    expectError<base::ArgumentException>([&] { set.getPiece(16); },
                                         "PieceSet<T>::getPiece : alias recursion");
    expectError<base::ArgumentException>([&] { set.getPiece(65); },
                                         "PieceSet<T>::getPiece : alias recursion");
}

// Mask 12 is 8 | 4 and has no entry, and with no Unknown entry the lookup throws, while a mask
// that has an entry is still found.
TEST(PieceSetTest, WithoutUnknownEntryAMissingMaskIsRefused) {
    const OddPieceSet set(false);
    expectError<base::ArgumentException>(
        [&] { set.getPiece(12); },
        "Bitmasked piece; piece not found and unknown not found as well!");
    EXPECT_EQ(set.getPiece(2).getName(), "Stone");
}

struct SensorCase {
    int code;
    const char* name;  // nullptr: refused
};

const char* const NO_PHYSICAL_PIECE =
    "PieceSet<T>::getPieceBySensorCode: No physical piece found with the requested sensorCode!";

// A null name means the code must be refused with NO_PHYSICAL_PIECE; following the signed 8-bit
// rule, 255 finds the same entry as -1 and 253 the same as -3.
TEST(PieceSetTest, SensorCodesOfTheBoard) {
    const ChessPieceSet chess;
    const DraughtsPieceSet draughts(true, true);
    const struct {
        const PieceSet<unsigned short>* set;
        SensorCase sensor;
    } cases[] = {
        {&chess, {-3, "Nonempty"}},
        {&draughts, {-3, "Nonempty"}},
        {&chess, {-2, nullptr}},
        {&draughts, {-2, nullptr}},
        {&chess, {0, "Empty"}},
        {&chess, {13, "Draw"}},
        {&chess, {16, nullptr}},
        {&chess, {-1, nullptr}},
        {&draughts, {-1, "Inaccessible"}},
        // Codes are bytes compared as signed 8-bit values.
        {&draughts, {255, "Inaccessible"}},
        {&chess, {253, "Nonempty"}},
        {&chess, {100, nullptr}},
        {&chess, {257, nullptr}},
        {&chess, {-200, nullptr}},
        {&draughts, {2, nullptr}},
    };
    for (const auto& c : cases) {
        if (c.sensor.name != nullptr) {
            EXPECT_EQ(c.set->getPieceBySensorCode(c.sensor.code).getName(), c.sensor.name)
                << c.sensor.code;
        } else {
            expectError<base::ArgumentException>(
                [&] { c.set->getPieceBySensorCode(c.sensor.code); }, NO_PHYSICAL_PIECE);
        }
    }
}

// Sensor code 1 belongs to Stone (id 2) and Late Stone (id 8) and the higher id wins; code 3
// reaches Chain, whose aliases 64 then 2 end at Stone.
TEST(PieceSetTest, SensorCodeLookupTakesTheHighestIdAndFollowsAliases) {
    const OddPieceSet set(true);
    EXPECT_EQ(set.getPieceBySensorCode(1).getName(), "Late Stone");
    EXPECT_EQ(set.getPieceBySensorCode(3).getName(), "Stone");
    // The second entry of id 2 was dropped with its sensor code.
    expectError<base::ArgumentException>([&] { set.getPieceBySensorCode(9); }, NO_PHYSICAL_PIECE);
}

// '?' is the display char of the chess Unknown entry, yet it is refused like '!' and 'X', since
// per its message the lookup finds only physical pieces.
TEST(PieceSetTest, DisplayCharactersOfPhysicalPieces) {
    const ChessPieceSet chess;
    EXPECT_EQ(chess.getPieceByDisplayChar('k').getId(), ChessPieceSet::BLACK_KING);
    EXPECT_EQ(chess.getPieceByDisplayChar('*').getName(), "Nonempty");
    for (char unreadable : {'?', '!', 'X'}) {
        expectError<base::ArgumentException>(
            [&] { chess.getPieceByDisplayChar(unreadable); },
            "No physical piece found with the requested displayChar!");
    }
}

// Missing sensor codes and aliases print as N/A; in the unsigned char set a printable id shows as
// a quoted character, so id 32 is a quoted space, alias 64 shows as @, and id 2 prints as a
// number.
TEST(PieceSetTest, TextOfAnEntry) {
    const ChessPieceSet chess;
    EXPECT_EQ(chess.getPiece(ChessPieceSet::EMPTY).toString(),
              "Empty Id=1 DisplayChar='.' SensorCode=0 Alias=N/A Pawn=false Uppercase=false");
    EXPECT_EQ(chess.getPiece(ChessPieceSet::UNKNOWN).toString(),
              "Unknown Id=65535 DisplayChar='?' SensorCode=N/A Alias=N/A Pawn=false "
              "Uppercase=false");
    const OddPieceSet odd(true);
    EXPECT_EQ(odd.getPiece(2).toString(),
              "Stone Id=2 DisplayChar='A' SensorCode=1 Alias=N/A Pawn=true Uppercase=false");
    // Entries with an alias are reached only through the list of pieces.
    std::ostringstream list;
    odd.writePieces(list);
    EXPECT_NE(list.str().find("\nPrintable Id='Q' DisplayChar='q' SensorCode=7 Alias=R Pawn=false "
                              "Uppercase=true\n"),
              std::string::npos);
    EXPECT_NE(list.str().find("\nChain Id=' ' DisplayChar='C' SensorCode=3 Alias=@ Pawn=false "
                              "Uppercase=false\n"),
              std::string::npos);
}

// writePieces goes by id, so Unknown (7) falls between Stone (2) and Late Stone (8) and Printable
// ('Q', 81) comes last; the second entry with id 2 is absent.
TEST(PieceSetTest, WritesEveryEntryInIdOrder) {
    const OddPieceSet set(true);
    std::ostringstream text;
    set.writePieces(text);
    std::istringstream lines(text.str());
    std::string line;
    std::vector<std::string> names;
    while (std::getline(lines, line)) {
        // Each line starts with the name, which ends where " Id=" begins.
        names.push_back(line.substr(0, line.find(" Id=")));
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Empty", "Stone", "Unknown", "Late Stone", "Self", "Chain",
                                        "Chained", "Cycle x", "Cycle y", "Printable"}));
}

TEST(PieceSetTest, DefaultPieceInfo) {
    const PieceInfo<unsigned short> info;
    EXPECT_EQ(info.getId(), 0);
    EXPECT_EQ(info.getColor(), 7);
    EXPECT_EQ(info.getDisplayChar(), ' ');
    EXPECT_FALSE(info.hasSensorCode());
    EXPECT_FALSE(info.hasAlias());
    EXPECT_FALSE(info.isPawn() || info.isUppercase() || info.isCrown());
}

// The base template answers false to isMagicPiece but throws NotSupportedException for the magic
// colour and for font border characters.
TEST(PieceSetTest, TemplateRefusesBordersAndMagicPieces) {
    const OddPieceSet set(true);
    EXPECT_FALSE(set.isMagicPiece(2));
    expectError<base::NotSupportedException>([&] { set.getMagicPieceColor(2); },
                                             "PieceSet<T>::getMagicPieceColor : not supported!");
    expectError<base::NotSupportedException>(
        [&] { set.getFontBorderChar(base::Point(0, 1), base::FontDiagramSettings(1, false)); },
        "PieceSet::getFontBorderChar : operation not supported!");
}

// The helpers count set bits: 0 has none, 0x8000 and 0x80 have one, 6 is 110 in binary with two,
// and -1 has all bits set.
TEST(PieceSetTest, MaskBitTests) {
    EXPECT_FALSE(hasOnePiece(static_cast<unsigned short>(0)));
    EXPECT_TRUE(hasOnePiece(static_cast<unsigned short>(0x8000)));
    EXPECT_FALSE(hasSeveralPieces(static_cast<unsigned short>(0x8000)));
    EXPECT_TRUE(hasSeveralPieces(static_cast<unsigned short>(0xFFFF)));
    EXPECT_TRUE(hasSeveralPieces(static_cast<unsigned char>(6)));
    EXPECT_TRUE(hasOnePiece(static_cast<unsigned char>(0x80)));
    EXPECT_TRUE(hasOneBit(0x40000000));
    EXPECT_TRUE(hasSeveralBits(-1));
    EXPECT_FALSE(hasOneBit(0));
    EXPECT_EQ(countBits(0xFFFFFFFF), 32);
}

}  // namespace
}  // namespace zanthmerlow::games
