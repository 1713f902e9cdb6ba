#include "platform/FileReplace.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zanthmerlow::platform {

namespace {

using detail::ReplaceStep;

std::function<bool(ReplaceStep)>& stepHook() {
    static std::function<bool(ReplaceStep)> hook;
    return hook;
}

using WriteCall = std::function<ssize_t(int, const char*, std::size_t)>;

ssize_t systemWrite(int fd, const char* data, std::size_t size) {
    return write(fd, data, size);
}

WriteCall& writeCall() {
    static WriteCall call = systemWrite;
    return call;
}

// Runs one step of the replacement; a hook's refusal fails it as an I/O error would.
template <typename Call>
bool runStep(ReplaceStep step, Call call) {
    if (stepHook() && !stepHook()(step)) {
        errno = EIO;
        return false;
    }
    return call();
}

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file at the end of the path's chain of symbolic links: the path itself when it is no link
// or names nothing yet. Empty, with errno set, when the chain cannot be followed.
std::string linkTarget(std::string path) {
    // The system follows no more links in one path either (ELOOP).
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::vector<char> target(std::size_t(info.st_size > 0 ? info.st_size : 4096) + 1);
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return std::string();
        }
        if (std::size_t(length) == target.size()) {
            errno = ENAMETOOLONG;
            return std::string();
        }
        const std::string next(target.data(), std::size_t(length));
        path = next.front() == '/' ? next : folderOf(path) + "/" + next;
    }
    errno = ELOOP;
    return std::string();
}

bool writeAll(int fd, const std::string& content) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t count = writeCall()(fd, content.data() + written, content.size() - written);
        if (count < 0 && errno != EINTR) {
            return false;
        }
        // Nothing written for a non-empty request: the disk has no room left.
        if (count == 0) {
            errno = ENOSPC;
            return false;
        }
        written += count > 0 ? std::size_t(count) : 0;
    }
    return true;
}

bool syncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

// The process that made the new file `entry` for the file whose new files start with `prefix`;
// none for a name of any other form.
std::optional<pid_t> makerOf(std::string_view entry, std::string_view prefix) {
    if (entry.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    entry.remove_prefix(prefix.size());
    const std::size_t dot = entry.find('.');
    if (dot == std::string_view::npos || entry.size() - dot - 1 != 6) {
        return std::nullopt;
    }
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + dot, pid);
    if (error != std::errc() || end != entry.data() + dot || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

// Removes the new files that processes no longer running left behind, as a save killed before
// its rename does. A running process may still rename its own.
void removeAbandoned(const std::string& folder, const std::string& prefix) {
    DIR* const dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::optional<pid_t> maker = makerOf(entry->d_name, prefix);
        if (maker && kill(*maker, 0) != 0 && errno == ESRCH) {
            unlinkat(dirfd(dir), entry->d_name, 0);
        }
    }
    closedir(dir);
}

// Gives the new file the old one's owner and group, as a save by another user (root through
// sudo, say) would otherwise take the file from its owner. A process that may not, an ordinary
// user's, writes files that are the user's anyway.
bool keepOwner(int fd, const struct stat& old) {
    if (old.st_uid == geteuid() && old.st_gid == getegid()) {
        return true;
    }
    return fchown(fd, old.st_uid, old.st_gid) == 0 || errno == EPERM;
}

Replacement failed(const std::string& problem) {
    return Replacement{false, problem};
}

}  // namespace

Replacement replaceFileContent(const std::string& path, const std::string& content) {
    const std::string target = linkTarget(path);
    if (target.empty()) {
        return failed(systemError("its symbolic link cannot be followed"));
    }
    // A new file is private to the user; a replaced one keeps its permissions and owners.
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists) {
        // Checked by the mode as well, since a rename would replace the file for anyone allowed
        // to write to its folder, root included.
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
            access(target.c_str(), W_OK) != 0) {
            return failed("the file is read-only");
        }
    }
    const mode_t mode = exists ? old.st_mode & 07777 : S_IRUSR | S_IWUSR;

    const std::string folder = folderOf(target);
    const std::string prefix = "." + target.substr(target.rfind('/') + 1) + ".";
    removeAbandoned(folder, prefix);
    std::string temporary = folder + "/" + prefix + std::to_string(getpid()) + ".XXXXXX";
    int fd = -1;
    bool created = false;
    const auto abandon = [&](const std::string& what) {
        const std::string error = systemError(what);
        if (fd >= 0) {
            close(fd);
        }
        if (created) {
            unlink(temporary.c_str());
        }
        return failed(error);
    };
    if (!runStep(ReplaceStep::CreateTemporary, [&] {
            fd = mkostemp(temporary.data(), O_CLOEXEC);
            created = fd >= 0;
            // The owner first: a change of owner clears the set-id bits of the mode.
            return created && (!exists || keepOwner(fd, old)) && fchmod(fd, mode) == 0;
        })) {
        return abandon("no file can be made in its folder");
    }
    if (!runStep(ReplaceStep::WriteTemporary, [&] { return writeAll(fd, content); })) {
        return abandon("the new content cannot be written");
    }
    if (!runStep(ReplaceStep::SyncTemporary, [&] { return fsync(fd) == 0; })) {
        return abandon("the new content cannot be flushed to disk");
    }
    if (close(std::exchange(fd, -1)) != 0) {
        return abandon("the new content cannot be written");
    }
    if (!runStep(ReplaceStep::Rename,
                 [&] { return rename(temporary.c_str(), target.c_str()) == 0; })) {
        return abandon("the new file cannot take the old one's place");
    }
    if (!runStep(ReplaceStep::SyncFolder, [&] { return syncFolder(folder); })) {
        return Replacement{true, systemError("its folder cannot be flushed to disk")};
    }
    return Replacement{true, std::string()};
}

namespace detail {

void setReplaceStepHook(std::function<bool(ReplaceStep)> hook) {
    stepHook() = std::move(hook);
}

void setWriteCall(WriteCall call) {
    writeCall() = call ? std::move(call) : WriteCall(systemWrite);
}

}  // namespace detail

}  // namespace zanthmerlow::platform
