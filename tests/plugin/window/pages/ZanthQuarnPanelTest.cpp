/*
 * Tests a wxWidgets settings page that puts a ZanthQuarnSettings value into spin controls, check
 * boxes, a piece translation grid and a clock label, and builds one back from them. Each test gets
 * a new page on the fixture's frame. Most tests make a round trip: setZanthQuarnSettings and then
 * getZanthQuarnSettings. Others edit grid cells or send a button event, then read the table the
 * page derives from the grid.
 */
#include "plugin/window/pages/ZanthQuarnPanel.h"

#include <map>
#include <string>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/spinctrl.h>

#include "support/PageTest.h"

namespace {

using zanthmerlow::base::CoordinateFormat;
using zanthmerlow::base::NotationFormat;
using zanthmerlow::base::ZanthQuarnSettings;
namespace pt = boost::posix_time;

// The four beep durations differ by one millisecond each, so a round trip that mixed up two of
// them would fail; with 250 they are 250, 251, 252 and 253, in the getter order checked below.
ZanthQuarnSettings settingsWith(ZanthQuarnSettings::PieceTranslationTable table,
                                int beepMs = 100, bool wrongMoveBeep = true) {
    return ZanthQuarnSettings(true, false, NotationFormat::Long, CoordinateFormat::NumericAuto,
                              true, false, true, wrongMoveBeep, false, pt::milliseconds(beepMs),
                              pt::milliseconds(beepMs + 1), pt::milliseconds(beepMs + 2),
                              pt::milliseconds(beepMs + 3), std::move(table));
}

class ZanthQuarnPanelTest : public zanthmerlow::testsupport::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // If the base SetUp skips the test, gtest runs no test body, and page_ stays null.
        if (!IsSkipped()) {
            page_ = new ZanthQuarnPanel(frame_);
        }
    }

    // The index selects an entry of BEEP_SPIN_IDS, so it must lie inside that array; the cast
    // assumes that id belongs to a wxSpinCtrl.
    wxSpinCtrl* spin(int index) const {
        return static_cast<wxSpinCtrl*>(page_->FindWindow(ZanthQuarnPanel::BEEP_SPIN_IDS[index]));
    }

    void setCell(int row, int column, const char* text) {
        page_->getTranslationGrid()->SetCellValue(row, column, text);
    }

    // The label is converted to UTF-8 so that it can be compared with std::string literals.
    std::string clockText() const {
        return std::string(page_->getCurrentClockText()->GetLabel().utf8_str());
    }

    ZanthQuarnPanel* page_ = nullptr;
};

TEST_F(ZanthQuarnPanelTest, AFreshPageReadsBackTheInitialControls) {
    const ZanthQuarnSettings read = page_->getZanthQuarnSettings();
    // This equality holds although the page reads back 100 ms while a default ZanthQuarnSettings
    // puts 50 ms into the own-move control (next test), so the comparison does not cover the beep
    // durations.
    EXPECT_EQ(read, ZanthQuarnSettings());
    EXPECT_EQ(read.getBeepDurationBeforeOpponentMove(), pt::milliseconds(100));
    EXPECT_EQ(read.getBeepDurationAfterOwnMove(), pt::milliseconds(100));
}

TEST_F(ZanthQuarnPanelTest, SettingsTravelThroughThePageUnchanged) {
    const ZanthQuarnSettings settings = settingsWith({{'N', "S"}, {'B', "L"}}, 250);
    page_->setZanthQuarnSettings(settings);
    const ZanthQuarnSettings read = page_->getZanthQuarnSettings();
    EXPECT_EQ(read, settings);
    EXPECT_EQ(read.getBeepDurationBeforeOpponentMove(), pt::milliseconds(250));
    EXPECT_EQ(read.getBeepDurationAfterOpponentMove(), pt::milliseconds(251));
    EXPECT_EQ(read.getBeepDurationAfterWrongOpponentMove(), pt::milliseconds(252));
    EXPECT_EQ(read.getBeepDurationAfterOwnMove(), pt::milliseconds(253));
    // The check boxes are found by fixed window ids; with the flags of settingsWith, one must read
    // set and the other clear.
    EXPECT_TRUE(static_cast<wxCheckBox*>(page_->FindWindow(10070))->GetValue());
    EXPECT_FALSE(static_cast<wxCheckBox*>(page_->FindWindow(10056))->GetValue());
}

