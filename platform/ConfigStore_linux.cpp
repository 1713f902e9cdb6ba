#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include "platform/ConfigStore.h"
#include "platform/FileReplace.h"
#include "platform/SettingsFileText.h"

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

// The most levels that a group line ("[a/b/c]") or an entry's name ("a/b=1") of the file
// names; 0 for a file that cannot be read.
std::size_t deepestGroupPath(const wxFileName& file) {
    std::ifstream in(file.GetFullPath().fn_str());
    std::size_t deepest = 0;
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#' || line[start] == ';') {
            continue;
        }
        const std::size_t end = line.find(line[start] == '[' ? ']' : '=', start);
        const auto first = line.begin() + static_cast<std::ptrdiff_t>(start);
        const auto last =
            end == std::string::npos ? line.end() : line.begin() + static_cast<std::ptrdiff_t>(end);
        deepest = std::max(deepest, static_cast<std::size_t>(std::count(first, last, '/')) + 1);
    }
    return deepest;
}

// Whether the file may be read: the toolkit reads a file whole, a huge one for minutes, and
// takes time that grows far faster than the depth of a group path. A refusal goes to the
// toolkit's log.
bool readable(const wxFileName& file) {
    const wxULongLong size = file.GetSize();
    if (size != wxInvalidSize && size > kMaxSettingsFileBytes) {
        wxLogWarning(
            "Settings file '%s' holds %s bytes, more than %s: it is neither read nor "
            "written, and the settings keep their defaults.",
            file.GetFullPath(), size.ToString(), wxULongLong(kMaxSettingsFileBytes).ToString());
        return false;
    }
    const std::size_t depth = deepestGroupPath(file);
    if (depth > kMaxSettingsGroupDepth) {
        wxLogWarning(
            "Settings file '%s' holds a group path of %zu levels, more than %zu: it is "
            "neither read nor written, and the settings keep their defaults.",
            file.GetFullPath(), depth, kMaxSettingsGroupDepth);
        return false;
    }
    return true;
}

// The first machine-wide file of the application that exists, or the empty text.
wxString machineWideFile(const wxString& vendorName, const wxString& appName) {
    for (const std::string& directory : systemConfigDirectories()) {
        const wxFileName file(wxString::FromUTF8(directory) + "/" + vendorName, appName + ".conf");
        if (file.FileExists()) {
            return readable(file) ? file.GetFullPath() : wxString();
        }
    }
    return wxString();
}

// The user's settings file. It is written only whole (see replaceFileContent) and only when its
// text changed, since the toolkit's own save deletes the file before the new one takes its place
// and rewrites it unchanged. Its lines are read by SettingsFileConv, and values are taken as
// they stand, environment variables included.
//
// A value longer than any setting needs reads as missing, so that its default is used, and stays
// in the file until the session sets the key to another value. The default comes from the
// toolkit's recording of defaults, switched on for the one read that finds such a value: a read
// with a default writes it at once, and that write is kept aside instead. After such a read
// without a default, a write of the same key that comes before any other read or write is taken
// as its default as well.
class SettingsFile : public wxFileConfig {
public:
    SettingsFile(const wxString& appName, const wxString& vendorName, const std::string& path,
                 const wxString& globalFile, long style)
        : wxFileConfig(appName, vendorName, wxString::FromUTF8(path), globalFile, style,
                       SettingsFileConv()),
          path_(path) {
        DisableAutoSave();
        SetExpandEnvVars(false);
        findLongValues("/");
        savedText_ = text();
    }
    ~SettingsFile() override { SettingsFile::Flush(); }

