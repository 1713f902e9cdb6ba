/*
 * Tests GameDataList: storing games by id, removing games without moves, and rendering the list as
 * text. The text has a header, notes, optional eeprom and scan sections, board-game lines and a
 * heading for each game. The tests also cover the word wrapping applied to the text and the copy
 * behaviour of list handles. Rendered text is compared after maskDates, so the header's timestamp
 * never varies. unwrapped() serves as the baseline options, and the wrapping tests show it gives
 * unwrapped one-line move text.
 */
#include "base/GameDataList.h"

#include <gtest/gtest.h>

#include "GoldenText.h"
#include "ThrowsWithText.h"
#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "base/GameDataListValHandle.h"
#include "games/InternationalDraughtsCore.h"
#include "support/ChessRecordFixture.h"
#include "support/RecordBuilder.h"

namespace zanthmerlow::base {
namespace {

using golden::maskDates;
using golden::matchesGolden;
using recordbuilder::RecordBuilder;

// Every rendered list starts with this header, which already has its date masked.
const char* const HEADER =
    "% Game list created by Zanth Merlow\n"
    "% Constructed at  YYYY-Mon-DD hh:mm:ss\n";

// With newGrammarOther_ set, chess moves stay on one line; with tags off, each game prints as a
// bare move line after its heading.
NotatorOptions unwrapped() {
    NotatorOptions options;
    options.newGrammarOther_ = true;
    options.writeTags_ = false;
    return options;
}

class GameDataListTest : public ::testing::Test {
protected:
    // Stores the game under its own id, so adding a game with an id already present replaces the
    // stored one.
    void add(const GameDataValHandle& game) { list_.setGameData(game->getGameId(), game); }
    void add(const RecordBuilder& record) { add(record.game()); }
    std::string text(const NotatorOptions& options = unwrapped()) {
        return maskDates(list_.toText(options, "", "", ""));
    }

