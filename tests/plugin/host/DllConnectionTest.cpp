/*
 * Tests DllConnection, which passes positions, moves, clocks and settings to host callbacks and
 * turns host requests into events for the hub. The fixture records posted events with an
 * EventRecorder and routes registered callbacks into HostHarness, which keeps the texts received
 * under each callback's name. That harness state is reached through static calls, so it is cleared
 * before each use. The tests cover the forms of outgoing text (FEN or plugin text, SAN or plugin
 * move text), the reading of host positions, refused and over-long requests, clock output, the
 * settings exchange with the hub, and a full hub queue.
 */
#include "plugin/host/DllConnection.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/LevelGuard.h"
#include "base/Move.h"
#include "base/MovePlusText.h"
#include "base/MovePlusTextList.h"
#include "base/MovePlusTextListValHandle.h"
#include "games/GameCoreMaker.h"
#include "plugin/common/EventSink.h"
#include "plugin/hub/HostRequests.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"
#include "support/host/HostHarness.h"
#include "wxtools/HubEvents.h"

namespace {

using namespace zanthmerlow;
using base::PositionValHandle;
using testsupport::EventRecorder;
using testsupport::HostHarness;
using TextFunc = DllConnection::TextFunc;

const char* const kChessStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The first move of the position's move-text list, with its text there.
std::pair<base::MoveValHandle, std::string> firstMoveOf(const PositionValHandle& position) {
    // The list is made at the position's lowest supported tolerance with no previous move.
    // generateMoveText must run before findMovePlusTextByMove can return a move's text.
    base::MovePlusTextListValHandle list = position.generateMovePlusTextList(
        position.getLowestSupportedGenerateMovesTolerance(), false, base::MoveValHandle());
    list->generateMoveText(position.getGameCore()->usesCheckMate());
    // as_const selects the list's const getMoves and findMovePlusTextByMove overloads.
    const base::MoveValHandle move = *std::as_const(list)->getMoves().begin();
    return {move, std::as_const(list)->findMovePlusTextByMove(move)->getMoveText()};
}

class DllConnectionTest : public testing::Test {
protected:
    // Clears the harness's callbacks, because a previous test's records would otherwise count in
    // this one.
    DllConnectionTest() : connection_(recorder_.sink()) { HostHarness::clearCallbacks(); }

    void useGame(int gameType) {
        // Replaces the fixture's core and hands the same core to the connection, so both read
        // moves and positions by the same rules.
        core_ = games::GameCoreMaker::makeGameCoreByGameType(gameType);
        connection_.setGameCore(core_);
    }

    // Registers every callback these tests read, each under its own name. START_SETUP and
    // STOP_SETUP_BTM are left out here and registered only by the set-up test.
    void registerAll() {
        for (auto [which, name] : std::vector<std::pair<TextFunc, const char*>>{
                 {TextFunc::SCAN, "scan"},
                 {TextFunc::STABLE_BOARD, "stable"},
                 {TextFunc::NEW_GAME, "newGame"},
                 {TextFunc::WHITE_MOVE_INPUT, "whiteMove"},
                 {TextFunc::BLACK_MOVE_INPUT, "blackMove"},
                 {TextFunc::STOP_SETUP_WTM, "stopSetupWtm"},
                 {TextFunc::W_CLOCK, "wClock"},
                 {TextFunc::B_CLOCK, "bClock"}}) {
            connection_.registerTextFunc(which, HostHarness::textCallback(name));
        }
        connection_.registerVoidFunc(DllConnection::VoidFunc::WHITE_TAKEBACK,
                                     HostHarness::voidCallback("whiteTakeback"));
        connection_.registerMagicPieceFunc(HostHarness::magicPieceCallback("magic"));
    }

