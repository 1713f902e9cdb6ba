/*
 * Defines HubPoster's default Initialized test, read from the plug-in's life-cycle state, and
 * post, which gives the event to the sink and turns an ApplicationException refusal into a level-2
 * log record instead of a throw.
 */
#include "plugin/common/HubPoster.h"

#include <utility>

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "plugin/common/PluginLifecycle.h"

using zanthmerlow::base::ApplicationException;
using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;

HubPoster::HubPoster(EventSink sink, InitializedQuery isInitialized)
    : sink_(std::move(sink)), isInitialized_(std::move(isInitialized)) {}

bool HubPoster::isPluginInitialized() {
    return pluginState() == InitializationState::Initialized;
}

void HubPoster::post(wxEvent* event) const {
    try {
        sink_(event);
    } catch (const ApplicationException& e) {
        SimpleLog::writeLevel2(LogMessage("Event refused by the hub, dropped: " + e.getMessage(),
                                          562, "HubPoster::post", 41, "Drop"));
    }
}