    GameCoreRefHandle chess_ = chessrecord::chessCore();
    GameCoreRefHandle draughts_{new games::InternationalDraughtsCore()};
    GameDataList list_;
};

TEST_F(GameDataListTest, EmptyListIsHeaderWithNotes) {
    list_.addNote(Note(1011, "Created by GameDataListMaker"));
    EXPECT_EQ(text(), std::string(HEADER) + "% 1011 Created by GameDataListMaker\n\n");
}

struct SectionCase {
    const char* name;
    bool eeprom;
    bool preprocessed;
    bool scanList;
    const char* expected;
};

TEST_F(GameDataListTest, OptionalSectionsFollowTheirOptions) {
    const SectionCase cases[] = {
        {"defaults", false, true, false, "% Preprocessed eeprom data:\npre\n\n"},
        {"all", true, true, true,
         "% Raw eeprom bytes:\n% 01 02\n\n% Preprocessed eeprom data:\npre\n\n"
         "% Original scan list:\nscan 1\nscan 2\n\n"},
        {"none", false, false, false, ""},
    };
    for (const SectionCase& c : cases) {
        NotatorOptions options = unwrapped();
        options.writeEepromData_ = c.eeprom;
        options.writePreprocessedEepromData_ = c.preprocessed;
        options.writeOriginalScanList_ = c.scanList;
        EXPECT_EQ(maskDates(list_.toText(options, "01 02", "pre", "scan 1\nscan 2\n")),
                  std::string(HEADER) + "\n" + c.expected)
            << c.name;
    }
    // With eeprom and scan sections switched on but given empty texts, no section is written, so
    // empty content suppresses its section.
    NotatorOptions all = unwrapped();
    all.writeEepromData_ = true;
    all.writeOriginalScanList_ = true;
    EXPECT_EQ(maskDates(list_.toText(all, "", "", "")), std::string(HEADER) + "\n");
}

TEST_F(GameDataListTest, GamesInIdOrderWithTheirIdsOrNumbered) {
    add(RecordBuilder(chess_, 9).play({"d4"}));
    add(RecordBuilder(chess_, 5).play({"e4"}));
    add(RecordBuilder(chess_, 12).play({"c4"}));
    // Games print in id order 5, 9, 12 whatever order they were added in. Consecutive numbering
    // with newest first reverses that order to 12, 9, 5 and numbers the games 1 to 3.
    const std::string byId = std::string(HEADER) + "\n% Board game: International Chess\n\n" +
                             "% -- Game id #5 --\n1. e4 *\n\n" + "% -- Game id #9 --\n1. d4 *\n\n" +
                             "% -- Game id #12 --\n1. c4 *\n\n";
    EXPECT_EQ(text(), byId);

    NotatorOptions numbered = unwrapped();
    numbered.numberGamesConsecutively_ = true;
    numbered.newestGameFirst_ = true;
    EXPECT_EQ(text(numbered), std::string(HEADER) + "\n% Board game: International Chess\n\n" +
                                  "% -- Game #1 --\n1. c4 *\n\n" + "% -- Game #2 --\n1. d4 *\n\n" +
                                  "% -- Game #3 --\n1. e4 *\n\n");
}

TEST_F(GameDataListTest, GameNotLongEnoughIsSkippedWithoutUsingANumber) {
    add(RecordBuilder(chess_, 1).play({"d4"}));
    GameDataValHandle shortGame = RecordBuilder(chess_, 2).play({"e4"}).game();
    shortGame->setLongEnough(false);
    add(shortGame);
    add(RecordBuilder(chess_, 3).play({"c4"}));
    NotatorOptions numbered = unwrapped();
    numbered.numberGamesConsecutively_ = true;
    numbered.writeTags_ = true;

    // The short game 2 is left out, so game 3 takes number 2 and no "Game #3" appears. Its White
    // tag shows the consecutive number, not the id.
    const std::string listText = text(numbered);
    EXPECT_EQ(listText.find("1. e4"), std::string::npos);
    EXPECT_NE(listText.find("% -- Game #2 --\n[Event"), std::string::npos);
    EXPECT_NE(listText.find("[White \"Game_2\"]\n[Black \"?\"]\n[Result \"*\"]\n1. c4 *"),
              std::string::npos);
    EXPECT_EQ(listText.find("Game #3"), std::string::npos);
}

TEST_F(GameDataListTest, WithoutConsecutiveNumbersTheWhiteTagShowsTheId) {
    add(RecordBuilder(chess_, 31).play({"d4"}));
    NotatorOptions options = unwrapped();
    options.writeTags_ = true;
    EXPECT_NE(text(options).find("% -- Game id #31 --\n[Event \"?\"]"), std::string::npos);
    EXPECT_NE(text(options).find("[White \"Game_31\"]"), std::string::npos);
}

TEST_F(GameDataListTest, BoardGameLineBeforeEachRunOfOneCore) {
    add(RecordBuilder(chess_, 1).play({"d4"}));
    add(RecordBuilder(chess_, 2).play({"e4"}));
    add(RecordBuilder(draughts_, 3).play({"32-28"}));
    add(RecordBuilder(chess_, 4).play({"c4"}));
    const std::string listText = text();

    // A board-game line opens each run of games from one core in id order, so chess is announced
    // again before game 4, which follows draughts game 3.
    EXPECT_NE(listText.find("\n% Board game: International Chess\n\n% -- Game id #1 --\n1. d4 *"
                            "\n\n% -- Game id #2 --\n1. e4 *\n\n% Board game: International "
                            "Draughts 10x10\n\n% -- Game id #3 --\n"),
              std::string::npos);
    EXPECT_NE(listText.find("\n% Board game: International Chess\n\n% -- Game id #4"),
              std::string::npos);
}

TEST_F(GameDataListTest, AmbiguitiesAreEliminatedOnAPrivateCopy) {
    // A scanned start leaves turn and castling open until moves settle them.
    const RecordBuilder record =
        RecordBuilder(chess_, 1, chessrecord::scannedStart(chess_)).play({"e4"});
    add(record);
    ASSERT_TRUE(record.game()->getEventList().front()->getPosition().isAmbiguous());

    // Rendering settles the ambiguities on a copy of each game, so the stored game's first
    // position is still ambiguous afterwards.
    text();

    const GameDataValHandle& stored = list_.getGames().at(1);
    EXPECT_TRUE(stored->getEventList().front()->getPosition().isAmbiguous());
}

TEST_F(GameDataListTest, SetGameDataReplacesAndRefusesNull) {
    add(RecordBuilder(chess_, 1).play({"d4"}));
    // The second game has the same id 1, so it replaces the first and the list keeps one game with
    // 2 moves.
    add(RecordBuilder(chess_, 1).play({"e4", "e5"}));

    ASSERT_EQ(list_.getGames().size(), 1u);
    EXPECT_EQ(list_.getGames().at(1)->countDefinitiveMoves(), 2);
    EXPECT_TRUE(
        throwsWithText<ArgumentException>([&] { list_.setGameData(2, GameDataValHandle()); },
                                          "GameDataList::setGameData: gameData is null!"));
}

TEST_F(GameDataListTest, RemoveGamesWithoutMoves) {
    const auto fill = [this] {
        add(RecordBuilder(chess_, 1).play({"d4"}));
        add(RecordBuilder(chess_, 2));
        add(RecordBuilder(chess_, 3));
    };
    fill();
    // Games 2 and 3 have no moves. With true, game 2 goes and game 3, both the highest id and the
    // last added, stays. With false, only game 1, which has moves, is left.
    list_.removeGamesWithoutMoves(true);
    EXPECT_EQ(list_.getGames().size(), 2u);
    EXPECT_EQ(list_.getGames().count(3), 1u);

    list_.removeGamesWithoutMoves(false);
    EXPECT_EQ(list_.getGames().size(), 1u);
    EXPECT_EQ(list_.getGames().count(1), 1u);
}

TEST_F(GameDataListTest, HandleCopyChangedByAReceiverLeavesTheOriginal) {
    GameDataListValHandle original(new GameDataList());
    original->setGameData(1, RecordBuilder(chess_, 1).game());
    GameDataListValHandle received = original;

    // Changing the list through the copy leaves the original with its one game. The original is
    // read through a const reference, so only the const accessor is used.
    received->removeGamesWithoutMoves(false);

    EXPECT_TRUE(received->getGames().empty());
    EXPECT_EQ(static_cast<const GameDataListValHandle&>(original)->getGames().size(), 1u);
}

// Wrapping

TEST(WrapWordsTest, FillsLinesOfAtMost75Characters) {
    // 25 words of "abc " make 100 characters. A 19th word would bring the first line to 76, above
    // 75, so it holds 18 words, 72 characters, and the remaining 28 characters form line two.
    // Joining the lines gives back the input, so blanks stay at the line ends.
    std::string words;
    for (int i = 0; i < 25; ++i) {
        words += "abc ";
    }
    const std::vector<std::string> lines = wrapWords(words);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 72u);
    EXPECT_EQ(lines[0] + lines[1], words);

