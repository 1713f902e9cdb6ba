#include "platform/ConfigStore.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace zanthmerlow::platform {

namespace {

// $XDG_CONFIG_HOME when it is set to an absolute path, else ~/.config.
wxString configDirectory() {
    const char* xdgHome = std::getenv("XDG_CONFIG_HOME");
    if (xdgHome != nullptr && xdgHome[0] == '/') {
        return wxString::FromUTF8(xdgHome);
    }
    return wxGetHomeDir() + "/.config";
}

std::shared_ptr<wxConfigBase> createStore(const std::string& vendor,
                                          const std::string& application) {
    const wxString appName = wxString::FromUTF8(application);
    const wxString vendorName = wxString::FromUTF8(vendor);
    wxFileName file(configDirectory() + "/" + vendorName, appName + ".conf");
    // Settings are private to the user.
    file.Mkdir(0700, wxPATH_MKDIR_FULL);
    return std::make_shared<wxFileConfig>(appName, vendorName, file.GetFullPath(), wxString(),
                                          wxCONFIG_USE_LOCAL_FILE);
}

}  // namespace

std::shared_ptr<wxConfigBase> openConfigStore(const std::string& vendor,
                                              const std::string& application) {
    // Guards stores, the live store of each vendor and application.
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::string>, std::weak_ptr<wxConfigBase>> stores;

    std::lock_guard<std::mutex> lock(mutex);
    std::weak_ptr<wxConfigBase>& entry = stores[{vendor, application}];
    std::shared_ptr<wxConfigBase> store = entry.lock();
    if (!store) {
        store = createStore(vendor, application);
        entry = store;
    }
    return store;
}

}  // namespace zanthmerlow::platform
