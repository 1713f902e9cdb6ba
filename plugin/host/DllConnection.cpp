/*
 * Connects the host program and the hub. Calls from the host check their text, write a debug trace
 * and post an event to the hub's sink; the notify methods call the functions the host registered
 * and skip any that is null. mutex_ guards the shared state: game core, FEN and SAN switches,
 * debug switch, settings, registered functions and pending flags. Most methods copy what they need
 * under the lock and post or call the host outside it; postThenApply and changeGameDataSettings
 * post while holding it. Settings changes the connection requested are counted until the hub
 * echoes them, and registering three of the callbacks is answered later by processTasks.
 */
#include "plugin/host/DllConnection.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <wx/msgdlg.h>
#include <wx/thread.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/Debug.h"
#include "base/LogMessage.h"
#include "base/Move.h"
#include "base/SimpleLog.h"
#include "boardlink/values/PortDescriptor.h"
#include "boardlink/values/SetNRun.h"
#include "games/GameCoreMaker.h"
#include "plugin/common/PluginMoves.h"
#include "wxtools/HubEvents.h"

using namespace zanthmerlow;
using base::ApplicationException;
using base::ArgumentException;
using base::LogMessage;
using base::MoveValHandle;
using base::PositionValHandle;
using base::SimpleLog;
using games::BLACK;
using games::WHITE;

namespace {

constexpr int kSenderId = 345;
// Indexed by TextFunc's value, so the order must follow that enumeration; the names serve only the
// registration log.
const char* const kTextFuncNames[] = {
    "registerScanFunc",           "registerStableBoardFunc",    "registerWClockFunc",
    "registerBClockFunc",         "registerResultFunc",         "registerNewGameFunc",
    "registerWhiteMoveInputFunc", "registerBlackMoveInputFunc", "registerWhiteMoveNowFunc",
    "registerBlackMoveNowFunc",   "registerStartSetupFunc",     "registerStopSetupWTMFunc",
    "registerStopSetupBtmFunc"};
// Indexed by VoidFunc's value, just as kTextFuncNames is indexed by TextFunc.
const char* const kVoidFuncNames[] = {"registerWhiteTakebackFunc", "registerBlackTakebackFunc"};

void log(int gate, const std::string& text, const char* senderName, int typeId,
         const char* typeName) {
    SimpleLog::writeAtLevel(gate, LogMessage(text, kSenderId, senderName, typeId, typeName));
}

std::string format(const char* pattern, const std::string& a) {
    return (boost::format(pattern) % a).str();
}

// The host's text, unless it is longer than any such text can be.
const std::string& checkedHostText(const std::string& text, const char* method) {
    // Only the length is checked. A refused text throws before anything is traced, posted or
    // called.
    if (text.size() > DllConnection::kMaxHostText) {
        throw ApplicationException((boost::format("DllConnection::%1% : a host text of %2% bytes "
                                                  "is refused; at most %3% are taken.") %
                                    method % text.size() % DllConnection::kMaxHostText)
                                       .str());
    }
    return text;
}

// Draughts programs read a draughts FEN without blanks ("W:W31,32:B1,2"); of a chess FEN a
// scan gives the piece placement.
std::string fenForHost(const PositionValHandle& position, bool scanOnly) {
    std::string fen = position.toString();
    if (position.getGameCore()->isDraughtsGame()) {
        fen.erase(std::remove(fen.begin(), fen.end(), ' '), fen.end());
        return fen;
    }
    // A text without a blank gives npos from find, and substr then keeps the whole string.
    return scanOnly ? fen.substr(0, fen.find(' ')) : fen;
}

// At most the clock text's first kMaxClockText bytes, ending before a UTF-8 character that does
// not fit whole: while the first byte left out continues a character (10xxxxxx), the cut moves
// back, at most three bytes, the longest such character's continuation.
std::string clockTextShown(const std::string& text) {
    // Example with kMaxClockText = N: if byte N is the second byte of a two-byte character that
    // starts at N-1, one step gives end = N-1, so the character is left out whole. A text of at
    // most N bytes is kept whole.
    std::size_t end = std::min(text.size(), DllConnection::kMaxClockText);
    for (int stepped = 0;
         end < text.size() && stepped < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
         ++stepped) {
        --end;
    }
    return text.substr(0, end);
}

// A clock time of the host: "h:m:s[.fraction]" with any of ":,.-" between; "-..." is zero.
boost::posix_time::time_duration readClockText(const std::string& text) {
    // A leading '-' gives zero; any other text goes to boost's duration_from_string as it is.
    return boost::posix_time::duration_from_string(!text.empty() && text[0] == '-' ? "0:0:0"
                                                                                   : text);
}

}  // namespace

