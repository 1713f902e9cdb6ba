#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <sys/types.h>

namespace zanthmerlow::platform {

// What became of a replacement.
struct Replacement {
    // Whether the path names the new content.
    bool replaced = false;
    // Why the file was not replaced; for a replaced one, why its new content may not be on the
    // disk yet. Empty when all went well.
    std::string problem;
};

// Gives the file `path` the content `content` in one step: the content goes whole into a new
// file in the same folder, reaches the disk, and is then renamed over the old file, so that the
// path names the old file or the new one at every instant, a crash or a full disk included.
// Through a symbolic link the link's target is replaced and the link stays. A file without
// write permission is left as it is. A replaced file keeps its permissions, and its owner and
// group where the process may give them. The new file is named after the process
// (.<name>.<process id>.XXXXXX); one left by a process that no longer runs, as a killed save
// leaves it, is removed on the way. Those of the older naming (.<name>.XXXXXX) tell no process
// and are left.
// Threading: any thread; two calls for one file at once leave one of the two contents.
Replacement replaceFileContent(const std::string& path, const std::string& content);

namespace detail {

// The system calls of a replacement, in their order.
enum class ReplaceStep { CreateTemporary, WriteTemporary, SyncTemporary, Rename, SyncFolder };

// Called before each step; a false return fails the step as the system would. Lets tests stop
// a replacement anywhere. Set it only while no replacement runs; an empty hook removes it.
void setReplaceStepHook(std::function<bool(ReplaceStep)> hook);

// Stands in for write(2) in a replacement, so that tests can give its rarer answers. Set it only
// while no replacement runs; an empty one restores write(2).
void setWriteCall(std::function<ssize_t(int fd, const char* data, std::size_t size)> call);

}  // namespace detail

}  // namespace zanthmerlow::platform
