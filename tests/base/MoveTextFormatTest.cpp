/*
 * Tests the types that shape a move text. NotationFormat and CoordinateFormat convert between
 * value, name and index and report whether they are determined; CoordinateFormat also reports
 * whether it is algebraic or numeric. MoveTextFormat gathers every field of a text format; its
 * text form, field-by-field equality, plugin preset and copy-on-write handle are checked.
 */
#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/MoveTextFormat.h"
#include "base/ThrowsWithText.h"

using namespace zanthmerlow::base;

TEST(NotationFormatTest, NamesIndexesAndDetermination) {
    const struct {
        NotationFormat format;
        const char* name;
        unsigned index;
        bool determined;
    } cases[] = {{NotationFormat::Default, "Default", 0, false},
                 {NotationFormat::Long, "Long", 2, true},
                 {NotationFormat::Short, "Short", 1, true}};
    // Indexes run Default 0, Short 1, Long 2, and of the three only Default is undetermined.
    for (const auto& c : cases) {
        EXPECT_EQ(c.format.toString(), c.name);
        EXPECT_EQ(NotationFormat(c.name), c.format);
        EXPECT_EQ(c.format.toIndex(), c.index);
        EXPECT_EQ(NotationFormat::fromIndex(int(c.index)), c.format);
        EXPECT_EQ(c.format.isDetermined(), c.determined);
    }
    EXPECT_EQ(NotationFormat(), NotationFormat::Default);
}

TEST(NotationFormatTest, UnknownNamesReadAsDefaultButUnknownIndexesThrow) {
    // Name lookup is exact, down to case and trailing blanks, and falls back to Default. fromIndex
    // instead throws and quotes the index.
    for (const char* name : {"long", "", "Short ", "SHORT"}) {
        EXPECT_EQ(NotationFormat(name), NotationFormat::Default) << name;
    }
    EXPECT_TRUE(throwsWithText<ArgumentException>([] { NotationFormat::fromIndex(3); },
                                                  "NotationFormat::fromIndex : unknown index: 3"));
    EXPECT_TRUE(throwsWithText<ArgumentException>([] { NotationFormat::fromIndex(-1); },
                                                  "NotationFormat::fromIndex : unknown index: -1"));
}

TEST(CoordinateFormatTest, NamesIndexesAndKinds) {
    // kind: 'd' cannot be determined, 'a' algebraic, 'n' numeric.
    const struct {
        CoordinateFormat format;
        const char* name;
        unsigned index;
        bool determined;
        char kind;
    } cases[] = {
        {CoordinateFormat::Default, "Default", 0, false, 'd'},
        {CoordinateFormat::AlgebraicBottomUp, "AlgebraicBottomUp", 1, true, 'a'},
        {CoordinateFormat::AlgebraicTopDown, "AlgebraicTopDown", 0, true, 'a'},
        {CoordinateFormat::NumericAuto, "NumericAuto", 2, false, 'n'},
        {CoordinateFormat::NumericAll, "NumericAll", 0, true, 'n'},
        {CoordinateFormat::NumericWhite, "NumericWhite", 0, true, 'n'},
        {CoordinateFormat::NumericBlack, "NumericBlack", 0, true, 'n'},
        {CoordinateFormat::NumericBlackBottomRightUp, "NumericBlackBottomRightUp", 0, true, 'n'},
    };
    // Of these eight formats, only Default, AlgebraicBottomUp and NumericAuto have their own
    // index. The other five give 0, which fromIndex reads back as Default. NumericAuto is numeric
    // yet undetermined.
    for (const auto& c : cases) {
        // Names the format in every failure of this pass.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.format.toString(), c.name);
        EXPECT_EQ(CoordinateFormat(c.name), c.format);
        EXPECT_EQ(c.format.toIndex(), c.index);
        EXPECT_EQ(c.format.isDetermined(), c.determined);
        if (c.kind == 'd') {
            // Default has no kind, so both questions throw the same text.
            const char* text = "CoordinateFormat::isAlgebraic : cannot be determined!";
            EXPECT_TRUE(
                throwsWithText<ApplicationException>([&] { c.format.isAlgebraic(); }, text));
            EXPECT_TRUE(throwsWithText<ApplicationException>([&] { c.format.isNumeric(); }, text));
        } else {
            EXPECT_EQ(c.format.isAlgebraic(), c.kind == 'a');
            EXPECT_EQ(c.format.isNumeric(), c.kind == 'n');
        }
    }
    EXPECT_EQ(CoordinateFormat(), CoordinateFormat::Default);
    EXPECT_NE(CoordinateFormat::NumericAll, CoordinateFormat::NumericWhite);
}

TEST(CoordinateFormatTest, FromIndexAndNumericFormat) {
    EXPECT_EQ(CoordinateFormat::fromIndex(0), CoordinateFormat::Default);
    EXPECT_EQ(CoordinateFormat::fromIndex(1), CoordinateFormat::AlgebraicBottomUp);
    EXPECT_EQ(CoordinateFormat::fromIndex(2), CoordinateFormat::NumericAuto);
    // Unlike NotationFormat, an unknown index gives Default instead of throwing, and name lookup
    // is case-sensitive.
    EXPECT_EQ(CoordinateFormat::fromIndex(3), CoordinateFormat::Default);
    EXPECT_EQ(CoordinateFormat::fromIndex(-1), CoordinateFormat::Default);
    EXPECT_EQ(CoordinateFormat("algebraicBottomUp"), CoordinateFormat::Default);

    // The argument is a mask: 4 alone gives NumericWhite, 2 alone NumericBlack, and 4 plus 2 gives
    // NumericAll. The masks 0, 1 and 7 are refused.
    EXPECT_EQ(CoordinateFormat::getNumericFormat(4), CoordinateFormat::NumericWhite);
    EXPECT_EQ(CoordinateFormat::getNumericFormat(2), CoordinateFormat::NumericBlack);
    EXPECT_EQ(CoordinateFormat::getNumericFormat(6), CoordinateFormat::NumericAll);
    for (int mask : {0, 1, 7}) {
        EXPECT_TRUE(throwsWithText<ArgumentException>(
            [mask] { CoordinateFormat::getNumericFormat(mask); },
            "CoordinateFormat::getNumericFormat : accessibleSquares is not a combination of "
            "WHITE and BLACK!"));
    }
}

