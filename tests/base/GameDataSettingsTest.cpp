/*
 * Tests the settings value classes that a game record carries. The checks cover the text form of
 * each class and of the composite GameDataSettings, the order of constructor arguments, the rows
 * in which the two default sets differ, and which fields take part in equality. The file-local
 * expected texts and small factories build settings objects that differ in just one field.
 * Announcement settings nest inside GameDataSettings, so their expected texts are reused inside
 * the composite texts.
 */
#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/ApplicationException.h"
#include "base/GameDataSettings.h"
#include "base/ThrowsWithText.h"

using namespace zanthmerlow::base;
namespace pt = boost::posix_time;

namespace {

// Expected text of a default-constructed ZanthQuarnSettings. It is shared by the composite default
// text and by the announcement tests, so a change to that class's printing has to be made here
// only once.
const std::string CLOCK_DEFAULT_TEXT =
    "{!announce mode23 notationFormat=Default coordinateFormat=Default "
    "!showHiddenPieceCharacters !beepBeforeOpponentMove !beepAfterOpponentMove "
    "!beepAfterWrongOpponentMove !beepAfterOwnMove pieceTranslationTable_.size()=0}";
// Expected text of a default-constructed VoiceSettings, which prints as disabled with no language
// and with every voice flag set to 1.
const std::string VOICE_DEFAULT_TEXT =
    "Disabled (No language) notationFormat_=Default coordinateFormat_Default "
    "showHiddenPieceCharacters_=1 voiceBeforeOpponentMove_=1 voiceAfterOpponentMove_=1 "
    "voiceAfterWrongOpponentMove_=1 voiceAfterOwnMove_=1";

// Builds clock settings that vary only in the wrong-opponent-move beep flag and the own-move beep
// duration. This lets the equality test change exactly one of those two at a time.
ZanthQuarnSettings clockSettings(bool beepAfterWrongOpponentMove, pt::time_duration ownBeep) {
    return ZanthQuarnSettings(false, true, NotationFormat(), CoordinateFormat(), false, false,
                              false, beepAfterWrongOpponentMove, false, pt::milliseconds(200),
                              pt::milliseconds(100), pt::milliseconds(1000), ownBeep, {});
}

// Builds disabled voice settings that vary only in the sound language, with every voice flag on.
VoiceSettings voiceSettings(const std::string& language) {
    return VoiceSettings(false, language, NotationFormat(), CoordinateFormat(), true, true, true,
                         true, true);
}

}  // namespace

// A default-constructed GameDataSettings prints every nested part in a fixed order: reconstructor,
// selection, stable move, announcement, autosave, stable time, then the four plain flags.
TEST(GameDataSettingsTest, RegistryDefaultsPrintAsTheirTableSays) {
    EXPECT_EQ(GameDataSettings().toString(),
              "Reconstructor=[mainType_=Adaptive 2ply minGameLength_=2 useTransition_=1 "
              "useCache_=1 autoRotate_=1 searchResult_=1 ghostEnabled_=1 useSetup_=1 "
              "useMoveNow_=1] Selection=[SelectKinde=All SelectCount=0] "
              "StableMove=ExtendableOnly Announcement=[ZanthQuarn=" +
                  CLOCK_DEFAULT_TEXT + " Voice=" + VOICE_DEFAULT_TEXT +
                  "] Autosave=[active=0 directory=\"\"] stableTime(ms)=400 OutputTakebacks=1 "
                  "LastGameScansOpen=1 OutputKeysAsStableScans=0 IgnoreExtraFenFields=0");
}

