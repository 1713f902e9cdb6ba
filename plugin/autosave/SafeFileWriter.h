#pragma once

#include <string>

// Writes a file so that neither a failure nor a killed process loses what it held before: the
// new text goes to a temporary file beside it, which then replaces the old file in one rename.
// Failures raise IoException. Plain functions; callers must not write one path from two threads.
class SafeFileWriter {
public:
    // Creates an empty file at `path`, which must not exist yet, not even as a link.
    static void createNew(const std::string& path);
    // Replaces the file at `path` by one holding `text`, written in text mode.
    static void replace(const std::string& path, const std::string& text);
    // The temporary file that replace writes for `path`: hidden, in the same directory.
    static std::string temporaryPathOf(const std::string& path);
};
