#pragma once

#include <wx/app.h>

// MerlowConnect's application: makes the main window, which binds the plug-in once the event
// loop runs, and ends the program with a message when an error escapes a handler.
// Threading: only the main thread.
class RemoteApp : public wxApp {
public:
    bool OnInit() override;
    void OnUnhandledException() override;
    bool OnExceptionInMainLoop() override;
};