DllConnection::DllConnection(EventSink sink)
    : id_(wxtools::ID_DLL_CONNECTION),
      sink_(std::move(sink)),
      gameDataSettings_(base::GameDataSettings::getDefault()) {}

void DllConnection::post(wxEvent* event) {
    sink_(event);
}

// The sink never calls back into the connection, so it may run under the lock.
template <class Change>
void DllConnection::postThenApply(wxEvent* event, Change change) {
    // Holding the lock across both steps stops processTasks from taking mutex_ between the post
    // and the change. A post that throws also leaves the change unapplied.
    std::lock_guard<std::mutex> lock(mutex_);
    post(event);
    change();
}

template <class Change>
void DllConnection::changeGameDataSettings(const char* method, Change change) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The change is made on a copy, so when the post throws, the stored settings and the request
    // count stay as they were.
    base::GameDataSettings settings = gameDataSettings_;
    change(settings);
    try {
        post(new wxtools::GameDataSettingsEvent(id_, settings));
    } catch (const ApplicationException& e) {
        throw ApplicationException("DllConnection::" + std::string(method) + " : " +
                                   e.getMessage());
    }
    gameDataSettings_ = settings;
    // gameDataSettingsChanged counts these requests down as the hub echoes them.
    ++settingsRequestsOnTheWay_;
}

void DllConnection::showDialog() {
    debugIncoming("showDialog()");
    post(new wxThreadEvent(wxtools::SHOW_DIALOG_EVENT, id_));
}

void DllConnection::hideDialog() {
    debugIncoming("hideDialog()");
    post(new wxThreadEvent(wxtools::HIDE_DIALOG_EVENT, id_));
}

void DllConnection::writeComPort(int port) {
    debugIncoming(format("writeComPort(%1%)", std::to_string(port)));
    // Port 999 stops the port; any other number becomes a COM name, for example 3 gives "COM3".
    const tolven::PortDescriptor descriptor =
        port == 999 ? tolven::PortDescriptor::STOP
                    : tolven::PortDescriptor("COM" + std::to_string(port), "", 0);
    post(new wxtools::WriteComPortEvent(id_, descriptor));
}

void DllConnection::writeComPortString(const std::string& port) {
    checkedHostText(port, "writeComPortString");
    debugIncoming(format("writeComPortString(%1%)", port));
    post(new wxtools::WriteComPortEvent(id_, tolven::PortDescriptor(port, "", 0)));
}

void DllConnection::writePosition(const std::string& text) {
    checkedHostText(text, "writePosition");
    PositionValHandle position;
    // The lock is released before readPosition, which takes mutex_ again; a std::mutex must not be
    // locked twice by one thread.
    const bool knowsGame = [&] {
        std::lock_guard<std::mutex> lock(mutex_);
        return gameCore_.isNotNull();
    }();
    // An empty text posts a null position, and so does any text that arrives before a game core is
    // known.
    if (text.empty()) {
        debugIncoming("writePosition(null)");
    } else if (!knowsGame) {
        log(2, "gameCore_ is null, cannot convert position!", "DllConnection::writePosition", 63,
            "Fail");
    } else {
        debugIncoming(format("writePosition(%1%)", text));
        position = readPosition(text);
    }
    // A conversion failure leaves readPosition by throwing, so no event is posted in that case.
    post(new wxtools::PositionEvent(id_, position, true));
}