// The set from getDefault() is the second default. The next test checks its differences from the
// constructed set row by row, so this text and that list must change together.
TEST(GameDataSettingsTest, SecondDefaultSetPrintsAsItsTableSays) {
    EXPECT_EQ(GameDataSettings::getDefault().toString(),
              "Reconstructor=[mainType_=Adaptive 2ply minGameLength_=0 useTransition_=0 "
              "useCache_=1 autoRotate_=0 searchResult_=1 ghostEnabled_=0 useSetup_=1 "
              "useMoveNow_=1] Selection=[SelectKinde=Newest SelectCount=1] "
              "StableMove=ExtendableOnly Announcement=[ZanthQuarn={announce mode23 "
              "notationFormat=Default coordinateFormat=Default !showHiddenPieceCharacters "
              "!beepBeforeOpponentMove !beepAfterOpponentMove !beepAfterWrongOpponentMove "
              "!beepAfterOwnMove pieceTranslationTable_.size()=0} Voice=Enabled (No language) "
              "notationFormat_=Default coordinateFormat_Default showHiddenPieceCharacters_=1 "
              "voiceBeforeOpponentMove_=1 voiceAfterOpponentMove_=1 "
              "voiceAfterWrongOpponentMove_=1 voiceAfterOwnMove_=1] Autosave=[active=0 "
              "directory=\"\"] stableTime(ms)=400 OutputTakebacks=1 LastGameScansOpen=1 "
              "OutputKeysAsStableScans=0 IgnoreExtraFenFields=1");
}

// Starts from the constructed defaults and applies only the listed changes, so any further
// unlisted difference in getDefault() makes the equality check fail.
TEST(GameDataSettingsTest, DefaultSetsDifferExactlyInTheListedRows) {
    GameDataSettings expected;
    ReconstructorSettings& reconstructor = expected.getReconstructorSettings();
    reconstructor.setMinGameLength(0);
    reconstructor.setUseTransition(false);
    reconstructor.setAutoRotate(false);
    reconstructor.setGhostEnabled(false);
    expected.setSelectionSettings(SelectionSettings(SelectionSettings::Newest, 1));
    // Default parts are used as templates, so that only the enable flag of each announcement part
    // is switched on while every other value is carried over unchanged.
    const ZanthQuarnSettings c;
    const VoiceSettings v;
    expected.setAnnouncementSettings(AnnouncementSettings(
        ZanthQuarnSettings(true, c.getMode23(), c.getNotationFormat(), c.getCoordinateFormat(),
                           c.getShowHiddenPieceCharacters(), c.getBeepBeforeOpponentMove(),
                           c.getBeepAfterOpponentMove(), c.getBeepAfterWrongOpponentMove(),
                           c.getBeepAfterOwnMove(), c.getBeepDurationBeforeOpponentMove(),
                           c.getBeepDurationAfterOpponentMove(),
                           c.getBeepDurationAfterWrongOpponentMove(),
                           c.getBeepDurationAfterOwnMove(), c.getPieceTranslationTable()),
        VoiceSettings(true, v.getSoundLanguage(), v.getNotationFormat(), v.getCoordinateFormat(),
                      v.getShowHiddenPieceCharacters(), v.getVoiceBeforeOpponentMove(),
                      v.getVoiceAfterOpponentMove(), v.getVoiceAfterWrongOpponentMove(),
                      v.getVoiceAfterOwnMove())));
    expected.setIgnoreExtraFenFields(true);

    // Both checks are needed: equality proves the listed rows match, and inequality proves the two
    // defaults really differ in at least one of them.
    const GameDataSettings actual = GameDataSettings::getDefault();
    EXPECT_EQ(actual, expected);
    EXPECT_NE(actual, GameDataSettings());
    // Clock equality ignores beep durations (see the ZanthQuarnSettings equality test), so the
    // durations of getDefault() must be pinned one by one here.
    const ZanthQuarnSettings clock = actual.getAnnouncementSettings().getZanthQuarnSettings();
    EXPECT_EQ(clock.getBeepDurationBeforeOpponentMove(), pt::milliseconds(200));
    EXPECT_EQ(clock.getBeepDurationAfterOpponentMove(), pt::milliseconds(100));
    EXPECT_EQ(clock.getBeepDurationAfterWrongOpponentMove(), pt::milliseconds(1000));
    EXPECT_EQ(clock.getBeepDurationAfterOwnMove(), pt::milliseconds(50));
}

