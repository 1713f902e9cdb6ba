// The exported functions: thin shells that reach the plug-in's start-up or its host connection
// and turn the outcome into a result code. Nothing of any kind crosses into the host.
#include <exception>
#include <string>

#include <wx/version.h>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "plugin/host/DllConnection.h"
#include "plugin/host/zanthebdll.h"
#include "plugin/hub/Heart.h"
#include "plugin/startup/HeartInitializer.h"

namespace {

using TextFunc = DllConnection::TextFunc;
using VoidFunc = DllConnection::VoidFunc;

// 0 when the operation returns, 1 when it raises. Errors of the family have logged themselves.
template <class Operation>
int guarded(Operation operation) noexcept {
    // The whole operation, including reaching the connection, runs inside the try, and noexcept
    // keeps any exception from crossing the C boundary into the host.
    try {
        operation();
        return 0;
    } catch (const zanthmerlow::base::ApplicationException&) {
    } catch (const std::exception& e) {
        // Other standard exceptions have not logged themselves, so their message is written here;
        // anything else gives 1 without a log record.
        zanthmerlow::base::SimpleLog::writeLevel1(
            zanthmerlow::base::LogMessage(e.what(), 65, "Exports", 15, "Error"));
    } catch (...) {
    }
    return 1;
}

// An export of the connection group: reaches the connection (starting the plug-in when it is
// Uninitialized) and calls the operation on it.
template <class Operation>
int withConnection(Operation operation) noexcept {
    // getInstance is called inside guarded, so a failure to reach or start the connection also
    // yields 1. Capturing by reference is enough because the lambda runs before withConnection
    // returns.
    return guarded([&] { operation(DllConnection::getInstance()); });
}

// A host text, copied; a null pointer reads as the empty text.
std::string textOf(const char* text) {
    // Building a std::string from a null char pointer is undefined, hence the explicit check.
    return text == nullptr ? std::string() : text;
}

// Only the lowest byte of a flag counts.
bool flagOf(int flag) {
    // The cast keeps only the lowest byte: 1 and -1 read as true, and 256 reads as false.
    return static_cast<unsigned char>(flag) != 0;
}

// Shared by the text-callback registrations, which differ only in the TextFunc slot they fill.
int registerText(TextFunc which, HostTextFunc func) {
    return withConnection([&](DllConnection& c) { c.registerTextFunc(which, func); });
}

}  // namespace

