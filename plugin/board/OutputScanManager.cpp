/*
 * Filters positions before they reach the host as PositionEvents. In one mode each corrected scan
 * passes with its own stable flag and keys are dropped; in the other, scans are dropped and each
 * key goes out twice. The mode is read from the settings at every call, so a setGameDataSettings
 * change takes effect with the next position.
 */
#include "plugin/board/OutputScanManager.h"

#include <utility>

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "wxtools/PositionEvent.h"
#include "wxtools/SourceIds.h"

using namespace zanthmerlow;
using base::ApplicationException;
using base::LogMessage;
using base::PositionValHandle;
using base::SimpleLog;

namespace {

constexpr int kSenderId = 153;

}  // namespace

OutputScanManager::OutputScanManager(EventSink sink, base::GameDataSettings settings)
    : id_(wxtools::ID_OUTPUT_SCAN_MANAGER),
      sink_(std::move(sink)),
      gameDataSettings_(std::move(settings)) {}

void OutputScanManager::setGameDataSettings(const base::GameDataSettings& settings) {
    gameDataSettings_ = settings;
}

void OutputScanManager::scanReceived(PositionValHandle scan, int stable) {
    try {
        if (gameDataSettings_.getOutputKeysAsStableScans()) {
            SimpleLog::writeLevel4(LogMessage("Scans are not outputted", kSenderId,
                                              "OutputScanManager::scanReceived", 41, "Drop"));
            return;
        }
        notifyScanForOutput(std::move(scan), stable);
    } catch (const ApplicationException& e) {
        // The sink's failure comes back as a plain ApplicationException with this method's name in
        // front, so callers see one exception type whatever the sink threw.
        throw ApplicationException("OutputScanManager::scanReceived : exception: " +
                                   e.getMessage());
    }
}

void OutputScanManager::keyReceived(PositionValHandle key) {
    if (!gameDataSettings_.getOutputKeysAsStableScans()) {
        SimpleLog::writeLevel4(LogMessage("Keys are not outputted", kSenderId,
                                          "OutputScanManager::keyReceived", 42, "Drop"));
        return;
    }
    // Unstable first, then stable, so the host sees the key position as a scan that then settles.
    notifyScanForOutput(key, 0);
    notifyScanForOutput(key, 1);
}

void OutputScanManager::notifyScanForOutput(PositionValHandle position, int stable) {
    try {
        sink_(new wxtools::PositionEvent(id_, std::move(position), stable != 0));
    } catch (const ApplicationException& e) {
        throw ApplicationException("OutputScanManager::notifyScanForOutput : " + e.getMessage());
    }
}
