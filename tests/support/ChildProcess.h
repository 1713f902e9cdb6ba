#pragma once

#include <chrono>
#include <functional>

namespace zanthmerlow::testsupport {

// Runs the body in a forked child of the test process, which then ends through exit() with the
// body's result, so that its exit handlers run as at a normal process end. Returns the child's
// exit status, or -1 when it died of a signal, threw, or did not end in time (it is killed then).
// Call it before the test process has started threads or the toolkit.
int runInChildProcess(const std::function<int()>& body,
                      std::chrono::milliseconds timeout = std::chrono::seconds(60));

}  // namespace zanthmerlow::testsupport