// Setting must write the durations even when the incoming value compares equal to what the page
// already shows; skipping on equality would leave the 100 ms controls untouched.
TEST_F(ZanthQuarnPanelTest, StoredBeepDurationsReachTheControlsAlthoughTheyCompareEqual) {
    const ZanthQuarnSettings stored = ZanthQuarnSettings();
    ASSERT_EQ(stored, page_->getZanthQuarnSettings());
    page_->setZanthQuarnSettings(stored);
    EXPECT_EQ(spin(0)->GetValue(), 200);
    EXPECT_EQ(spin(2)->GetValue(), 1000);
    EXPECT_EQ(spin(3)->GetValue(), 50);
    EXPECT_EQ(page_->getZanthQuarnSettings().getBeepDurationAfterOwnMove(), pt::milliseconds(50));
}

TEST_F(ZanthQuarnPanelTest, TranslationGridGrowsButNeverShrinks) {
    ZanthQuarnSettings::PieceTranslationTable eight;
    // Iterating a std::string gives the eight letters and no trailing null, so the table maps K to
    // "Kx" and so on through q to "qx".
    for (char key : std::string("KQRBNPkq")) {
        eight[key] = std::string(1, key) + "x";
    }
    page_->setZanthQuarnSettings(settingsWith(eight));
    EXPECT_EQ(page_->getTranslationGrid()->GetNumberRows(), 8);
    const ZanthQuarnSettings::PieceTranslationTable three = {{'K', "C"}, {'Q', "D"}, {'R', "T"}};
    // The smaller table must clear rows 3 to 7 instead of removing them, and the read-back table
    // holds only the three filled rows.
    page_->setZanthQuarnSettings(settingsWith(three));
    EXPECT_EQ(page_->getTranslationGrid()->GetNumberRows(), 8);
    EXPECT_EQ(page_->getTranslationGrid()->GetCellValue(3, 0), "");
    EXPECT_EQ(page_->getZanthQuarnSettings().getPieceTranslationTable(), three);
}

// The key is the first character of column 0: "Nx" in row 2 keys N again and replaces row 0's "S"
// with "T". Row 3 keeps B with an empty value. Row 4 has no key, so its text is dropped.
TEST_F(ZanthQuarnPanelTest, GridRowsCountByTheirFirstCharacterAndTheLowerRowWins) {
    setCell(0, 0, "N");
    setCell(0, 1, "S");
    setCell(2, 0, "Nx");
    setCell(2, 1, "T");
    setCell(3, 0, "B");
    setCell(4, 1, "ignored");
    const ZanthQuarnSettings::PieceTranslationTable expected = {{'N', "T"}, {'B', ""}};
    EXPECT_EQ(page_->getZanthQuarnSettings().getPieceTranslationTable(), expected);
    wxCommandEvent addRow(wxEVT_BUTTON, ZanthQuarnPanel::ID_ADD_ROW);
    // ProcessEvent runs the page's handler at once, so the row count can be checked on the next
    // line.
    page_->GetEventHandler()->ProcessEvent(addRow);
    EXPECT_EQ(page_->getTranslationGrid()->GetNumberRows(), 7);
}

// Microseconds are cut down to whole milliseconds: 2700 shows as "2 ms", 250000 as "250 ms". 999
// and 0 both give 0 ms, and then the label shows the move alone.
TEST_F(ZanthQuarnPanelTest, CurrentClockTextShowsWholeMilliseconds) {
    const std::map<long, std::string> cases = {
        {0, "e2e4"}, {999, "e2e4"}, {2700, "e2e4 for 2 ms"}, {250000, "e2e4 for 250 ms"}};
    for (const auto& [microseconds, shown] : cases) {
        page_->setCurrentClockText("e2e4", pt::microseconds(microseconds));
        EXPECT_EQ(clockText(), shown) << microseconds;
    }
    EXPECT_EQ(page_->getCurrentClockText()->GetId(), 10053);
}

}  // namespace
