/*
 * Checks GameResult's texts, MagicPieceInfo's names, texts and ordering, and Note's text handling.
 * GameResult prints each case in chess and draughts style, throws ApplicationException for a value
 * outside its cases, and compares and orders by its underlying value. Its toString defers to the
 * game core's gameResultToString, so a core that overrides it picks the style. MagicPieceInfo
 * accepts neutral, black and white, refuses 0, white|black and unknown, and sorts in a set by
 * square and then by colour.
 */
#include <set>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/FakeGame.h"
#include "base/GameCoreRefHandle.h"
#include "base/GameResult.h"
#include "base/MagicPieceInfo.h"
#include "base/Note.h"
#include "base/ThrowsWithText.h"

using namespace zanthmerlow::base;
namespace games = zanthmerlow::games;

TEST(GameResultTest, TextsInBothStyles) {
    const struct {
        GameResult result;
        const char* chess;
        const char* draughts;
        // Only wins and the draw count as decided; Unfinished and Unknown print "*" and "?" in
        // both styles.
        bool decided;
    } cases[] = {
        {GameResult::WhiteWins, "1-0", "2-0", true}, {GameResult::BlackWins, "0-1", "0-2", true},
        {GameResult::Draw, "1/2-1/2", "1-1", true},  {GameResult::Unfinished, "*", "*", false},
        {GameResult::Unknown, "?", "?", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.toChessStyleString(), c.chess);
        EXPECT_EQ(c.result.toDraughtsStyleString(), c.draughts);
        EXPECT_EQ(c.result.isDecided(), c.decided);
    }
}

// Both 5 and -1 lie outside the cases, so each style throws a text that names its own method.
TEST(GameResultTest, UnknownValuesThrowAndOrderIsByValue) {
    EXPECT_TRUE(
        throwsWithText<ApplicationException>([] { GameResult(5).toChessStyleString(); },
                                             "GameResult::toChessStyleString : unknown case!"));
    EXPECT_TRUE(
        throwsWithText<ApplicationException>([] { GameResult(-1).toDraughtsStyleString(); },
                                             "GameResult::toDraughtsStyleString : unknown case!"));
    // GameResult(2) equals Draw, showing that a result built from a number is compared by that
    // number.
    EXPECT_EQ(GameResult(2), GameResult::Draw);
    EXPECT_NE(GameResult::Draw, GameResult::Unknown);
    // The order follows the underlying values: WhiteWins sorts before BlackWins, and Unknown does
    // not sort before Unfinished.
    EXPECT_TRUE(GameResult::WhiteWins < GameResult::BlackWins);
    EXPECT_FALSE(GameResult::Unknown < GameResult::Unfinished);
}

namespace {

// A fake core that differs only in its result style, so the text toString returns can be traced to
// the core it was given.
struct DraughtsStyleCore : fake::FakeCore {
    std::string gameResultToString(const GameResult& result) const override {
        return result.toDraughtsStyleString();
    }
};

}  // namespace

TEST(GameResultTest, ToStringAsksTheGameForItsStyle) {
    // The plain FakeCore gives chess style "1/2-1/2" and the override gives draughts style "1-1";
    // an empty handle raises ArgumentException instead of being dereferenced.
    EXPECT_EQ(GameResult::Draw.toString(GameCoreRefHandle(new fake::FakeCore)), "1/2-1/2");
    EXPECT_EQ(GameResult::Draw.toString(GameCoreRefHandle(new DraughtsStyleCore)), "1-1");
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [] { GameResult::WhiteWins.toString(GameCoreRefHandle()); },
        "GameResult::toString : gameCore is null!"));
}

TEST(MagicPieceInfoTest, NamesAndTexts) {
    const struct {
        games::Color color;
        const char* name;
        const char* text;
    } cases[] = {{games::NEUTRAL, "X", "(3, 4) Neutral"},
                 {games::BLACK, "Z", "(3, 4) Black"},
                 {games::WHITE, "Y", "(3, 4) White"}};
    for (const auto& c : cases) {
        const MagicPieceInfo info(Point(3, 4), c.color);
        EXPECT_EQ(info.getName(), c.name);
        EXPECT_EQ(info.toString(), c.text);
    }
    // Zero, both colours combined, and UNKNOWN are each refused by the constructor with the same
    // text.
    for (games::Color color : {0, games::WHITE | games::BLACK, games::UNKNOWN}) {
        EXPECT_TRUE(
            throwsWithText<ArgumentException>([color] { MagicPieceInfo(Point(0, 0), color); },
                                              "MagicPieceInfo constructor : invalid color!"));
    }
}

TEST(MagicPieceInfoTest, SetsOrderBySquareThenColour) {
    const std::set<MagicPieceInfo> pieces = {
        MagicPieceInfo(Point(1, 1), games::WHITE), MagicPieceInfo(Point(0, 2), games::NEUTRAL),
        MagicPieceInfo(Point(1, 1), games::BLACK), MagicPieceInfo(Point(1, 1), games::WHITE)};
    // The two white pieces on (1, 1) are equal, so four insertions leave three elements.
    ASSERT_EQ(pieces.size(), 3u);
    auto it = pieces.begin();
    // At one square Black comes before White, and (1, 1) sorts ahead of (0, 2).
    EXPECT_EQ((it++)->toString(), "(1, 1) Black");
    EXPECT_EQ((it++)->toString(), "(1, 1) White");
    EXPECT_EQ((it++)->toString(), "(0, 2) Neutral");
}

TEST(NoteTest, TextClearAndPrepend) {
    Note note(1009, "Reconstruction finished: 3");
    EXPECT_EQ(note.toString(), "1009 Reconstruction finished: 3");
    // clear sets the code to 0 and empties the text, yet toString keeps the separating space and
    // prints "0 ".
    note.clear();
    EXPECT_EQ(note.code, 0);
    EXPECT_EQ(note.toString(), "0 ");
    Note y(1, "y");
    // prependText puts the new text in front of the old and leaves the code as it was.
    y.prependText("x");
    EXPECT_EQ(y.text, "xy");
    EXPECT_EQ(y.code, 1);
}
