/*
 * A toolkit application whose lifetime and command-line hooks only log. It replaces the command
 * line with an empty one, so none of the host's arguments are parsed and start-up always goes on.
 */
#include "plugin/startup/DummyApp.h"

#include <wx/cmdline.h>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"

using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;

namespace {
constexpr int kSenderId = 347;
}

DummyApp::DummyApp() {
    SimpleLog::writeLevel1(
        LogMessage("DummyApp constructed", kSenderId, "DummyApp", 83, "Constructor"));
}

DummyApp::~DummyApp() {
    SimpleLog::writeLevel1(
        LogMessage("Destroying DummyApp", kSenderId, "DummyApp", 84, "Destructor"));
}

int DummyApp::OnExit() {
    SimpleLog::writeLevel1(
        LogMessage("OnExit called, nothing to do here.", kSenderId, "DummyApp", 75, "OnExit"));
    return 0;
}

void DummyApp::OnInitCmdLine(wxCmdLineParser& parser) {
    // The base call sets up the toolkit's standard options first; the empty command line then
    // leaves them nothing to match.
    wxApp::OnInitCmdLine(parser);
    SimpleLog::writeLevel1(LogMessage("OnInitCmdLine; clearing arguments", kSenderId,
                                      "Dummy::OnInitCmdLine", 51, "clearing arguments"));
    parser.SetCmdLine(wxString());
}

bool DummyApp::OnCmdLineParsed(wxCmdLineParser&) {
    SimpleLog::writeLevel1(LogMessage("OnCmdLineParsed called, nothing to do here.", kSenderId,
                                      "DummyApp::OnCmdLineParsed", 52, "ignoring"));
    // Returning true lets the toolkit's start continue, since no arguments were there to check.
    return true;
}
