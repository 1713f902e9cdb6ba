/*
 * Starts, hands out and shuts down the hub. initialize, under mutex_, moves the state from
 * Uninitialized through Initializing to Initialized. On the way it starts the toolkit with a
 * DummyApp when the host has no application, loads the log settings, builds and inits the hub, and
 * registers the exit hook; a failure undoes each of these. uninitialize runs the reverse, only on
 * the thread that started the run. queueMutex_ guards heart_ and every state change, so that event
 * queueing, getHeart and hubDestroyed see both together.
 */
#include "plugin/startup/HeartInitializer.h"

#include <cstdio>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/init.h>

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/LoggingSettings.h"
#include "base/SimpleLog.h"
#include "platform/ConfigStore.h"
#include "platform/ToolkitEnvironment.h"
#include "plugin/common/EventSink.h"
#include "plugin/common/PluginConstants.h"
#include "plugin/common/PluginLifecycle.h"
#include "plugin/host/DllConnection.h"
#include "plugin/hub/Heart.h"
#include "plugin/startup/DummyApp.h"
#include "plugin/startup/ProcessEndHook.h"
#include "plugin/startup/ToolkitDiagnostics.h"

using zanthmerlow::base::ApplicationException;
using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;

std::atomic<InitializationState> HeartInitializer::state_{InitializationState::Uninitialized};
std::atomic<bool> HeartInitializer::wasInitialized_{false};
std::mutex HeartInitializer::mutex_;
std::mutex HeartInitializer::queueMutex_;
// This is null before a start, after destroyHeart, and once hubDestroyed has seen the host's
// toolkit destroy the hub.
Heart* HeartInitializer::heart_ = nullptr;
bool HeartInitializer::hostHasApp_ = false;
// This is the thread of the last initialize; uninitialize refuses any other.
std::thread::id HeartInitializer::hubThread_;
// Set only when this code started the toolkit, so a host's own application is never cleaned up
// here.
bool HeartInitializer::toolkitStarted_ = false;

namespace {

constexpr int kSenderId = 143;
const char* const kInitialize = "HeartInitializer::initialize";
const char* const kUninitialize = "HeartInitializer::uninitialize";

bool isBusy(InitializationState state) {
    return state == InitializationState::Initializing ||
           state == InitializationState::Uninitializing;
}

// Says why the toolkit did not start: on stderr, since a host without a display often has no
// other channel, and in the log when it is on, for which the log settings are loaded now.
void reportToolkitFailure(bool explicitCall) {
    // explicitCall only chooses which export the message names.
    const std::string text =
        "Zanth plug-in: " + zanthmerlow::platform::toolkitStartFailure() + "; " +
        (explicitCall ? "_ZANTHDLL_Init returns 1." : "the export that started it returns 1.");
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    // The log settings are loaded here because start() never reaches its own bootstrapSettings on
    // this path.
    HeartInitializer::bootstrapSettings();
    SimpleLog::writeLevel1(LogMessage(text, kSenderId, kInitialize, 28, "No display"));
}

}  // namespace

void HeartInitializer::initialize(bool explicitCall) {
    std::lock_guard<std::mutex> lock(mutex_);
    const InitializationState state = getState();
    if (state == InitializationState::Initialized) {
        throw ApplicationException("HeartInitializer::initialize : already initialized!");
    }
    // A busy state is only logged, and the state is left as it was.
    if (isBusy(state)) {
        SimpleLog::writeLevel1(
            LogMessage("HeartInitializer::initialize : neither initialized, nor uninitialized?!",
                       kSenderId, kInitialize, 27, "Wrong state"));
        return;
    }
    setState(InitializationState::Initializing);
    hubThread_ = std::this_thread::get_id();
    try {
        start(explicitCall);
    } catch (...) {
        // Whatever the start made goes again, so that nothing is left half alive and a later
        // start can try afresh.
        if (heart_ != nullptr) {
            // heart_ is non-null only if the failure came after the hub was built. stopToolkit
            // acts only if this start called wxEntryStart.
            destroyHeart();
        }
        stopToolkit();
        setState(InitializationState::Uninitialized);
        // The same exception goes on to the caller, with the state back at Uninitialized.
        throw;
    }
    setState(InitializationState::Initialized);
    // wasInitialized_ is never reset, so detach can tell an ended run from one that never began.
    wasInitialized_ = true;
    registerProcessEndHook();
    SimpleLog::writeLevel1(LogMessage("Heart instantiated; initialization completed.", kSenderId,
                                      kInitialize, 24, "Complete"));
}