PositionValHandle DllConnection::readPosition(const std::string& text) const {
    base::GameCoreRefHandle core;
    bool useFen = false;
    bool ignoreExtraFields = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        core = gameCore_;
        useFen = useFen_;
        ignoreExtraFields = gameDataSettings_.getIgnoreExtraFenFields();
    }
    const std::string flag = useFen ? "1" : "0";
    try {
        if (useFen) {
            return core.createPositionFromFen(text, ignoreExtraFields);
        }
        // Without the FEN switch, a text containing '/' is still read as FEN, after a warning.
        if (text.find('/') != std::string::npos) {
            log(2,
                "Warning: FEN detected instead of PluginFen! Please call _ZANTHDLL_UseFEN(true) "
                "if you want to use FEN.",
                "DllConnection::writePosition", 64, "Inconsistent format");
            return core.createPositionFromFen(text, ignoreExtraFields);
        }
        // A failed PluginFen read falls back to FEN. A failure of that fallback is thrown inside
        // the outer try, so the outer catch logs it too.
        try {
            return core.createPositionFromPluginFen(text);
        } catch (const ApplicationException&) {
            log(2,
                (boost::format("PluginFen conversion failed, now trying Fen. useFen_=%1% "
                               "input='%2%'") %
                 flag % text)
                    .str(),
                "DllConnection::writePosition", 46, "Conversion error");
            return core.createPositionFromFen(text, ignoreExtraFields);
        }
    } catch (const ApplicationException&) {
        log(1,
            (boost::format(
                 "Failed to convert input writePosition to position! useFen_=%1% input='%2%'") %
             flag % text)
                .str(),
            "DllConnection::writePosition", 47, "Conversion error");
        // After the log, the same exception goes on to the host's caller.
        throw;
    }
}

void DllConnection::playWhiteMove(const std::string& move) {
    checkedHostText(move, "playWhiteMove");
    debugIncoming(format("playWhiteMove(%1%)", move));
    // unique_lock lets the SAN switch be checked under the lock and the event be posted after
    // unlocking.
    std::unique_lock<std::mutex> lock(mutex_);
    if (!useSan_) {
        throw ApplicationException("DllConnection::playWhiteMove : useSan_ is false!");
    }
    lock.unlock();
    post(new wxtools::ProgramMoveTextEvent(id_, move, true, true));
}

void DllConnection::playBlackMove(const std::string& move) {
    checkedHostText(move, "playBlackMove");
    debugIncoming(format("playBlackMove(%1%)", move));
    std::unique_lock<std::mutex> lock(mutex_);
    if (!useSan_) {
        throw ApplicationException("DllConnection::playBlackMove : useSan_ is false!");
    }
    lock.unlock();
    post(new wxtools::ProgramMoveTextEvent(id_, move, false, true));
}

void DllConnection::writeDebug(bool on) {
    debugIncoming(format("writeDebug(%1%)", on ? "1" : "0"));
    std::lock_guard<std::mutex> lock(mutex_);
    // debugIncoming above ran with the old value, so writeDebug(true) itself shows no box.
    debug_ = on;
}

void DllConnection::displayClockMessage(const std::string& text, int milliseconds) {
    const std::string shown = clockTextShown(text);
    // Only a cut text is logged as such; the trace and the event both carry the cut text.
    if (shown.size() < text.size()) {
        log(1,
            (boost::format("Clock text of %1% bytes cut to its first %2% bytes.") % text.size() %
             shown.size())
                .str(),
            "DllConnection::displayClockMessage", 65, "Cut");
    }
    debugIncoming((boost::format("displayClockMessage(%1%,%2%)") % shown % milliseconds).str());
    post(new wxtools::DisplayClockMessageEvent(id_, shown,
                                               boost::posix_time::milliseconds(milliseconds)));
}

