/*
 * Checks how GameDataSettings round-trip through an in-memory wxMemoryConfig. Loading an empty
 * store gives the default record, and saving then loading keeps every field, including the beep
 * durations. Saving writes default values under fixed keys, and durations are stored in whole
 * milliseconds. The piece translation table is read from an item count and numbered Key_/Value_
 * entries. A stored value that is out of range, unparsable or too large falls back to that key's
 * default while the other keys still load. Each fallback leaves a log record naming the value, the
 * key and the allowed range.
 */
#include <functional>

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/memconf.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/SettingsPersistence.h"
#include "support/LogCapture.h"

using namespace zanthmerlow::base;
namespace pt = boost::posix_time;

namespace {

// Key prefixes of the clock settings and of its translation table, so single entries can be
// written or read directly.
const std::string CLOCK = "GameData/Announcements/ZanthQuarnSettings/";
const std::string TABLE = CLOCK + "PieceTranslationTable/";

// operator== leaves out the beep durations on purpose; a store must keep them all the same.
void expectSameEveryField(const GameDataSettings& actual, const GameDataSettings& expected) {
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(actual.toString(), expected.toString());
    const ZanthQuarnSettings a = actual.getAnnouncementSettings().getZanthQuarnSettings();
    const ZanthQuarnSettings e = expected.getAnnouncementSettings().getZanthQuarnSettings();
    EXPECT_EQ(a.getBeepDurationBeforeOpponentMove(), e.getBeepDurationBeforeOpponentMove());
    EXPECT_EQ(a.getBeepDurationAfterOpponentMove(), e.getBeepDurationAfterOpponentMove());
    EXPECT_EQ(a.getBeepDurationAfterWrongOpponentMove(), e.getBeepDurationAfterWrongOpponentMove());
    EXPECT_EQ(a.getBeepDurationAfterOwnMove(), e.getBeepDurationAfterOwnMove());
}

// Every field differs from both default sets.
GameDataSettings fullyChanged() {
    ZanthQuarnSettings::PieceTranslationTable table;
    const std::string pieces = "KQRBNPkqrbn-";
    // Entry i gets i % 3 '=' signs, then "T" and i; for example 'N' at index 4 gives "=T4" and 'P'
    // at index 5 gives "==T5", so values differ in length and some start with '='.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        table[pieces[i]] = std::string(i % 3, '=') + "T" + std::to_string(i);
    }
    // The beep durations 1, 22, 333 and 4444 ms are all distinct, so two durations stored under
    // each other's keys would fail the comparison.
    const ZanthQuarnSettings clock(true, false, NotationFormat::Long,
                                   CoordinateFormat::NumericBlackBottomRightUp, true, true, true,
                                   true, true, pt::milliseconds(1), pt::milliseconds(22),
                                   pt::milliseconds(333), pt::milliseconds(4444), table);
    const VoiceSettings voice(true, "Deutsch", NotationFormat::Short,
                              CoordinateFormat::AlgebraicTopDown, false, false, false, false,
                              false);
    return GameDataSettings(
        ReconstructorSettings(3, 17, false, false, false, false, false, false, false),
        SelectionSettings(1, 42), StableMoveSetting(StableMoveSetting::None),
        AnnouncementSettings(clock, voice), AutosaveSettings(true, "/home/user/games dir/"),
        pt::milliseconds(1234), false, false, true, true);
}

}  // namespace

TEST(SettingsPersistenceTest, EmptyStoreGivesTheRegistryDefaults) {
    wxMemoryConfig config;
    // An empty store has no keys, so every field takes its fallback, which must equal a
    // default-constructed record field for field.
    expectSameEveryField(loadGameDataSettings(config), GameDataSettings());
}

TEST(SettingsPersistenceTest, SaveThenLoadKeepsEveryField) {
    const GameDataSettings saved = fullyChanged();
    // GameDataSettings() and getDefault() are separate default sets; differing from both means no
    // field can pass the round trip merely by falling back.
    ASSERT_NE(saved, GameDataSettings());
    ASSERT_NE(saved, GameDataSettings::getDefault());
    // Twelve entries, one per piece character, show that no two keys were merged.
    ASSERT_EQ(
        saved.getAnnouncementSettings().getZanthQuarnSettings().getPieceTranslationTable().size(),
        12u);
    wxMemoryConfig config;
    saveGameDataSettings(config, saved);
    const GameDataSettings loaded = loadGameDataSettings(config);
    expectSameEveryField(loaded, saved);
    EXPECT_EQ(loaded.getAnnouncementSettings().getZanthQuarnSettings().getPieceTranslationTable(),
              saved.getAnnouncementSettings().getZanthQuarnSettings().getPieceTranslationTable());
}