// Each lambda changes exactly one top-level field of a default-constructed set. If any field were
// left out of the comparison, its lambda would produce an object still equal to the default.
TEST(GameDataSettingsTest, EveryFieldTakesPartInEquality) {
    using Change = void (*)(GameDataSettings&);
    const Change changes[] = {
        [](GameDataSettings& s) { s.getReconstructorSettings().setUseMoveNow(false); },
        [](GameDataSettings& s) { s.setSelectionSettings(SelectionSettings(2, 1)); },
        [](GameDataSettings& s) { s.setStableMoveSetting(StableMoveSetting(0)); },
        [](GameDataSettings& s) {
            // Only the voice language and enable flag differ from the default announcement here,
            // so this row also relies on the voice part being compared.
            s.setAnnouncementSettings(
                AnnouncementSettings(ZanthQuarnSettings(), voiceSettings("English")));
        },
        [](GameDataSettings& s) { s.setAutosaveSettings(AutosaveSettings(false, "x")); },
        [](GameDataSettings& s) { s.setStableTime(pt::milliseconds(401)); },
        [](GameDataSettings& s) { s.setOutputTakebacks(false); },
        [](GameDataSettings& s) { s.setLastGameScansOpen(false); },
        [](GameDataSettings& s) { s.setOutputKeysAsStableScans(true); },
        [](GameDataSettings& s) { s.setIgnoreExtraFenFields(true); },
    };
    // Each change gets a fresh default object, so no change hides behind an earlier one.
    for (Change change : changes) {
        GameDataSettings changed;
        change(changed);
        // Both operators are checked because operator!= is not assumed to be the negation of
        // operator==. The printed text on failure shows which row went unnoticed.
        EXPECT_NE(changed, GameDataSettings()) << changed.toString();
        EXPECT_FALSE(changed == GameDataSettings());
    }
}

// Modifying the returned reconstructor settings must not reach the stored ones. The value 6 is the
// index of "Adaptive 2ply" in the name table of the next test, matching the default text.
TEST(GameDataSettingsTest, GettersReturnCopies) {
    const GameDataSettings settings;
    ReconstructorSettings copy = settings.getReconstructorSettings();
    copy.setMainType(0);
    EXPECT_EQ(settings.getReconstructorSettings().getMainType(), 6);
}

// Arguments are checked in constructor order with alternating booleans, so swapping any two
// neighbouring flags would fail.
TEST(ReconstructorSettingsTest, ConstructorOrderAndMainTypes) {
    const ReconstructorSettings s(3, 7, true, false, true, false, true, false, true);
    EXPECT_EQ(s.getMainType(), 3);
    EXPECT_EQ(s.getMinGameLength(), 7);
    EXPECT_TRUE(s.getUseTransition());
    EXPECT_FALSE(s.getUseCache());
    EXPECT_TRUE(s.getAutoRotate());
    EXPECT_FALSE(s.getSearchResult());
    EXPECT_TRUE(s.isGhostEnabled());
    EXPECT_FALSE(s.getUseSetup());
    EXPECT_TRUE(s.getUseMoveNow());
    EXPECT_EQ(s.toString(),
              "mainType_=Interleaved 2ply minGameLength_=7 useTransition_=1 useCache_=0 "
              "autoRotate_=1 searchResult_=0 ghostEnabled_=1 useSetup_=0 useMoveNow_=1");

    // The index of each name is the main-type value it prints for, from 0 to 7.
    const char* names[] = {"Clean 1ply",    "CleanInt 1ply [Debug only]",
                           "Dirty 1ply",    "Interleaved 2ply",
                           "Ghost 1ply",    "Adaptive 1ply",
                           "Adaptive 2ply", "Adaptive 3ply"};
    for (int type = 0; type < 8; ++type) {
        EXPECT_EQ(ReconstructorSettings::mainTypeToString(type), names[type]);
    }
    // Values just outside the table, -1 and 8, both throw the same error text.
    const char* text = "ReconstructorSettings::mainTypeToString : inconsistent mainType!";
    for (int bad : {-1, 8}) {
        EXPECT_TRUE(throwsWithText<ApplicationException>(
            [bad] { ReconstructorSettings::mainTypeToString(bad); }, text));
    }
    // The setter accepts 8 without complaint, so the error appears only when the object is
    // printed.
    ReconstructorSettings broken;
    broken.setMainType(8);
    EXPECT_TRUE(throwsWithText<ApplicationException>([&] { broken.toString(); }, text));
}

