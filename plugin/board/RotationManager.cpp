/*
 * Sits between the board and the hub and turns every scan, clock reading and set-and-run request
 * to one orientation held in rotated_: while it is true scans are rotated and clock sides swapped,
 * and each result is posted on as this manager's event. Each non-null scan first goes through
 * CheckRotated, which with auto-rotate on can change rotated_ when it sees a begin position either
 * way round. rotated_ is loaded from the config store at construction and written back by the
 * destructor. A sink that refuses a scan makes the call throw; a refused clock reading or
 * set-and-run request is dropped.
 */
#include "plugin/board/RotationManager.h"

#include <utility>

#include <wx/config.h>
#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "platform/ConfigStore.h"
#include "plugin/common/PluginConstants.h"
#include "wxtools/ClockDataEvent.h"
#include "wxtools/PositionEvent.h"
#include "wxtools/SetNRunEvent.h"
#include "wxtools/SourceIds.h"

using namespace zanthmerlow;
using base::ApplicationException;
using base::ClockData;
using base::LogMessage;
using base::PositionValHandle;
using base::SimpleLog;
using tolven::SetNRun;

namespace {

constexpr int kSenderId = 154;
const char* const kRotatedKey = "Rotated";

void log(int level, const char* operation, int typeId, const char* typeName,
         const std::string& text) {
    SimpleLog::writeAtLevel(
        level, LogMessage(text, kSenderId, std::string("RotationManager::") + operation, typeId,
                          typeName));
}

const char* rotationText(bool rotated) {
    return rotated ? "Rotating." : "No need to rotate.";
}

const char* boolText(bool value) {
    return value ? "true" : "false";
}

}  // namespace

RotationManager::RotationManager(EventSink sink)
    : id_(wxtools::ID_ROTATION_MANAGER),
      sink_(std::move(sink)),
      gameDataSettings_(base::GameDataSettings::getDefault()),
      config_(platform::openConfigStore(plugin_constants::kVendor, plugin_constants::kApplication)),
      rotated_(config_->ReadBool(kRotatedKey, false)) {}

RotationManager::~RotationManager() {
    // Stored as the long 1 or 0, which the constructor reads back as a bool.
    config_->Write(kRotatedKey, rotated_ ? 1L : 0L);
}

void RotationManager::setGameDataSettings(const base::GameDataSettings& settings) {
    gameDataSettings_ = settings;
}

void RotationManager::originalScanReceived(PositionValHandle scan, int stable) {
    log(4, "originalScanReceived", 31, "The original scan",
        (boost::format("Original scan: %1% %2%") % (scan.isNull() ? "null" : scan.toString()) %
         (stable != 0 ? "Stable" : "Unstable"))
            .str());
    if (scan.isNull()) {
        // A null scan skips the orientation check and the rotation and goes out as it came.
        notifyCorrectedScan(scan, stable);
        return;
    }
    // The orientation is settled first, so a scan that changes it goes out turned the new way.
    CheckRotated(scan);
    PositionValHandle corrected = scan;
    if (rotated_) {
        corrected.rotate();
    }
    notifyCorrectedScan(corrected, stable);
}

void RotationManager::originalClockReceived(ClockData clockData) {
    log(4, "originalClockReceived", 89, "correcting",
        (boost::format("Original clockData: %1% %2% Then sending corrected clockData back to "
                       "Heart.") %
         clockData.toString() % rotationText(rotated_))
            .str());
    if (rotated_) {
        clockData.swapSides();
    }
    notifyCorrectedClockData(clockData);
}

void RotationManager::originalSetNRunReceived(SetNRun setNRun) {
    log(4, "originalSetNRunReceived", 90, "adjusting",
        (boost::format("Original SetNRun: %1% %2% Then sending adjusted setNRun back to Heart.") %
         setNRun.toString() % rotationText(rotated_))
            .str());
    if (rotated_) {
        setNRun.swapSides();
    }
    notifyAdjustedSetNRun(setNRun);
}

void RotationManager::CheckRotated(PositionValHandle scan) {
    // With auto-rotate off, or for a position that cannot rotate, rotated_ keeps its value.
    if (!gameDataSettings_.getReconstructorSettings().getAutoRotate() || !scan.supportsRotation()) {
        return;
    }
    PositionValHandle turned = scan;
    turned.rotate();
    // A begin position that looks the same turned counts as not rotated.
    if (scan.isInitialPosition()) {
        setRotated(false);
        log(3, "CheckRotated", 29, "Not rotated", "Got begin position, not rotated");
    } else if (turned.isInitialPosition()) {
        setRotated(true);
        log(3, "CheckRotated", 30, "Rotated", "Got begin position, rotated");
    }
}

// Inverts the current orientation, whether it was loaded, set by CheckRotated or set by hand;
// logged at level 3, where setRotated logs at 4.
void RotationManager::flipRotated() {
    rotated_ = !rotated_;
    log(3, "flipRotated", 61, "New setting",
        std::string("New rotated_ setting: ") + boolText(rotated_));
}

void RotationManager::setRotated(bool rotated) {
    rotated_ = rotated;
    log(4, "setRotated", 62, "New setting",
        std::string("New rotated_ setting: ") + boolText(rotated_));
}

void RotationManager::notifyCorrectedScan(PositionValHandle scan, int stable) {
    try {
        sink_(new wxtools::PositionEvent(id_, std::move(scan), stable != 0));
    } catch (const ApplicationException& e) {
        throw ApplicationException("RotationManager::notifyCorrectedScan : " + e.getMessage());
    }
}

void RotationManager::notifyCorrectedClockData(ClockData clockData) {
    postOrDrop(new wxtools::ClockDataEvent(id_, std::move(clockData)));
}

void RotationManager::notifyAdjustedSetNRun(SetNRun setNRun) {
    postOrDrop(new wxtools::SetNRunEvent(id_, std::move(setNRun)));
}

void RotationManager::postOrDrop(wxEvent* event) {
    try {
        sink_(event);
    } catch (const ApplicationException&) {
        // Clock data and clock settings are worthless once the plug-in stops: lost unheard.
    }
}
