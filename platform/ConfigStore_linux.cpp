#include <cstdlib>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "platform/ConfigStore.h"

namespace zanthmerlow::platform::detail {

namespace {

// $XDG_CONFIG_HOME when it is set to an absolute path, else ~/.config.
wxString configDirectory() {
    const char* xdgHome = std::getenv("XDG_CONFIG_HOME");
    if (xdgHome != nullptr && xdgHome[0] == '/') {
        return wxString::FromUTF8(xdgHome);
    }
    return wxGetHomeDir() + "/.config";
}

}  // namespace

// One file per application: <config dir>/<vendor>/<application>.conf.
std::unique_ptr<wxConfigBase> createConfigStore(const std::string& vendor,
                                                const std::string& application) {
    const wxString appName = wxString::FromUTF8(application);
    const wxString vendorName = wxString::FromUTF8(vendor);
    const wxFileName file(configDirectory() + "/" + vendorName, appName + ".conf");
    // Settings are private to the user.
    file.Mkdir(0700, wxPATH_MKDIR_FULL);
    return std::make_unique<wxFileConfig>(appName, vendorName, file.GetFullPath(), wxString(),
                                          wxCONFIG_USE_LOCAL_FILE);
}

}  // namespace zanthmerlow::platform::detail
