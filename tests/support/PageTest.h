#pragma once

#include <wx/app.h>
#include <wx/frame.h>

#include "support/GuiSession.h"

namespace zanthmerlow::testsupport {

// A test of one settings page inside a plain frame that stands in for the window above it:
// the events a page queues on itself travel up to the frame, where a test binds its handlers.
class PageTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (!IsSkipped()) {
            frame_ = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(700, 500));
        }
    }

    void TearDown() override {
        if (frame_ != nullptr) {
            frame_->Destroy();
            dispatchPending();
        }
    }

    // Lets the events queued so far reach the frame.
    static void dispatchPending() {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }

    wxFrame* frame_ = nullptr;
};

}  // namespace zanthmerlow::testsupport
