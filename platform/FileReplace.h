#pragma once

#include <functional>
#include <string>

namespace zanthmerlow::platform {

// Gives the file `path` the content `content` in one step: the content goes whole into a new
// file in the same folder, reaches the disk, and is then renamed over the old file, so that the
// path names the old file or the new one at every instant, a crash or a full disk included.
// Through a symbolic link the link's target is replaced and the link stays. A file without
// write permission is left as it is. Returns why the file was not replaced, or the empty text.
// Threading: any thread; two calls for one file at once leave one of the two contents.
std::string replaceFileContent(const std::string& path, const std::string& content);

namespace detail {

// The system calls of a replacement, in their order.
enum class ReplaceStep { CreateTemporary, WriteTemporary, SyncTemporary, Rename, SyncFolder };

// Called before each step; a false return fails the step as the system would. Lets tests stop
// a replacement anywhere. Set it only while no replacement runs; an empty hook removes it.
void setReplaceStepHook(std::function<bool(ReplaceStep)> hook);

}  // namespace detail

}  // namespace zanthmerlow::platform
