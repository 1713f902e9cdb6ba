#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <string>

#include "base/ClockData.h"
#include "base/GameCoreRefHandle.h"
#include "base/GameDataSettings.h"
#include "base/GameResult.h"
#include "base/MagicPieceInfo.h"
#include "base/MoveValHandle.h"
#include "base/PositionValHandle.h"
#include "plugin/common/EventSink.h"
#include "plugin/host/zanthebdll.h"

// Stands between the host and the hub. Requests from the exports become hub events (id 903);
// notifications from the hub's handlers become calls of the host's callbacks, in the text forms
// the host chose (FEN or the plug-in's position text, SAN or the plug-in's move text).
// Threading: requests may come from any host thread; notifications, processTasks, setGameCore,
// setGameDataSettings and gameDataSettingsChanged run on the hub's thread. mutex_ guards every
// member both sides use.
class DllConnection {
public:
    // The text callbacks kept apart from the status callback, which has its own registration.
    enum class TextFunc {
        SCAN,
        STABLE_BOARD,
        W_CLOCK,
        B_CLOCK,
        RESULT,
        NEW_GAME,
        WHITE_MOVE_INPUT,
        BLACK_MOVE_INPUT,
        WHITE_MOVE_NOW,
        BLACK_MOVE_NOW,
        START_SETUP,
        STOP_SETUP_WTM,
        STOP_SETUP_BTM,
        COUNT
    };
    enum class VoidFunc { WHITE_TAKEBACK, BLACK_TAKEBACK, COUNT };

    // Host texts longer than this are refused: a port name is a path, positions and moves are
    // far shorter.
    static constexpr std::size_t kMaxHostText = 4095;
    // A clock shows a few characters; a longer clock text is cut to at most this many bytes,
    // at a character's end.
    static constexpr std::size_t kMaxClockText = 64;

    // Events go to the sink; the hub's host requests unless a test gives its own.
    explicit DllConnection(EventSink sink = &queueHostRequest);
    virtual ~DllConnection() = default;
    DllConnection(const DllConnection&) = delete;
    DllConnection& operator=(const DllConnection&) = delete;

    // The running hub's connection; starts the plug-in when it is Uninitialized. Defined in
    // startup/HeartInitializer.cpp, beside the running hub: host/ may not include the parts
    // listed after it.
    static DllConnection& getInstance();

    // Requests. Each reports itself, builds its event and queues it; a failure raises an
    // ApplicationException and posts nothing. A host text over kMaxHostText is such a failure.
    // What a request changes here (the game settings, a callback with its pending report) is
    // changed only once its event is queued: an event the full queue drops (HostRequestDropped)
    // or a stopped plug-in refuses leaves the connection as it was.
    void showDialog();
    void hideDialog();
    void writeComPort(int port);
    void writeComPortString(const std::string& port);
    void writePosition(const std::string& text);
    void playWhiteMove(const std::string& move);
    void playBlackMove(const std::string& move);
    void writeDebug(bool on);
    void displayClockMessage(const std::string& text, int milliseconds);
    void endDisplay();
    // Null texts are refused here, the one request that accepts them from the host.
    void setNRun(const char* whiteClock, const char* blackClock, int run);
    void setAutoRotation(bool on);
    void setUseFen(bool on);
    void setUseSan(bool on);
    void setGameType(int gameType);
    void setAllowTakebacks(bool on);
    void registerStatusFunc(HostTextFunc func);
    void registerGameTypeChangedFunc(HostIntFunc func);
    void registerAllowTakebacksChangedFunc(HostIntFunc func);
    void registerTextFunc(TextFunc which, HostTextFunc func);
    void registerVoidFunc(VoidFunc which, HostVoidFunc func);
    void registerMagicPieceFunc(HostMagicPieceFunc func);