    // A short line keeps its leading and trailing blanks. Empty input gives no lines, and an
    // 80-character word gets a line of its own even though it is over the limit.
    EXPECT_EQ(wrapWords("  lead trail  "), (std::vector<std::string>{"  lead trail  "}));
    EXPECT_TRUE(wrapWords("").empty());
    const std::string longWord(80, 'x');
    EXPECT_EQ(wrapWords("a " + longWord + " b"),
              (std::vector<std::string>{"a ", longWord + " ", "b"}));
}

TEST(WrapGameListTextTest, CommentTagAndPlainLines) {
    // 33 words of " ab" make 99 characters. Lines starting with '%' or ';' continue with their
    // sign and two blanks, while the 98-character tag line is kept whole. The line holding only
    // '%' is dropped, but the empty line stays. The plain 98-character line splits after 75
    // characters, ending in a blank, with no prefix on its continuation.
    std::string words;
    for (int i = 0; i < 33; ++i) {
        words += " ab";
    }
    const std::string comment = "%" + words;
    const std::string tag = "[Event \"" + std::string(90, 'x') + "\"]";
    const std::string wrapped =
        wrapGameListText(comment + "\n" + tag + "\n%\n\n;" + words + "\n" + words.substr(1) + "\n");

    // The comment keeps its leading blank as a token of its own: 1 + 24 words of 3 fit in 75.
    const std::string first = words.substr(0, 73);
    const std::string second = words.substr(73);
    EXPECT_EQ(wrapped, "%" + first + "\n%  " + second + "\n" + tag + "\n\n;" + first + "\n;  " +
                           second + "\n" + words.substr(1, 75) + "\n" + words.substr(76) + "\n");
}

TEST_F(GameDataListTest, ChessListIsWrappedUnderDefaultOptionsOnly) {
    add(RecordBuilder(chess_, 1).play({"e4", "e5", "Nf3", "nc6", "Bb5", "a6", "Ba4", "nf6", "O-O",
                                       "be7", "Re1", "b5", "Bb3", "d6", "c3", "O-O", "h3"}));
    NotatorOptions defaults;
    // The same options with only newGrammarOther_ switched on, the setting unwrapped() uses.
    NotatorOptions autosave = defaults;
    autosave.newGrammarOther_ = true;

    // Black's pieces in upper case too: a reader would take "be7" for a pawn move from the b file.
    EXPECT_TRUE(matchesGolden(text(defaults), "gamelist_wrapped.txt"));
    // Under those options the moves stay on one line and Black's piece letters are upper case, so
    // "nc6" prints as "Nc6".
    EXPECT_NE(text(autosave).find("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 "
                                  "b5 7. Bb3 d6 8. c3 O-O 9. h3 *\n"),
              std::string::npos);
}

TEST_F(GameDataListTest, GrammarOfTheFirstGameDecides) {
    NotatorOptions options;
    options.newGrammarDraughts_ = false;
    // A header line of 85 characters, wrapped into two.
    list_.addNote(Note(5, std::string(40, 'n') + " " + std::string(40, 'n')));

    EXPECT_NE(text(options).find("\n%  "), std::string::npos);
    options.newGrammarDraughts_ = true;
    EXPECT_EQ(text(options).find("\n%  "), std::string::npos);

    // The draughts game has the lower id and so comes first; its grammar still decides even though
    // a chess game follows, and the note stays unwrapped.
    add(RecordBuilder(draughts_, 1).play({"32-28"}));
    add(RecordBuilder(chess_, 2).play({"e4"}));
    EXPECT_EQ(text(options).find("\n%  "), std::string::npos);
}

}  // namespace
}  // namespace zanthmerlow::base
