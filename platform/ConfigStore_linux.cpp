#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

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

// The absolute entries of $XDG_CONFIG_DIRS in their order of preference, else /etc/xdg.
std::vector<std::string> systemConfigDirectories() {
    std::vector<std::string> directories;
    const char* xdgDirs = std::getenv("XDG_CONFIG_DIRS");
    std::istringstream list(xdgDirs != nullptr ? xdgDirs : "");
    for (std::string entry; std::getline(list, entry, ':');) {
        if (!entry.empty() && entry[0] == '/') {
            directories.push_back(entry);
        }
    }
    if (directories.empty()) {
        directories.push_back("/etc/xdg");
    }
    return directories;
}

// The first machine-wide file of the application that exists, or the empty text.
wxString machineWideFile(const wxString& vendorName, const wxString& appName) {
    for (const std::string& directory : systemConfigDirectories()) {
        const wxFileName file(wxString::FromUTF8(directory) + "/" + vendorName, appName + ".conf");
        if (file.FileExists()) {
            return file.GetFullPath();
        }
    }
    return wxString();
}

}  // namespace

// One file per application: <config dir>/<vendor>/<application>.conf, with the machine-wide
// <system config dir>/<vendor>/<application>.conf as the read-only fallback for missing values.
std::unique_ptr<wxConfigBase> createConfigStore(const std::string& vendor,
                                                const std::string& application) {
    const wxString appName = wxString::FromUTF8(application);
    const wxString vendorName = wxString::FromUTF8(vendor);
    const wxFileName file(configDirectory() + "/" + vendorName, appName + ".conf");
    // Settings are private to the user.
    file.Mkdir(0700, wxPATH_MKDIR_FULL);
    const wxString globalFile = machineWideFile(vendorName, appName);
    // Without a machine-wide file the toolkit would guess one of its own, so the fallback is
    // asked for only when there is one.
    const long style =
        wxCONFIG_USE_LOCAL_FILE | (globalFile.empty() ? 0 : wxCONFIG_USE_GLOBAL_FILE);
    return std::make_unique<wxFileConfig>(appName, vendorName, file.GetFullPath(), globalFile,
                                          style);
}

}  // namespace zanthmerlow::platform::detail
