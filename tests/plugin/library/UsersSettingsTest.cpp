#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/HarnessTest.h"
#include "support/ChildProcess.h"

namespace {

using zanthmerlow::testsupport::HostHarness;
using zanthmerlow::testsupport::runInChildProcess;

// A settings file as "group/key" and value.
using Settings = std::map<std::string, std::string>;

Settings readSettings(const std::filesystem::path& file) {
    Settings settings;
    std::ifstream in(file);
    std::string group;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            group = line.substr(1, line.size() - 2) + "/";
        } else if (const std::size_t equals = line.find('='); equals != std::string::npos) {
            settings[group + line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return settings;
}

// One host call, or a run of the host's loop; true when it went as a host expects.
using Step = std::function<bool(HostHarness&)>;

Step call(const char* name) {
    return [name](HostHarness& host) { return host.call(name) == 0; };
}

template <class Argument>
Step call(const char* name, Argument argument) {
    return [name, argument](HostHarness& host) { return host.call(name, argument) == 0; };
}

bool loop(HostHarness& host) {
    host.pumpIdle();
    return true;
}

// What the host's takebacks callback heard, in this (child) process.
std::vector<int> takebacksHeard;
const HostHarness* takebacksHost = nullptr;

// A host that builds on what it hears: the first takebacks call turns auto-rotation on.
int turnRotationOnWhenHearingTakebacks(int allowed) {
    takebacksHeard.push_back(allowed);
    if (takebacksHeard.size() == 1) {
        takebacksHost->call("_ZANTHDLL_SetAutoRotation", 1);
    }
    return 0;
}

bool registerRotatingTakebacksCallback(HostHarness& host) {
    takebacksHost = &host;
    return host.call("_ZANTHDLL_RegisterAllowTakebacksChangedFunc",
                     &turnRotationOnWhenHearingTakebacks) == 0;
}

// Every takebacks call carried the value the host had set.
Step heardOnlyTakebacks(int allowed) {
    return [allowed](HostHarness&) {
        return !takebacksHeard.empty() &&
               std::all_of(takebacksHeard.begin(), takebacksHeard.end(),
                           [allowed](int heard) { return heard == allowed; });
    };
}

// A host's calls, and the values of the user's settings file they change.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
    Settings changed;
};

class UsersSettingsTest : public HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // A user's choices, none of them the built-in default or a page's start value.
        users_ = {
            {"GameData/Autosave/Active", "1"},
            {"GameData/Autosave/Directory", sandbox_.folder("games").string()},
            {"GameData/StableTimeMs", "600"},
            {"GameData/OutputTakebacks", "1"},
            {"GameData/Reconstructor/AutoRotate", "0"},
            {"GameData/Reconstructor/UseSetup", "1"},
            {"GameData/Announcements/ZanthQuarnSettings/AnnounceMoves", "0"},
            {"GameData/Announcements/ZanthQuarnSettings/beepDurationAfterOwnMove", "777"},
            {"GameData/Announcements/VoiceSettings/Enabled", "0"},
            {"PortName", sandbox_.folder("ports").string() + "/ttyUSB7"},
        };
    }

    // Writes the user's file afresh; what it holds then, the log settings included.
    Settings writeUsersFile() {
        for (const auto& [key, value] : users_) {
            sandbox_.setSetting(key, value);
        }
        return readSettings(sandbox_.settingsFile());
    }

    Settings users_;
};

