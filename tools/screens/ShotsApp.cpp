#include "tools/screens/ShotsApp.h"

#include <cstdio>
#include <filesystem>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/utils.h>

bool ShotsApp::OnInit() {
    wxInitAllImageHandlers();
    folder_ = argc > 1 ? std::string(argv[1].utf8_str()) : "build/screens";
    std::filesystem::create_directories(folder_);
    if (argc <= 2) {
        for (const auto& shot : shots_) {
            const wxString self = argv[0];
            const char* command[] = {self.c_str(), folder_.c_str(), shot.first.c_str(), nullptr};
            wxExecute(command, wxEXEC_SYNC);
        }
        return false;
    }
    name_ = std::string(argv[2].utf8_str());
    const auto shot = shots_.find(name_);
    if (shot == shots_.end()) {
        std::fprintf(stderr, "unknown picture %s\n", name_.c_str());
        return false;
    }
    window_ = shot->second();
    window_->Move(0, 0);
    window_->Show();
    // The window system maps and paints the window in its own time, and the board page draws its
    // diagram on a frame after idle time: later in a sanitized build on a loaded machine.
    timer_.Bind(wxEVT_TIMER, &ShotsApp::OnTimer, this);
    timer_.StartOnce(3000);
    return true;
}

void ShotsApp::OnTimer(wxTimerEvent&) {
    const wxRect area(window_->GetScreenPosition(), window_->GetSize());
    wxBitmap bitmap(area.GetSize());
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    memory.SelectObject(wxNullBitmap);
    const std::string path = folder_ + "/" + name_ + ".png";
    if (bitmap.SaveFile(path, wxBITMAP_TYPE_PNG)) {
        std::printf("%s\n", path.c_str());
    }
    window_->Destroy();
}
