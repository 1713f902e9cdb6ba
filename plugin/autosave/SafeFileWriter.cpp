/*
 * Writes a file without ever leaving it half-written: the text goes into a hidden temporary beside
 * the target, which is then renamed over it, so the old content stays until the rename succeeds.
 * createWith first claims the name with an exclusive create, then fills it through replace, and
 * removes the name again if filling fails. Each step asks the failure hook first, so an injected
 * code and a real errno take the same path to an IoException that names the target, not the
 * temporary.
 */
#include "plugin/autosave/SafeFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>

#include <boost/format.hpp>

#include "base/ApplicationException.h"

using zanthmerlow::base::IoException;

namespace {

// Closes a File that goes out of scope unreleased, such as the empty one createWith only uses to
// claim the name.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Guards failureHook.
std::mutex hookMutex;
SafeFileWriter::FailureHook failureHook;

// The hook is copied under the lock and called outside it, so a hook may call setFailureHook
// itself without deadlock; with no hook set the empty code means go on.
std::error_code injectedFailure(SafeFileWriter::Step step, const std::string& path) {
    SafeFileWriter::FailureHook hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        hook = failureHook;
    }
    return hook ? hook(step, path) : std::error_code();
}

[[noreturn]] void fail(const char* operation, const std::string& path,
                       const std::error_code& error) {
    throw IoException(
        str(boost::format("SafeFileWriter::%1% : %2%: %3%") % operation % path % error.message()));
}

std::error_code lastError() {
    return std::error_code(errno, std::generic_category());
}

// A new file; "x" creates exclusively and never follows a link at the path. Failures name
// `target`, the file the caller asked for.
File createExclusively(const char* operation, const std::string& path, const std::string& target) {
    if (const std::error_code error = injectedFailure(SafeFileWriter::Step::Create, path)) {
        fail(operation, target, error);
    }
    File file(std::fopen(path.c_str(), "wx"));
    if (!file) {
        fail(operation, target, lastError());
    }
    return file;
}

void writeAll(const std::string& path, File file, const std::string& text,
              const std::string& target) {
    // A flush failure counts as a write failure, so buffered bytes that never reach the file fail
    // here; the stream is closed even after an error, and a close failure is reported only when
    // nothing failed before it.
    std::error_code error = injectedFailure(SafeFileWriter::Step::Write, path);
    if (!error && (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() ||
                   std::fflush(file.get()) != 0)) {
        error = lastError();
    }
    if (std::fclose(file.release()) != 0 && !error) {
        error = lastError();
    }
    if (error) {
        fail("replace", target, error);
    }
}

}  // namespace

void SafeFileWriter::createWith(const std::string& path, const std::string& text) {
    // Dropping the returned File closes the empty file at once and keeps only the name; the
    // exclusive create fails if anything, even a dangling link, already sits at path.
    createExclusively("createWith", path, path);
    try {
        replace(path, text);
    } catch (const IoException&) {
        // The empty file only held the name; the caller's next try may take it again.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw;
    }
}

std::string SafeFileWriter::temporaryPathOf(const std::string& path) {
    const std::filesystem::path target(path);
    // For example /games/a.pgn gives /games/.a.pgn.tmp, so the rename stays within one directory.
    return (target.parent_path() / ("." + target.filename().string() + ".tmp")).string();
}

void SafeFileWriter::replace(const std::string& path, const std::string& text) {
    const std::string temporary = temporaryPathOf(path);
    // A writer killed earlier may have left its temporary file behind.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    try {
        writeAll(temporary, createExclusively("replace", temporary, path), text, path);
        std::error_code error;
        // Until this rename succeeds the target keeps its old content; if it fails, the catch
        // below removes the temporary.
        std::filesystem::rename(temporary, path, error);
        if (error) {
            fail("replace", path, error);
        }
    } catch (const IoException&) {
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

void SafeFileWriter::setFailureHook(FailureHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex);
    failureHook = std::move(hook);
}