// A count of zero is accepted, and only a negative count throws from the constructor.
TEST(SelectionSettingsTest, CountMustNotBeNegative) {
    EXPECT_EQ(SelectionSettings(0, 0).toString(), "SelectKinde=Newest SelectCount=0");
    EXPECT_EQ(SelectionSettings(1, 3).toString(), "SelectKinde=Oldest SelectCount=3");
    EXPECT_EQ(SelectionSettings(2, 4).toString(), "SelectKinde=All SelectCount=4");
    EXPECT_EQ(SelectionSettings(5, 4).toString(), "SelectKinde=Oldest SelectCount=4");
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [] { SelectionSettings(2, -1); },
        "SelectionSettings reconstructor : invalid parameter : selectCount<0!"));
}

// The default value is ExtendableOnly, and each of the three named values prints its name.
TEST(StableMoveSettingTest, Texts) {
    EXPECT_EQ(StableMoveSetting().getValue(), StableMoveSetting::ExtendableOnly);
    EXPECT_EQ(StableMoveSetting(StableMoveSetting::All).toString(), "All");
    EXPECT_EQ(StableMoveSetting(StableMoveSetting::ExtendableOnly).toString(), "ExtendableOnly");
    EXPECT_EQ(StableMoveSetting(StableMoveSetting::None).toString(), "None");
    // Out-of-range values construct without error and only throw when printed.
    for (int bad : {-1, 3}) {
        EXPECT_TRUE(
            throwsWithText<ApplicationException>([bad] { StableMoveSetting(bad).toString(); },
                                                 "StableMoveSetting::toString : unknown case!"));
    }
}

// Directory comparison is exact: case and a lone space both make a difference, and the default
// equals an inactive setting with an empty directory.
TEST(AutosaveSettingsTest, TextAndByteEquality) {
    EXPECT_EQ(AutosaveSettings(true, "C:\\Games").toString(), "active=1 directory=\"C:\\Games\"");
    EXPECT_NE(AutosaveSettings(true, "/games"), AutosaveSettings(true, "/Games"));
    EXPECT_NE(AutosaveSettings(false, ""), AutosaveSettings(false, " "));
    EXPECT_EQ(AutosaveSettings(), AutosaveSettings(false, ""));
}

// Flags print as their name when set and with a leading "!" when clear. The translation table
// prints only its size, 2 here, not its entries.
TEST(ZanthQuarnSettingsTest, DefaultsAndConstructorOrder) {
    EXPECT_EQ(ZanthQuarnSettings().toString(), CLOCK_DEFAULT_TEXT);
    const ZanthQuarnSettings s(true, false, NotationFormat::Long, CoordinateFormat::NumericAll,
                               true, false, true, false, true, pt::milliseconds(1),
                               pt::milliseconds(2), pt::milliseconds(3), pt::milliseconds(4),
                               {{'N', "S"}, {'Q', "D"}});
    EXPECT_TRUE(s.getAnnounceMoves());
    EXPECT_FALSE(s.getMode23());
    EXPECT_EQ(s.getNotationFormat(), NotationFormat::Long);
    EXPECT_EQ(s.getCoordinateFormat(), CoordinateFormat::NumericAll);
    EXPECT_TRUE(s.getShowHiddenPieceCharacters());
    EXPECT_FALSE(s.getBeepBeforeOpponentMove());
    EXPECT_TRUE(s.getBeepAfterOpponentMove());
    EXPECT_FALSE(s.getBeepAfterWrongOpponentMove());
    EXPECT_TRUE(s.getBeepAfterOwnMove());
    EXPECT_EQ(s.getBeepDurationBeforeOpponentMove(), pt::milliseconds(1));
    EXPECT_EQ(s.getBeepDurationAfterOpponentMove(), pt::milliseconds(2));
    EXPECT_EQ(s.getBeepDurationAfterWrongOpponentMove(), pt::milliseconds(3));
    EXPECT_EQ(s.getBeepDurationAfterOwnMove(), pt::milliseconds(4));
    EXPECT_EQ(s.getPieceTranslationTable().at('Q'), "D");
    EXPECT_EQ(s.toString(),
              "{announce !mode23 notationFormat=Long coordinateFormat=NumericAll "
              "showHiddenPieceCharacters !beepBeforeOpponentMove beepAfterOpponentMove "
              "!beepAfterWrongOpponentMove beepAfterOwnMove pieceTranslationTable_.size()=2}");
}

