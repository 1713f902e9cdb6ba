#include "platform/FileReplace.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zanthmerlow::platform {

namespace {

using detail::ReplaceStep;

std::function<bool(ReplaceStep)>& stepHook() {
    static std::function<bool(ReplaceStep)> hook;
    return hook;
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
        const ssize_t count = write(fd, content.data() + written, content.size() - written);
        if (count < 0 && errno != EINTR) {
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

}  // namespace

std::string replaceFileContent(const std::string& path, const std::string& content) {
    const std::string target = linkTarget(path);
    if (target.empty()) {
        return systemError("its symbolic link cannot be followed");
    }
    // A new file is private to the user; a replaced one keeps its permissions.
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat info {};
    if (stat(target.c_str(), &info) == 0) {
        // Checked by the mode as well, since a rename would replace the file for anyone allowed
        // to write to its folder, root included.
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
            access(target.c_str(), W_OK) != 0) {
            return "the file is read-only";
        }
        mode = info.st_mode & 07777;
    }

    const std::string folder = folderOf(target);
    std::string temporary = folder + "/." + target.substr(target.rfind('/') + 1) + ".XXXXXX";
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
        return error;
    };
    if (!runStep(ReplaceStep::CreateTemporary, [&] {
            fd = mkostemp(temporary.data(), O_CLOEXEC);
            created = fd >= 0;
            return created && fchmod(fd, mode) == 0;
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
        return systemError("the new file is in place, but its folder cannot be flushed to disk");
    }
    return std::string();
}

namespace detail {

void setReplaceStepHook(std::function<bool(ReplaceStep)> hook) {
    stepHook() = std::move(hook);
}

}  // namespace detail

}  // namespace zanthmerlow::platform