void DllConnection::endDisplay() {
    debugIncoming("endDisplay()");
    post(new wxThreadEvent(wxtools::END_DISPLAY_EVENT, id_));
}

void DllConnection::setNRun(const char* whiteClock, const char* blackClock, int run) {
    // Null pointers are refused before they are turned into strings.
    if (whiteClock == nullptr || blackClock == nullptr) {
        throw ArgumentException("DllConnection::setNRun : either wClock or bClock is missing!!");
    }
    checkedHostText(whiteClock, "setNRun");
    checkedHostText(blackClock, "setNRun");
    const boost::posix_time::time_duration white = readClockText(whiteClock);
    const boost::posix_time::time_duration black = readClockText(blackClock);
    // run is a bit set: 1 means White counts down, 2 Black down, 4 White up, 8 Black up; higher
    // bits are ignored. Example: 9 makes White count down and Black up, while 5 asks White for
    // both and throws below.
    const bool whiteDown = (run & 1) != 0;
    const bool blackDown = (run & 2) != 0;
    const bool whiteUp = (run & 4) != 0;
    const bool blackUp = (run & 8) != 0;
    debugIncoming((boost::format("setNRun(%1%[%2%],%3%[%4%],%5%)") %
                   boost::posix_time::to_simple_string(white) % whiteClock %
                   boost::posix_time::to_simple_string(black) % blackClock % run)
                      .str());
    if ((whiteDown && whiteUp) || (blackDown && blackUp)) {
        throw ArgumentException(
            "DllConnection::setNRun : a clock is instructed to count both down and up, this is "
            "illegal!");
    }
    post(new wxtools::SetNRunEvent(
        id_, tolven::SetNRun(white, black, whiteDown, blackDown, whiteUp, blackUp)));
}

void DllConnection::setAutoRotation(bool on) {
    debugIncoming(format("setAutoRotation(%1%)", on ? "1" : "0"));
    // This only asks the hub for the change. The stored copy changes at once, and the hub's echo
    // is awaited through the request count.
    changeGameDataSettings("setAutoRotation", [on](base::GameDataSettings& settings) {
        settings.getReconstructorSettings().setAutoRotate(on);
    });
}

void DllConnection::setUseFen(bool on) {
    debugIncoming(format("setUseFen(%1%)", on ? "1" : "0"));
    std::lock_guard<std::mutex> lock(mutex_);
    useFen_ = on;
}

void DllConnection::setUseSan(bool on) {
    debugIncoming(format("setUseSan(%1%)", on ? "1" : "0"));
    std::lock_guard<std::mutex> lock(mutex_);
    useSan_ = on;
}

void DllConnection::setGameType(int gameType) {
    debugIncoming(format("setGameType(%1%)", std::to_string(gameType)));
    // The game core is only posted; gameCore_ changes only when setGameCore is called.
    post(new wxtools::GameCoreEvent(id_, games::GameCoreMaker::makeGameCoreByGameType(gameType)));
}

void DllConnection::setAllowTakebacks(bool on) {
    debugIncoming(format("setAllowTakebacks(%1%)", on ? "1" : "0"));
    changeGameDataSettings("setAllowTakebacks", [on](base::GameDataSettings& settings) {
        settings.setOutputTakebacks(on);
    });
}

void DllConnection::registerStatusFunc(HostTextFunc func) {
    debugRegistration("registerStatusFunc", reinterpret_cast<const void*>(func));
    // The pending flag makes processTasks call the new function once. The lambda runs before
    // postThenApply returns, so capturing func by reference suffices.
    postThenApply(new wxCommandEvent(wxtools::PROCESS_TASKS_EVENT, id_), [&] {
        statusFunc_ = func;
        statusPending_ = true;
    });
}

