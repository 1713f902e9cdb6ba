/*
 * Installs a wxLog target that forwards each toolkit message to SimpleLog, and an assert handler
 * that logs failed assertions; restore puts back only the assert handler that the first redirect
 * saved.
 */
#include "plugin/startup/ToolkitDiagnostics.h"

#include <wx/debug.h>
#include <wx/log.h>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"

using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;

namespace {

constexpr int kSenderId = 348;

class ForwardingLog : public wxLog {
protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override {
        // Fatal errors, errors and warnings pass gate 1; every less severe level passes only gate
        // 5.
        const int gate = level <= wxLOG_Warning ? 1 : 5;
        SimpleLog::writeAtLevel(gate, LogMessage(msg.ToStdString(wxConvUTF8), kSenderId,
                                                 "wxWidgets", 1, "Toolkit log"));
    }
};

void logAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    const wxString text = wxString::Format("%s(%d) in %s: %s %s", file, line, func, cond, msg);
    SimpleLog::writeLevel1(
        LogMessage(text.ToStdString(wxConvUTF8), kSenderId, "wxWidgets", 2, "Assertion failed"));
}

wxAssertHandler_t previousAssertHandler = nullptr;
bool redirected = false;

}  // namespace

namespace ToolkitDiagnostics {

void redirect() {
    // The target it replaces is freed here, so a second call leaves no earlier ForwardingLog
    // behind.
    delete wxLog::SetActiveTarget(new ForwardingLog());
    // Only the first call saves the handler, so a second one cannot store logAssertion as the one
    // restore brings back.
    if (!redirected) {
        previousAssertHandler = wxSetAssertHandler(&logAssertion);
        redirected = true;
    }
}

void restore() {
    if (redirected) {
        wxSetAssertHandler(previousAssertHandler);
        redirected = false;
    }
}

}  // namespace ToolkitDiagnostics
