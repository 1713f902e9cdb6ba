/*
 * Sends the toolkit's log messages into an in-memory wxLogBuffer while the recorder lives, then
 * puts back whatever log target was active before.
 */
#pragma once

#include <string>

#include <wx/log.h>

namespace zanthmerlow::testsupport {

// Collects the toolkit's log messages while it lives.
class ToolkitLogRecorder {
public:
    ToolkitLogRecorder() : previous_(wxLog::SetActiveTarget(&buffer_)) {}
    // Restoring runs in the destructor body, before buffer_ is destroyed, so the toolkit never
    // logs into a dead buffer.
    ~ToolkitLogRecorder() { wxLog::SetActiveTarget(previous_); }
    ToolkitLogRecorder(const ToolkitLogRecorder&) = delete;
    ToolkitLogRecorder& operator=(const ToolkitLogRecorder&) = delete;

    std::string text() { return buffer_.GetBuffer().ToStdString(); }

private:
    wxLogBuffer buffer_;
    wxLog* previous_;
};

}  // namespace zanthmerlow::testsupport