    EventRecorder recorder_;
    // Declared after recorder_ so that recorder_ already exists when connection_ is built with its
    // sink.
    DllConnection connection_;
    base::GameCoreRefHandle core_;
};

// The flag given to notifyScan picks the "scan" or the "stable" callback. With FEN on, both get
// only the placement field, while newGame gets start.toString(). With FEN off, stable gets the
// plugin FEN text. A null position reaches no callback.
TEST_F(DllConnectionTest, PositionsReachTheHostInTheChosenForm) {
    useGame(0);
    registerAll();
    const PositionValHandle start = core_.createInitialPosition(0);

    connection_.setUseFen(true);
    connection_.notifyScan(start, false);
    connection_.notifyScan(start, true);
    connection_.notifyNewGame(start);
    connection_.setUseFen(false);
    connection_.notifyScan(start, true);
    connection_.notifyScan(PositionValHandle(), true);

    EXPECT_EQ(HostHarness::callbackTexts("scan"),
              std::vector<std::string>{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"});
    EXPECT_EQ(HostHarness::callbackTexts("newGame"), std::vector<std::string>{start.toString()});
    EXPECT_EQ(HostHarness::callbackTexts("stable"),
              (std::vector<std::string>{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
                                        start.toPluginFenString()}));
}

TEST_F(DllConnectionTest, MovesReachTheHostInTheChosenForm) {
    for (const int gameType : {0, 20}) {
        SCOPED_TRACE(gameType);
        HostHarness::clearCallbacks();
        useGame(gameType);
        registerAll();
        const PositionValHandle start = core_.createInitialPosition(0);
        // listText is the move's text in the move-text list, which the SAN form is compared with.
        const auto [move, listText] = firstMoveOf(start);
        const PositionValHandle after = start.copyAndPerformMove(move);
        // The move goes to the callback of the colour that plays it.
        const std::string callback = move->getPlayer() == games::WHITE ? "whiteMove" : "blackMove";

        connection_.setUseSan(true);
        connection_.notifyMoveInput(start, move, after);
        connection_.setUseSan(false);
        connection_.notifyMoveInput(start, move, after);
        EXPECT_EQ(HostHarness::callbackTexts(callback),
                  (std::vector<std::string>{listText, move->toPluginText()}));
    }
}

// Host positions are read as FEN or as plugin text, whatever the UseFEN flag says. An unreadable
// text throws and posts nothing, while an empty text posts an event with a null position, giving
// four events.
TEST_F(DllConnectionTest, PositionsFromTheHostAreReadInEitherForm) {
    useGame(0);
    const std::string pluginText = core_.createInitialPosition(0).toPluginFenString();
    connection_.writePosition(kChessStart);  // FEN without UseFEN: read as FEN all the same
    connection_.writePosition(pluginText);
    connection_.setUseFen(true);
    connection_.writePosition(kChessStart);
    EXPECT_THROW(connection_.writePosition("no position"), base::ApplicationException);
    connection_.writePosition("");

    const auto events = recorder_.eventsOf<wxtools::PositionEvent>(wxtools::POSITION_EVENT);
    ASSERT_EQ(events.size(), 4u);
    // The default settings read only the placement of a FEN text.
    for (int i = 0; i < 3; ++i) {
        // 44 characters are the 43 of the placement field plus the space after it.
        EXPECT_EQ(events[i]->getPosition().toString().substr(0, 44),
                  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR ");
        EXPECT_EQ(events[i]->GetId(), wxtools::ID_DLL_CONNECTION);
    }
    EXPECT_TRUE(events[3]->getPosition().isNull());

    useGame(20);
    connection_.writePosition("W:W31,32,33:B1,2,3");
    // After switching games, a draughts FEN is read as well and adds the fifth event.
    EXPECT_EQ(recorder_.countOf(wxtools::POSITION_EVENT), 5u);
}

TEST_F(DllConnectionTest, WithoutAGameTheHostsPositionIsNoPosition) {
    connection_.writePosition(kChessStart);
    const auto events = recorder_.eventsOf<wxtools::PositionEvent>(wxtools::POSITION_EVENT);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0]->getPosition().isNull());
}

// Each refused request throws before it posts anything. Once SAN is on, a black move from the host
// is posted with its colour flag cleared.
TEST_F(DllConnectionTest, RefusedRequestsPostNothing) {
    EXPECT_THROW(connection_.playWhiteMove("e4"), base::ApplicationException);
    EXPECT_THROW(connection_.setGameType(12345), base::ApplicationException);
    EXPECT_THROW(connection_.setNRun(nullptr, "1:00:00", 1), base::ArgumentException);
    EXPECT_THROW(connection_.setNRun("1:00:00", "1:00:00", 5), base::ArgumentException);
    EXPECT_EQ(recorder_.countOf(wxtools::PROGRAM_MOVE_TEXT_EVENT) +
                  recorder_.countOf(wxtools::GAME_CORE_EVENT) +
                  recorder_.countOf(wxtools::SET_N_RUN_EVENT),
              0u);
    connection_.setUseSan(true);
    connection_.playBlackMove("e5");
    const auto moves =
        recorder_.eventsOf<wxtools::ProgramMoveTextEvent>(wxtools::PROGRAM_MOVE_TEXT_EVENT);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FALSE(moves[0]->isWhite());
}

// "-" as white's time gives zero seconds, black's text gives one hour, and the last argument 1
// sets only white's down flag. Port 999 and an empty port text each give a stop descriptor, and
// port 3 gives "COM3".
TEST_F(DllConnectionTest, ClockSettingsAndPortsFromTheHost) {
    connection_.setNRun("-", "1:00:00", 1);
    connection_.writeComPort(999);
    connection_.writeComPort(3);
    connection_.writeComPortString("");

    const auto setNRun = recorder_.eventsOf<wxtools::SetNRunEvent>(wxtools::SET_N_RUN_EVENT);
    ASSERT_EQ(setNRun.size(), 1u);
    const tolven::SetNRun value = setNRun[0]->getSetNRun();
    EXPECT_EQ(value.getWhiteTime(), boost::posix_time::seconds(0));
    EXPECT_EQ(value.getBlackTime(), boost::posix_time::hours(1));
    EXPECT_TRUE(value.isWhiteDown());
    EXPECT_FALSE(value.isBlackDown() || value.isWhiteUp() || value.isBlackUp());

    const auto ports =
        recorder_.eventsOf<wxtools::WriteComPortEvent>(wxtools::WRITE_COM_PORT_EVENT);
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_TRUE(ports[0]->getPortDescriptor().isStop());
    EXPECT_EQ(ports[1]->getPortDescriptor().toString(), "COM3");
    EXPECT_TRUE(ports[2]->getPortDescriptor().isStop());
}

// With the default settings no clock reaches the host. After settings built with the leading flags
// off, only white's clock is sent, as the text of the left clock.
TEST_F(DllConnectionTest, ClocksGoOutOnlyWithoutMode23) {
    registerAll();
    const base::BwTimeClock white(true, boost::posix_time::time_duration(1, 5, 9), 1, 0, 0, 0);
    const base::ClockData clocks(white, base::BwTimeClock(), true, true, false, false, true, false,
                                 true);
    connection_.notifyClocks(clocks);
    EXPECT_TRUE(HostHarness::callbacks().empty());

    base::GameDataSettings settings;
    const base::ZanthQuarnSettings withMode23;
    const base::ZanthQuarnSettings withoutMode23(
        false, false, withMode23.getNotationFormat(), withMode23.getCoordinateFormat(), false,
        false, false, false, false, withMode23.getBeepDurationBeforeOpponentMove(),
        withMode23.getBeepDurationAfterOpponentMove(),
        withMode23.getBeepDurationAfterWrongOpponentMove(),
        withMode23.getBeepDurationAfterOwnMove(), {});
    settings.setAnnouncementSettings(base::AnnouncementSettings(
        withoutMode23, settings.getAnnouncementSettings().getVoiceSettings()));
    connection_.setGameDataSettings(settings);
    connection_.notifyClocks(clocks);
    EXPECT_EQ(HostHarness::callbackTexts("wClock"),
              std::vector<std::string>{clocks.getLeftClock().toString()});
    EXPECT_TRUE(HostHarness::callbackTexts("bClock").empty());
}

// The hub's settings replace the connection's copy only while none of the host's settings
// requests is on its way to the hub, so that the host's next request builds on its own newest
// settings; each time the host hears the copy's takebacks flag.
TEST_F(DllConnectionTest, TheHubsSettingsNeverReplaceANewerRequestOfTheHost) {
    // Each of the six gameDataSettingsChanged calls below reaches this callback once with the
    // copy's takebacks flag, giving the six texts checked at the end.
    connection_.registerAllowTakebacksChangedFunc(HostHarness::intCallback("takebacks"));
    const auto lastRequest = [this] {
        return recorder_.eventsOf<wxtools::GameDataSettingsEvent>(wxtools::GAME_DATA_SETTINGS_EVENT)
            .back()
            ->getGameDataSettings();
    };
    base::GameDataSettings loaded = base::GameDataSettings::getDefault();
    loaded.setOutputTakebacks(true);
    connection_.setGameDataSettings(loaded);

    connection_.setAllowTakebacks(false);
    const base::GameDataSettings requested = lastRequest();
    // The request made just above is still on its way, so the loaded settings do not replace the
    // copy, and the host hears "0".
    connection_.gameDataSettingsChanged(loaded, wxtools::ID_HEART);
    connection_.gameDataSettingsChanged(requested, wxtools::ID_DLL_CONNECTION);
    base::GameDataSettings window = requested;
    window.setOutputTakebacks(true);
    // No request is pending now, so the window's settings replace the copy; the host hears "1",
    // and the next request starts from them.
    connection_.gameDataSettingsChanged(window, wxtools::ID_USER_INTERFACE);
    connection_.setAutoRotation(!window.getReconstructorSettings().getAutoRotate());
    const base::GameDataSettings rotated = lastRequest();
    EXPECT_TRUE(rotated.getOutputTakebacks()) << "built on the window's settings";

    // The window's settings while requests are on their way: theirs come after.
    connection_.setAllowTakebacks(false);
    const base::GameDataSettings last = lastRequest();
    // The request from the line above is pending, so the window's settings are skipped ("0"). The
    // rotated and last requests then arrive in order; only after last is nothing pending, and both
    // answers report "0".
    connection_.gameDataSettingsChanged(window, wxtools::ID_USER_INTERFACE);
    connection_.gameDataSettingsChanged(rotated, wxtools::ID_DLL_CONNECTION);
    connection_.gameDataSettingsChanged(last, wxtools::ID_DLL_CONNECTION);
    EXPECT_EQ(HostHarness::callbackTexts("takebacks"),
              (std::vector<std::string>{"0", "0", "1", "0", "0", "0"}));
    connection_.setAutoRotation(window.getReconstructorSettings().getAutoRotate());
    // The copy was last replaced by the last request, so this request keeps takebacks off.
    EXPECT_FALSE(lastRequest().getOutputTakebacks());
}

// With SAN on, a takeback reaches the void whiteTakeback callback; with SAN off, it goes to
// whiteMove as plugin move text.
TEST_F(DllConnectionTest, TakebacksGoToTheirCallbackOnlyWithSan) {
    useGame(0);
    registerAll();
    const PositionValHandle start = core_.createInitialPosition(0);
    const auto [move, text] = firstMoveOf(start);
    const PositionValHandle after = start.copyAndPerformMove(move);
    const auto [takeback, takebackText] = [&] {
        // The list is made with the move just played as the previous move, and the takeback is
        // searched for in it.
        base::MovePlusTextListValHandle list = after.generateMovePlusTextList(
            after.getLowestSupportedGenerateMovesTolerance(), false, move);
        for (const base::MoveValHandle& candidate : std::as_const(list)->getMoves()) {
            if (candidate->isTakebackMove()) {
                return std::make_pair(candidate, candidate->toPluginText());
            }
        }
        return std::make_pair(base::MoveValHandle(), std::string());
    }();
    ASSERT_TRUE(takeback.isNotNull());

    connection_.setUseSan(true);
    connection_.notifyMoveInput(after, takeback, start);
    connection_.setUseSan(false);
    connection_.notifyMoveInput(after, takeback, start);
    EXPECT_EQ(HostHarness::callbacks("whiteTakeback").size(), 1u);
    EXPECT_EQ(HostHarness::callbackTexts("whiteMove"), std::vector<std::string>{takebackText});
}

TEST_F(DllConnectionTest, MagicPiecesAndSetUpsReachTheirCallbacks) {
    useGame(0);
    registerAll();
    connection_.notifyMagicPiece(base::MagicPieceInfo(base::Point(3, 4), games::WHITE));
    connection_.notifyStopSetup(core_.createInitialPosition(0), games::WHITE);
    // A set-up can stop only with a colour to move; NEUTRAL is refused with an ArgumentException.
    EXPECT_THROW(connection_.notifyStopSetup(core_.createInitialPosition(0), games::NEUTRAL),
                 base::ArgumentException);

    const auto magic = HostHarness::callbacks("magic");
    ASSERT_EQ(magic.size(), 1u);
    EXPECT_EQ(magic[0].x, 3);
    EXPECT_EQ(magic[0].y, 4);
    EXPECT_EQ(magic[0].text, "Y");
    EXPECT_EQ(HostHarness::callbackTexts("stopSetupWtm").size(), 1u);
}

// With FEN on, both the stable board and the new game get a draughts FEN with no blanks. It starts
// with "W:W" and reads back to the start position.
TEST_F(DllConnectionTest, WithFenADraughtsHostGetsTheWholeDraughtsFenWithoutBlanks) {
    useGame(20);
    registerAll();
    connection_.setUseFen(true);
    const PositionValHandle start = core_.createInitialPosition(0);
    connection_.notifyScan(start, true);
    connection_.notifyNewGame(start);
    const std::vector<std::string> texts = {HostHarness::callbackTexts("stable").at(0),
                                            HostHarness::callbackTexts("newGame").at(0)};
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find(' '), std::string::npos) << text;
        EXPECT_EQ(text.rfind("W:W", 0), 0u) << text;
        EXPECT_TRUE(core_.createPositionFromFen(text, false).matches(start)) << text;
    }
}

