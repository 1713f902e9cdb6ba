/*
 * Builds and runs the plug-in's hub frame. The constructor opens the settings store, applies the
 * logging settings from it, builds every component, and binds three handlers: the host-request
 * wake, a one-shot request timer and idle time. OnInit makes the hidden window and hands the
 * stored game-data settings to the DLL connection at once. It also queues those settings as an
 * event for the other components. Host requests from any thread wait in hostRequests_, and the hub
 * handles them one batch per pass of the host's loop. At shut-down, settleHostRequests applies the
 * waiting settings requests and logs every other one as dropped.
 */
#include "plugin/hub/Heart.h"

#include <wx/config.h>
#include <boost/format.hpp>

#include "base/LogMessage.h"
#include "base/LoggingSettings.h"
#include "base/SettingsPersistence.h"
#include "base/SimpleLog.h"
#include "platform/ConfigStore.h"
#include "plugin/common/EventSink.h"
#include "plugin/common/PluginConstants.h"
#include "plugin/common/PluginLifecycle.h"
#include "wxtools/GameChoicePanel_Plugin.h"
#include "wxtools/GameDataSettingsEvent.h"
#include "wxtools/SourceIds.h"

using zanthmerlow::base::ApplicationException;
using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;

namespace {

constexpr int kSenderId = 522;
const char* const kFatalText = "Fatal exception! Please restart application and plugin.";

}  // namespace

// A wake carries no data: the requests themselves are taken from hostRequests_ when it is handled.
wxDEFINE_EVENT(kHostRequestsEvent, wxThreadEvent);

int Heart::handlerDepth_ = 0;

// config_ is declared before logSetUp_, so it is already open here; declaring it later would hand
// this constructor an unbuilt store.
Heart::LogSetUp::LogSetUp(const wxConfigBase& config) {
    zanthmerlow::wxtools::initLoggingFromConfig(
        config, plugin_constants::kApplication, plugin_constants::kVendor,
        plugin_constants::kVersionText, plugin_constants::kBuildDate);
}

// The hostRequests_ callback posts through QueueEvent, which wxWidgets allows from any thread, so
// a request pushed on a host thread still wakes the hub on its own thread. requestTimer_ is owned
// by this frame, so its timer events come back here.
Heart::Heart()
    : wxFrame(nullptr, zanthmerlow::wxtools::ID_HEART, "Heart"),
      config_(zanthmerlow::platform::openConfigStore(plugin_constants::kVendor,
                                                     plugin_constants::kApplication)),
      logSetUp_(*config_),
      dllConnection_(),
      reconstructorConnection_(),
      tolvenConnection_(),
      goalPositionManager_(),
      highGoalManager_(),
      rotationManager_(),
      specialCommandManager_(),
      outputScanManager_(),
      programMoveParser_(),
      synthesizer_(),
      pgnWriter_(),
      hostRequests_(
          [this] { GetEventHandler()->QueueEvent(new wxThreadEvent(kHostRequestsEvent)); }),
      requestTimer_(this) {
    Enable();
    Bind(kHostRequestsEvent, &Heart::OnHostRequests, this);
    // Bound to the timer's own id, so only requestTimer_ reaches OnRequestTimer.
    Bind(wxEVT_TIMER, &Heart::OnRequestTimer, this, requestTimer_.GetId());
    Bind(wxEVT_IDLE, &Heart::OnIdle, this);
    SimpleLog::writeLevel3(
        LogMessage("Heart constructed.", kSenderId, "Heart constructor", 85, "Entry"));
}

Heart::~Heart() {
    // First of all, so that nothing is queued on a hub the host's toolkit is destroying.
    hubDestroyed(this);
    SimpleLog::writeLevel3(LogMessage("Heart destructor: disconnecting TolvenConnection...",
                                      kSenderId, "~Heart", 86,
                                      "before TolvenConnection disconnect"));
    try {
        tolvenConnection_.disconnect();
    } catch (...) {
        // A destructor may not throw; the connection's own destructor stops the board anyway.
        SimpleLog::writeLevel1(
            LogMessage("Heart destructor: disconnecting TolvenConnection failed.", kSenderId,
                       "~Heart", 86, "before TolvenConnection disconnect"));
    }
    SimpleLog::writeLevel3(LogMessage("Heart destructor: TolvenConnection disconnected.", kSenderId,
                                      "~Heart", 87, "after tolvenConnection disconnect"));
}

