#pragma once

#include <functional>
#include <map>
#include <string>

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

// The application of a screenshot program: "<program> [folder]" runs itself once per picture
// ("<program> folder name"), since a screen capture in a process that already showed a window
// gave that window's old pixels. Each run shows the named window at the screen's corner and
// saves what the screen shows of it as folder/name.png (default folder build/screens).
using Shots = std::map<std::string, std::function<wxTopLevelWindow*()>>;

class ShotsApp : public wxApp {
public:
    explicit ShotsApp(const Shots& shots) : shots_(shots) {}

    bool OnInit() override;

private:
    void OnTimer(wxTimerEvent& event);

    const Shots& shots_;
    std::string folder_;
    std::string name_;
    wxTopLevelWindow* window_ = nullptr;
    wxTimer timer_;
};
