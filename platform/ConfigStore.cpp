/*
 * Shares one settings store per vendor and application. A process-wide map keeps weak pointers
 * under a mutex, so a store that is still held is handed out again, and one that has been released
 * is created afresh on the next call.
 */
#include "platform/ConfigStore.h"

#include <map>
#include <mutex>
#include <utility>

#include <wx/config.h>

namespace zanthmerlow::platform {

std::shared_ptr<wxConfigBase> openConfigStore(const std::string& vendor,
                                              const std::string& application) {
    // Guards stores, the live store of each vendor and application.
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::string>, std::weak_ptr<wxConfigBase>> stores;

    std::lock_guard<std::mutex> lock(mutex);
    std::weak_ptr<wxConfigBase>& entry = stores[{vendor, application}];
    std::shared_ptr<wxConfigBase> store = entry.lock();
    if (!store) {
        store = detail::createConfigStore(vendor, application);
        entry = store;
    }
    return store;
}

}  // namespace zanthmerlow::platform