void DllConnection::registerGameTypeChangedFunc(HostIntFunc func) {
    debugRegistration("registerGameTypeChangedFunc", reinterpret_cast<const void*>(func));
    postThenApply(new wxCommandEvent(wxtools::PROCESS_TASKS_EVENT, id_), [&] {
        gameTypeChangedFunc_ = func;
        gameTypePending_ = true;
    });
}

void DllConnection::registerAllowTakebacksChangedFunc(HostIntFunc func) {
    debugRegistration("registerAllowTakebacksChangedFunc", reinterpret_cast<const void*>(func));
    postThenApply(new wxCommandEvent(wxtools::PROCESS_TASKS_EVENT, id_), [&] {
        allowTakebacksChangedFunc_ = func;
        allowTakebacksPending_ = true;
    });
}

void DllConnection::registerTextFunc(TextFunc which, HostTextFunc func) {
    // The index comes straight from the enumeration value and selects both the log name and the
    // slot.
    const auto index = static_cast<std::size_t>(which);
    debugRegistration(kTextFuncNames[index], reinterpret_cast<const void*>(func));
    std::lock_guard<std::mutex> lock(mutex_);
    textFuncs_[index] = func;
}

void DllConnection::registerVoidFunc(VoidFunc which, HostVoidFunc func) {
    const auto index = static_cast<std::size_t>(which);
    debugRegistration(kVoidFuncNames[index], reinterpret_cast<const void*>(func));
    std::lock_guard<std::mutex> lock(mutex_);
    voidFuncs_[index] = func;
}

void DllConnection::registerMagicPieceFunc(HostMagicPieceFunc func) {
    debugRegistration("registerMagicPieceFunc", reinterpret_cast<const void*>(func));
    std::lock_guard<std::mutex> lock(mutex_);
    magicPieceFunc_ = func;
}

HostTextFunc DllConnection::textFunc(TextFunc which) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return textFuncs_[static_cast<std::size_t>(which)];
}

// Every caller reads the function and releases mutex_ before calling this, so a host function may
// call back into the connection. A null function means the host registered none, and the call is
// skipped without a trace.
void DllConnection::callText(HostTextFunc func, const std::string& text) {
    if (func != nullptr) {
        func(text.c_str());
    }
}

void DllConnection::notifyStatus(const std::string& text) {
    debugOutgoing(format("notifyStatus(%1%)", text));
    HostTextFunc func = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        func = statusFunc_;
    }
    callText(func, text);
}

std::string DllConnection::scanText(const PositionValHandle& position) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // For chess FEN a scan sends only the piece placement; PluginFen output is the same for scans
    // and positions.
    return useFen_ ? fenForHost(position, true) : position.toPluginFenString();
}

std::string DllConnection::positionText(const PositionValHandle& position) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return useFen_ ? fenForHost(position, false) : position.toPluginFenString();
}

void DllConnection::notifyScan(PositionValHandle position, bool stable) {
    std::string report = "notifyScan(";
    std::string text;
    if (position.isNull()) {
        report += "null; not outputted";
    } else {
        // Ambiguities are removed before the text is made. A null position is only traced, and the
        // host hears nothing.
        position.eliminateAmbiguities();
        text = scanText(position);
        report += "\"" + text + "\"";
    }
    report += stable ? " stable)" : " not stable)";
    debugOutgoing(report);
    if (position.isNotNull()) {
        // A stable board goes to the stable-board function, and any other scan goes to the scan
        // function.
        callText(textFunc(stable ? TextFunc::STABLE_BOARD : TextFunc::SCAN), text);
    }
}

void DllConnection::notifyClocks(const base::ClockData& clockData) {
    bool mode23 = true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // With mode 23 on, the clocks are never passed on; the mode is logged on every call either
        // way.
        mode23 = gameDataSettings_.getAnnouncementSettings().getZanthQuarnSettings().getMode23();
    }
    log(4, mode23 ? "Default Mode 23: true" : "Default Mode 23: false",
        "DllConnection::notifyClocks", 234, "Info");
    if (mode23) {
        return;
    }
    // The left clock is reported as White's and the right as Black's; an invalid side is skipped.
    if (clockData.getLeftClock().isValid()) {
        notifyWClock(clockData.getLeftClock().toString());
    }
    if (clockData.getRightClock().isValid()) {
        notifyBClock(clockData.getRightClock().toString());
    }
}

