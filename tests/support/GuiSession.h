#pragma once

#include <functional>

#include <gtest/gtest.h>

namespace zanthmerlow::testsupport {

// Starts the toolkit's GUI for a test program on first use, from inside a test body (listing
// the tests must not touch GTK), and shuts it down when the program's tests end. False when
// there is no display.
bool startGui();

// Lets the toolkit handle pending events until the condition holds or 5 s have passed.
bool dispatchUntil(const std::function<bool()>& condition);

// A test whose body needs the GUI; it is skipped without a display.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!startGui()) {
            GTEST_SKIP() << "no display";
        }
    }
};

}  // namespace zanthmerlow::testsupport