void HeartInitializer::start(bool explicitCall) {
    SimpleLog::writeLevel3(LogMessage("Running in normal mode, using battery status.", kSenderId,
                                      kInitialize, 51, "BT compatibility mode"));
    if (explicitCall) {
        SimpleLog::writeLevel3(LogMessage(
            "Performing explicit initialization; thank you for calling _ZANTHDLL_Init()!",
            kSenderId, kInitialize, 52, "Explicit initialization"));
    } else {
        SimpleLog::writeLevel3(
            LogMessage("Performing implicit initialization; _ZANTHDLL_Init() was not called.",
                       kSenderId, kInitialize, 53, "Implicit initialization"));
    }
    // A host application means the host's toolkit is already running; toolkitStarted_ is left as
    // it was, so shutdown will not clean that toolkit up.
    if (wxTheApp != nullptr) {
        hostHasApp_ = true;
        SimpleLog::writeLevel1(LogMessage("wxTheApp already instantiated (by parent application)",
                                          kSenderId, kInitialize, 23, "wxTheApp not null"));
    } else {
        hostHasApp_ = false;
        startToolkit(explicitCall);
    }
    // This checks both paths: the host's application, or the DummyApp set by startToolkit.
    if (wxTheApp == nullptr) {
        throw ApplicationException("HeartInitializer::initialize wxTheApp is still null!");
    }
    bootstrapSettings();
    // wx only calls the application's OnInit, never the hub's, so the hub's OnInit is called
    // directly.
    heart_ = new Heart();
    heart_->OnInit();
}

void HeartInitializer::startToolkit(bool explicitCall) {
    SimpleLog::writeLevel1(LogMessage(
        "DummyApp::GetInstance() is null, so master application doesn't use wxWidgets. Setting "
        "it to DummyApp and calling wxEntryStart",
        kSenderId, kInitialize, 22, "wxTheApp null"));
    // The toolkit's own log window and assert box would hang a host that shows no windows, and
    // its log window would even abort a start without a display; set before the application.
    ToolkitDiagnostics::redirect();
    zanthmerlow::platform::keepToolkitFromOpenGl();
    // The instance must exist before wxEntryStart, which initialises whatever application is set;
    // the start gets zero arguments and a null argv.
    wxApp::SetInstance(new DummyApp());
    int argc = 0;
    // The flag is set before wxEntryStart, so a failed start is still cleaned up by stopToolkit in
    // initialize's catch.
    toolkitStarted_ = true;
    if (!wxEntryStart(argc, static_cast<wxChar**>(nullptr))) {
        reportToolkitFailure(explicitCall);
        throw ApplicationException("HeartInitializer::initialize : wxEntryStart returned false!");
    }
    ToolkitDiagnostics::redirect();
    // wxEntryStart does not call OnInit, so it is called here.
    wxTheApp->OnInit();
}

void HeartInitializer::stopToolkit() {
    if (!toolkitStarted_) {
        return;
    }
    SimpleLog::writeLevel1(
        LogMessage("HeartInitializer::uninitialize : application doesn't use wxWidgets, so calling "
                   "wxEntryCleanup() and setting app to null",
                   kSenderId, kUninitialize, 23, "Uninitializing wxWidgets"));
    // Diagnostics are restored before the toolkit is cleaned up, and the flag is cleared so a
    // second call does nothing.
    ToolkitDiagnostics::restore();
    wxEntryCleanup();
    toolkitStarted_ = false;
}