// A set-up entry of the record (a position jump) is no move: the host gets the new position
// through the set-up callbacks and the stable board, and the next move as usual.
TEST_F(DllConnectionTest, ASetUpEntryReachesTheHostAsANewPosition) {
    const base::LevelGuard level(5);
    const testsupport::LogCapture log;
    useGame(0);
    registerAll();
    connection_.registerTextFunc(TextFunc::START_SETUP, HostHarness::textCallback("startSetup"));
    connection_.registerTextFunc(TextFunc::STOP_SETUP_BTM,
                                 HostHarness::textCallback("stopSetupBtm"));
    connection_.setUseSan(true);
    connection_.setUseFen(true);
    const PositionValHandle start = core_.createInitialPosition(0);
    const PositionValHandle jumped =
        core_.createPositionFromFen("6k1/8/5K2/3B4/5N2/8/8/8 b - - 0 1", false);
    const base::MoveValHandle setUp = start.createSetupMove(jumped);

    // The set-up move goes to the host as a set-up: startSetup gets an empty text, stopSetupBtm
    // gets the jumped position, and stable gets its placement. Then the first move from jumped
    // reaches blackMove in SAN.
    ASSERT_NO_THROW(connection_.notifyMoveInput(start, setUp, jumped));
    const auto [move, san] = firstMoveOf(jumped);
    connection_.notifyMoveInput(jumped, move, jumped.copyAndPerformMove(move));

    EXPECT_EQ(HostHarness::callbackTexts("startSetup"), std::vector<std::string>{""});
    EXPECT_EQ(HostHarness::callbackTexts("stopSetupBtm"),
              std::vector<std::string>{jumped.toString()});
    EXPECT_EQ(HostHarness::callbackTexts("stable"),
              std::vector<std::string>{"6k1/8/5K2/3B4/5N2/8/8/8"});
    EXPECT_EQ(HostHarness::callbackTexts("blackMove"), std::vector<std::string>{san});
    EXPECT_EQ(log.recordsWithText("Record entry " + setUp->toString() +
                                  " is no move; the host gets its position.")
                  .size(),
              1u);
}

