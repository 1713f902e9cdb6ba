/*
 * Converts what the board link reports into hub events under one mutex. Raw scans are kept as
 * lastScan_ and turned into positions by the current game core, clock readings pass straight on,
 * and board statuses are merged with the size compatibility this listener learns from each
 * conversion. sendLastScanLocked is the single path from scan to event: it returns quietly when
 * the poster is not initialized, no game core is set or no scan has arrived yet. Every status
 * change goes through boardStatusUpdatedLocked, which posts only a status that differs from the
 * last one.
 */
#include "plugin/board/PluginBoardListener.h"

#include <utility>

#include <boost/format.hpp>
#include <boost/thread/lock_guard.hpp>

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/PositionValHandle.h"
#include "base/SimpleLog.h"
#include "wxtools/BoardStatusEvent.h"
#include "wxtools/ClockDataEvent.h"
#include "wxtools/PositionEvent.h"
#include "wxtools/SourceIds.h"

using namespace zanthmerlow;
using base::ClockData;
using base::LogMessage;
using base::MxnSensorBoard;
using base::PositionValHandle;
using base::SimpleLog;
using tolven::BoardStatus;

namespace {

constexpr int kSenderId = 561;

void log(int level, const char* operation, int typeId, const char* typeName,
         const std::string& text) {
    SimpleLog::writeAtLevel(
        level, LogMessage(text, kSenderId, std::string("PluginBoardListener::") + operation, typeId,
                          typeName));
}

}  // namespace

PluginBoardListener::PluginBoardListener(HubPoster poster)
    : id_(wxtools::ID_TOLVEN_CONNECTION), poster_(std::move(poster)) {
    log(2, "PluginBoardListener", 10, "Constructor", "PluginBoardListener constructed");
}

PluginBoardListener::~PluginBoardListener() {
    log(2, "~PluginBoardListener", 11, "Destructor", "Destroying PluginBoardListener");
}

void PluginBoardListener::boardStatusChanged(BoardStatus status) {
    boost::lock_guard<boost::mutex> lock(mutex_);
    // Whether the scans fit the game is known here alone, from the last conversion.
    status.setSizeCompatible(boardStatus_.isSizeCompatible());
    boardStatusUpdatedLocked(status);
}

void PluginBoardListener::boardUpdated(MxnSensorBoard scan) {
    boost::lock_guard<boost::mutex> lock(mutex_);
    log(4, "boardUpdated", 20, "Entry", "Board updated, sending event...");
    lastScan_ = std::move(scan);
    sendLastScanLocked(0);
}

void PluginBoardListener::scanListUpdated(tolven::ScanOrClockItemList items) {
    boost::lock_guard<boost::mutex> lock(mutex_);
    log(4, "scanListUpdated", 21, "Entry", "Scan list received, sending events...");
    // Items are handled in order; a null item, or one that is neither scan nor clock, throws only
    // after the earlier items were posted, and the rest are skipped.
    for (const auto& item : items) {
        if (item.isNotNull() && item->isScanItem()) {
            // Each scan in the list replaces lastScan_ and goes out as unstable, so after the list
            // only its last scan is left for boardStable to send as stable.
            lastScan_ = item->getScan();
            sendLastScanLocked(0);
        } else if (item.isNotNull() && item->isClockItem()) {
            const ClockData clockData = item->getClockData();
            poster_.postIfInitialized([&] { return new wxtools::ClockDataEvent(id_, clockData); });
        } else {
            throw base::ApplicationException(
                "PluginBoardListener::scanListUpdated : item is neither scan nor clock!");
        }
    }
}

void PluginBoardListener::boardStable() {
    boost::lock_guard<boost::mutex> lock(mutex_);
    log(4, "boardStable", 22, "Entry", "Board stable");
    // Converts the kept scan again with the current game core and posts it as stable; the board
    // sends no new scan for this.
    sendLastScanLocked(1);
}

void PluginBoardListener::clockStable(ClockData clockData) {
    boost::lock_guard<boost::mutex> lock(mutex_);
    log(4, "clockStable", 23, "Entry", "Clock stable");
    poster_.postIfInitialized([&] { return new wxtools::ClockDataEvent(id_, clockData); });
}

void PluginBoardListener::setGameCore(base::GameCoreRefHandle gameCore) {
    boost::lock_guard<boost::mutex> lock(mutex_);
    gameCore_ = std::move(gameCore);
}

void PluginBoardListener::resendLastScan() {
    boost::lock_guard<boost::mutex> lock(mutex_);
    // boardStatus_ is the last status this listener posted, so the check follows what the hub was
    // last told.
    if (!boardStatus_.isBoardConnected()) {
        log(3, "resendLastScan", 30, "Skip",
            "Cannot re-send last scan, because board not connected!");
        return;
    }
    log(3, "resendLastScan", 31, "Resend", "Requesting to re-send last scan...!");
    sendLastScanLocked(0);
}

void PluginBoardListener::sendLastScan(int stable) {
    boost::lock_guard<boost::mutex> lock(mutex_);
    sendLastScanLocked(stable);
}

void PluginBoardListener::sendLastScanLocked(int stable) {
    if (!poster_.isInitialized()) {
        log(4, "sendLastScan", 40, "Skip", "Heart not initialized, skipping.");
        return;
    }
    if (gameCore_.isNull()) {
        log(2, "sendLastScan", 41, "Skip", "Cannot send last scan because gameCore is null!");
        return;
    }
    // A default-constructed board means no scan has arrived since construction.
    if (lastScan_ == MxnSensorBoard()) {
        log(2, "sendLastScan", 42, "Skip",
            "Cannot send last scan because lastScan_ is empty (null)!");
        return;
    }
    PositionValHandle position;
    try {
        position = gameCore_.createPositionFromSensorBoard(lastScan_);
    } catch (const base::ArgumentException& e) {
        // The scan does not fit the game (a board of another size): the hub learns it from a
        // null position and the board status.
        poster_.postIfInitialized(
            [&] { return new wxtools::PositionEvent(id_, PositionValHandle(), stable != 0); });
        reportConversion(e.getMessage(), false);
        return;
    }
    poster_.postIfInitialized(
        [&] { return new wxtools::PositionEvent(id_, position, stable != 0); });
    reportConversion("Ok", true);
}

void PluginBoardListener::reportConversion(const std::string& message, bool sizeCompatible) {
    // Starts from the last posted status so only the message and the size flag change; e.g. a
    // refused scan after an accepted one turns "Ok" and true into the exception's text and false
    // and posts that, while a second accepted scan leaves the status equal and posts nothing.
    BoardStatus status = boardStatus_;
    status.setMessage(message);
    status.setSizeCompatible(sizeCompatible);
    boardStatusUpdatedLocked(status);
}

void PluginBoardListener::boardStatusUpdatedLocked(BoardStatus status) {
    // Equal statuses are dropped, so repeated board reports or repeated conversions with the same
    // outcome do not reach the hub again.
    if (status == boardStatus_) {
        return;
    }
    log(0, "boardStatusUpdated", 50, "Board status",
        (boost::format("Board status updated, new status: %1%. Sending event to Heart...") %
         status.toString())
            .str());
    boardStatus_ = status;
    poster_.postIfInitialized([&] { return new wxtools::BoardStatusEvent(id_, status); });
}
