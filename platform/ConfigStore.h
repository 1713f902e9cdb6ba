#pragma once

#include <cstddef>
#include <memory>
#include <string>

class wxConfigBase;

namespace zanthmerlow::platform {

// Far beyond what the plug-in or the tester write.
constexpr unsigned long long kMaxSettingsFileBytes = 1024 * 1024;
// Far deeper than the groups the plug-in or the tester write ("GameData/Announcements/...").
constexpr std::size_t kMaxSettingsGroupDepth = 32;
// The longest path a system allows; no setting needs more.
constexpr std::size_t kMaxSettingValueLength = 4096;

// The settings store of one application of a vendor ("Zanth" with "MerlowPlugin" or
// "MerlowConnect"): the registry key of the application on Windows, elsewhere a file in the
// user's configuration directory. A "/" in a key path names nested groups below it.
// A value missing from the user's store is read from the machine-wide one (the local machine's
// key; elsewhere <dir>/<vendor>/<application>.conf in the first directory of $XDG_CONFIG_DIRS,
// default /etc/xdg, that has it). The machine-wide store is never written.
//
// One store object per application and process: every caller asking for the same application
// while the store is alive gets the same object, so two users of one application (the hub and
// its window) never overwrite each other's keys. Changes reach the disk on Flush() and when the
// last holder lets go of the object; a later call then loads the file afresh. A file is written
// only when its text changed, always whole and in one step: at every instant it holds the old
// settings or the new ones. Through a symbolic link the link's target is written; a file
// without write permission is left as it is; a written file keeps its permissions, owner and
// group. A failed save says why through the toolkit's log, Flush() returns false and the next
// one tries again; a save whose file is in place but perhaps not yet on the disk counts as done
// and the log says so.
//
// Texts are UTF-8 in the file, each value kept as written. A file is read line by line: a line
// that is not UTF-8 reads as Latin-1 and costs no other line its characters. A text that an
// earlier build stored with each byte as one character reads as the text it stood for, in a file
// this build has not written with such a text in it; a file that holds one is marked for that.
//
// A user file over kMaxSettingsFileBytes, or with a group path of more than
// kMaxSettingsGroupDepth levels, is neither read nor written (the store then lives in memory
// only; a machine-wide one is not read), and a value longer than kMaxSettingValueLength
// characters reads as missing, so that its default is used, and stays in the file as it was
// unless the session sets the key to a value other than that default; each says so through the
// toolkit's log.
//
// Threading: the factory may be called from any thread; the store object itself is not
// thread-safe and belongs to one thread at a time (the hub's).
std::shared_ptr<wxConfigBase> openConfigStore(const std::string& vendor,
                                              const std::string& application);

namespace detail {
// A new store object of the system's kind on every call; openConfigStore shares them.
std::unique_ptr<wxConfigBase> createConfigStore(const std::string& vendor,
                                                const std::string& application);
}  // namespace detail

}  // namespace zanthmerlow::platform
