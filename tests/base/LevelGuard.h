#pragma once

#include "base/Debug.h"

namespace zanthmerlow::base {

// Sets the process-wide log level for one test and puts the old one back afterwards.
class LevelGuard {
public:
    explicit LevelGuard(int level) : old_(Debug::getLevel()) { Debug::setLevel(level); }
    ~LevelGuard() { Debug::setLevel(old_); }
    LevelGuard(const LevelGuard&) = delete;
    LevelGuard& operator=(const LevelGuard&) = delete;

private:
    int old_;
};

}  // namespace zanthmerlow::base