TEST(SettingsPersistenceTest, SavingWritesDefaultsTooUnderTheirKeys) {
    wxMemoryConfig config;
    saveGameDataSettings(config, GameDataSettings());
    // The fallbacks (-1, "", or the opposite bool) differ from the expected values, so a key that
    // was not written fails the check.
    EXPECT_EQ(config.ReadLong("GameData/Reconstructor/MainType", -1), 6);
    EXPECT_EQ(config.ReadBool("GameData/Reconstructor/UseMoveNow", false), true);
    EXPECT_EQ(config.ReadLong("GameData/Selection/SelectKind", -1), 2);
    EXPECT_EQ(config.Read(CLOCK + "NotationFormat", ""), "Default");
    EXPECT_EQ(config.ReadLong(CLOCK + "beepDurationAfterWrongOpponentMove", -1), 1000);
    // An empty table is still saved, as ItemCount 0.
    EXPECT_EQ(config.ReadLong(TABLE + "ItemCount", -1), 0);
    EXPECT_EQ(config.Read("GameData/Announcements/VoiceSettings/SoundLanguage", ""), "None");
    EXPECT_EQ(
        config.ReadBool("GameData/Announcements/VoiceSettings/VoiceBeforeOpponentMove", false),
        true);
    // Only the presence of the autosave directory key is checked, not its value.
    EXPECT_TRUE(config.HasEntry("GameData/Autosave/Directory"));
    EXPECT_EQ(config.ReadLong("GameData/StableMoveSetting", -1), 1);
    EXPECT_EQ(config.ReadLong("GameData/StableTimeMs", -1), 400);
    EXPECT_EQ(config.ReadBool("GameData/IgnoreExtraFenFields", true), false);
}

TEST(SettingsPersistenceTest, DurationsAreStoredInWholeMilliseconds) {
    GameDataSettings settings;
    settings.setStableTime(pt::microseconds(1999));
    wxMemoryConfig config;
    saveGameDataSettings(config, settings);
    // 1999 microseconds are stored as 1 ms, truncated rather than rounded to 2, and load back as
    // 1000 microseconds.
    EXPECT_EQ(config.ReadLong("GameData/StableTimeMs", -1), 1);
    EXPECT_EQ(loadGameDataSettings(config).getStableTime(), pt::microseconds(1000));
}

TEST(SettingsPersistenceTest, TranslationTableSkipsEmptyKeysAndUsesTheFirstCharacter) {
    wxMemoryConfig config;
    // With ItemCount 4 the loader reads Key_0 to Key_3. The empty Key_1 is skipped with its value,
    // and only the 'B' of "Bishop" is used. Key_3 repeats 'N', so its "P" replaces the "S" of
    // Key_0 and the later entry wins.
    config.Write(TABLE + "ItemCount", 4L);
    config.Write(TABLE + "Key_0", "N");
    config.Write(TABLE + "Value_0", "S");
    config.Write(TABLE + "Key_1", "");
    config.Write(TABLE + "Value_1", "lost");
    config.Write(TABLE + "Key_2", "Bishop");
    config.Write(TABLE + "Value_2", "L");
    config.Write(TABLE + "Key_3", "N");
    config.Write(TABLE + "Value_3", "P");
    const ZanthQuarnSettings::PieceTranslationTable expected = {{'B', "L"}, {'N', "P"}};
    EXPECT_EQ(loadPieceTranslationTable(config), expected);
}