TEST(MoveTextFormatTest, DefaultText) {
    // The default is Short and AlgebraicBottomUp, with every flag off, an empty prefix, postfix
    // and table, and x as the capture symbol.
    EXPECT_EQ(MoveTextFormat().toString(),
              "MoveTextFormat notationFormat: Short coordinateFormat: AlgebraicBottomUp sourceX: 0 "
              "sourceY: 0 check: 0 checkMate: 0 forcePlayerColor: 0 forceCapturedPiece: 0 "
              "prefix:  postfix:  separator: 0 explicitPawn: 0 originalCase: 0 piece translation "
              "table size: 0 useTab: 0 includeTurningSquares: 0 captureSymbol: x");
}

TEST(MoveTextFormatTest, MemberwiseConstructorKeepsFieldOrder) {
    // The flags alternate true and false, so two neighbouring constructor parameters swapped would
    // show up in the text.
    const MoveTextFormat f(NotationFormat::Long, CoordinateFormat::NumericBlack, true, false, true,
                           false, true, false, "<", ">", true, false, true, {{'N', "S"}}, false,
                           true, ':');
    EXPECT_EQ(f.toString(),
              "MoveTextFormat notationFormat: Long coordinateFormat: NumericBlack sourceX: 1 "
              "sourceY: 0 check: 1 checkMate: 0 forcePlayerColor: 1 forceCapturedPiece: 0 "
              "prefix: < postfix: > separator: 1 explicitPawn: 0 originalCase: 1 piece "
              "translation table size: 1 useTab: 0 includeTurningSquares: 1 captureSymbol: :");
    EXPECT_EQ(f.pieceTranslationTable.at('N'), "S");
}

TEST(MoveTextFormatTest, PluginFormat) {
    // The plugin preset is the default with forceCapturedPiece, explicitPawn and originalCase set.
    MoveTextFormat expected;
    expected.forceCapturedPiece = true;
    expected.explicitPawn = true;
    expected.originalCase = true;
    EXPECT_EQ(MoveTextFormat::getPluginFormat(), expected);
    EXPECT_NE(MoveTextFormat::getPluginFormat(), MoveTextFormat());
}

TEST(MoveTextFormatTest, EqualityLooksAtEveryField) {
    const MoveTextFormat base;
    using Change = void (*)(MoveTextFormat&);
    // Each change touches one field of a fresh default, so a field that equality ignores fails on
    // its own.
    const Change changes[] = {
        [](MoveTextFormat& f) { f.notationFormat = NotationFormat::Long; },
        [](MoveTextFormat& f) { f.coordinateFormat = CoordinateFormat::NumericAll; },
        [](MoveTextFormat& f) { f.sourceX = true; },
        [](MoveTextFormat& f) { f.sourceY = true; },
        [](MoveTextFormat& f) { f.check = true; },
        [](MoveTextFormat& f) { f.checkMate = true; },
        [](MoveTextFormat& f) { f.forcePlayerColor = true; },
        [](MoveTextFormat& f) { f.forceCapturedPiece = true; },
        [](MoveTextFormat& f) { f.prefix = "p"; },
        [](MoveTextFormat& f) { f.postfix = "p"; },
        [](MoveTextFormat& f) { f.separator = true; },
        [](MoveTextFormat& f) { f.explicitPawn = true; },
        [](MoveTextFormat& f) { f.originalCase = true; },
        [](MoveTextFormat& f) { f.pieceTranslationTable['x'] = ":"; },
        [](MoveTextFormat& f) { f.useTab = true; },
        [](MoveTextFormat& f) { f.includeTurningSquares = true; },
        [](MoveTextFormat& f) { f.captureSymbol = ':'; },
    };
    for (Change change : changes) {
        MoveTextFormat changed;
        change(changed);
        EXPECT_NE(changed, base) << changed.toString();
    }

    // The table is compared by content: the same key mapped to different texts makes the formats
    // unequal.
    MoveTextFormat a;
    MoveTextFormat b;
    a.pieceTranslationTable['N'] = "S";
    b.pieceTranslationTable['N'] = "P";
    EXPECT_NE(a, b);
    b.pieceTranslationTable['N'] = "S";
    EXPECT_EQ(a, b);
}

TEST(MoveTextFormatTest, HandleCopiesAreIndependentOnceChanged) {
    ValHandle<MoveTextFormat> first(new MoveTextFormat);
    first->pieceTranslationTable['N'] = "S";
    ValHandle<MoveTextFormat> second(first);
    // Writing through second leaves first unchanged, while the untouched table still compares
    // equal.
    second->check = true;
    EXPECT_FALSE((*first).check);
    EXPECT_TRUE((*second).check);
    EXPECT_EQ((*second).pieceTranslationTable, (*first).pieceTranslationTable);

    ValHandle<MoveTextFormat> empty;
    // Dereferencing an empty handle throws with this text.
    EXPECT_TRUE(
        throwsWithText<NullPointerException>([&] { *empty; }, "ValHandle<T> operator* : is null!"));
}