    bool Flush(bool /*currentOnly*/ = false) override {
        if (path_.empty()) {
            return true;
        }
        const std::string current = text();
        if (current == savedText_) {
            return true;
        }
        const Replacement replacement = replaceFileContent(path_, current);
        if (!replacement.replaced) {
            wxLogWarning("Settings file '%s' is not saved: %s. It is left as it was.",
                         wxString::FromUTF8(path_), wxString::FromUTF8(replacement.problem));
            return false;
        }
        if (!replacement.problem.empty()) {
            wxLogWarning("Settings file '%s' is saved, but may not be on the disk yet: %s.",
                         wxString::FromUTF8(path_), wxString::FromUTF8(replacement.problem));
        }
        savedText_ = current;
        return true;
    }

protected:
    bool DoReadString(const wxString& key, wxString* value) const override {
        const_cast<SettingsFile*>(this)->stopTakingDefault();
        wxString stored;
        if (!wxFileConfig::DoReadString(key, &stored)) {
            return false;
        }
        if (stored.length() > kMaxSettingValueLength) {
            defaultFollows_ = fullName(key);
            const_cast<SettingsFile*>(this)->SetRecordDefaults(true);
            return false;
        }
        *value = stored;
        return true;
    }

    bool DoWriteString(const wxString& key, const wxString& value) override {
        const wxString name = fullName(key);
        if (stopTakingDefault() == name) {
            longValues_[name] = value;
            return true;
        }
        const auto longValue = longValues_.find(name);
        if (longValue != longValues_.end()) {
            if (longValue->second == value) {
                return true;
            }
            wxLogWarning(
                "Settings value '%s' is longer than %zu characters: it is replaced by the value "
                "set in this session.",
                name, kMaxSettingValueLength);
            longValues_.erase(longValue);
        }
        return wxFileConfig::DoWriteString(key, value);
    }

private:
    // The file's text as the store holds it now.
    std::string text() {
        wxMemoryOutputStream stream;
        Save(stream, wxConvUTF8);
        std::string bytes(stream.GetSize(), '\0');
        stream.CopyTo(bytes.data(), bytes.size());
        return markedWhereNeeded(bytes);
    }

    // Ends the recording of defaults for a value too long to be read; gives that value's name.
    std::optional<wxString> stopTakingDefault() {
        SetRecordDefaults(false);
        return std::exchange(defaultFollows_, std::nullopt);
    }

    // The key's name from the root group ("/GameData/Autosave/Directory").
    wxString fullName(const wxString& key) const {
        if (key.StartsWith("/")) {
            return key;
        }
        return (GetPath() == "/" ? wxString() : GetPath()) + "/" + key;
    }

    void findLongValues(const wxString& group) {
        SetPath(group);
        const wxString prefix = group == "/" ? wxString() : group;
        wxString name;
        long cookie = 0;
        for (bool more = GetFirstEntry(name, cookie); more; more = GetNextEntry(name, cookie)) {
            wxString stored;
            if (wxFileConfig::DoReadString(name, &stored) &&
                stored.length() > kMaxSettingValueLength) {
                wxLogWarning(
                    "Settings value '%s/%s' is longer than %zu characters: it is ignored "
                    "and its default used; the file keeps it.",
                    prefix, name, kMaxSettingValueLength);
                longValues_.emplace(prefix + "/" + name, std::nullopt);
            }
        }
        std::vector<wxString> groups;
        for (bool more = GetFirstGroup(name, cookie); more; more = GetNextGroup(name, cookie)) {
            groups.push_back(name);
        }
        for (const wxString& child : groups) {
            findLongValues(prefix + "/" + child);
        }
        SetPath("/");
    }

    // Empty for a store kept in memory only.
    const std::string path_;
    // The store's text when it was loaded or last written.
    std::string savedText_;
    // Each value too long to be read that the file still keeps, with the default that its readers
    // were given once one is known.
    std::map<wxString, std::optional<wxString>> longValues_;
    // The value too long to be read whose default the toolkit writes next.
    mutable std::optional<wxString> defaultFollows_;
};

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
    // asked for only when there is one. A refused user file is kept in memory only.
    const long style = (readable(file) ? wxCONFIG_USE_LOCAL_FILE : 0) |
                       (globalFile.empty() ? 0 : wxCONFIG_USE_GLOBAL_FILE);
    return std::make_unique<SettingsFile>(
        appName, vendorName,
        (style & wxCONFIG_USE_LOCAL_FILE) != 0 ? std::string(file.GetFullPath().utf8_str()) : "",
        globalFile, style);
}

}  // namespace zanthmerlow::platform::detail
