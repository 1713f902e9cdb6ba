/*
 * Writes the game-data settings to a wxConfigBase and reads them back, with one save and one load
 * per settings group. Each group lives under its own key prefix. The composite functions call the
 * group functions, so saveGameDataSettings covers everything and flushes once at the end. Every
 * load starts from a default-constructed settings object and passes its values as the default
 * argument of each read; some reads also pass a range. Save and load names must match key by key,
 * since nothing else ties them together.
 */
#include "base/SettingsPersistence.h"

#include <limits>

#include <wx/config.h>
#include <boost/format.hpp>

#include "base/ConfigValues.h"

namespace zanthmerlow::base {

namespace {

// Key prefixes per group; every key below is one of these followed by a field name, as in
// GameData/Reconstructor/MainType.
const std::string RECONSTRUCTOR = "GameData/Reconstructor/";
const std::string SELECTION = "GameData/Selection/";
const std::string CLOCK = "GameData/Announcements/ZanthQuarnSettings/";
// The translation table is nested inside the clock settings' prefix, so its keys look like
// GameData/Announcements/ZanthQuarnSettings/PieceTranslationTable/ItemCount.
const std::string TABLE = CLOCK + "PieceTranslationTable/";
const std::string VOICE = "GameData/Announcements/VoiceSettings/";
const std::string AUTOSAVE = "GameData/Autosave/";
const std::string GAME_DATA = "GameData/";

// A saved table has one entry per piece character, so no more than a char has values.
constexpr int MAX_TABLE_ITEMS = 256;

// Key of one table entry: tableKey("Key", 3) gives the table prefix followed by Key_3, and
// tableKey("Value", 3) gives the prefix followed by Value_3.
std::string tableKey(const char* name, int index) {
    return (boost::format("%1%%2%_%3%") % TABLE % name % index).str();
}

}  // namespace

// Each of the nine reconstructor fields gets its own key; the write order has no effect, because
// loading goes by key.
void saveReconstructorSettings(wxConfigBase& config, ReconstructorSettings settings) {
    writeConfigInt(config, RECONSTRUCTOR + "MainType", settings.getMainType());
    writeConfigInt(config, RECONSTRUCTOR + "MinGameLength", settings.getMinGameLength());
    writeConfigBool(config, RECONSTRUCTOR + "UseTransition", settings.getUseTransition());
    writeConfigBool(config, RECONSTRUCTOR + "GhostEnabled", settings.isGhostEnabled());
    writeConfigBool(config, RECONSTRUCTOR + "UseCache", settings.getUseCache());
    writeConfigBool(config, RECONSTRUCTOR + "AutoRotate", settings.getAutoRotate());
    writeConfigBool(config, RECONSTRUCTOR + "SearchResult", settings.getSearchResult());
    writeConfigBool(config, RECONSTRUCTOR + "UseSetup", settings.getUseSetup());
    writeConfigBool(config, RECONSTRUCTOR + "UseMoveNow", settings.getUseMoveNow());
}

ReconstructorSettings loadReconstructorSettings(wxConfigBase& config) {
    ReconstructorSettings s;
    // The range 0 to 7 is exactly the range that mainTypeToString accepts.
    s.setMainType(readConfigIntInRange(config, RECONSTRUCTOR + "MainType", s.getMainType(), 0, 7));
    // MinGameLength is read without a range argument.
    s.setMinGameLength(
        readConfigInt(config, RECONSTRUCTOR + "MinGameLength", s.getMinGameLength()));
    s.setUseTransition(
        readConfigBool(config, RECONSTRUCTOR + "UseTransition", s.getUseTransition()));
    s.setGhostEnabled(readConfigBool(config, RECONSTRUCTOR + "GhostEnabled", s.isGhostEnabled()));
    s.setUseCache(readConfigBool(config, RECONSTRUCTOR + "UseCache", s.getUseCache()));
    s.setAutoRotate(readConfigBool(config, RECONSTRUCTOR + "AutoRotate", s.getAutoRotate()));
    s.setSearchResult(readConfigBool(config, RECONSTRUCTOR + "SearchResult", s.getSearchResult()));
    s.setUseSetup(readConfigBool(config, RECONSTRUCTOR + "UseSetup", s.getUseSetup()));
    s.setUseMoveNow(readConfigBool(config, RECONSTRUCTOR + "UseMoveNow", s.getUseMoveNow()));
    return s;
}

void saveSelectionSettings(wxConfigBase& config, SelectionSettings settings) {
    writeConfigInt(config, SELECTION + "SelectKind", settings.getSelectKind());
    writeConfigInt(config, SELECTION + "SelectCount", settings.getSelectCount());
}

// The count's lower bound of 0 matches the constructor, which throws on a negative count. The kind
// gets no range, and an unknown kind later prints as Oldest.
SelectionSettings loadSelectionSettings(wxConfigBase& config) {
    const SelectionSettings defaults;
    const int count =
        readConfigIntInRange(config, SELECTION + "SelectCount", defaults.getSelectCount(), 0,
                             std::numeric_limits<int>::max());
    const int kind = readConfigInt(config, SELECTION + "SelectKind", defaults.getSelectKind());
    return SelectionSettings(kind, count);
}

void saveAutosaveSettings(wxConfigBase& config, AutosaveSettings settings) {
    writeConfigBool(config, AUTOSAVE + "Active", settings.isActive());
    writeConfigText(config, AUTOSAVE + "Directory", settings.getDirectory());
}

// Both fields are read before the object is built; the constructor takes active first, then the
// directory.
AutosaveSettings loadAutosaveSettings(wxConfigBase& config) {
    const AutosaveSettings defaults;
    const std::string directory =
        readConfigText(config, AUTOSAVE + "Directory", defaults.getDirectory());
    const bool active = readConfigBool(config, AUTOSAVE + "Active", defaults.isActive());
    return AutosaveSettings(active, directory);
}

// Writes ItemCount, then Key_i and Value_i for i from 0; each key is the piece character stored as
// a one-character string. Entries from earlier saves at indices at or beyond a smaller new
// ItemCount stay in the config, but loading reads only ItemCount entries, so they are ignored.
void savePieceTranslationTable(wxConfigBase& config,
                               ZanthQuarnSettings::PieceTranslationTable table) {
    writeConfigInt(config, TABLE + "ItemCount", int(table.size()));
    int index = 0;
    for (const auto& [piece, text] : table) {
        writeConfigLatin1Text(config, tableKey("Key", index), std::string(1, piece));
        writeConfigLatin1Text(config, tableKey("Value", index), text);
        ++index;
    }
}

ZanthQuarnSettings::PieceTranslationTable loadPieceTranslationTable(wxConfigBase& config) {
    ZanthQuarnSettings::PieceTranslationTable table;
    // A missing ItemCount defaults to 0, which gives an empty table; the count is read within 0 to
    // MAX_TABLE_ITEMS.
    const int count = readConfigIntInRange(config, TABLE + "ItemCount", 0, 0, MAX_TABLE_ITEMS);
    for (int index = 0; index < count; ++index) {
        const std::string piece = readConfigLatin1Text(config, tableKey("Key", index), "");
        const std::string text = readConfigLatin1Text(config, tableKey("Value", index), "");
        // An entry with an empty key text is skipped, and only the first character of a longer key
        // is used; for example, a stored key "Qx" maps 'Q'.
        if (!piece.empty()) {
            table[piece[0]] = text;
        }
    }
    return table;
}

// Notation and coordinate formats are stored as their toString text and loaded back through their
// text constructors, so the two must round-trip. The duration keys start in lower case and must be
// spelled the same way in loadZanthQuarnSettings.
void saveZanthQuarnSettings(wxConfigBase& config, ZanthQuarnSettings settings) {
    writeConfigBool(config, CLOCK + "AnnounceMoves", settings.getAnnounceMoves());
    writeConfigBool(config, CLOCK + "Mode23", settings.getMode23());
    writeConfigText(config, CLOCK + "NotationFormat", settings.getNotationFormat().toString());
    writeConfigText(config, CLOCK + "CoordinateFormat", settings.getCoordinateFormat().toString());
    writeConfigBool(config, CLOCK + "ShowHiddenPieceCharacters",
                    settings.getShowHiddenPieceCharacters());
    writeConfigBool(config, CLOCK + "BeepBeforeOpponentMove", settings.getBeepBeforeOpponentMove());
    writeConfigBool(config, CLOCK + "BeepAfterOpponentMove", settings.getBeepAfterOpponentMove());
    writeConfigBool(config, CLOCK + "BeepAfterWrongOpponentMove",
                    settings.getBeepAfterWrongOpponentMove());
    writeConfigBool(config, CLOCK + "BeepAfterOwnMove", settings.getBeepAfterOwnMove());
    writeConfigDuration(config, CLOCK + "beepDurationBeforeOpponentMove",
                        settings.getBeepDurationBeforeOpponentMove());
    writeConfigDuration(config, CLOCK + "beepDurationAfterOpponentMove",
                        settings.getBeepDurationAfterOpponentMove());
    writeConfigDuration(config, CLOCK + "beepDurationAfterWrongOpponentMove",
                        settings.getBeepDurationAfterWrongOpponentMove());
    writeConfigDuration(config, CLOCK + "beepDurationAfterOwnMove",
                        settings.getBeepDurationAfterOwnMove());
    savePieceTranslationTable(config, settings.getPieceTranslationTable());
}

// The arguments are passed by position, so their order must follow the ZanthQuarnSettings
// constructor's parameters. C++ leaves the order of argument evaluation open; this does not matter
// here because each read touches only its own key. The table is read first into a local and moved
// in as the last argument.
ZanthQuarnSettings loadZanthQuarnSettings(wxConfigBase& config) {
    const ZanthQuarnSettings d;
    ZanthQuarnSettings::PieceTranslationTable table = loadPieceTranslationTable(config);
    return ZanthQuarnSettings(
        readConfigBool(config, CLOCK + "AnnounceMoves", d.getAnnounceMoves()),
        readConfigBool(config, CLOCK + "Mode23", d.getMode23()),
        NotationFormat(
            readConfigText(config, CLOCK + "NotationFormat", d.getNotationFormat().toString())),
        CoordinateFormat(
            readConfigText(config, CLOCK + "CoordinateFormat", d.getCoordinateFormat().toString())),
        readConfigBool(config, CLOCK + "ShowHiddenPieceCharacters",
                       d.getShowHiddenPieceCharacters()),
        readConfigBool(config, CLOCK + "BeepBeforeOpponentMove", d.getBeepBeforeOpponentMove()),
        readConfigBool(config, CLOCK + "BeepAfterOpponentMove", d.getBeepAfterOpponentMove()),
        readConfigBool(config, CLOCK + "BeepAfterWrongOpponentMove",
                       d.getBeepAfterWrongOpponentMove()),
        readConfigBool(config, CLOCK + "BeepAfterOwnMove", d.getBeepAfterOwnMove()),
        readConfigDuration(config, CLOCK + "beepDurationBeforeOpponentMove",
                           d.getBeepDurationBeforeOpponentMove()),
        readConfigDuration(config, CLOCK + "beepDurationAfterOpponentMove",
                           d.getBeepDurationAfterOpponentMove()),
        readConfigDuration(config, CLOCK + "beepDurationAfterWrongOpponentMove",
                           d.getBeepDurationAfterWrongOpponentMove()),
        readConfigDuration(config, CLOCK + "beepDurationAfterOwnMove",
                           d.getBeepDurationAfterOwnMove()),
        std::move(table));
}

// These are the same setting names as in the clock settings, but under the VOICE prefix, so the
// two groups keep separate values.
void saveVoiceSettings(wxConfigBase& config, VoiceSettings settings) {
    writeConfigBool(config, VOICE + "Enabled", settings.isEnabled());
    writeConfigText(config, VOICE + "SoundLanguage", settings.getSoundLanguage());
    writeConfigText(config, VOICE + "NotationFormat", settings.getNotationFormat().toString());
    writeConfigText(config, VOICE + "CoordinateFormat", settings.getCoordinateFormat().toString());
    writeConfigBool(config, VOICE + "ShowHiddenPieceCharacters",
                    settings.getShowHiddenPieceCharacters());
    writeConfigBool(config, VOICE + "VoiceBeforeOpponentMove",
                    settings.getVoiceBeforeOpponentMove());
    writeConfigBool(config, VOICE + "VoiceAfterOpponentMove", settings.getVoiceAfterOpponentMove());
    writeConfigBool(config, VOICE + "VoiceAfterWrongOpponentMove",
                    settings.getVoiceAfterWrongOpponentMove());
    writeConfigBool(config, VOICE + "VoiceAfterOwnMove", settings.getVoiceAfterOwnMove());
}

// As in loadZanthQuarnSettings, the reads are passed by position in the VoiceSettings
// constructor's parameter order.
VoiceSettings loadVoiceSettings(wxConfigBase& config) {
    const VoiceSettings d;
    return VoiceSettings(
        readConfigBool(config, VOICE + "Enabled", d.isEnabled()),
        readConfigText(config, VOICE + "SoundLanguage", d.getSoundLanguage()),
        NotationFormat(
            readConfigText(config, VOICE + "NotationFormat", d.getNotationFormat().toString())),
        CoordinateFormat(
            readConfigText(config, VOICE + "CoordinateFormat", d.getCoordinateFormat().toString())),
        readConfigBool(config, VOICE + "ShowHiddenPieceCharacters",
                       d.getShowHiddenPieceCharacters()),
        readConfigBool(config, VOICE + "VoiceBeforeOpponentMove", d.getVoiceBeforeOpponentMove()),
        readConfigBool(config, VOICE + "VoiceAfterOpponentMove", d.getVoiceAfterOpponentMove()),
        readConfigBool(config, VOICE + "VoiceAfterWrongOpponentMove",
                       d.getVoiceAfterWrongOpponentMove()),
        readConfigBool(config, VOICE + "VoiceAfterOwnMove", d.getVoiceAfterOwnMove()));
}

void saveAnnouncementSettings(wxConfigBase& config, AnnouncementSettings settings) {
    saveZanthQuarnSettings(config, settings.getZanthQuarnSettings());
    saveVoiceSettings(config, settings.getVoiceSettings());
}

AnnouncementSettings loadAnnouncementSettings(wxConfigBase& config) {
    // Reading the clock settings into a local first makes them load before the voice settings, an
    // order the two arguments alone would leave unspecified.
    ZanthQuarnSettings clock = loadZanthQuarnSettings(config);
    return AnnouncementSettings(std::move(clock), loadVoiceSettings(config));
}

// The groups are written first, each under its own prefix, then the fields kept directly under
// GameData/.
void saveGameDataSettings(wxConfigBase& config, GameDataSettings settings) {
    saveReconstructorSettings(config, settings.getReconstructorSettings());
    saveSelectionSettings(config, settings.getSelectionSettings());
    saveAnnouncementSettings(config, settings.getAnnouncementSettings());
    saveAutosaveSettings(config, settings.getAutosaveSettings());
    // StableMoveSetting is stored as its int value and rebuilt from that int on load, where the
    // range arguments are StableMoveSetting::All and StableMoveSetting::None.
    writeConfigInt(config, GAME_DATA + "StableMoveSetting",
                   settings.getStableMoveSetting().getValue());
    writeConfigDuration(config, GAME_DATA + "StableTimeMs", settings.getStableTime());
    writeConfigBool(config, GAME_DATA + "LastGameScansOpen", settings.getLastGameScansOpen());
    writeConfigBool(config, GAME_DATA + "OutputKeysAsStableScans",
                    settings.getOutputKeysAsStableScans());
    writeConfigBool(config, GAME_DATA + "OutputTakebacks", settings.getOutputTakebacks());
    writeConfigBool(config, GAME_DATA + "IgnoreExtraFenFields", settings.getIgnoreExtraFenFields());
    // A single flush follows every write, so the nested save functions never flush on their own.
    flushConfig(config, "Game settings");
}

// Each read passes s's getter as the default before that field's setter runs, so the default is
// always the default-constructed value. The nested groups take their defaults from their own
// loaders.
GameDataSettings loadGameDataSettings(wxConfigBase& config) {
    GameDataSettings s;
    s.setReconstructorSettings(loadReconstructorSettings(config));
    s.setSelectionSettings(loadSelectionSettings(config));
    s.setAnnouncementSettings(loadAnnouncementSettings(config));
    s.setAutosaveSettings(loadAutosaveSettings(config));
    s.setStableMoveSetting(StableMoveSetting(readConfigIntInRange(
        config, GAME_DATA + "StableMoveSetting", s.getStableMoveSetting().getValue(),
        StableMoveSetting::All, StableMoveSetting::None)));
    s.setStableTime(readConfigDuration(config, GAME_DATA + "StableTimeMs", s.getStableTime()));
    s.setLastGameScansOpen(
        readConfigBool(config, GAME_DATA + "LastGameScansOpen", s.getLastGameScansOpen()));
    s.setOutputKeysAsStableScans(readConfigBool(config, GAME_DATA + "OutputKeysAsStableScans",
                                                s.getOutputKeysAsStableScans()));
    s.setOutputTakebacks(
        readConfigBool(config, GAME_DATA + "OutputTakebacks", s.getOutputTakebacks()));
    s.setIgnoreExtraFenFields(
        readConfigBool(config, GAME_DATA + "IgnoreExtraFenFields", s.getIgnoreExtraFenFields()));
    return s;
}

}  // namespace zanthmerlow::base
