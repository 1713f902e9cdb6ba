#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "support/host/HostHarness.h"
#include "support/host/PluginSandbox.h"

// Base of the tests that drive the built plug-in through the host harness, with settings and a
// log of their own. The library stays loaded until the process ends, so each such test needs a
// process of its own (ctest runs every test alone); a second one in a process is skipped.
class HarnessTest : public testing::Test {
protected:
    void SetUp() override {
        static bool claimed = false;
        if (claimed) {
            GTEST_SKIP() << "the plug-in is already loaded in this process; run tests one by one";
        }
        claimed = true;
        zanthmerlow::testsupport::HostHarness::clearCallbacks();
    }

    // Loads the plug-in on first use; a test that forks loads it in the child instead.
    zanthmerlow::testsupport::HostHarness& host() {
        if (!host_) {
            host_ = std::make_unique<zanthmerlow::testsupport::HostHarness>(ZM_PLUGIN_LIBRARY);
        }
        return *host_;
    }

    zanthmerlow::testsupport::PluginSandbox sandbox_;

private:
    std::unique_ptr<zanthmerlow::testsupport::HostHarness> host_;
};