// A clock text over the limit is cut and still shown, while any host text of kMaxHostText + 1
// bytes is refused with a throw and posts nothing. A text of exactly kMaxHostText bytes is taken.
TEST_F(DllConnectionTest, LongHostTextsAreCutOrRefusedWhereTheyEnter) {
    const base::LevelGuard level(5);
    const testsupport::LogCapture log;
    useGame(0);
    connection_.setUseSan(true);
    const std::string huge(DllConnection::kMaxHostText + 1, 'x');
    connection_.displayClockMessage(std::string(1 << 20, '\xff'), 0);
    const auto clock =
        recorder_.eventsOf<wxtools::DisplayClockMessageEvent>(wxtools::DISPLAY_CLOCK_MESSAGE_EVENT);
    ASSERT_EQ(clock.size(), 1u);
    EXPECT_EQ(clock[0]->getText(), std::string(DllConnection::kMaxClockText, '\xff'));
    EXPECT_EQ(log.recordsWithText("Clock text of 1048576 bytes cut to its first 64 bytes.").size(),
              1u);

    EXPECT_THROW(connection_.writeComPortString(huge), base::ApplicationException);
    EXPECT_THROW(connection_.writePosition(huge), base::ApplicationException);
    EXPECT_THROW(connection_.playWhiteMove(huge), base::ApplicationException);
    EXPECT_THROW(connection_.setNRun(huge.c_str(), "0:01:00", 1), base::ApplicationException);
    EXPECT_EQ(recorder_.countOf(wxtools::WRITE_COM_PORT_EVENT) +
                  recorder_.countOf(wxtools::POSITION_EVENT) +
                  recorder_.countOf(wxtools::PROGRAM_MOVE_TEXT_EVENT) +
                  recorder_.countOf(wxtools::SET_N_RUN_EVENT),
              0u);
    EXPECT_EQ(log.recordsWithText("DllConnection::writeComPortString : a host text of 4096 bytes "
                                  "is refused; at most 4095 are taken.")
                  .size(),
              1u);
    connection_.writeComPortString(std::string(DllConnection::kMaxHostText, 'p'));
    EXPECT_EQ(recorder_.countOf(wxtools::WRITE_COM_PORT_EVENT), 1u);
}