// Always returns true. A failure while building the window or reading the settings store is not
// caught here and reaches the caller.
bool Heart::OnInit() {
    SimpleLog::writeLevel4(
        LogMessage("Heart initializing", kSenderId, "Heart::OnInit", 81, "Entry"));
    // Starts hidden; only a show-dialog request makes it visible.
    userInterface_ = new UserInterface(this, _("Zanth MerlowPlugin"));
    userInterface_->Show(false);
    // A default ClockData gives the clock page a defined state before the board sends any clock
    // data.
    userInterface_->ClockDataUpdated(zanthmerlow::base::ClockData());
    std::shared_ptr<wxConfigBase> config = zanthmerlow::platform::openConfigStore(
        plugin_constants::kVendor, plugin_constants::kApplication);
    const zanthmerlow::base::GameDataSettings settings =
        zanthmerlow::base::loadGameDataSettings(*config);
    // The host may call as soon as Init returns, before the queued events arrive: a settings
    // export then changes the user's settings, and a position is read in the stored game.
    dllConnection_.setGameDataSettings(settings);
    // The game core chosen in the window, so the connection can read positions in the stored game
    // before any game-core event arrives.
    dllConnection_.setGameCore(userInterface_->getGameChoicePanel()->getSelectedGameCore());
    // Queued directly: MyQueueEvent refuses while the plug-in is still Initializing. The
    // settings reach the other components when the host next dispatches pending events; the
    // connection, which has them already, then keeps a settings export's newer copy.
    GetEventHandler()->QueueEvent(
        new zanthmerlow::wxtools::GameDataSettingsEvent(zanthmerlow::wxtools::ID_HEART, settings));
    SimpleLog::writeLevel4(LogMessage("Heart initialized", kSenderId, "Heart::OnInit", 82, "Exit"));
    dllConnection_.notifyStatus("MerlowPlugin initialized.");
    return true;
}

// refuseEvent never returns, so code after a call to MyQueueEvent runs only when the event was
// posted.
void Heart::MyQueueEvent(wxEvent* event) {
    if (!postToHub(event)) {
        refuseEvent();
    }
}

void Heart::refuseEvent() {
    throw zanthmerlow::base::ArgumentException("Heart::MyQueueEvent : Heart is not initialized!");
}

// The record reads kFatalText, a line break, then "Details: <message> at <location>". For example,
// a failure in the end-display handler ends with "at OnEndDisplay".
void Heart::handleApplicationException(ApplicationException exception,
                                       const std::string& location) {
    const std::string text =
        (boost::format("%1%\nDetails: %2% at %3%") % kFatalText % exception.getMessage() % location)
            .str();
    SimpleLog::writeLevel1(LogMessage(text, kSenderId, "Heart", 93, "handleApplicationException"));
}

// The same record without a message, since a caught exception of unknown type gives no text.
void Heart::handleAnyException(const std::string& location) {
    const std::string text = (boost::format("%1%\nAt %2%") % kFatalText % location).str();
    SimpleLog::writeLevel1(LogMessage(text, kSenderId, "Heart", 94, "handleAnyException"));
}

// Ownership passes to hostRequests_ here; the result of push is returned unchanged.
bool Heart::queueHostRequest(wxEvent* event) {
    return hostRequests_.push(event);
}

// takeAll empties the queue, and each unique_ptr frees its event at the end of its pass. Settings
// requests go straight to the window rather than through the event table, so no other component
// sees them. Once the window is gone, even settings requests are logged as dropped.
void Heart::settleHostRequests() {
    for (const std::unique_ptr<wxEvent>& request : hostRequests_.takeAll()) {
        const std::string name = HostRequests::nameOf(*request);
        if (request->GetEventType() == zanthmerlow::wxtools::GAME_DATA_SETTINGS_EVENT &&
            userInterface_) {
            userInterface_->setGameDataSettings(
                static_cast<const zanthmerlow::wxtools::GameDataSettingsEvent&>(*request)
                    .getGameDataSettings());
            SimpleLog::writeLevel3(
                LogMessage("Host request still waiting at shut-down, carried out: " + name,
                           kSenderId, "Heart::settleHostRequests", 97, "Carried out at shut-down"));
        } else {
            SimpleLog::writeLevel1(
                LogMessage("Host request still waiting at shut-down, dropped: " + name, kSenderId,
                           "Heart::settleHostRequests", 98, "Dropped at shut-down"));
        }
    }
}

void Heart::OnHostRequests(wxThreadEvent&) {
    // A second wake in the dispatch that handled the last batch waits for the host's loop to
    // come round, so that the dispatch ends however fast the host asks.
    if (!idleSinceBatch_) {
        continueRequestsLater();
        return;
    }
    handleHostRequests();
}

void Heart::OnRequestTimer(wxTimerEvent&) {
    handleHostRequests();
}

// Skip lets the frame's other idle handling run as usual.
void Heart::OnIdle(wxIdleEvent& event) {
    idleSinceBatch_ = true;
    event.Skip();
}

// Takes only one batch, so a host that keeps asking cannot hold the hub's thread in a single
// dispatch.
void Heart::handleHostRequests() {
    HostRequests::Batch batch = hostRequests_.takeBatch();
    // Cleared before the requests run, so a wake that arrives while this batch is being handled
    // goes to the timer instead of starting another batch in the same dispatch.
    idleSinceBatch_ = false;
    for (const std::unique_ptr<wxEvent>& request : batch.requests) {
        // ProcessEvent runs the matching handler at once through the event table, in the order the
        // requests were queued.
        GetEventHandler()->ProcessEvent(*request);
    }
    if (batch.more) {
        continueRequestsLater();
    }
}

// A running timer is left alone, so several deferrals in one pass lead to a single OnRequestTimer.
// Restarting the timer would also push the pending batch further back.
void Heart::continueRequestsLater() {
    if (!requestTimer_.IsRunning()) {
        // A one-shot timer of 1 ms: the next batch runs only after the host's loop has come round
        // to dispatch the timer.
        requestTimer_.StartOnce(1);
    }
}
