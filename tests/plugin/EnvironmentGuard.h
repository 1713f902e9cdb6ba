#pragma once

#include <cstdlib>
#include <string>

// Sets one environment variable for a test and restores it when the test ends.
class EnvironmentGuard {
public:
    EnvironmentGuard(const char* name, const std::string& value) : name_(name) {
        const char* old = std::getenv(name);
        hadValue_ = old != nullptr;
        old_ = hadValue_ ? old : "";
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentGuard() {
        if (hadValue_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    bool hadValue_;
    std::string old_;
};
