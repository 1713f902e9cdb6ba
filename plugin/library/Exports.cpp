// The exported functions: thin shells that reach the plug-in's start-up or its host connection
// and turn the outcome into a result code. Nothing of any kind crosses into the host.
#include <exception>

#include <wx/version.h>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "plugin/HeartInitializer.h"
#include "plugin/zanthebdll.h"

namespace {

// 0 when the operation returns, 1 when it raises. Errors of the family have logged themselves.
template <class Operation>
int guarded(Operation operation) noexcept {
    try {
        operation();
        return 0;
    } catch (const zanthmerlow::base::ApplicationException&) {
    } catch (const std::exception& e) {
        zanthmerlow::base::SimpleLog::writeLevel1(
            zanthmerlow::base::LogMessage(e.what(), 65, "Exports", 15, "Error"));
    } catch (...) {
    }
    return 1;
}

}  // namespace

extern "C" {

int _ZANTHDLL_GetVersion(void) { return ZANTHDLL_VERSION; }

int _ZANTHDLL_GetWxWidgetsVersion(void) {
    return wxMAJOR_VERSION * 1000 + wxMINOR_VERSION * 100 + wxRELEASE_NUMBER;
}

int _ZANTHDLL_Init(void) {
    return guarded([] { HeartInitializer::initialize(true); });
}

int _ZANTHDLL_Exit(void) {
    return guarded([] { HeartInitializer::uninitialize(true); });
}

int _ZANTHDLL_HostHandshakeA(void) { return ZANTHDLL_HOST_HANDSHAKE_A; }

int _ZANTHDLL_HostHandshakeB(void) { return ZANTHDLL_HOST_HANDSHAKE_B; }

}  // extern "C"
