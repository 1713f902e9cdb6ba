/*
 * Sets up and drives the built plug-in against a simulated board through the host harness. The
 * constructor builds a board simulator whose port link lies in a temporary folder. start()
 * initialises the plug-in and registers one recorded callback for each export, and choosePort()
 * then hands the simulator's port path to the plug-in. TearDown() shuts the plug-in down before
 * the base teardown. The waiting helpers pump the host until the records kept under one callback
 * name meet a condition.
 */
#include "PluginBoardTest.h"

#include <algorithm>

using zanthmerlow::testsupport::HostHarness;
using zanthmerlow::tolven::sim::BoardSimulatorOptions;

namespace {

BoardSimulatorOptions boardOptions(int width, int height, const std::string& linkPath) {
    BoardSimulatorOptions options;
    options.width = width;
    options.height = height;
    // Split dumps are switched on only for a 10 by 10 board; an 8 by 8 board gets false.
    options.splitDumps = width == 10 && height == 10;
    options.linkPath = linkPath;
    return options;
}

const char* const kTextCallbacks[] = {
    "Status",       "Scan",       "StableBoard",    "WClock",         "BClock",
    "Result",       "NewGame",    "WhiteMoveInput", "BlackMoveInput", "WhiteMoveNow",
    "BlackMoveNow", "StartSetup", "StopSetupWTM",   "StopSetupBTM"};
const char* const kVoidCallbacks[] = {"WhiteTakeback", "BlackTakeback"};
const char* const kIntCallbacks[] = {"GameTypeChanged", "AllowTakebacksChanged"};

std::string registration(const std::string& name) {
    return "_ZANTHDLL_Register" + name + "Func";
}

}  // namespace

PluginBoardTest::PluginBoardTest(int width, int height)
    : sim_(boardOptions(width, height, (linkFolder_.path() / "board").string())) {
    // Only the 8 by 8 board gets the chess start position; other sizes keep the simulator's own
    // squares.
    if (width == 8 && height == 8) {
        sim_.setSquares(zanthmerlow::tolven::sim::BoardSimulator::chessStartPosition());
    }
}

void PluginBoardTest::TearDown() {
    // The board link must not outlive the board it listens to.
    host().call("_ZANTHDLL_Exit");
    HarnessTest::TearDown();
}

void PluginBoardTest::start(int gameType) {
    HostHarness& h = host();
    // A failing ASSERT here returns from start() only, so a caller has to check for a fatal
    // failure before it goes on.
    ASSERT_EQ(h.call("_ZANTHDLL_Init"), 0);
    for (const char* name : kTextCallbacks) {
        // registration("Scan") gives "_ZANTHDLL_RegisterScanFunc"; the streamed name tells which
        // registration failed.
        ASSERT_EQ(h.call(registration(name).c_str(), HostHarness::textCallback(name)), 0) << name;
    }
    for (const char* name : kVoidCallbacks) {
        ASSERT_EQ(h.call(registration(name).c_str(), HostHarness::voidCallback(name)), 0) << name;
    }
    for (const char* name : kIntCallbacks) {
        ASSERT_EQ(h.call(registration(name).c_str(), HostHarness::intCallback(name)), 0) << name;
    }
    ASSERT_EQ(
        h.call("_ZANTHDLL_RegisterMagicPieceFunc", HostHarness::magicPieceCallback("MagicPiece")),
        0);
    ASSERT_EQ(h.call("_ZANTHDLL_UseSAN", 1), 0);
    ASSERT_EQ(h.call("_ZANTHDLL_UseFEN", 1), 0);
    ASSERT_EQ(h.call("_ZANTHDLL_SetGameType", gameType), 0);
}

void PluginBoardTest::choosePort() {
    ASSERT_EQ(host().call("_ZANTHDLL_WriteCOMPortString", sim_.portPath().c_str()), 0);
}

bool PluginBoardTest::pumpUntilCallbacks(const std::string& name,
                                         const std::function<bool(const Records&)>& ok,
                                         std::chrono::milliseconds timeout) {
    return host().pumpUntil([&] { return ok(HostHarness::callbacks(name)); }, timeout);
}

bool PluginBoardTest::waitForText(const std::string& name, const std::string& text,
                                  std::size_t from) {
    return pumpUntilCallbacks(name, [&](const Records& records) {
        // The size check keeps begin() + from in range; with from equal to the record count there
        // is nothing to search, and the result is false.
        return records.size() > from &&
               std::any_of(records.begin() + from, records.end(),
                           [&](const auto& record) { return record.text == text; });
    });
}

bool PluginBoardTest::waitForStableBoard(const std::string& board, std::size_t from) {
    return pumpUntilCallbacks("StableBoard", [&](const Records& records) {
        return indexOfBoard(records, board, from) >= 0;
    });
}

long PluginBoardTest::indexOfBoard(const Records& records, const std::string& board,
                                   std::size_t from) {
    for (std::size_t i = from; i < records.size(); ++i) {
        // This is a prefix match: a board "8/8/8/8/8/8/8/8" matches the record text
        // "8/8/8/8/8/8/8/8 w - - 0 1", and a text shorter than the board never matches.
        if (records[i].text.compare(0, board.size(), board) == 0) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

std::size_t PluginBoardTest::countOf(const std::string& name) {
    // A count taken before an action can be passed as `from` to the waits, so that only records
    // made after it are searched.
    return HostHarness::callbacks(name).size();
}
