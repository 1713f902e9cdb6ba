#pragma once

#include <wx/app.h>

// The toolkit application the plug-in makes when its host has none. It has no main loop of its
// own (the host's message loop dispatches everything) and never parses the host's command line.
class DummyApp : public wxApp {
public:
    DummyApp();
    ~DummyApp() override;

    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
};
