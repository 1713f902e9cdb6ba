/*
 * Drives BoardPanel, a page that draws a diagram from scan, key and goal positions and shows two
 * clock texts, inside the fixture's frame and wx event loop. Positions go in through ScanReceived,
 * KeyReceived and GoalReceived. Each expected diagram is built with toFontDiagram from the same
 * positions, so the tests check which positions the page combines and when, not the drawing
 * itself. Drawing is deferred: drawn() pumps events until isDiagramCurrent is true, and a page not
 * on screen draws nothing. Further tests cover the font-size combobox, copy sources and menu,
 * clock texts, the rotate button and a simulated board.
 */
#include "plugin/window/pages/BoardPanel.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/notebook.h>

#include "base/ApplicationException.h"
#include "games/GameCoreMaker.h"
#include "support/BoardLinkHarness.h"
#include "support/DiagramWindows.h"
#include "support/PageTest.h"
#include "wxtools/HubEventTypes.h"

namespace {

using zanthmerlow::base::BwTimeClock;
using zanthmerlow::base::ClockData;
using zanthmerlow::base::FontDiagramSettings;
using zanthmerlow::base::GameCoreRefHandle;
using zanthmerlow::base::PositionValHandle;
using zanthmerlow::games::GameCoreMaker;
using zanthmerlow::testsupport::BoardLinkHarness;
using zanthmerlow::testsupport::dispatchUntil;
namespace pt = boost::posix_time;

// The diagram settings the page is expected to draw with; every expected text below is built from
// them.
const FontDiagramSettings MARKED(0, true);
constexpr const char* START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* AFTER_E4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";

// Each call makes a new core for game type 0; the check at the end of the game-mismatch test
// relies on such cores comparing equal with ==.
GameCoreRefHandle chessCore() {
    return GameCoreMaker::makeGameCoreByGameType(0);
}

PositionValHandle chess(const std::string& fen) {
    return chessCore().createPositionFromFen(fen, true);
}

// A position from a different game type than chess(), used to show that positions not matching the
// scan's game are dropped.
PositionValHandle draughtsStart() {
    return GameCoreMaker::makeGameCoreByGameType(20).createInitialPosition(0);
}

// Only validity and time vary; the four trailing values stay zero.
BwTimeClock side(bool valid, int seconds) {
    return BwTimeClock(valid, pt::seconds(seconds), 0, 0, 0, 0);
}

// White holds 65 s and black 3725 s, so a valid side reads 0:01:05 or 1:02:05; the last argument
// is whether the clock is connected.
ClockData clock(bool whiteValid, bool blackValid, bool connected) {
    return ClockData(side(whiteValid, 65), side(blackValid, 3725), true, true, true, false, true,
                     false, connected);
}

class BoardPanelTest : public zanthmerlow::testsupport::PageTest {
protected:
    // The page is built only when the base setup did not skip, so page_ stays null in a skipped
    // test.
    void SetUp() override {
        PageTest::SetUp();
        if (!IsSkipped()) {
            page_ = new BoardPanel(frame_);
        }
    }

    const std::string& shown() const { return page_->getDiagram()->getDiagramText(); }

    // The page is drawn only while it is on screen.
    void showPage() {
        zanthmerlow::testsupport::showAtBottomRight(frame_);
        ASSERT_TRUE(dispatchUntil([&] { return page_->IsShownOnScreen(); }));
    }

    // The diagram once the page has drawn what it was given.
    const std::string& drawn() const {
        // EXPECT rather than ASSERT because gtest's ASSERT cannot be used in a function that
        // returns a value; on timeout the current text is still returned.
        EXPECT_TRUE(dispatchUntil([&] { return page_->isDiagramCurrent(); }));
        return shown();
    }

