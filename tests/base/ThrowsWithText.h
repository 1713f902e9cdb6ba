#pragma once

#include <string>

#include <gtest/gtest.h>

// Passes when calling f throws an E whose what() is exactly text.
template <typename E, typename F>
::testing::AssertionResult throwsWithText(F&& f, const std::string& text) {
    try {
        f();
    } catch (const E& e) {
        if (e.what() == text) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "threw \"" << e.what() << "\", expected \"" << text << "\"";
    } catch (...) {
        return ::testing::AssertionFailure() << "threw an exception of another type";
    }
    return ::testing::AssertionFailure() << "did not throw";
}
