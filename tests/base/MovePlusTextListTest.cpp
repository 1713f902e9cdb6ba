/*
 * Tests MovePlusTextList, which gives each move of a set a text and separates clashing texts by
 * escalating their format. As these cases show, it tries the short form, then the source file,
 * then the rank, then both. Each move is a FakeMove with fixed text parts, so the expected texts
 * can be read off the knight arguments. The cases cover check signs, moves allowed to share a
 * text, groups that cannot be separated, texts going stale after a format change, and
 * copy-on-write copies. The file then tests MovePlusText on its own.
 */
#include "base/MovePlusTextList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeGame.h"
#include "base/ApplicationException.h"
#include "base/LevelGuard.h"
#include "base/ThrowsWithText.h"
#include "support/LogCapture.h"

namespace zanthmerlow::base {
namespace {

using fake::FakeMove;
using testing::HasSubstr;

// Texts: "N" + file (sourceX) + rank (sourceY) + target.
MoveValHandle knight(int id, std::string file, std::string rank, unsigned bits = 0,
                     std::string target = "d2", int matchKey = -1) {
    // matchKey defaults to -1. Two moves given the same other key are expected to share one text
    // without a clash.
    return MoveValHandle(
        new FakeMove(id, bits, std::move(target), std::move(file), std::move(rank), matchKey));
}

class MovePlusTextListTest : public ::testing::Test {
protected:
    MovePlusTextList listOf(std::vector<MoveValHandle> moves, bool testCheckMate = false) {
        MoveSet set(moves.begin(), moves.end());
        // true makes the constructor generate the texts at once. testCheckMate is set only in the
        // case that expects + and # signs.
        return MovePlusTextList(&*position, set, true, testCheckMate);
    }

    static std::string textOf(const MovePlusTextList& list, int id) {
        // The entry is looked up through a new FakeMove carrying only the id; "none" stands for no
        // entry found.
        MovePlusTextList::Entry entry =
            list.findMovePlusTextByMove(MoveValHandle(new FakeMove(id, 0)));
        return entry.isNull() ? "none" : entry->getMoveText();
    }

