/*
 * Puts the plug-in in one hostile condition after another and checks that the host's loop keeps
 * going. The conditions are broken or huge settings files, oversized or non-UTF-8 host texts, and
 * a thread calling exports without pause. Each case prepares a fresh sandbox, then a child process
 * starts the plug-in and runs the case's action. The child pumps for half a second while
 * WatchedHost times every pump and looks for modal windows, then calls Exit. The child's outcome
 * bits come back as its exit status. The parent then requires both a zero status and a log record
 * holding the case's text.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/HarnessTest.h"
#include "support/ChildProcess.h"

namespace {

using zanthmerlow::testsupport::HostHarness;
using zanthmerlow::testsupport::PluginSandbox;
using zanthmerlow::testsupport::runInChildProcess;
using Clock = std::chrono::steady_clock;

// The host's side of one case: pumps the main loop, timing every pump and asking the toolkit
// for modal windows after each.
class WatchedHost {
public:
    explicit WatchedHost(HostHarness& host) : host_(host) {}

    // Loops until the period ends, keeping the longest single pump and whether a modal window was
    // ever visible. When a pump reports no work, the loop sleeps 1 ms instead of spinning.
    void pumpFor(std::chrono::milliseconds period) {
        const Clock::time_point end = Clock::now() + period;
        while (Clock::now() < end) {
            const Clock::time_point start = Clock::now();
            const bool busy = host_.pumpOnce();
            longest_ = std::max(longest_, Clock::now() - start);
            modal_ = modal_ || host_.visibleModalWindows() > 0;
            if (!busy) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    // One pump of a second or more counts as a stall, even if all the other pumps were short.
    bool stalled() const { return longest_ >= std::chrono::seconds(1); }
    bool sawModal() const { return modal_; }

private:
    HostHarness& host_;
    Clock::duration longest_{};
    bool modal_ = false;
};

// One bit per outcome of the child: an exit status holds only 8 bits.
enum Outcome {
    // Each outcome has its own bit so several can be combined with |. All five together make 31,
    // which fits in an exit status.
    kInitFailed = 1,
    kPumpStalled = 2,
    kModalWindow = 4,
    kUnexpectedResult = 8,
    kExitFailed = 16,
};

struct StallCase {
    const char* name;
    // The settings the plug-in meets, made before it starts.
    std::function<void(PluginSandbox&)> prepare;
    // What the host does once the plug-in runs; false when an export's result is not the one
    // its documentation gives.
    std::function<bool(HostHarness&, WatchedHost&)> act;
    // A text that a record of the plug-in's log holds.
    std::string logged;
};

// The stream is a temporary that closes at the end of the statement; a failed write is not
// reported.
void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

// Byte i is 0x80 + i % 127, so the bytes cycle from 0x80 to 0xFE: i = 127 gives 0x80 again. None
// of them is NUL or ASCII, and the first, 0x80, cannot begin a UTF-8 character.
std::string bytesNotUtf8(std::size_t count) {
    std::string text(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        text[i] = static_cast<char>(0x80 + i % 0x7f);
    }
    return text;
}

// The action for cases where only the prepared settings matter.
bool justStart(HostHarness&, WatchedHost&) {
    return true;
}

// A host thread that calls exports as fast as it can while the host's thread pumps.
bool flood(HostHarness& host, WatchedHost& watched) {
    // stop ends the caller's loop once the two-second pump is over. refused adds up
    // SetAutoRotation's results, so the case holds only if at least one call returned non-zero
    // while the flood ran.
    std::atomic<bool> stop{false};
    std::atomic<int> refused{0};
    std::thread caller([&] {
        for (int i = 0; !stop; ++i) {
            // i % 2 alternates the flag between 0 and 1; the clock text cycles through "0" to
            // "999".
            refused += host.call("_ZANTHDLL_SetAutoRotation", i % 2);
            host.call("_ZANTHDLL_DisplayClockMessage", std::to_string(i % 1000).c_str(), 0);
        }
    });
    watched.pumpFor(std::chrono::seconds(2));
    stop = true;
    caller.join();
    return refused > 0;
}

// Built once and reused on every call.
const std::vector<StallCase>& cases() {
    static const std::vector<StallCase> all{
        {"a flag's value beyond any integer",
         [](PluginSandbox& s) { s.setSetting("GameData/Autosave/Active", "4294967297"); },
         justStart,
         "Stored value 4294967297 of GameData/Autosave/Active is outside 0 to 1; its default is "
         "used instead."},
        {"binary junk and NUL bytes in the settings file",
         [](PluginSandbox& s) {
             // The explicit length 10 keeps the three embedded NULs, which building from a plain
             // pointer would stop at. The 10 bytes are the nine written characters plus the
             // literal's final NUL.
             writeFile(s.settingsFile(),
                       "[GameData]\nStableTimeMs=300\n" + bytesNotUtf8(300) +
                           std::string("\n\0\0\0junk\n", 10) + "[GameData/Autosave]\nActive=1\n");
         },
         justStart, "'=' expected"},
        {"the settings folder is a file",
         [](PluginSandbox& s) {
             // The folder is replaced by a file of the same name, so nothing can be saved under
             // it.
             std::filesystem::remove_all(s.settingsFile().parent_path());
             writeFile(s.settingsFile().parent_path(), "not a folder");
         },
         justStart, "could not be saved"},
        {"the settings file cannot be written at Exit",
         [](PluginSandbox& s) {
             // A directory now stands at the settings file's own path, so the file cannot be
             // written at Exit.
             std::filesystem::remove(s.settingsFile());
             std::filesystem::create_directories(s.settingsFile());
         },
         justStart, "could not be saved"},
        {"a 10 MB settings file",
         [](PluginSandbox& s) {
             // 10 << 20 is 10485760 bytes of 'd' in one value.
             writeFile(s.settingsFile(),
                       "[GameData/Autosave]\nDirectory=" + std::string(10 << 20, 'd') + "\n");
         },
         justStart, "it is neither read nor written, and the settings keep their defaults."},
        {"a group path of 5000 levels in an 11 KB settings file",
         [](PluginSandbox& s) {
             // One "g" plus 4999 "/g" gives 5000 levels in 9999 characters.
             std::string group = "g";
             for (int level = 1; level < 5000; ++level) {
                 group += "/g";
             }
             writeFile(s.settingsFile(), "[" + group + "]\nActive=1\n");
         },
         justStart,
         "holds a group path of 5000 levels, more than 32: it is neither read nor written, and "
         "the settings keep their defaults."},
        {"a value longer than any setting needs",
         [](PluginSandbox& s) {
             // 512 << 10 is 524288 characters, far beyond the 4096 named in the expected record.
             s.setSetting("GameData/Autosave/Directory", std::string(512 << 10, 'd'));
         },
         justStart,
         "Settings value '/GameData/Autosave/Directory' is longer than 4096 characters: it is "
         "ignored and its default used; the file keeps it."},
        {"1 MB of clock text that is no UTF-8", [](PluginSandbox&) {},
         [](HostHarness& host, WatchedHost&) {
             // 1 << 20 is 1048576 bytes; the export still returns 0, because the text is cut, not
             // refused.
             return host.call("_ZANTHDLL_DisplayClockMessage", bytesNotUtf8(1 << 20).c_str(),
                              0) == 0;
         },
         "Clock text of 1048576 bytes cut to its first 64 bytes."},
        {"a port name of 128 KB", [](PluginSandbox&) {},
         [](HostHarness& host, WatchedHost&) {
             // 128 << 10 is 131072 bytes, which the export refuses with 1.
             return host.call("_ZANTHDLL_WriteCOMPortString", bytesNotUtf8(128 << 10).c_str()) ==
                    1;
         },
         "DllConnection::writeComPortString : a host text of 131072 bytes is refused; at most "
         "4095 are taken."},
        {"a host thread calling exports without pause",
         // Each call writes a record at the higher levels.
         [](PluginSandbox& s) { s.setSetting("logging/level", "1"); }, flood,
         "The host sends requests faster than the plug-in handles them"},
    };
    return all;
}

using HostNeverStallsTest = HarnessTest;

// Whatever the plug-in meets, the host's loop goes on: every pump returns within a second, no
// modal window waits for a user, Exit returns, and the log says what happened.
TEST_F(HostNeverStallsTest, TheHostsLoopGoesOnAndTheLogSaysWhy) {
    for (const StallCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // A fresh sandbox per case keeps one case's settings and log out of the next.
        PluginSandbox sandbox;
        c.prepare(sandbox);
        sandbox.keepLoggingMachineWide();
        // The child's int result becomes its exit status, which is why the outcomes are bits. 40
        // seconds is the limit given to the child.
        const int outcome = runInChildProcess(
            [&] {
                HostHarness host(ZM_PLUGIN_LIBRARY);
                WatchedHost watched(host);
                if (host.call("_ZANTHDLL_Init") != 0) {
                    return int(kInitFailed);
                }
                // An action returning false maps to kUnexpectedResult; the later checks are ORed
                // on top of it.
                int result = c.act(host, watched) ? 0 : kUnexpectedResult;
                // The extra half second lets work queued by the action reach the hub while pumps
                // are still timed.
                watched.pumpFor(std::chrono::milliseconds(500));
                result |= watched.stalled() ? kPumpStalled : 0;
                result |= watched.sawModal() ? kModalWindow : 0;
                result |= host.call("_ZANTHDLL_Exit") != 0 ? kExitFailed : 0;
                return result;
            },
            std::chrono::seconds(40));
        EXPECT_EQ(outcome, 0);
        const std::vector<std::string> texts = sandbox.logTexts();
        // Any record that contains the case's text satisfies the check; it need not be the whole
        // record.
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
            return text.find(c.logged) != std::string::npos;
        })) << "no record with: " << c.logged;
    }
}

}  // namespace