// A clock text is cut before a character that would not fit whole into its 64 bytes.
TEST_F(DllConnectionTest, AClockTextIsCutAtACharactersEnd) {
    // Multi-byte UTF-8 characters of two, three and four bytes, used to place a character across
    // the 64-byte cut.
    const std::string e = "\xc3\xa9";             // two bytes
    const std::string euro = "\xe2\x82\xac";      // three
    const std::string clef = "\xf0\x9d\x84\x9e";  // four
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
        // The log's record of the cut; empty when nothing is cut.
        std::string record;
    };
    // Trace of "two bytes across the cut": 63 'a' plus a two-byte character makes 65 bytes. The
    // character would end at byte 65, so the cut falls after byte 63. In the last case, 21 + 2 + 3
    // + 3 + 2 = 31 bytes of whole characters leave room for 33 'c'.
    const std::vector<Case> cases = {
        {"fits", std::string(62, 'a') + e, std::string(62, 'a') + e, ""},
        {"ends at the cut", std::string(62, 'a') + e + "b", std::string(62, 'a') + e,
         "Clock text of 65 bytes cut to its first 64 bytes."},
        {"two bytes across the cut", std::string(63, 'a') + e, std::string(63, 'a'),
         "Clock text of 65 bytes cut to its first 63 bytes."},
        {"three bytes across the cut", std::string(62, 'a') + euro + "b", std::string(62, 'a'),
         "Clock text of 66 bytes cut to its first 62 bytes."},
        {"four bytes across the cut", std::string(61, 'a') + clef, std::string(61, 'a'),
         "Clock text of 65 bytes cut to its first 61 bytes."},
        {"earlier characters stay whole",
         std::string(21, 'a') + e + euro + euro + e + std::string(40, 'c'),
         std::string(21, 'a') + e + euro + euro + e + std::string(33, 'c'),
         "Clock text of 71 bytes cut to its first 64 bytes."},
    };
    const base::LevelGuard level(1);
    for (const Case& c : cases) {
        const testsupport::LogCapture log;
        connection_.displayClockMessage(c.text, 0);
        // All records the display call leaves are compared, so a case without a cut must leave
        // none.
        std::vector<std::string> records;
        for (const testsupport::LogLine& record : log.records()) {
            records.push_back(record.msgText);
        }
        EXPECT_EQ(records, c.record.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{c.record})
            << c.name;
    }
    const auto shown =
        recorder_.eventsOf<wxtools::DisplayClockMessageEvent>(wxtools::DISPLAY_CLOCK_MESSAGE_EVENT);
    ASSERT_EQ(shown.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(shown[i]->getText(), cases[i].shown) << cases[i].name;
    }
}

