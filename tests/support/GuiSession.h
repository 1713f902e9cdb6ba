#pragma once

#include <chrono>
#include <functional>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "support/Patience.h"

namespace zanthmerlow::testsupport {

// Starts the toolkit's GUI for a test program on first use, from inside a test body (listing
// the tests must not touch GTK), and shuts it down when the program's tests end. False when
// there is no display.
bool startGui();

// Lets the toolkit handle pending events until the condition holds or the time has passed.
bool dispatchUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = kPatience);

// A test whose body needs the GUI; it is skipped without a display.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!startGui()) {
            GTEST_SKIP() << "no display";
        }
    }
};

// A GUI test with a frame to put windows into; the frame goes with the test.
class GuiFrameTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (!IsSkipped()) {
            frame_ = new wxFrame(nullptr, wxID_ANY, "test");
        }
    }

    void TearDown() override {
        if (frame_ != nullptr) {
            frame_->Destroy();
        }
    }

    wxFrame* frame_ = nullptr;
};

}  // namespace zanthmerlow::testsupport