// One bad key falls back to its default; the others still load and the record still prints.
TEST(SettingsPersistenceTest, BadStoredValuesFallBackPerKey) {
    // Each case writes one bad value over a fully changed store; holdsDefault checks that this
    // key, and only this one, took its default.
    const struct {
        std::string key;
        std::string stored;
        std::function<bool(const GameDataSettings&)> holdsDefault;
    } cases[] = {
        {"GameData/Reconstructor/MainType", "8",
         [](const GameDataSettings& s) { return s.getReconstructorSettings().getMainType() == 6; }},
        {"GameData/Reconstructor/MainType", "-1",
         [](const GameDataSettings& s) { return s.getReconstructorSettings().getMainType() == 6; }},
        {"GameData/Reconstructor/MainType", "abc",
         [](const GameDataSettings& s) { return s.getReconstructorSettings().getMainType() == 6; }},
        {"GameData/Reconstructor/MinGameLength", "99999999999",
         [](const GameDataSettings& s) {
             return s.getReconstructorSettings().getMinGameLength() == 2;
         }},
        {"GameData/Reconstructor/UseCache", "yes please",
         [](const GameDataSettings& s) { return s.getReconstructorSettings().getUseCache(); }},
        {"GameData/Reconstructor/UseCache", "2",
         [](const GameDataSettings& s) { return s.getReconstructorSettings().getUseCache(); }},
        {"GameData/Autosave/Active", "4294967297",
         [](const GameDataSettings& s) { return !s.getAutosaveSettings().isActive(); }},
        {"GameData/Selection/SelectCount", "-3",
         [](const GameDataSettings& s) { return s.getSelectionSettings().getSelectCount() == 0; }},
        {"GameData/StableMoveSetting", "3",
         [](const GameDataSettings& s) {
             return s.getStableMoveSetting().getValue() == StableMoveSetting::ExtendableOnly;
         }},
        {"GameData/StableMoveSetting", "-1",
         [](const GameDataSettings& s) {
             return s.getStableMoveSetting().getValue() == StableMoveSetting::ExtendableOnly;
         }},
        {"GameData/StableTimeMs", "4000000000",
         [](const GameDataSettings& s) { return s.getStableTime() == pt::milliseconds(400); }},
        {CLOCK + "NotationFormat", "long",
         [](const GameDataSettings& s) {
             return s.getAnnouncementSettings().getZanthQuarnSettings().getNotationFormat() ==
                    NotationFormat::Default;
         }},
        {TABLE + "ItemCount", "2000000000",
         [](const GameDataSettings& s) {
             return s.getAnnouncementSettings()
                 .getZanthQuarnSettings()
                 .getPieceTranslationTable()
                 .empty();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " = " + c.stored);
        wxMemoryConfig config;
        saveGameDataSettings(config, fullyChanged());
        config.Write(c.key, wxString(c.stored));
        GameDataSettings loaded;
        // A bad value must never make load throw; it must only fall back.
        ASSERT_NO_THROW(loaded = loadGameDataSettings(config));
        EXPECT_TRUE(c.holdsDefault(loaded)) << loaded.toString();
        EXPECT_NO_THROW(loaded.toString());
        // These fields keep the non-default values fullyChanged saved, which proves the rest of
        // the record still loaded.
        EXPECT_TRUE(loaded.getOutputKeysAsStableScans());
        EXPECT_EQ(loaded.getAutosaveSettings().getDirectory(), "/home/user/games dir/");
        EXPECT_EQ(loaded.getAnnouncementSettings().getVoiceSettings().getSoundLanguage(),
                  "Deutsch");
    }
}

TEST(SettingsPersistenceTest, AFlagThatIsNeitherZeroNorOneLeavesALogRecord) {
    const zanthmerlow::testsupport::LogCapture log;
    wxMemoryConfig config;
    // A value outside the flag's range 0 to 1 logs one record, as out-of-range numbers do, and the
    // flag falls back to false.
    config.Write("GameData/Autosave/Active", wxString("4294967297"));
    EXPECT_FALSE(loadGameDataSettings(config).getAutosaveSettings().isActive());
    EXPECT_EQ(log.recordsWithText("Stored value 4294967297 of GameData/Autosave/Active is outside "
                                  "0 to 1; its default is used instead.")
                  .size(),
              1u);
}

TEST(SettingsPersistenceTest, AFallBackLeavesALogRecord) {
    const zanthmerlow::testsupport::LogCapture log;
    wxMemoryConfig config;
    // 9 lies outside MainType's 0 to 7, so exactly one record is expected.
    config.Write("GameData/Reconstructor/MainType", 9L);
    loadGameDataSettings(config);
    const auto records = log.recordsWithText(
        "Stored value 9 of GameData/Reconstructor/MainType is outside 0 to 7; its default is "
        "used instead.");
    ASSERT_EQ(records.size(), 1u);
    // The record is sent by the shared integer reader, not by the settings code that asked for the
    // key.
    EXPECT_EQ(records[0].senderName, "ConfigValues::readConfigInt");
}
