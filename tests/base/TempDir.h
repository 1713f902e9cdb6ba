/*
 * Gives each test a uniquely named directory under the system temp path, created in the
 * constructor and removed recursively in the destructor, with file() building paths inside it.
 */
#pragma once

#include <string>

#include <boost/filesystem.hpp>

namespace zanthmerlow::base {

// A fresh directory for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir()
        : path_(boost::filesystem::temp_directory_path() /
                boost::filesystem::unique_path("zm-test-%%%%-%%%%-%%%%")) {
        boost::filesystem::create_directories(path_);
    }
    ~TempDir() {
        boost::system::error_code ignored;
        // Errors are swallowed so that the destructor never throws during cleanup.
        boost::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted so only one object removes the directory.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    boost::filesystem::path path_;
};

}  // namespace zanthmerlow::base