// Whatever a host calls right after Init, and however quickly it starts and stops, the user's
// settings file keeps every value the host did not change.
TEST_F(UsersSettingsTest, AHostChangesOnlyWhatItAsksFor) {
    const std::string otherPort = sandbox_.folder("ports").string() + "/ttyACM3";
    const std::vector<Sequence> sequences = {
        {"a settings export right after Init",
         {call("_ZANTHDLL_Init"), call("_ZANTHDLL_AllowTakebacks", 0), loop,
          call("_ZANTHDLL_Exit")},
         {{"GameData/OutputTakebacks", "0"}}},
        {"Init and Exit before the loop ran", {call("_ZANTHDLL_Init"), call("_ZANTHDLL_Exit")}, {}},
        {"Init, Exit, Init and a settings export",
         {call("_ZANTHDLL_Init"), call("_ZANTHDLL_Exit"), call("_ZANTHDLL_Init"),
          call("_ZANTHDLL_SetAutoRotation", 1), loop, call("_ZANTHDLL_Exit")},
         {{"GameData/Reconstructor/AutoRotate", "1"}}},
        {"an implicit start by a settings export after Exit",
         {call("_ZANTHDLL_Init"), loop, call("_ZANTHDLL_Exit"),
          call("_ZANTHDLL_SetAutoRotation", 1), loop, call("_ZANTHDLL_Exit")},
         {{"GameData/Reconstructor/AutoRotate", "1"}}},
        {"a port for the session, then a disconnect",
         {call("_ZANTHDLL_Init"), call("_ZANTHDLL_WriteCOMPortString", otherPort.c_str()), loop,
          call("_ZANTHDLL_WriteCOMPort", 999), loop, call("_ZANTHDLL_Exit")},
         {}},
        {"settings exports right before Exit",
         {call("_ZANTHDLL_Init"), loop, call("_ZANTHDLL_SetAutoRotation", 1),
          call("_ZANTHDLL_AllowTakebacks", 0), call("_ZANTHDLL_Exit")},
         {{"GameData/Reconstructor/AutoRotate", "1"}, {"GameData/OutputTakebacks", "0"}}},
        {"a settings export and Exit before the loop ran",
         {call("_ZANTHDLL_Init"), call("_ZANTHDLL_AllowTakebacks", 0), call("_ZANTHDLL_Exit")},
         {{"GameData/OutputTakebacks", "0"}}},
        {"a settings export from the takebacks callback after one right after Init",
         {call("_ZANTHDLL_Init"), registerRotatingTakebacksCallback,
          call("_ZANTHDLL_AllowTakebacks", 0), loop, heardOnlyTakebacks(0), call("_ZANTHDLL_Exit")},
         {{"GameData/Reconstructor/AutoRotate", "1"}, {"GameData/OutputTakebacks", "0"}}},
    };
    for (const Sequence& sequence : sequences) {
        Settings expected = writeUsersFile();
        for (const auto& [key, value] : sequence.changed) {
            expected[key] = value;
        }
        const int failedStep = runInChildProcess([&] {
            HostHarness host(ZM_PLUGIN_LIBRARY);
            for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
                if (!sequence.steps[i](host)) {
                    return static_cast<int>(i) + 1;
                }
            }
            return 0;
        });
        EXPECT_EQ(failedStep, 0) << sequence.name << ": the step that failed, counted from 1";
        const Settings saved = readSettings(sandbox_.settingsFile());
        std::ostringstream differences;
        for (const auto& [key, value] : expected) {
            const auto found = saved.find(key);
            if (found == saved.end() || found->second != value) {
                differences << "  " << key << "="
                            << (found == saved.end() ? "(none)" : found->second) << " instead of "
                            << value << "\n";
            }
        }
        EXPECT_EQ(differences.str(), "") << sequence.name;
    }
}

using PositionRightAfterInitTest = HarnessTest;

// Right after Init the plug-in already knows its game: a position is read then as a second
// later, and a text that is no position is refused.
TEST_F(PositionRightAfterInitTest, IsTakenAsASecondLater) {
    const char* const start = "rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR";
    ASSERT_EQ(host().call("_ZANTHDLL_Init"), 0);
    EXPECT_EQ(host().call("_ZANTHDLL_WritePosition", start), 0);
    EXPECT_EQ(host().call("_ZANTHDLL_WritePosition", "no position"), 1);
    host().pumpIdle();
    EXPECT_EQ(host().call("_ZANTHDLL_WritePosition", start), 0);
    EXPECT_EQ(host().call("_ZANTHDLL_WritePosition", "no position"), 1);
    host().pumpIdle();
    ASSERT_EQ(host().call("_ZANTHDLL_Exit"), 0);

    std::vector<std::string> goals;
    for (const std::string& text : sandbox_.logTexts()) {
        if (text.rfind("Received goal from DLL", 0) == 0) {
            goals.push_back(text);
        }
    }
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(goals[0], goals[1]);
    EXPECT_EQ(goals[0].find("position is null"), std::string::npos) << goals[0];
    EXPECT_EQ(sandbox_.countLogText("gameCore_ is null, cannot convert position!"), 0u);
}

}  // namespace
