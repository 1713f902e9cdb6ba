#pragma once

#include <cstdlib>
#include <string>

#include "base/TempDir.h"

namespace zanthmerlow::plugintest {

// Points the settings store at a fresh directory while it lives, so that no test reads or
// writes the user's settings; a member declared before anything that opens the store.
class ScopedConfigHome {
public:
    ScopedConfigHome() {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadOld_ = old != nullptr;
        old_ = hadOld_ ? old : "";
        setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
    }
    ~ScopedConfigHome() {
        if (hadOld_) {
            setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }
    ScopedConfigHome(const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

private:
    base::TempDir home_;
    bool hadOld_ = false;
    std::string old_;
};

}  // namespace zanthmerlow::plugintest