    BoardPanel* page_ = nullptr;
};

TEST(BoardPanelFontSizeTest, ComboboxTextsGiveClampedSizes) {
    // "Fit" gives 1000, while "fit", "12pt" and "" give 20; numbers are clamped to 4..200, so
    // "250" and "999" give 200 and "-5" gives 4, but exactly "1000" passes.
    const std::vector<std::pair<const char*, int>> cases = {
        {"Fit", 1000}, {"fit", 20}, {"3", 4},    {"4", 4},   {"36", 36}, {"200", 200},
        {"250", 200},  {"1000", 1000}, {"999", 200}, {"12pt", 20}, {"", 20}, {"-5", 4}};
    for (const auto& [text, size] : cases) {
        EXPECT_EQ(BoardPanel::parseFontSize(text), size) << text;
    }
}

TEST_F(BoardPanelTest, TheGoalIsMarkedUntilItIsWithdrawn) {
    showPage();
    const PositionValHandle scan = chess(START);
    const PositionValHandle goal = chess(AFTER_E4);
    page_->ScanReceived(scan, true);
    page_->KeyReceived(scan);
    page_->GoalReceived(goal);
    // With scan, key and goal set, the goal is drawn marked against the scan and the key, here the
    // same position.
    EXPECT_EQ(drawn(), goal.toFontDiagram(MARKED, scan, scan));

    // An empty handle withdraws the goal. The new scan is then drawn against scan, which was both
    // the first scan and the key, so this case does not tell those two apart.
    page_->GoalReceived(PositionValHandle());
    const PositionValHandle moved = chess(AFTER_E4);
    page_->ScanReceived(moved, false);
    EXPECT_EQ(drawn(), moved.toFontDiagram(MARKED, scan));
    // The plain diagram without a comparison position must differ, so the check above really
    // depends on the earlier position.
    EXPECT_NE(shown(), moved.toFontDiagram(MARKED));
}

TEST_F(BoardPanelTest, APageOutOfSightDrawsNothingAndShowsEveryScanAndGoalWhenSelected) {
    // The page in a notebook as in the window, another page selected and the window hidden.
    auto* book = new wxNotebook(frame_, wxID_ANY);
    // The fixture's page is replaced by one inside a notebook, so the notebook selection decides
    // whether the page is visible.
    page_->Destroy();
    page_ = new BoardPanel(book);
    book->AddPage(page_, "Board");
    book->AddPage(new wxPanel(book), "Other");
    book->SetSelection(1);
    const PositionValHandle key = chess(START);
    const PositionValHandle goal =
        chess("rnbqkbnr/pppppppp/8/8/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 1");
    page_->ScanReceived(key, true);
    page_->KeyReceived(key);
    page_->ScanReceived(chess(AFTER_E4), false);
    page_->GoalReceived(goal);
    dispatchPending();
    // Hidden and unselected, the page has produced neither diagram text nor line texts, even after
    // pending events run.
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(page_->getDiagram()->getLineTexts().empty());

    // Shown on another page: still nothing to draw.
    zanthmerlow::testsupport::showAtBottomRight(frame_);
    ASSERT_TRUE(dispatchUntil([&] { return book->IsShownOnScreen(); }));
    dispatchPending();
    // The window is on screen but page 1 is selected, so the diagram is still not current.
    EXPECT_FALSE(page_->isDiagramCurrent());

    book->SetSelection(0);
    // Everything received while hidden is drawn at once: the goal against the last scan and the
    // key.
    const std::string expected = goal.toFontDiagram(MARKED, chess(AFTER_E4), key);
    ASSERT_TRUE(dispatchUntil([&] { return shown() == expected; }));
    // On screen, a scan shows within frames.
    page_->GoalReceived(PositionValHandle());
    // With the goal withdrawn, the former goal arrives as a scan and is drawn against the key.
    page_->ScanReceived(goal, false);
    EXPECT_TRUE(dispatchUntil([&] { return shown() == goal.toFontDiagram(MARKED, key); }));
}

TEST_F(BoardPanelTest, PositionsOfAnotherGameThanTheScanAreDropped) {
    showPage();
    page_->GoalReceived(draughtsStart());
    // A goal that arrives before any scan is drawn against empty handles.
    EXPECT_EQ(drawn(), draughtsStart().toFontDiagram(MARKED, PositionValHandle(), PositionValHandle()));
    const PositionValHandle scan = chess(START);
    page_->ScanReceived(scan, true);
    EXPECT_EQ(drawn(), scan.toFontDiagram(MARKED));
    // Key and goal of another game than the current scan are dropped: the diagram stays the scan
    // alone and the FEN source keeps the scan's core.
    page_->KeyReceived(draughtsStart());
    page_->GoalReceived(draughtsStart());
    EXPECT_EQ(drawn(), scan.toFontDiagram(MARKED));
    EXPECT_TRUE(page_->fenSource().getGameCore() == chessCore());
}

TEST_F(BoardPanelTest, ClockTextsFollowTheValidSides) {
    page_->TransferDataToWindow();
    // Before any clock data the white text is "?".
    EXPECT_EQ(page_->getWhiteClockText(), "?");
    // Only the valid side gets a time; the invalid white side keeps "?".
    page_->ClockDataUpdated(clock(false, true, true));
    EXPECT_EQ(page_->getWhiteClockText(), "?");
    EXPECT_EQ(page_->getBlackClockText(), "1:02:05");
    page_->ClockDataUpdated(clock(true, true, true));
    EXPECT_EQ(page_->getWhiteClockText(), "0:01:05");

    // A valid reading from a clock that is not connected carries no times and raises nothing.
    EXPECT_NO_THROW(page_->ClockDataUpdated(clock(true, true, false)));
    EXPECT_EQ(page_->getWhiteClockText(), "-:--:--");
    EXPECT_EQ(page_->getBlackClockText(), "-:--:--");
}

TEST_F(BoardPanelTest, ALostBoardClearsTheScanAndClocksButKeepsTheGoal) {
    showPage();
    const PositionValHandle goal = chess(AFTER_E4);
    page_->ScanReceived(chess(START), true);
    page_->GoalReceived(goal);
    page_->ClockDataUpdated(clock(true, true, true));
    // A default BoardStatus resets the clocks to dashes and clears the scan. The kept goal is then
    // drawn against empty handles, and no diagram menu is offered.
    page_->BoardStatusUpdated(zanthmerlow::tolven::BoardStatus());
    EXPECT_EQ(page_->getWhiteClockText(), "-:--:--");
    EXPECT_EQ(drawn(), goal.toFontDiagram(MARKED, PositionValHandle(), PositionValHandle()));
    EXPECT_TRUE(page_->createDiagramMenu() == nullptr);

    // A game core change also clears the goal, leaving nothing to draw or copy.
    page_->GameCoreChanged(chessCore());
    EXPECT_EQ(drawn(), "");
    EXPECT_TRUE(page_->fenSource().isNull());
    EXPECT_TRUE(page_->diagramTextSource().isNull());
}

TEST_F(BoardPanelTest, CopySourcesAndTheContextMenu) {
    EXPECT_TRUE(page_->createDiagramMenu() == nullptr);
    const PositionValHandle scan = chess(START);
    page_->ScanReceived(scan, true);
    page_->KeyReceived(chess(AFTER_E4));
    // A key that does not match the scan: the scan is copied.
    EXPECT_EQ(page_->fenSource().toString(), scan.toString());
    // A key matching the scan becomes the FEN source.
    page_->KeyReceived(chess(START));
    EXPECT_EQ(page_->fenSource().toString(), chess(START).toString());
    // A goal takes precedence for both the FEN and the diagram-text source.
    page_->GoalReceived(chess(AFTER_E4));
    EXPECT_EQ(page_->fenSource().toString(), chess(AFTER_E4).toString());
    EXPECT_EQ(page_->diagramTextSource().toString(), chess(AFTER_E4).toString());

    const auto menu = page_->createDiagramMenu();
    ASSERT_TRUE(menu != nullptr);
    EXPECT_EQ(menu->GetLabelText(BoardPanel::ID_COPY_FEN), "Copy FEN");
    EXPECT_EQ(menu->GetLabelText(BoardPanel::ID_COPY_DIAGRAM_TEXT),
              "Copy diagram text (use font 'Chess Merida')");

    // A game without a diagram font cannot be drawn and offers no menu; the failed draw is
    // the page's own, the caller goes on.
    showPage();
    ASSERT_FALSE(drawn().empty());
    const auto reversi = GameCoreMaker::makeGameCoreByName("Reversi (8x8)");
    EXPECT_NO_THROW(page_->ScanReceived(reversi.createInitialPosition(0), true));
    EXPECT_TRUE(page_->createDiagramMenu() == nullptr);
    // The page still becomes current after its failed draw.
    EXPECT_TRUE(dispatchUntil([&] { return page_->isDiagramCurrent(); }));
}

TEST_F(BoardPanelTest, RotateQueuesTheToggleForTheHub) {
    std::vector<int> ids;
    frame_->Bind(zanthmerlow::wxtools::TOGGLE_ROTATED_EVENT,
                 [&](wxCommandEvent& event) { ids.push_back(event.GetId()); });
    // The click posts a TOGGLE_ROTATED_EVENT with id 10011, which reaches the frame's handler only
    // once pending events are dispatched.
    wxCommandEvent click(wxEVT_BUTTON, BoardPanel::ID_ROTATE);
    page_->GetEventHandler()->ProcessEvent(click);
    dispatchPending();
    EXPECT_EQ(ids, std::vector<int>{10011});
}

TEST_F(BoardPanelTest, FontSizeChangesWaitWhileThePageIsHidden) {
    auto* box = static_cast<wxComboBox*>(page_->FindWindow(BoardPanel::ID_FONT_SIZE));
    page_->TransferDataToWindow();
    EXPECT_EQ(box->GetValue(), "Fit");
    // While the page is hidden, a typed size is not applied; getFontSize stays 1000, the "Fit"
    // value.
    box->SetValue("36");
    EXPECT_EQ(page_->getFontSize(), 1000);

    frame_->Show();
    ASSERT_TRUE(dispatchUntil([&] { return page_->IsShownOnScreen(); }));
    // Once visible, an out-of-range entry is clamped to 200, and TransferDataToWindow writes the
    // clamped value back into the box.
    box->SetValue("300");
    EXPECT_EQ(page_->getFontSize(), 200);
    page_->TransferDataToWindow();
    EXPECT_EQ(box->GetValue(), "200");
}

TEST_F(BoardPanelTest, TheDiagramFollowsTheSimulatedBoard) {
    showPage();
    BoardLinkHarness link;
    link.simulator().setSquares(zanthmerlow::tolven::sim::BoardSimulator::chessStartPosition());
    const GameCoreRefHandle core = chessCore();
    // Pumps the harness and feeds every scan report to the page until the shown diagram equals the
    // expected position.
    const auto diagramBecomes = [&](const std::string& fen) {
        const std::string expected = chess(fen).toFontDiagram(MARKED);
        return dispatchUntil([&] {
            link.deliver([&](const BoardLinkHarness::Report& report) {
                if (report.scan) {
                    page_->ScanReceived(core.createPositionFromSensorBoard(*report.scan), false);
                }
            });
            return shown() == expected;
        });
    };
    link.connect();
    ASSERT_TRUE(diagramBecomes(START));
    // The scripted move must make the diagram show AFTER_E4.
    link.simulator().runScript({zanthmerlow::tolven::sim::SimStep::move(52, 36)});
    EXPECT_TRUE(diagramBecomes(AFTER_E4));
}

}  // namespace
