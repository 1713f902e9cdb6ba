#pragma once

#include <memory>
#include <string>

class wxConfigBase;

namespace zanthmerlow::platform {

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
// last holder lets go of the object; a later call then loads the file afresh.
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
