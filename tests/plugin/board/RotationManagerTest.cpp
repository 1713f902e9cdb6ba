/*
 * Checks the rotation manager, which posts scans, clock data and clock settings corrected for a
 * turned board, all under its own id. The orientation is stored in a config store under a
 * temporary XDG_CONFIG_HOME, so each test starts with nothing stored. The manager reads the stored
 * orientation when it is built and writes it only when destroyed. With auto-rotation on in the
 * game data settings, a scan showing the begin position sets the orientation from whichever side
 * it is seen.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/config.h>

#include "BoardScans.h"
#include "HubEventTexts.h"
#include "base/ApplicationException.h"
#include "base/TempDir.h"
#include "platform/ConfigStore.h"
#include "plugin/EnvironmentGuard.h"
#include "plugin/board/RotationManager.h"
#include "wxtools/HubEvents.h"

namespace zanthmerlow::plugintest {
namespace {

using base::PositionValHandle;
using boost::posix_time::minutes;

class RotationManagerTest : public ::testing::Test {
protected:
    static std::shared_ptr<wxConfigBase> store() {
        return platform::openConfigStore("Zanth", "MerlowPlugin");
    }
    // The default -1 shows that nothing has been stored yet, distinct from the 0 or 1 the manager
    // writes.
    static long storedRotated() { return store()->ReadLong("Rotated", -1); }
    static void storeRotated(long value) { store()->Write("Rotated", value); }

    static base::GameDataSettings autoRotate(bool on) {
        base::GameDataSettings settings = base::GameDataSettings::getDefault();
        settings.getReconstructorSettings().setAutoRotate(on);
        return settings;
    }
    // The position of the last corrected scan.
    PositionValHandle lastCorrected() {
        // Only the newest posted event is checked, and it must carry the rotation manager's id.
        const auto& event = static_cast<const wxtools::PositionEvent&>(*eventsIn(posted_).back());
        EXPECT_EQ(event.GetId(), wxtools::ID_ROTATION_MANAGER);
        return event.getPosition();
    }

    base::TempDir configHome_;
    // Declared after configHome_, so the directory exists before the guard points the variable at
    // it for the test's lifetime.
    EnvironmentGuard xdgConfigHome_{"XDG_CONFIG_HOME", configHome_.path()};
    base::GameCoreRefHandle core_ = chessCore();
    testsupport::EventRecorder posted_;
};

TEST_F(RotationManagerTest, StoredOrientationTurnsTheFirstScan) {
    // Stored before the manager is built, because the stored orientation is what turns the very
    // first scan.
    storeRotated(1);
    RotationManager manager(posted_.sink());
    ChessBoardScan board;
    board.turn();
    // The turned begin position comes out as the plain begin position, and the stable flag 1 is
    // kept.
    manager.originalScanReceived(board.position(core_), 1);
    EXPECT_TRUE(lastCorrected().isInitialPosition());
    EXPECT_EQ(summariesIn(posted_).back(), "POSITION 909 stable");
}

TEST_F(RotationManagerTest, AutoRotationFollowsTheBeginPositionFromEitherSide) {
    RotationManager manager(posted_.sink());
    manager.setGameDataSettings(autoRotate(true));
    ChessBoardScan board;
    board.turn();
    // Auto-rotation recognizes the begin position from the other side and turns this same scan at
    // once.
    manager.originalScanReceived(board.position(core_), 0);
    EXPECT_TRUE(lastCorrected().isInitialPosition()) << "turned at once";

    board.apply("a1a3");  // as the board lies: a piece of Black's moves
    manager.originalScanReceived(board.position(core_), 0);
    EXPECT_FALSE(lastCorrected().isInitialPosition());
    // Once the begin position is gone, the corrected scan equals the raw scan rotated, so the
    // orientation persists.
    EXPECT_EQ(lastCorrected(), [&] {
        PositionValHandle turned = board.position(core_);
        turned.rotate();
        return turned;
    }()) << "still rotated";

    // The begin position seen from White's side sets the orientation back, and the scan passes
    // unchanged.
    board.apply("start");
    manager.originalScanReceived(board.position(core_), 1);
    EXPECT_TRUE(lastCorrected().isInitialPosition());
    EXPECT_EQ(lastCorrected(), board.position(core_)) << "back to White's side";
}

TEST_F(RotationManagerTest, WithoutAutoRotationTheBeginPositionChangesNothing) {
    RotationManager manager(posted_.sink());
    ChessBoardScan board;
    board.turn();
    manager.originalScanReceived(board.position(core_), 0);
    // Without auto-rotation nothing turns, so the begin position stays as the turned board lies.
    EXPECT_FALSE(lastCorrected().isInitialPosition());
}

TEST_F(RotationManagerTest, NullScanPassesWithItsFlag) {
    storeRotated(1);
    RotationManager manager(posted_.sink());
    manager.setGameDataSettings(autoRotate(true));
    // Both sources of rotation are on, yet a null scan passes through null with its stable flag.
    manager.originalScanReceived(PositionValHandle(), 1);
    EXPECT_EQ(summariesIn(posted_), (std::vector<std::string>{"POSITION 909 stable null"}));
}

TEST_F(RotationManagerTest, ToggleIsStoredOnlyAtShutDown) {
    {
        RotationManager manager(posted_.sink());
        // Three flips from the unstored orientation end at 1, yet nothing is written until the
        // manager goes out of scope.
        manager.flipRotated();
        manager.flipRotated();
        manager.flipRotated();
        EXPECT_EQ(storedRotated(), -1);
    }
    EXPECT_EQ(storedRotated(), 1);
    {
        RotationManager manager(posted_.sink());
        // Built from the stored 1, one flip gives 0, which is written when this manager is
        // destroyed.
        manager.flipRotated();
    }
    EXPECT_EQ(storedRotated(), 0);
}

TEST_F(RotationManagerTest, RotatedClockAndClockSettingSwapSides) {
    storeRotated(1);
    RotationManager manager(posted_.sink());
    // With the stored orientation turned, the posted setting must match one with its sides
    // swapped. The two are compared through toString.
    const tolven::SetNRun setting(minutes(5), minutes(3), true, false, false, false);
    manager.originalSetNRunReceived(setting);
    tolven::SetNRun swapped = setting;
    swapped.swapSides();
    const auto& setNRunEvent = static_cast<const wxtools::SetNRunEvent&>(*eventsIn(posted_).at(0));
    EXPECT_EQ(setNRunEvent.getSetNRun().toString(), swapped.toString());

    const base::BwTimeClock left(true, minutes(7), 1, 0, 0, 0);
    const base::BwTimeClock right(true, minutes(2), 1, 0, 0, 0);
    // The left and right clocks come out exchanged.
    manager.originalClockReceived(
        base::ClockData(left, right, true, true, true, false, true, false, true));
    const auto corrected =
        static_cast<const wxtools::ClockDataEvent&>(*eventsIn(posted_).at(1)).getClockData();
    EXPECT_EQ(corrected.getLeftClock(), right);
    EXPECT_EQ(corrected.getRightClock(), left);
    EXPECT_EQ(summariesIn(posted_), (std::vector<std::string>{"SET_N_RUN 909", "CLOCK_DATA 909"}));
}

TEST_F(RotationManagerTest, ARefusedScanThrowsWhileClockDataIsDropped) {
    // The two clock calls must return normally even though the sink refuses. Only the scan's
    // refusal is rethrown, prefixed with the notify's name.
    RotationManager manager(refusingSink());
    manager.originalClockReceived(base::ClockData());
    manager.originalSetNRunReceived(
        tolven::SetNRun(minutes(1), minutes(1), true, true, false, false));
    try {
        manager.originalScanReceived(PositionValHandle(), 0);
        FAIL() << "no exception";
    } catch (const base::ApplicationException& e) {
        EXPECT_EQ(e.getMessage(),
                  "RotationManager::notifyCorrectedScan : Heart::MyQueueEvent : Heart is not "
                  "initialized!");
    }
}

}  // namespace
}  // namespace zanthmerlow::plugintest