    // Notifications, on the hub's thread. A null callback is skipped.
    void notifyStatus(const std::string& text);
    void notifyScan(zanthmerlow::base::PositionValHandle position, bool stable);
    void notifyClocks(const zanthmerlow::base::ClockData& clockData);
    void notifyWClock(const std::string& text);
    void notifyBClock(const std::string& text);
    void notifyNewGame(const zanthmerlow::base::PositionValHandle& position);
    // A record entry that is no move (a set-up, a position jump) reaches the host as a new
    // position: the set-up callbacks and the stable board.
    void notifyMoveInput(const zanthmerlow::base::PositionValHandle& from,
                         const zanthmerlow::base::MoveValHandle& move,
                         const zanthmerlow::base::PositionValHandle& to);
    void notifyMoveNow(int playerToMove);
    void notifyStopSetup(zanthmerlow::base::PositionValHandle position, int playerToMove);
    void notifyGameResult(const zanthmerlow::base::GameResult& result);
    void notifyGameType(int gameType);
    void notifyAllowTakebacksChanged(bool allowed);
    void notifyMagicPiece(const zanthmerlow::base::MagicPieceInfo& piece);
    void notifyStartSetup();
    void setGameCore(const zanthmerlow::base::GameCoreRefHandle& core);
    // The start-up's hand-over of the loaded settings.
    void setGameDataSettings(const zanthmerlow::base::GameDataSettings& settings);
    // The hub's settings change, posted by the source id given. The copy takes the settings
    // unless one of the host's settings requests is still on its way to the hub: the copy
    // holds that request's newer settings then, which a request from the host's next call
    // builds on. Then the host hears the copy's takebacks flag.
    void gameDataSettingsChanged(const zanthmerlow::base::GameDataSettings& settings, int source);
    void processTasks();

    // Reports of host calls and callbacks: a log record, and a modal box while debugging.
    void debugIncoming(const std::string& text);
    void debugOutgoing(const std::string& text);
    void debugRegistration(const std::string& name, const void* pointer);

private:
    void post(wxEvent* event);
    // Queues the event, then applies the change, both under mutex_: the hub cannot handle the
    // event before the change is there, and an event that is not queued changes nothing.
    template <class Change>
    void postThenApply(wxEvent* event, Change change);
    // Changes a copy of the game settings, queues it to the hub and keeps it once it is queued,
    // counted as on its way; a refusal names the request.
    template <class Change>
    void changeGameDataSettings(const char* method, Change change);
    void debugBox(const std::string& text, const char* caption);
    zanthmerlow::base::PositionValHandle readPosition(const std::string& text) const;
    std::string scanText(const zanthmerlow::base::PositionValHandle& position) const;
    std::string positionText(const zanthmerlow::base::PositionValHandle& position) const;
    void notifyNewPosition(zanthmerlow::base::PositionValHandle position);
    std::string sanText(const zanthmerlow::base::PositionValHandle& from,
                        const zanthmerlow::base::MoveValHandle& move) const;
    // Calls the move-input callback of the move's player; returns the collected report.
    std::string sendMoveInput(int player, const std::string& text);
    std::string sendTakeback(int player);
    void callText(HostTextFunc func, const std::string& text);
    HostTextFunc textFunc(TextFunc which) const;

    const int id_;
    EventSink sink_;
    // Guards every member below. Events are posted under it, so it comes before the locks of
    // the hub's queues (see HeartInitializer.h).
    mutable std::mutex mutex_;
    zanthmerlow::base::GameCoreRefHandle gameCore_;
    zanthmerlow::base::GameDataSettings gameDataSettings_;
    bool debug_ = false;
    bool useFen_ = false;
    bool useSan_ = false;
    HostTextFunc statusFunc_ = nullptr;
    std::array<HostTextFunc, static_cast<std::size_t>(TextFunc::COUNT)> textFuncs_{};
    std::array<HostVoidFunc, static_cast<std::size_t>(VoidFunc::COUNT)> voidFuncs_{};
    HostIntFunc gameTypeChangedFunc_ = nullptr;
    HostIntFunc allowTakebacksChangedFunc_ = nullptr;
    HostMagicPieceFunc magicPieceFunc_ = nullptr;
    bool statusPending_ = false;
    bool gameTypePending_ = false;
    bool allowTakebacksPending_ = false;
    // Settings requests queued to the hub and not yet handled there.
    std::size_t settingsRequestsOnTheWay_ = 0;
};
