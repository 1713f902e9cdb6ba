/*
 * Checks how SanSpeller turns a move text into the ordered words of sound files and passes each
 * word to its callback, for chess SAN and for draughts square numbers in several languages.
 * spell() gathers the words produced for one text. A table of cases covers the normal spellings.
 * Separate tests show that an unknown character, or a callback that throws, stops the walk with an
 * ArgumentException, and that the words already queued are kept.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "plugin/voice/SanSpeller.h"

using zanthmerlow::base::ArgumentException;

namespace {

using Words = std::vector<std::string>;

// The callback appends each word, so the result lists the words in the order the speller queued
// them. The language defaults to English.
Words spell(const std::string& text, const std::string& language = "English") {
    Words words;
    // The speller is a temporary that lives only for this statement; words outlives it because the
    // callback holds it by reference.
    SanSpeller(language, [&words](const std::string& word) {
        words.push_back(word);
    }).parseAndQueueSan(text);
    return words;
}

struct SpellCase {
    std::string text;
    std::string language;
    Words words;
};

}  // namespace

TEST(SanSpellerTest, MoveTextsBecomeTheWordsOfTheirSoundFiles) {
    // Letters are always "from" words. A digit is "from" unless it ends the move: "Pe2-e4" gives
    // 2from, then Efrom and 4to. For "32-28", English says 30from 2from 20to 8to, while Dutch puts
    // the unit first. In "519", the first two digits make 51, which is out of range and so a Beep,
    // and the lone 9 becomes 9to.
    const std::vector<SpellCase> cases = {
        {"Nf3", "English", {"Knight", "Ffrom", "3to"}},
        {"nf6", "English", {"Knight", "Ffrom", "6to"}},
        {"Pe2-e4", "English", {"Pawn", "Efrom", "2from", "Efrom", "4to"}},
        {"O-O-O", "English", {"O-O-O"}},
        {"O-O+", "English", {"O-O", "Check"}},
        {"Pe8=Q#", "English", {"Pawn", "Efrom", "8to", "Promotesto", "Queen", "Checkmate"}},
        {"Bxc4+", "German", {"Bishop", "Takes", "Cfrom", "4to", "Check"}},
        {"Kxh8", "French", {"King", "Takes", "Hfrom", "8to"}},
        {"Rad1", "English", {"Rook", "Afrom", "Dfrom", "1to"}},
        {"Takeback", "English", {"Error", "Error", "Error"}},
        {"-", "English", {}},
        // Draughts: numbers up to 20 and the round tens are one word, the others two.
        {"32-28", "English", {"30from", "2from", "20to", "8to"}},
        {"32-28", "Dutch", {"2from", "30from", "8to", "20to"}},
        {"19x28", "English", {"19from", "Takes", "20to", "8to"}},
        {"19x28", "Dutch", {"19from", "Takes", "8to", "20to"}},
        {"M20-15", "French", {"Pawn", "20from", "15to"}},
        {"50x40", "English", {"50from", "Takes", "40to"}},
        {"21-0", "English", {"20from", "1from", "Beep"}},
        {"44", "", {"40to", "4to"}},
        // Only two digits make one number; what is not from 1 to 50 is a beep.
        {"0", "English", {"Beep"}},
        {"51", "English", {"Beep"}},
        {"519", "English", {"Beep", "9to"}},
    };
    // The text and the language tag each failure, so one failing row does not hide which case
    // broke.
    for (const SpellCase& c : cases) {
        EXPECT_EQ(spell(c.text, c.language), c.words) << c.text << " in " << c.language;
    }
}

TEST(SanSpellerTest, APawnMoveWithoutItsLetterSpeaksTheEmptyWord) {
    // "e" at the start is taken for a piece letter, and no file has the empty name.
    EXPECT_EQ(spell("e4"), Words({"", "4to"}));
}

TEST(SanSpellerTest, AnUnspeakableCharacterEndsTheWalkAfterTheWordsBeforeIt) {
    struct FailCase {
        std::string text;
        Words before;
        std::string message;
    };
    // Each row lists the words that reach the callback before the walk meets the character that
    // cannot be spoken.
    const std::vector<FailCase> cases = {
        {"Nf3k",
         {"Knight", "Ffrom", "3to"},
         "Synthesizer::convertSan : unknown lowercase letter: 'k' in string: Nf3k"},
        {"Nf3!",
         {"Knight", "Ffrom", "3to"},
         "Synthesizer::convertSan : unknown character: '!' in string: Nf3!"},
        {"N f3", {"Knight"}, "Synthesizer::convertSan : unknown character: ' ' in string: N f3"},
    };
    for (const FailCase& c : cases) {
        Words words;
        const SanSpeller speller("English",
                                 [&words](const std::string& word) { words.push_back(word); });
        try {
            speller.parseAndQueueSan(c.text);
            ADD_FAILURE() << c.text << " was spoken whole";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.getMessage(), c.message);
        }
        EXPECT_EQ(words, c.before) << c.text;
    }
}

// The callback throws on the second word of "Pe2-e4", so only "Pawn" is kept and the exception
// leaves parseAndQueueSan.
TEST(SanSpellerTest, AFailingWordEndsTheWalk) {
    Words words;
    const SanSpeller speller("English", [&words](const std::string& word) {
        if (word == "Efrom") {
            throw ArgumentException("missing");
        }
        words.push_back(word);
    });
    EXPECT_THROW(speller.parseAndQueueSan("Pe2-e4"), ArgumentException);
    EXPECT_EQ(words, Words({"Pawn"}));
}