// The hub's bounded queue, full: each request that changes the connection is dropped and leaves
// it as it was, so that host and hub still agree; once there is room, requests go through again.
TEST(DllConnectionFullQueueTest, ADroppedRequestLeavesTheConnectionAsItWas) {
    HostHarness::clearCallbacks();
    // The queue's notify callback does nothing here; the test drains the queue itself.
    HostRequests queue([] {});
    // The sink turns a failed push into HostRequestDropped, the way a full hub queue would reject
    // a request.
    DllConnection connection([&queue](wxEvent* event) {
        if (!queue.push(event)) {
            throw HostRequestDropped();
        }
    });
    connection.setGameCore(games::GameCoreMaker::makeGameCoreByGameType(0));
    // Fills the queue to its limit with unrelated events, so every further push fails.
    for (std::size_t i = 0; i < HostRequests::kLimit; ++i) {
        ASSERT_TRUE(queue.push(new wxThreadEvent(wxtools::SHOW_DIALOG_EVENT, 0)));
    }
    const base::GameDataSettings before = base::GameDataSettings::getDefault();
    const bool autoRotate = before.getReconstructorSettings().getAutoRotate();
    const std::vector<std::pair<const char*, std::function<void()>>> requests = {
        {"setAutoRotation", [&] { connection.setAutoRotation(!autoRotate); }},
        {"setAllowTakebacks", [&] { connection.setAllowTakebacks(!before.getOutputTakebacks()); }},
        {"registerStatusFunc",
         [&] { connection.registerStatusFunc(HostHarness::textCallback("status")); }},
        {"registerGameTypeChangedFunc",
         [&] { connection.registerGameTypeChangedFunc(HostHarness::intCallback("gameType")); }},
        {"registerAllowTakebacksChangedFunc",
         [&] {
             connection.registerAllowTakebacksChangedFunc(HostHarness::intCallback("takebacks"));
         }},
    };
    for (const auto& [name, request] : requests) {
        EXPECT_THROW(request(), HostRequestDropped) << name;
    }

    // Only the filler events come out of the queue, so none of the dropped requests left anything
    // in it.
    std::size_t waited = 0;
    for (bool more = true; more;) {
        HostRequests::Batch batch = queue.takeBatch();
        for (const auto& request : batch.requests) {
            EXPECT_EQ(request->GetEventType(), wxtools::SHOW_DIALOG_EVENT);
        }
        waited += batch.requests.size();
        more = batch.more;
    }
    EXPECT_EQ(waited, HostRequests::kLimit);
    // The notifications reach no callback, which shows that the dropped registrations left nothing
    // behind.
    connection.processTasks();
    connection.notifyStatus("status");
    connection.notifyGameType(0);
    connection.notifyAllowTakebacksChanged(true);
    EXPECT_TRUE(HostHarness::callbacks().empty()) << "a dropped registration registered nothing";

    // Each settings request sends the whole settings: the other one's value is the one kept.
    connection.setAutoRotation(autoRotate);
    // Both requests equal the default settings, because the dropped ones left the connection's
    // copy unchanged and each request carries the whole copy.
    connection.setAllowTakebacks(before.getOutputTakebacks());
    const HostRequests::Batch sent = queue.takeBatch();
    ASSERT_EQ(sent.requests.size(), 2u);
    for (const auto& request : sent.requests) {
        EXPECT_EQ(
            static_cast<const wxtools::GameDataSettingsEvent&>(*request).getGameDataSettings(),
            before);
    }

    connection.registerStatusFunc(HostHarness::textCallback("status"));
    connection.processTasks();
    // Once there is room, the registration goes through, and after processTasks the status
    // callback has received one empty text.
    EXPECT_EQ(HostHarness::callbackTexts("status"), std::vector<std::string>{""});
}

