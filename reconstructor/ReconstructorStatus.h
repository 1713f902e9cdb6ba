#pragma once

#include <string>

#include "base/BaseStatus.h"

namespace zanthmerlow::reconstructor {

// The state of the reconstruction worker as the window shows it: whether the worker runs
// normally, and what it last reported. A plain value, copied between threads.
class ReconstructorStatus : public base::BaseStatus {
public:
    ReconstructorStatus() = default;
    ReconstructorStatus(bool threadOk, std::string text);

    bool isThreadOk() const { return threadOk_; }
    const std::string& getMessage() const { return text_; }
    // "Thread OK: <text>" or "Thread crashed: <text>".
    std::string toString() const;

private:
    bool threadOk_ = true;
    std::string text_;
};

}  // namespace zanthmerlow::reconstructor
