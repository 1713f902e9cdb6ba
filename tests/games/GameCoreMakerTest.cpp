/*
 * Checks GameCoreMaker's factory functions against one expected table: the short and full lists of
 * cores, lookup by name, lookup by game type, the exact error texts for unknown input, and the
 * fallback used for an unknown name. Cores without a game type are compared through a helper that
 * turns the NotSupportedException from getGameType into a marker value. The 10x10-board variants
 * carry the same game type as their plain 8x8 form, so a lookup by type must return the first core
 * listed for it.
 */
#include "games/GameCoreMaker.h"

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/ThrowsWithText.h"
#include "games/InternationalChessCore.h"

namespace zanthmerlow::games {
namespace {

using base::ArgumentException;
using base::GameCoreRefHandle;

// Stands for cores whose getGameType throws NotSupportedException.
constexpr int NO_GAME_TYPE = -1;

struct ListEntry {
    const char* name;
    int gameType;
};

// The order is the order of makeGameCores(true). The first ten entries, the ones with a game type,
// are exactly the short list.
const ListEntry FULL_LIST[] = {
    {"International Chess", 0},
    {"Chess960", 10},
    {"International Draughts 10x10", 20},
    {"Brazilian Draughts 8x8", 26},
    {"Brazilian Draughts 8x8 (played on 10x10 EBoard)", 26},
    {"English Checkers 8x8", 21},
    {"English Checkers 8x8 (played on 10x10 EBoard)", 21},
    {"Russian Draughts 8x8", 25},
    {"Russian Draughts 8x8 (played on 10x10 EBoard)", 25},
    {"Turkish Draughts 8x8", 29},
    {"Reversi (8x8)", NO_GAME_TYPE},
    {"3-in-a-row (3 x 3)", NO_GAME_TYPE},
};

// Lets cores with and without a game type be checked against the same table column.
int gameTypeOf(const GameCoreRefHandle& core) {
    try {
        return core->getGameType();
    } catch (const base::NotSupportedException&) {
        return NO_GAME_TYPE;
    }
}

TEST(GameCoreMakerTest, TheShortListHasTheGamesWithATypeAndTheLongOneAllInOrder) {
    for (bool full : {false, true}) {
        const std::vector<GameCoreRefHandle> cores = GameCoreMaker::makeGameCores(full);
        // The short list of 10 is compared index by index against FULL_LIST, so it must be a
        // prefix of the full list.
        ASSERT_EQ(full ? 12u : 10u, cores.size());
        for (std::size_t i = 0; i < cores.size(); ++i) {
            EXPECT_EQ(FULL_LIST[i].name, cores[i]->getName()) << i;
            EXPECT_EQ(FULL_LIST[i].gameType, gameTypeOf(cores[i])) << i;
        }
    }
}

TEST(GameCoreMakerTest, EveryNameGivesANewCoreOfThatName) {
    for (const ListEntry& entry : FULL_LIST) {
        const GameCoreRefHandle core = GameCoreMaker::makeGameCoreByName(entry.name);
        EXPECT_EQ(entry.name, core->getName());
        EXPECT_EQ(entry.gameType, gameTypeOf(core)) << entry.name;
        // Two lookups of the same name must give two distinct objects.
        EXPECT_NE(&*core, &*GameCoreMaker::makeGameCoreByName(entry.name));
    }
}

TEST(GameCoreMakerTest, GameTypesGiveTheFirstCoreOfTheirType) {
    // Type 26, for example, belongs to both Brazilian entries, and the plain 8x8 one comes back.
    const std::pair<int, const char*> cases[] = {
        {0, "International Chess"},           {10, "Chess960"},
        {20, "International Draughts 10x10"}, {21, "English Checkers 8x8"},
        {25, "Russian Draughts 8x8"},         {26, "Brazilian Draughts 8x8"},
        {29, "Turkish Draughts 8x8"}};
    for (const auto& [gameType, name] : cases) {
        const GameCoreRefHandle core = GameCoreMaker::makeGameCoreByGameType(gameType);
        EXPECT_EQ(name, core->getName());
        EXPECT_EQ(gameType, GameCoreMaker::makeGameCoreByName(core->getName())->getGameType());
    }
}

TEST(GameCoreMakerTest, UnknownNamesAndGameTypesAreRefused) {
    // Names must match exactly: a different case, a trailing space, the empty name and the
    // shortened "Reversi" are all refused.
    for (const char* name : {"international chess", "International Chess ", "", "Reversi"}) {
        EXPECT_TRUE(throwsWithText<ArgumentException>(
            [&] { GameCoreMaker::makeGameCoreByName(name); },
            std::string("GameCoreMaker::makeGameCoreByName(string) : unknown game core: ") + name));
    }
    // 1 falls between the types in use, -1 is the marker for no type, and 30 lies past the highest
    // type.
    for (int gameType : {1, -1, 30}) {
        EXPECT_TRUE(throwsWithText<ArgumentException>(
            [&] { GameCoreMaker::makeGameCoreByGameType(gameType); },
            "GameCoreMaker::makeGameCoreByGameType(int) : unknown gameType: " +
                std::to_string(gameType)));
    }
}

TEST(GameCoreMakerTest, TheFallbackItselfStandsInForAMissingOrUnknownName) {
    const GameCoreRefHandle fallback(new InternationalChessCore());
    for (const char* name : {"", "Go (19 x 19)"}) {
        // The fallback object itself is returned, compared by address, for both the empty name and
        // an unknown one.
        EXPECT_EQ(&*fallback, &*GameCoreMaker::makeGameCoreByNameOrDefault(name, fallback)) << name;
    }
    const GameCoreRefHandle found =
        GameCoreMaker::makeGameCoreByNameOrDefault("Chess960", fallback);
    EXPECT_EQ("Chess960", found->getName());
}

}  // namespace
}  // namespace zanthmerlow::games