void DllConnection::notifyWClock(const std::string& text) {
    debugOutgoing(format("notifyWClock(%1%)", text));
    callText(textFunc(TextFunc::W_CLOCK), text);
}

void DllConnection::notifyBClock(const std::string& text) {
    debugOutgoing(format("notifyBClock(%1%)", text));
    callText(textFunc(TextFunc::B_CLOCK), text);
}

// The host gets the start position in the notation that the FEN switch chooses.
void DllConnection::notifyNewGame(const PositionValHandle& position) {
    const std::string text = positionText(position);
    debugOutgoing(format("notifyNewGame(%1%)", text));
    callText(textFunc(TextFunc::NEW_GAME), text);
}

void DllConnection::notifyMoveInput(const PositionValHandle& from, const MoveValHandle& move,
                                    const PositionValHandle& to) {
    // Game-end moves must go through notifyGameResult; set-up moves reach the host as a new
    // position.
    if (move->isGameEndMove()) {
        throw ArgumentException(
            "DllConnection::notifyMoveInput : move is a ResultMove! Please call "
            "DllConnection::notifyGameResult instead.");
    }
    if (move->isSetupMove()) {
        log(1, "Record entry " + logTextOf(move) + " is no move; the host gets its position.",
            "DllConnection::notifyMoveInput", 66, "New position");
        notifyNewPosition(to);
        return;
    }
    bool knowsGame = false;
    bool useSan = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        knowsGame = gameCore_.isNotNull();
        useSan = useSan_;
    }
    // Without a game core nothing is sent, in either notation.
    if (!knowsGame) {
        log(2, "gameCore is null, cannot send move!", "DllConnection::notifyMoveInput", 234,
            "Fail");
        return;
    }
    std::string report;
    // With SAN on, a takeback calls the takeback function with no text. With SAN off, play and
    // takeback moves both go as plugin text to the move-input function.
    if (useSan && move->isTakebackMove()) {
        report = sendTakeback(move->getPlayer());
    } else if (useSan) {
        if (!move->isPlayMove()) {
            throw ApplicationException(
                "DllConnection::notifyMoveInput : unknown move type! Using SAN.");
        }
        report = sendMoveInput(move->getPlayer(), sanText(from, move));
    } else {
        if (!move->isPlayMove() && !move->isTakebackMove()) {
            throw ApplicationException(
                "DllConnection::notifyMoveInput : unknown move type! Using PluginText.");
        }
        report = sendMoveInput(move->getPlayer(), move->toPluginText());
    }
    debugOutgoing(report);
}

std::string DllConnection::sanText(const PositionValHandle& from, const MoveValHandle& move) const {
    // sanTextOf yields nothing when the move is not in the move list of from, and that case is
    // thrown.
    const std::optional<std::string> text = sanTextOf(from, move);
    if (!text) {
        throw ApplicationException("DllConnection::notifyMoveInput : move not found in moveList!");
    }
    return *text;
}

std::string DllConnection::sendMoveInput(int player, const std::string& text) {
    // A player other than White or Black throws here, whereas sendTakeback returns an empty
    // report.
    if (player != WHITE && player != BLACK) {
        throw ApplicationException("DllConnection::notifyMoveInput : unknown player!");
    }
    const bool white = player == WHITE;
    const HostTextFunc func =
        textFunc(white ? TextFunc::WHITE_MOVE_INPUT : TextFunc::BLACK_MOVE_INPUT);
    const std::string name = white ? "whiteMoveInput" : "blackMoveInput";
    // A missing host function is not an error; the returned report records its absence for the
    // trace.
    if (func == nullptr) {
        return name + "Func_ is null";
    }
    func(text.c_str());
    return name + "(" + text + ")";
}