// Beep durations of 50 ms and 9 s still compare equal, while a flip of the wrong-move beep flag
// alone compares unequal.
TEST(ZanthQuarnSettingsTest, EqualityIgnoresDurationsOnlyButSeesTheWrongMoveBeep) {
    EXPECT_EQ(clockSettings(false, pt::milliseconds(50)), clockSettings(false, pt::seconds(9)));
    EXPECT_NE(clockSettings(true, pt::milliseconds(50)),
              clockSettings(false, pt::milliseconds(50)));
}

// As in the clock test, alternating flags catch any swap of neighbouring constructor arguments.
TEST(VoiceSettingsTest, ConstructorOrderAndTexts) {
    const VoiceSettings s(true, "English", NotationFormat::Short,
                          CoordinateFormat::AlgebraicTopDown, false, false, true, false, true);
    EXPECT_TRUE(s.isEnabled());
    EXPECT_EQ(s.getSoundLanguage(), "English");
    EXPECT_TRUE(s.hasSoundLanguage());
    EXPECT_EQ(s.getNotationFormat(), NotationFormat::Short);
    EXPECT_EQ(s.getCoordinateFormat(), CoordinateFormat::AlgebraicTopDown);
    EXPECT_FALSE(s.getShowHiddenPieceCharacters());
    EXPECT_FALSE(s.getVoiceBeforeOpponentMove());
    EXPECT_TRUE(s.getVoiceAfterOpponentMove());
    EXPECT_FALSE(s.getVoiceAfterWrongOpponentMove());
    EXPECT_TRUE(s.getVoiceAfterOwnMove());
    EXPECT_EQ(s.toString(),
              "Enabled English notationFormat_=Short coordinateFormat_AlgebraicTopDown "
              "showHiddenPieceCharacters_=0 voiceBeforeOpponentMove_=0 voiceAfterOpponentMove_=1 "
              "voiceAfterWrongOpponentMove_=0 voiceAfterOwnMove_=1");
    EXPECT_EQ(VoiceSettings().toString(), VOICE_DEFAULT_TEXT);
    // An empty language counts as having a sound language, and only the text "None" counts as
    // having none.
    EXPECT_TRUE(voiceSettings("").hasSoundLanguage());
    EXPECT_FALSE(voiceSettings("None").hasSoundLanguage());
}

// The language is part of voice equality, and the difference carries through to the enclosing
// AnnouncementSettings.
TEST(VoiceSettingsTest, AChangeOfLanguageAloneIsAChange) {
    EXPECT_NE(voiceSettings("English"), voiceSettings("Deutsch"));
    EXPECT_NE(AnnouncementSettings(ZanthQuarnSettings(), voiceSettings("English")),
              AnnouncementSettings(ZanthQuarnSettings(), voiceSettings("None")));
    EXPECT_EQ(voiceSettings("English"), voiceSettings("English"));
}

// The announcement text is the clock text after "ZanthQuarn=" followed by the voice text after "
// Voice=".
TEST(AnnouncementSettingsTest, TextJoinsBothParts) {
    EXPECT_EQ(AnnouncementSettings().toString(),
              "ZanthQuarn=" + CLOCK_DEFAULT_TEXT + " Voice=" + VOICE_DEFAULT_TEXT);
    // A change inside the clock part alone makes the enclosing announcement settings unequal.
    EXPECT_NE(AnnouncementSettings(clockSettings(true, pt::milliseconds(50)), VoiceSettings()),
              AnnouncementSettings());
}
