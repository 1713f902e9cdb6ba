#pragma once

#include <sstream>

#include "base/GameDataSettings.h"
#include "base/MagicPieceInfo.h"
#include "base/PositionValHandle.h"
#include "plugin/common/EventSink.h"

// Recognises the player's gestures with the pieces in the corrected scans: the begin position
// (a new game; after a lifted white king also a request that the program move first), both kings
// lifted (a set-up, ended when the kings stand again), one king lifted and put back (move now),
// and magic pieces set down. Each gesture becomes an event for the hub.
// Threading: hub's thread only; no lock.
class SpecialCommandManager {
public:
    // Events go to the sink; the hub's unless a test gives its own.
    explicit SpecialCommandManager(
        EventSink sink = &queueOnHub,
        zanthmerlow::base::GameDataSettings settings = zanthmerlow::base::GameDataSettings());
    virtual ~SpecialCommandManager() = default;
    SpecialCommandManager(const SpecialCommandManager&) = delete;
    SpecialCommandManager& operator=(const SpecialCommandManager&) = delete;

    void setGameDataSettings(const zanthmerlow::base::GameDataSettings& settings);

    // The whole recognition for one corrected scan (may be null), unstable or stable.
    void scanReceived(zanthmerlow::base::PositionValHandle scan);

    // Each notify posts one event; a refusal by the sink becomes an ApplicationException
    // naming the operation.
    void notifyNewGame(zanthmerlow::base::PositionValHandle scan);
    void notifyStopSetupWtm(zanthmerlow::base::PositionValHandle scan);
    void notifyStopSetupBtm(zanthmerlow::base::PositionValHandle scan);
    void notifyStartSetup();
    void notifyWhiteMoveNow();
    void notifyBlackMoveNow();
    void notifyMagicPiece(const zanthmerlow::base::MagicPieceInfo& piece);

private:
    // The king-removal state; the log writes its number.
    enum State {
        KingsOnBoard = 0,
        BlackKingLifted = 1,
        WhiteKingLifted = 2,
        SetupNoKings = 3,
        SetupWhiteKingPlaced = 4,
        SetupBlackKingPlaced = 5
    };
    enum class KingClass { BothKings, WhiteKingOnly, BlackKingOnly, NoKings };

    void recognise(const zanthmerlow::base::PositionValHandle& scan, std::ostringstream& os);
    void beginPositionSeen(const zanthmerlow::base::PositionValHandle& scan,
                           std::ostringstream& os);
    // The king-removal state machine, for a scan that is not the begin position.
    void checkKings(const zanthmerlow::base::PositionValHandle& scan);
    void applyTransition(KingClass kings, const zanthmerlow::base::PositionValHandle& scan);
    // Both kings stand again after one was lifted: move now when nothing else changed.
    void kingReturned(const zanthmerlow::base::PositionValHandle& scan, bool whiteWasLifted);
    void startSetupRule();
    void checkMagicPieces(const zanthmerlow::base::PositionValHandle& current,
                          const zanthmerlow::base::PositionValHandle& previous);
    void notifyStopSetup(zanthmerlow::base::PositionValHandle scan, int colorToMove,
                         const char* operation);
    void notifyMoveNow(int color, const char* operation);
    // Takes ownership of the event; operation names the notify in the error text.
    void post(wxEvent* event, const char* operation);

    const int id_;
    EventSink sink_;
    zanthmerlow::base::GameDataSettings gameDataSettings_;
    State state_ = KingsOnBoard;
    zanthmerlow::base::PositionValHandle lastBothKingsScan_;
    zanthmerlow::base::PositionValHandle previousScan_;
};