    PositionValHandle position = fake::makePosition(1);
};

TEST_F(MovePlusTextListTest, EscalatesOnlyAsFarAsTheClashNeeds) {
    // Sets the log level to 5 while the resolver's records are counted, and restores the old level
    // afterwards.
    LevelGuard level(5);
    struct Case {
        std::string rank1, file2, rank2;
        std::string text1, text2;
        std::string iterations;
    };
    // In the first case, knights on b1 and f3 both read Nd2, and adding the file separates them in
    // iteration 2. In the second, both stand on file b, so the rank settles it in iteration 3.
    const Case cases[] = {{"1", "f", "3", "Nbd2", "Nfd2", "2"},
                          {"1", "b", "3", "N1d2", "N3d2", "3"}};
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        MovePlusTextList list = listOf(
            {knight(1, "b", c.rank1), knight(2, c.file2, c.rank2), knight(3, "g", "1", 0, "f3")});
        EXPECT_EQ(c.text1, textOf(list, 1));
        EXPECT_EQ(c.text2, textOf(list, 2));
        EXPECT_EQ("Nf3", textOf(list, 3)) << "a move without a clash keeps its short text";
        EXPECT_EQ(1u, log.recordsWithText("Non-unique moveText resolved; took number of "
                                          "iterations: " +
                                          c.iterations)
                          .size());
        // Each group logs one clash record, naming the clashing text without its check sign.
        EXPECT_EQ(1u, log.recordsWithText("Found non-unique moveTextWithoutCheck: Nd2").size());
    }
}

TEST_F(MovePlusTextListTest, MatchingMovesShareATextAndTheFirstIsFound) {
    MovePlusTextList list =
        listOf({knight(1, "b", "1", 0, "d2", 7), knight(2, "f", "3", 0, "d2", 7)});
    // Key 7 on both moves lets them keep the same Nd2 text without an error. Lookup by text
    // returns move 1, the first.
    EXPECT_EQ("Nd2", textOf(list, 1));
    EXPECT_EQ("Nd2", textOf(list, 2));
    EXPECT_EQ(1, dynamic_cast<const FakeMove&>(*list.findMovePlusText("Nd2")->getMove()).id());
    EXPECT_TRUE(list.findMovePlusText("Nxd2").isNull());
}

TEST_F(MovePlusTextListTest, CheckSignsAreKeptThroughEscalationButIgnoredForClashes) {
    using fake::CHECK_BIT;
    using fake::MATE_BIT;
    MovePlusTextList list = listOf({knight(1, "b", "1", CHECK_BIT), knight(2, "f", "3"),
                                    knight(3, "g", "1", CHECK_BIT | MATE_BIT, "e2")},
                                   true);
    // Without signs, moves 1 and 2 both read Nd2, so they still clash and are escalated. The +
    // stays on the longer text.
    EXPECT_EQ("Nbd2+", textOf(list, 1));
    EXPECT_EQ("Nfd2", textOf(list, 2));
    EXPECT_EQ("Ne2#", textOf(list, 3));
    // Lookup by text must include the check sign.
    EXPECT_TRUE(list.findMovePlusText("Nbd2").isNull());
    EXPECT_FALSE(list.findMovePlusText("Nbd2+").isNull());
    EXPECT_EQ("Nbd2+ Nfd2 Ne2#", list.toString());
    // Generating the check signs leaves the fake position's bits at the 1 given to makePosition.
    EXPECT_EQ(1u, fake::fakeOf(position).bits()) << "the list's position is left as it was";
}

TEST_F(MovePlusTextListTest, AGroupThatNoFormatSeparatesFailsWithBothPrefixes) {
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] {
            // Two identical knights read the same in every format. The message carries the
            // generateMoveText prefix twice and shows the last text tried, Nb1d2.
            listOf({knight(1, "b", "1"), knight(2, "b", "1")});
        },
        "MovePlusTextList::generateMoveText : encountered exception : "
        "MovePlusTextList::generateMoveText : encountered exception when calling "
        "resolveNonUniqueMoveText(..., ...) : MovePlusTextList::resolveNonUniqueMoveText: Did not "
        "manage to make moveText's unique! moves.size()=2 first movetext='Nb1d2'"));
}

TEST_F(MovePlusTextListTest, EscalationThatKeepsReopeningClashesEnds) {
    // Escalating {1, 2} makes 1 clash with 3, and settling that clash reopens the first one.
    std::string message;
    try {
        // The short texts are Nd2, Nd2 and Nbd2. Adding the file to moves 1 and 2 gives Nbd2 and
        // Nd2, so move 1 now matches move 3. Only a substring of the message is checked.
        listOf({knight(1, "b", ""), knight(2, "", ""), knight(3, "q", "", 0, "bd2")});
    } catch (const ApplicationException& e) {
        message = e.what();
    }
    EXPECT_THAT(message, HasSubstr("MovePlusTextList::generateMoveText : encountered exception : "
                                   "MovePlusTextList::resolveNonUniqueMoveText: Did not manage "
                                   "to make moveText's unique! moves.size()=2"));
}

