#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace zanthmerlow::testsupport {

// How long a test waits for something that must happen: a worker thread's result, the simulated
// board, the toolkit. Far more than it needs even on a machine loaded several times over; a
// passing test goes on as soon as the condition holds and never waits it out.
constexpr std::chrono::milliseconds kPatience(30000);

// Polls the condition until it holds; false when the patience ran out first.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds patience = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace zanthmerlow::testsupport
