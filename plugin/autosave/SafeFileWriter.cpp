#include "plugin/autosave/SafeFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include <boost/format.hpp>

#include "base/ApplicationException.h"

using zanthmerlow::base::IoException;

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void fail(const char* operation, const std::string& path,
                       const std::error_code& error) {
    throw IoException(
        str(boost::format("SafeFileWriter::%1% : %2%: %3%") % operation % path % error.message()));
}

std::error_code lastError() {
    return std::error_code(errno, std::generic_category());
}

// "x" creates exclusively and never follows a link at the path.
File createExclusively(const char* operation, const std::string& path) {
    File file(std::fopen(path.c_str(), "wx"));
    if (!file) {
        fail(operation, path, lastError());
    }
    return file;
}

void writeAll(const std::string& path, File file, const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
                         std::fflush(file.get()) == 0;
    const std::error_code error = lastError();
    if (std::fclose(file.release()) != 0 || !written) {
        fail("replace", path, written ? lastError() : error);
    }
}

}  // namespace

void SafeFileWriter::createNew(const std::string& path) {
    createExclusively("createNew", path);
}

std::string SafeFileWriter::temporaryPathOf(const std::string& path) {
    const std::filesystem::path target(path);
    return (target.parent_path() / ("." + target.filename().string() + ".tmp")).string();
}

void SafeFileWriter::replace(const std::string& path, const std::string& text) {
    const std::string temporary = temporaryPathOf(path);
    // A writer killed earlier may have left its temporary file behind.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    try {
        writeAll(temporary, createExclusively("replace", temporary), text);
        std::error_code error;
        std::filesystem::rename(temporary, path, error);
        if (error) {
            fail("replace", path, error);
        }
    } catch (const IoException&) {
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}
