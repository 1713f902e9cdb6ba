#pragma once

#include <functional>
#include <string>
#include <system_error>

// Writes a file so that neither a failure nor a killed process loses what it held before: the
// new text goes to a temporary file beside it, which then replaces the old file in one rename.
// Failures raise IoException naming the file and the system's reason; a failed write leaves no
// temporary file behind. Plain functions; callers must not write one path from two threads.
class SafeFileWriter {
public:
    // Makes the file at `path`, which must not exist yet, not even as a link, holding `text`.
    // A failure leaves nothing at `path`.
    static void createWith(const std::string& path, const std::string& text);
    // Replaces the file at `path` by one holding `text`, written in text mode.
    static void replace(const std::string& path, const std::string& text);
    // The temporary file that replace writes for `path`: hidden, in the same directory.
    static std::string temporaryPathOf(const std::string& path);

    // The steps at which the file system can refuse: making a file, and writing its text.
    enum class Step { Create, Write };
    // Asked before each step with the file's path; a non-empty code makes the step fail with
    // it, as a full or read-only file system would. Tests set one to reach the failures a
    // machine cannot be made to give; an empty hook (the plug-in's) asks nothing. Any thread.
    using FailureHook = std::function<std::error_code(Step step, const std::string& path)>;
    static void setFailureHook(FailureHook hook);
};