TEST_F(MovePlusTextListTest, LookupsNeedCurrentTexts) {
    MoveSet moves{knight(1, "b", "1")};
    // false leaves the texts ungenerated. Lookup by move still works, while lookup by text and
    // toString throw.
    MovePlusTextList list(&*position, moves, false, false);
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { list.findMovePlusText("Nd2"); },
        "MovePlusTextList::findMovePlusText: !moveTextValid_!"));
    EXPECT_FALSE(list.findMovePlusTextByMove(knight(1, "b", "1")).isNull());
    EXPECT_TRUE(throwsWithText<ApplicationException>([&] { list.toString(); },
                                                     "The moveText of this move is not valid!"));
    list.generateMoveText(false);
    EXPECT_FALSE(list.findMovePlusText("Nd2").isNull());

    ValHandle<MoveTextFormat> longFormat(new MoveTextFormat());
    longFormat->sourceX = true;
    // A new default format makes the texts stale again until the next generateMoveText.
    list.setDefaultMoveTextFormat(longFormat);
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { list.findMovePlusText("Nd2"); },
        "MovePlusTextList::findMovePlusText: !moveTextValid_!"));
    list.generateMoveText(false);
    EXPECT_FALSE(list.findMovePlusText("Nbd2").isNull());
    // A null format is refused.
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { list.setDefaultMoveTextFormat(ValHandle<MoveTextFormat>()); },
        "MovePlusTextList::setDefaultMoveTextFormat : moveTextFormat==null!"));
}

TEST_F(MovePlusTextListTest, AnEmptyListGeneratesAndFindsNothing) {
    MovePlusTextList list = listOf({});
    EXPECT_TRUE(list.findMovePlusText("Nd2").isNull());
    EXPECT_TRUE(list.findMovePlusTextByMove(knight(1, "b", "1")).isNull());
    EXPECT_EQ("", list.toString());
    EXPECT_FALSE(list.isAnyMoveFlagged());
}

TEST_F(MovePlusTextListTest, CopiesShareEntriesUntilOneChanges) {
    MovePlusTextList list = listOf({knight(1, "b", "1")});
    ValHandle<MovePlusTextList> first(new MovePlusTextList(list));
    // second shares first's handle. Changing first gives first its own copy, so second still shows
    // the short text.
    ValHandle<MovePlusTextList> second(first);
    ValHandle<MoveTextFormat> format(new MoveTextFormat());
    format->sourceY = true;
    first->setDefaultMoveTextFormat(format);
    first->generateMoveText(false);
    EXPECT_EQ("N1d2", first->toString());
    EXPECT_EQ("Nd2", second->toString());
}

TEST(MovePlusTextTest, TextsNeedAFormat) {
    LevelGuard level(4);
    // A MovePlusText without a format has no text, and asking for its format throws.
    MovePlusText entry(MoveValHandle(new FakeMove(1, 0)));
    EXPECT_TRUE(throwsWithText<ApplicationException>([&] { entry.getMoveText(); },
                                                     "The moveText of this move is not valid!"));
    EXPECT_TRUE(throwsWithText<ApplicationException>([&] { entry.getMoveTextWithoutCheck(); },
                                                     "The moveText of this move is not valid!"));
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { entry.getFormat(); }, "This MovePlusText does not have an associated format_!"));
}

TEST(MovePlusTextTest, KeepingCheckLeavesTheSharedFormatAlone) {
    LevelGuard level(4);
    MovePlusText entry(MoveValHandle(new FakeMove(1, 0)));
    ValHandle<MoveTextFormat> checking(new MoveTextFormat());
    checking->check = true;
    entry.setFormat(checking);
    // This FakeMove's text ends in + as soon as the format asks for check.
    EXPECT_EQ("Nd2+", entry.getMoveText());
    EXPECT_EQ("Nd2", entry.getMoveTextWithoutCheck());

    ValHandle<MoveTextFormat> escalated(new MoveTextFormat());
    escalated->sourceX = true;
    // The check flag is carried into the new text, yet both format objects keep their own flags,
    // as the last two lines show.
    entry.setFormatKeepingCheck(escalated);
    EXPECT_EQ("Nbd2+", entry.getMoveText());
    EXPECT_EQ("Nbd2", entry.getMoveTextWithoutCheck());
    EXPECT_FALSE(std::as_const(escalated)->check);
    EXPECT_TRUE(std::as_const(checking)->check);
}

}  // namespace
}  // namespace zanthmerlow::base