extern "C" {

// Answers without starting the plug-in, as do the wxWidgets version and the handshakes.
int _ZANTHDLL_GetVersion(void) {
    return ZANTHDLL_VERSION;
}

// Packs the compiled wxWidgets version into one number: 3.2.4 gives 3*1000 + 2*100 + 4 = 3204.
int _ZANTHDLL_GetWxWidgetsVersion(void) {
    return wxMAJOR_VERSION * 1000 + wxMINOR_VERSION * 100 + wxRELEASE_NUMBER;
}

// Unlike the connection exports, this starts the plug-in through the start-up directly; 0 means
// initialize returned.
int _ZANTHDLL_Init(void) {
    return guarded([] { HeartInitializer::initialize(true); });
}

// Goes through guarded as well, so a failing shut-down reports 1 to the host instead of throwing
// into it.
int _ZANTHDLL_Exit(void) {
    return guarded([] { HeartInitializer::uninitialize(true); });
}

int _ZANTHDLL_ShowDialog(void) {
    return withConnection([](DllConnection& c) { c.showDialog(); });
}

int _ZANTHDLL_HideDialog(void) {
    return withConnection([](DllConnection& c) { c.hideDialog(); });
}

int _ZANTHDLL_WriteCOMPort(int port) {
    return withConnection([&](DllConnection& c) { c.writeComPort(port); });
}

int _ZANTHDLL_WriteCOMPortString(const char* port) {
    return withConnection([&](DllConnection& c) { c.writeComPortString(textOf(port)); });
}

int _ZANTHDLL_WritePosition(const char* position) {
    return withConnection([&](DllConnection& c) { c.writePosition(textOf(position)); });
}

// Each move export copies the host's text before the connection sees it, so the connection never
// receives the host's pointer.
int _ZANTHDLL_PlayWhiteMove(const char* move) {
    return withConnection([&](DllConnection& c) { c.playWhiteMove(textOf(move)); });
}

int _ZANTHDLL_PlayBlackMove(const char* move) {
    return withConnection([&](DllConnection& c) { c.playBlackMove(textOf(move)); });
}

int _ZANTHDLL_WriteDebug(int on) {
    return withConnection([&](DllConnection& c) { c.writeDebug(flagOf(on)); });
}

// The message is copied, but milliseconds goes through unchanged, including zero or negative
// values.
int _ZANTHDLL_DisplayClockMessage(const char* message, int milliseconds) {
    return withConnection(
        [&](DllConnection& c) { c.displayClockMessage(textOf(message), milliseconds); });
}

int _ZANTHDLL_EndDisplay(void) {
    return withConnection([](DllConnection& c) { c.endDisplay(); });
}

int _ZANTHDLL_SetNRun(const char* whiteClock, const char* blackClock, int run) {
    return withConnection([&](DllConnection& c) { c.setNRun(whiteClock, blackClock, run); });
}

int _ZANTHDLL_ClockMode(void) {
    // Reported only to a running plug-in: this query never starts it.
    guarded([] {
        // Any state other than Initialized skips the log entry, whereas withConnection would start
        // the plug-in.
        if (HeartInitializer::getState() == InitializationState::Initialized) {
            HeartInitializer::getHeart()->getDllConnection().debugIncoming("getClockMode()");
        }
    });
    // The result is a constant and guarded's code is discarded, so a failure while logging the
    // query still returns ZANTHDLL_CLOCK_MODE.
    return ZANTHDLL_CLOCK_MODE;
}

int _ZANTHDLL_SetAutoRotation(int on) {
    return withConnection([&](DllConnection& c) { c.setAutoRotation(flagOf(on)); });
}

int _ZANTHDLL_UseFEN(int on) {
    return withConnection([&](DllConnection& c) { c.setUseFen(flagOf(on)); });
}

int _ZANTHDLL_UseSAN(int on) {
    return withConnection([&](DllConnection& c) { c.setUseSan(flagOf(on)); });
}

int _ZANTHDLL_SetGameType(int gameType) {
    return withConnection([&](DllConnection& c) { c.setGameType(gameType); });
}

int _ZANTHDLL_AllowTakebacks(int on) {
    return withConnection([&](DllConnection& c) { c.setAllowTakebacks(flagOf(on)); });
}

// The status callback has its own registration method instead of a TextFunc slot.
int _ZANTHDLL_RegisterStatusFunc(HostTextFunc func) {
    return withConnection([&](DllConnection& c) { c.registerStatusFunc(func); });
}

int _ZANTHDLL_RegisterScanFunc(HostTextFunc func) {
    return registerText(TextFunc::SCAN, func);
}

int _ZANTHDLL_RegisterStableBoardFunc(HostTextFunc func) {
    return registerText(TextFunc::STABLE_BOARD, func);
}

int _ZANTHDLL_RegisterWClockFunc(HostTextFunc func) {
    return registerText(TextFunc::W_CLOCK, func);
}

int _ZANTHDLL_RegisterBClockFunc(HostTextFunc func) {
    return registerText(TextFunc::B_CLOCK, func);
}

int _ZANTHDLL_RegisterResultFunc(HostTextFunc func) {
    return registerText(TextFunc::RESULT, func);
}

int _ZANTHDLL_RegisterNewGameFunc(HostTextFunc func) {
    return registerText(TextFunc::NEW_GAME, func);
}

int _ZANTHDLL_RegisterWhiteMoveInputFunc(HostTextFunc func) {
    return registerText(TextFunc::WHITE_MOVE_INPUT, func);
}

int _ZANTHDLL_RegisterBlackMoveInputFunc(HostTextFunc func) {
    return registerText(TextFunc::BLACK_MOVE_INPUT, func);
}

// Void callbacks have no helper like registerText and pass their VoidFunc slot directly.
int _ZANTHDLL_RegisterWhiteTakebackFunc(HostVoidFunc func) {
    return withConnection(
        [&](DllConnection& c) { c.registerVoidFunc(VoidFunc::WHITE_TAKEBACK, func); });
}

int _ZANTHDLL_RegisterBlackTakebackFunc(HostVoidFunc func) {
    return withConnection(
        [&](DllConnection& c) { c.registerVoidFunc(VoidFunc::BLACK_TAKEBACK, func); });
}

int _ZANTHDLL_RegisterWhiteMoveNowFunc(HostTextFunc func) {
    return registerText(TextFunc::WHITE_MOVE_NOW, func);
}

int _ZANTHDLL_RegisterBlackMoveNowFunc(HostTextFunc func) {
    return registerText(TextFunc::BLACK_MOVE_NOW, func);
}

int _ZANTHDLL_RegisterStartSetupFunc(HostTextFunc func) {
    return registerText(TextFunc::START_SETUP, func);
}

int _ZANTHDLL_RegisterStopSetupWTMFunc(HostTextFunc func) {
    return registerText(TextFunc::STOP_SETUP_WTM, func);
}

int _ZANTHDLL_RegisterStopSetupBTMFunc(HostTextFunc func) {
    return registerText(TextFunc::STOP_SETUP_BTM, func);
}

// Int callbacks have their own registration methods rather than a slot enum.
int _ZANTHDLL_RegisterGameTypeChangedFunc(HostIntFunc func) {
    return withConnection([&](DllConnection& c) { c.registerGameTypeChangedFunc(func); });
}

int _ZANTHDLL_RegisterAllowTakebacksChangedFunc(HostIntFunc func) {
    return withConnection([&](DllConnection& c) { c.registerAllowTakebacksChangedFunc(func); });
}

int _ZANTHDLL_RegisterMagicPieceFunc(HostMagicPieceFunc func) {
    return withConnection([&](DllConnection& c) { c.registerMagicPieceFunc(func); });
}

// Both handshake values are constants from zanthebdll.h and never touch the start-up or the
// connection.
int _ZANTHDLL_HostHandshakeA(void) {
    return ZANTHDLL_HOST_HANDSHAKE_A;
}

int _ZANTHDLL_HostHandshakeB(void) {
    return ZANTHDLL_HOST_HANDSHAKE_B;
}

}  // extern "C"