std::string DllConnection::sendTakeback(int player) {
    if (player != WHITE && player != BLACK) {
        // An unknown player sends nothing and leaves an empty trace.
        return "";
    }
    const bool white = player == WHITE;
    HostVoidFunc func = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        func = voidFuncs_[static_cast<std::size_t>(white ? VoidFunc::WHITE_TAKEBACK
                                                         : VoidFunc::BLACK_TAKEBACK)];
    }
    const std::string name = white ? "whiteTakeback" : "blackTakeback";
    if (func == nullptr) {
        return name + "Func_ is null";
    }
    func();
    return name;
}

void DllConnection::notifyNewPosition(PositionValHandle position) {
    position.eliminateAmbiguities();
    notifyStartSetup();
    // Black is named only when the position has a turn and that turn is Black; any other position
    // is given to White. The order start, stop, scan passes the position to the host as a finished
    // set-up.
    notifyStopSetup(position, position.hasTurn() && position.getTurn() == BLACK ? BLACK : WHITE);
    notifyScan(position, true);
}

void DllConnection::notifyMoveNow(int playerToMove) {
    debugOutgoing("notifyMoveNow()");
    if (playerToMove != WHITE && playerToMove != BLACK) {
        throw ArgumentException("DllConnection::notifyMoveNow : invalid playerToMove!");
    }
    // Move-now calls carry an empty text.
    callText(textFunc(playerToMove == WHITE ? TextFunc::WHITE_MOVE_NOW : TextFunc::BLACK_MOVE_NOW),
             "");
}

void DllConnection::notifyStopSetup(PositionValHandle position, int playerToMove) {
    position.eliminateAmbiguities();
    debugOutgoing((boost::format("notifyStopSetup(%1% %2%)") % position.toString() %
                   games::Colors::toString(playerToMove, true))
                      .str());
    const std::string text = positionText(position);
    // The text is made before the player is checked, so an invalid player throws after the trace.
    if (playerToMove != WHITE && playerToMove != BLACK) {
        throw ArgumentException("DllConnection::notifyStopSetup : invalid playerToMove!");
    }
    callText(textFunc(playerToMove == WHITE ? TextFunc::STOP_SETUP_WTM : TextFunc::STOP_SETUP_BTM),
             text);
}

void DllConnection::notifyGameResult(const base::GameResult& result) {
    base::GameCoreRefHandle core;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        core = gameCore_;
    }
    // Without a game core the result cannot be written as text, so it is only logged.
    if (core.isNull()) {
        log(2, "gameCore_ is null, cannot send result!", "DllConnection::notifyGameResult", 23,
            "Fail");
        return;
    }
    const std::string text = result.toString(core);
    debugOutgoing(format("notifyGameResult(%1%)", text));
    callText(textFunc(TextFunc::RESULT), text);
}

void DllConnection::notifyGameType(int gameType) {
    HostIntFunc func = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        func = gameTypeChangedFunc_;
    }
    // The trace is written only when the host function exists, and only after it has returned.
    if (func != nullptr) {
        func(gameType);
        debugOutgoing(format("notifyGameType(%1%)", std::to_string(gameType)));
    }
}

void DllConnection::notifyAllowTakebacksChanged(bool allowed) {
    HostIntFunc func = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        func = allowTakebacksChangedFunc_;
    }
    if (func != nullptr) {
        func(allowed ? 1 : 0);
        debugOutgoing(format("notifyAllowTakebacksChanged(%1%)", allowed ? "1" : "0"));
    }
}

void DllConnection::notifyMagicPiece(const base::MagicPieceInfo& piece) {
    HostMagicPieceFunc func = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        func = magicPieceFunc_;
    }
    if (func != nullptr) {
        // The name is kept in a local string so that its c_str stays valid during the host call.
        const std::string name = piece.getName();
        func(piece.getSquare().x, piece.getSquare().y, name.c_str());
    }
}