void HeartInitializer::bootstrapSettings() {
    // This is used both on a normal start and when the toolkit fails to start.
    std::shared_ptr<wxConfigBase> config = zanthmerlow::platform::openConfigStore(
        plugin_constants::kVendor, plugin_constants::kApplication);
    zanthmerlow::wxtools::initLoggingFromConfig(
        *config, plugin_constants::kApplication, plugin_constants::kVendor,
        plugin_constants::kVersionText, plugin_constants::kBuildDate);
}

void HeartInitializer::uninitialize(bool explicitCall) {
    std::lock_guard<std::mutex> lock(mutex_);
    const InitializationState state = getState();
    // Every refusal below comes before the state changes, so a refused call leaves the run
    // Initialized.
    if (state == InitializationState::Uninitialized) {
        throw ApplicationException("HeartInitializer::uninitialize : already uninitialized!");
    }
    if (isBusy(state)) {
        SimpleLog::writeLevel1(LogMessage("Neither initialized nor uninitialized?!", kSenderId,
                                          kUninitialize, 29, "Wrong state"));
        return;
    }
    if (std::this_thread::get_id() != hubThread_) {
        throw ApplicationException(
            "HeartInitializer::uninitialize : refused on a thread other than the hub's!");
    }
    if (Heart::isHandlerRunning()) {
        throw ApplicationException(
            "HeartInitializer::uninitialize : refused while a hub handler is running!");
    }
    // From here getHeart throws, and queueOnHeart and queueHostRequestOnHeart refuse events.
    setState(InitializationState::Uninitializing);
    if (explicitCall) {
        SimpleLog::writeLevel1(LogMessage(
            "Performing explicit uninitialization, thank you for calling _ZANTHDLL_Exit()!",
            kSenderId, kUninitialize, 22, "Explicit uninitialization"));
    } else {
        SimpleLog::writeLevel1(LogMessage(
            "Warning: _ZANTHDLL_Exit() was not called! Performing implicit uninitialization.",
            kSenderId, kUninitialize, 23, "Implicit uninitialization"));
    }
    // No request can arrive any more: the state refuses them.
    if (heart_ != nullptr) {
        heart_->settleHostRequests();
    }
    // destroyHeart also handles a hub the host's toolkit already destroyed.
    destroyHeart();
    stopToolkit();
    setState(InitializationState::Uninitialized);
    SimpleLog::writeLevel1(
        LogMessage("Finished uninitialization.", kSenderId, kUninitialize, 25, "Finished"));
}

void HeartInitializer::destroyHeart() {
    if (heart_ != nullptr) {
        // Close(true) forces the close. ProcessIdle then deletes windows pending deletion.
        heart_->Close(true);
    } else {
        SimpleLog::writeLevel1(
            LogMessage("Heart already destroyed by the host application; nothing to close.",
                       kSenderId, kUninitialize, 31, "Skip"));
    }
    // A host whose toolkit has ended has no application left to call.
    if (wxTheApp != nullptr) {
        SimpleLog::writeLevel1(LogMessage(
            "Calling app's ProcessIdle(), which must delete windows pending for deletion.",
            kSenderId, kUninitialize, 26, "App's ProcessIdle"));
        wxTheApp->OnExit();
        wxTheApp->ProcessIdle();
    }
    heart_ = nullptr;
}

// Called when a hub is destroyed. Any hub other than the current one is ignored. Clearing heart_
// under queueMutex_ makes every queueing call see the loss.
void HeartInitializer::hubDestroyed(const Heart* hub) {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (hub != heart_) {
            return;
        }
        heart_ = nullptr;
    }
    // Only the host's toolkit destroys the hub while the run goes on; a shut-down or a failed
    // start has left Initialized before.
    if (getState() == InitializationState::Initialized) {
        SimpleLog::writeLevel1(LogMessage(
            "Heart destroyed by the host application; events are refused until _ZANTHDLL_Exit() "
            "ends the run.",
            kSenderId, "HeartInitializer::hubDestroyed", 30, "Heart destroyed"));
    }
}