// A settings request the hub refuses says which request it was and keeps the settings.
TEST(DllConnectionRefusedTest, ARefusedSettingsRequestNamesItself) {
    bool refuse = true;
    std::vector<base::GameDataSettings> sent;
    // The sink takes ownership of each event and throws while refuse is set.
    DllConnection connection([&](wxEvent* event) {
        std::unique_ptr<wxEvent> owned(event);
        if (refuse) {
            throw base::ArgumentException("refused");
        }
        sent.push_back(
            static_cast<const wxtools::GameDataSettingsEvent&>(*owned).getGameDataSettings());
    });
    const base::GameDataSettings before = base::GameDataSettings::getDefault();
    const bool autoRotate = before.getReconstructorSettings().getAutoRotate();
    const std::vector<std::pair<std::string, std::function<void()>>> requests = {
        {"setAutoRotation", [&] { connection.setAutoRotation(!autoRotate); }},
        {"setAllowTakebacks", [&] { connection.setAllowTakebacks(!before.getOutputTakebacks()); }},
    };
    for (const auto& [name, request] : requests) {
        try {
            request();
            ADD_FAILURE() << name << " was not refused";
        } catch (const base::ApplicationException& e) {
            // The refusal's message names the connection method and adds the hub's reason.
            EXPECT_EQ(e.getMessage(), "DllConnection::" + name + " : refused");
        }
    }
    refuse = false;
    connection.setAutoRotation(autoRotate);
    ASSERT_EQ(sent.size(), 1u);
    // The refused request left the copy as it was, so the next request equals the default
    // settings.
    EXPECT_EQ(sent[0], before);
}

}  // namespace