void DllConnection::notifyStartSetup() {
    debugOutgoing("notifyStartSetup()");
    callText(textFunc(TextFunc::START_SETUP), "");
}

void DllConnection::setGameCore(const base::GameCoreRefHandle& core) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Setting the same core again tells the host nothing, and a null core is stored without a
        // call.
        if (core == gameCore_) {
            return;
        }
        gameCore_ = core;
    }
    if (core.isNotNull()) {
        notifyGameType(core->getGameType());
    }
}

void DllConnection::setGameDataSettings(const base::GameDataSettings& settings) {
    // Replaces the settings at once, whatever requests are still on the way.
    std::lock_guard<std::mutex> lock(mutex_);
    gameDataSettings_ = settings;
}

void DllConnection::gameDataSettingsChanged(const base::GameDataSettings& settings, int source) {
    bool allowed = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Example: setAutoRotation then setAllowTakebacks leave the count at 2. The first echo,
        // which holds only the rotation, brings it to 1 and is not adopted; the second brings it
        // to 0 and is adopted. While the count is above 0, settings from other sources are not
        // adopted either.
        if (source == id_ && settingsRequestsOnTheWay_ > 0) {
            --settingsRequestsOnTheWay_;
        }
        if (settingsRequestsOnTheWay_ == 0) {
            gameDataSettings_ = settings;
        }
        allowed = gameDataSettings_.getOutputTakebacks();
    }
    // The host hears the takeback setting after every settings event, whether it changed or not.
    notifyAllowTakebacksChanged(allowed);
}

void DllConnection::processTasks() {
    std::string text = "Processing tasks: ";
    bool status = false;
    std::optional<int> gameType;
    bool takebacks = false;
    bool allowed = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Flags are cleared under the lock, so each registration leads to one call even if
        // processTasks runs twice.
        status = std::exchange(statusPending_, false);
        // The game-type task stays pending while no game core is known, and runs at a later
        // processTasks.
        if (gameTypePending_ && gameCore_.isNotNull()) {
            gameTypePending_ = false;
            gameType = gameCore_->getGameType();
        }
        takebacks = std::exchange(allowTakebacksPending_, false);
        allowed = gameDataSettings_.getOutputTakebacks();
    }
    if (status) {
        // The status function is called with an empty text.
        notifyStatus("");
        text += "Status notified. ";
    }
    if (gameType) {
        notifyGameType(*gameType);
        text += "GameType notified.";
    }
    if (takebacks) {
        notifyAllowTakebacksChanged(allowed);
        text += "AllowTakebacksChanged notified.";
    }
    log(4, text, "DllConnection::processTasks", 43, "Processing");
}

void DllConnection::debugIncoming(const std::string& text) {
    debugBox("IN: " + text, "Incoming debug message");
    // The log is written at level 3 whatever debug_ is; only the box depends on it.
    log(3, text, "DllConnection", 101, "debugIncoming");
}

void DllConnection::debugOutgoing(const std::string& text) {
    debugBox("OUT: " + text, "Outgoing debug message");
    log(3, text, "DllConnection", 102, "debugOutgoing");
}

void DllConnection::debugBox(const std::string& text, const char* caption) {
    bool debug = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        debug = debug_;
    }
    // A box belongs to the hub's thread; a call from another host thread is only logged.
    if (debug && wxIsMainThread()) {
        wxMessageBox(wxString::FromUTF8(text), caption, wxOK | wxICON_INFORMATION, nullptr);
    }
}

void DllConnection::debugRegistration(const std::string& name, const void* pointer) {
    if (base::Debug::getLevel() >= 3) {
        // Only whether the pointer is null is written, never its value.
        SimpleLog::writeAlways(LogMessage(name + (pointer != nullptr ? " (...)" : " (null)"),
                                          kSenderId, "DllConnection", 103, "debugRegistration"));
    }
}