Heart* HeartInitializer::getHeart() {
    // Initialized returns the running hub; the two busy states throw; Uninitialized falls through
    // to an implicit start.
    switch (getState()) {
        case InitializationState::Initialized:
            return runningHeart();
        case InitializationState::Initializing:
            throw ApplicationException(
                "HeartInitializer::getHeart() : is still initializing! Please check if Heart is "
                "initialized, before calling getHeart()!");
        case InitializationState::Uninitializing:
            throw ApplicationException(
                "HeartInitializer::getHeart() : is uninitializing! Please check if Heart is "
                "initialized, before calling getHeart()!");
        case InitializationState::Uninitialized:
            break;
    }
    SimpleLog::writeLevel1(LogMessage(
        "Heart still uninitialized; please call _ZANTHDLL_Init() before any other function.",
        kSenderId, "HeartInitializer::getHeart()", 23, "Heart not yet initialized"));
    initialize(false);
    // The check catches an initialize that returned early on a busy state; an exception from
    // initialize passes straight out.
    if (getState() != InitializationState::Initialized) {
        throw ApplicationException(
            "HeartInitializer::getHeart() : implicit start did not complete!");
    }
    return heart_;
}

// This throws when the host's toolkit has destroyed the hub and the run has not yet been ended.
Heart* HeartInitializer::runningHeart() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (heart_ == nullptr) {
        throw ApplicationException(
            "HeartInitializer::getHeart() : Heart was destroyed by the host application! Please "
            "call _ZANTHDLL_Exit().");
    }
    return heart_;
}

bool HeartInitializer::queueOnHeart(wxEvent* event) {
    // The event is owned from the first line, so a refused event is deleted on return; it is
    // released only into the hub's queue.
    std::unique_ptr<wxEvent> owned(event);
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (getState() != InitializationState::Initialized || heart_ == nullptr) {
        return false;
    }
    heart_->GetEventHandler()->QueueEvent(owned.release());
    return true;
}

HeartInitializer::RequestOutcome HeartInitializer::queueHostRequestOnHeart(wxEvent* event) {
    std::unique_ptr<wxEvent> owned(event);
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (getState() != InitializationState::Initialized || heart_ == nullptr) {
        return RequestOutcome::NotRunning;
    }
    // The event is released to the hub before queueHostRequest answers, so a Dropped event belongs
    // to the hub as well.
    return heart_->queueHostRequest(owned.release()) ? RequestOutcome::Queued
                                                     : RequestOutcome::Dropped;
}

void HeartInitializer::setState(InitializationState state) {
    // The lock keeps a state change from slipping between a queueing call's state check and its
    // use of heart_.
    std::lock_guard<std::mutex> lock(queueMutex_);
    state_ = state;
}

InitializationState pluginState() {
    return HeartInitializer::getState();
}

void hubDestroyed(const Heart* hub) {
    HeartInitializer::hubDestroyed(hub);
}

void queueOnHub(wxEvent* event) {
    Heart::MyQueueEvent(event);
}

void queueHostRequest(wxEvent* event) {
    // Dropped throws HostRequestDropped; NotRunning falls through to Heart::refuseEvent.
    switch (HeartInitializer::queueHostRequestOnHeart(event)) {
        case HeartInitializer::RequestOutcome::Queued:
            return;
        case HeartInitializer::RequestOutcome::Dropped:
            throw HostRequestDropped();
        case HeartInitializer::RequestOutcome::NotRunning:
            break;
    }
    Heart::refuseEvent();
}

// This is the default sink: it returns false when no hub is running, and then the event has
// already been deleted.
bool postToHub(wxEvent* event) {
    return HeartInitializer::queueOnHeart(event);
}

// Here rather than beside its class: the host connection may not include the start-up, which
// holds the running hub.
DllConnection& DllConnection::getInstance() {
    // getHeart may start the run implicitly; any ApplicationException from it is rethrown with
    // this method's name in front.
    try {
        return HeartInitializer::getHeart()->getDllConnection();
    } catch (const ApplicationException& e) {
        throw ApplicationException("DllConnection::getInstance() : " + e.getMessage());
    }
}
