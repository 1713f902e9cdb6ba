#pragma once

#include <boost/thread/mutex.hpp>

#include "base/ClockData.h"
#include "base/GameCoreRefHandle.h"
#include "base/MxnSensorBoard.h"
#include "boardlink/board/EbListener.h"
#include "boardlink/values/BoardStatus.h"
#include "plugin/common/HubPoster.h"

// Hears the attached board and turns what it reports into hub events: each raw scan becomes a
// position of the current game (or a null position and an "Incompatible size" board status when
// the game refuses it), and board statuses and clock readings go on as they are.
// Threading: the board calls the listener operations on the serial I/O thread and the controller
// worker, with the controller's mutex and the board's listener-set lock held; the hub's thread
// calls setGameCore and resendLastScan. Lock order: the controller's mutex, then mutex_. The
// listener only converts and posts; it never calls back into the board link.
class PluginBoardListener : public zanthmerlow::tolven::EbListener {
public:
    explicit PluginBoardListener(HubPoster poster);
    ~PluginBoardListener() override;
    PluginBoardListener(const PluginBoardListener&) = delete;
    PluginBoardListener& operator=(const PluginBoardListener&) = delete;

    void boardStatusChanged(zanthmerlow::tolven::BoardStatus status) override;
    void boardUpdated(zanthmerlow::base::MxnSensorBoard scan) override;
    void scanListUpdated(zanthmerlow::tolven::ScanOrClockItemList items) override;
    void boardStable() override;
    void clockStable(zanthmerlow::base::ClockData clockData) override;

    // Later scans become positions of this game.
    void setGameCore(zanthmerlow::base::GameCoreRefHandle gameCore);
    // Sends the last scan again, as unstable, when the last status says a board is connected.
    void resendLastScan();
    // Converts the last scan with the current game and posts it with the stable flag (0 or 1).
    void sendLastScan(int stable);

private:
    // Call with mutex_ held.
    void sendLastScanLocked(int stable);
    void boardStatusUpdatedLocked(zanthmerlow::tolven::BoardStatus status);
    void reportConversion(const std::string& message, bool sizeCompatible);

    const int id_;
    const HubPoster poster_;
    // Guards lastScan_, boardStatus_ and gameCore_; held for each whole listener operation,
    // never while calling into the board link.
    boost::mutex mutex_;
    zanthmerlow::base::MxnSensorBoard lastScan_;
    zanthmerlow::tolven::BoardStatus boardStatus_;
    zanthmerlow::base::GameCoreRefHandle gameCore_;
};
