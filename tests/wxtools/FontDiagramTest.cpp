/*
 * Checks FontDiagram_Dll, a panel that shows a game position as one static-text label per diagram
 * line. The tests cover how a diagram text is split into lines, when the labels are created,
 * reused or removed, and how a font whose height is FIT_HEIGHT is fitted to the client area on
 * resize. They also cover how changes are marked against a reference position, the fall back to
 * Unicode symbols when the diagram font is missing, and that a failed diagram leaves the previous
 * one shown. Right clicks on a line reach the parent under the panel's id.
 */
#include "wxtools/FontDiagram_Dll.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/MxnSensorBoard.h"
#include "games/GameCoreMaker.h"
#include "support/GuiSession.h"
#include "support/DiagramWindows.h"

namespace zanthmerlow::wxtools {
namespace {

using base::FontDiagramSettings;
using base::PositionValHandle;
using games::GameCoreMaker;

const FontDiagramSettings MARKED(0, true);

PositionValHandle chess(const std::string& fen) {
    return GameCoreMaker::makeGameCoreByGameType(0).createPositionFromFen(fen, true);
}

PositionValHandle chessStart() {
    return GameCoreMaker::makeGameCoreByGameType(0).createInitialPosition(0);
}

PositionValHandle draughtsStart() {
    return GameCoreMaker::makeGameCoreByGameType(20).createInitialPosition(0);
}

wxFont diagramFont(int pixelHeight, const wxString& face) {
    return wxFont(wxSize(0, pixelHeight), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                  wxFONTWEIGHT_NORMAL, false, face);
}

// Compares against a reference font of the same face built from the pixel height, so both sides go
// through the same pixel-to-point conversion.
bool sameSize(const wxFont& font, int pixelHeight) {
    return font.GetFractionalPointSize() ==
           diagramFont(pixelHeight, font.GetFaceName()).GetFractionalPointSize();
}

class FontDiagramTest : public testsupport::GuiFrameTest {
protected:
    void SetUp() override {
        GuiFrameTest::SetUp();
        if (!IsSkipped()) {
            diagram_ = new FontDiagram_Dll(frame_, 10048);
        }
    }

    // Reads the current label texts in the order getLineTexts holds them.
    std::vector<wxString> labels() const {
        std::vector<wxString> texts;
        for (const auto* label : diagram_->getLineTexts()) {
            texts.push_back(label->GetLabel());
        }
        return texts;
    }

    FontDiagram_Dll* diagram_ = nullptr;
};

// A single trailing line feed ends the last line without adding an empty one, a second one adds
// one empty line, and an empty text gives no lines at all.
TEST(FontDiagramLinesTest, SplitsAtEveryLineFeed) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"ab\ncd\n", {"ab", "cd"}},
        {"ab\ncd\n\n", {"ab", "cd", ""}},
        {"ab\n\ncd", {"ab", "", "cd"}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(FontDiagram_Dll::splitLines(text), lines) << text;
    }
}

TEST_F(FontDiagramTest, PlaceholderStaysUntilTheFirstLines) {
    // Before any lines the panel holds one placeholder child, and a null position keeps it.
    EXPECT_EQ(diagram_->GetChildren().size(), 1u);
    diagram_->showPosition(PositionValHandle(), MARKED);
    EXPECT_EQ(diagram_->GetChildren().size(), 1u);
    EXPECT_TRUE(diagram_->getLineTexts().empty());

    diagram_->showPosition(chessStart(), MARKED);
    EXPECT_EQ(diagram_->getLineTexts().size(), 8u);
    EXPECT_EQ(diagram_->GetChildren().size(), 8u);

    // Once lines have been shown, a null position removes every child, with no placeholder put
    // back.
    diagram_->showPosition(PositionValHandle(), MARKED);
    EXPECT_TRUE(diagram_->getLineTexts().empty());
    EXPECT_TRUE(diagram_->GetChildren().empty());
}

TEST_F(FontDiagramTest, LabelsAreRebuiltOnlyWhenTheLineCountChanges) {
    diagram_->showPosition(chessStart(), MARKED);
    const auto first = diagram_->getLineTexts();
    const auto before = labels();
    // The lone-kings position still gives 8 lines, so the same label objects are kept and only
    // their texts change.
    diagram_->showPosition(chess("8/8/8/8/8/8/8/K6k w - - 0 1"), MARKED);
    EXPECT_EQ(diagram_->getLineTexts(), first);
    EXPECT_NE(labels(), before);

    // With 1 as the first setting the chess start gives 10 lines, and the draughts start with the
    // first setting 0 gives 10 as well.
    diagram_->showPosition(chessStart(), FontDiagramSettings(1, true));
    EXPECT_EQ(diagram_->getLineTexts().size(), 10u);
    diagram_->showPosition(draughtsStart(), MARKED);
    EXPECT_EQ(diagram_->getLineTexts().size(), 10u);
}

TEST_F(FontDiagramTest, FitModeSizesTheFontToTheClientArea) {
    struct Case {
        wxSize client;
        int height;
    };
    // Only a font whose pixel height equals FIT_HEIGHT is fitted; each case pairs a client size
    // with the pixel height that fitFont(10, 10) must give for it.
    diagram_->setDiagramFont(diagramFont(FontDiagram_Dll::FIT_HEIGHT, "DejaVu Sans"));
    for (const Case& c : {Case{{200, 100}, 10}, Case{{30, 30}, 4}, Case{{20000, 20000}, 1000}}) {
        diagram_->SetClientSize(c.client);
        // Asserted so that a size the window did not take stops the case instead of failing the
        // font check.
        ASSERT_EQ(diagram_->GetClientSize(), c.client);
        EXPECT_TRUE(sameSize(diagram_->fitFont(10, 10), c.height)) << c.height;
    }
    // Any other height is used as it is.
    diagram_->setDiagramFont(diagramFont(1001, "DejaVu Sans"));
    EXPECT_TRUE(sameSize(diagram_->fitFont(10, 10), 1001));
}

TEST_F(FontDiagramTest, LinesFollowTheFitOnResizeOnlyInFitMode) {
    diagram_->showPosition(chessStart(), MARKED);
    diagram_->setDiagramFont(diagramFont(FontDiagram_Dll::FIT_HEIGHT, "DejaVu Sans"));
    frame_->SetClientSize(400, 400);
    frame_->SendSizeEvent();
    diagram_->SetSize(160, 80);
    // In fit mode the 160x80 resize refits the line labels to 10 pixels, while after a fixed
    // 30-pixel font a resize leaves them at 30.
    EXPECT_TRUE(sameSize(diagram_->getLineTexts()[0]->GetFont(), 10));

    diagram_->setDiagramFont(diagramFont(30, "DejaVu Sans"));
    diagram_->SetSize(320, 320);
    EXPECT_TRUE(sameSize(diagram_->getLineTexts()[0]->GetFont(), 30));
}

TEST_F(FontDiagramTest, ChangesAreMarkedOnlyAgainstAReferenceOfTheSameGame) {
    const PositionValHandle start = chessStart();
    const PositionValHandle moved =
        chess("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b - - 0 1");
    // A null reference, or a reference from another game such as draughts, marks nothing, so the
    // labels equal the plain diagram.
    diagram_->showPosition(moved, MARKED);
    const auto plain = labels();
    diagram_->showPositionChanges(moved, PositionValHandle(), MARKED);
    EXPECT_EQ(labels(), plain);
    diagram_->showPositionChanges(moved, draughtsStart(), MARKED);
    EXPECT_EQ(labels(), plain);

    // A null position with a reference removes the lines, as showPosition does.
    diagram_->showPositionChanges(PositionValHandle(), start, MARKED);
    EXPECT_TRUE(diagram_->getLineTexts().empty());
}

TEST_F(FontDiagramTest, MissingDiagramFontShowsSymbols) {
    diagram_->setDiagramFont(diagramFont(20, "Chess Merida"));
    // This case needs a machine without the "Chess Merida" face; showsSymbols reports the fall
    // back to Unicode symbols.
    ASSERT_TRUE(diagram_->showsSymbols()) << "the test machine has the diagram font";
    diagram_->showPosition(chessStart(), MARKED);
    // In symbol mode each piece of the back rank is framed by a six-per-em space (U+2006) on each
    // side.
    EXPECT_EQ(labels().front(), wxString::FromUTF8("\u2006♜\u2006\u2006♞\u2006\u2006♝\u2006"
                                                   "\u2006♛\u2006\u2006♚\u2006\u2006♝\u2006"
                                                   "\u2006♞\u2006\u2006♜\u2006"));
    EXPECT_EQ(diagram_->getLineTexts()[0]->GetFont().GetFaceName(), SymbolDiagram::SYMBOL_FACE);

    diagram_->showPosition(draughtsStart(), MARKED);
    EXPECT_NE(labels().front().Find(wxString::FromUTF8("⛂")), wxNOT_FOUND);
}

TEST_F(FontDiagramTest, FittedSymbolsFillTheClientAreaAndGrowWithIt) {
    diagram_->setDiagramFont(
        diagramFont(FontDiagram_Dll::FIT_HEIGHT, chessStart().getGameCore()->getFontName()));
    diagram_->showPosition(chessStart(), MARKED);
    int previous = 0;
    for (const wxSize client : {wxSize(250, 270), wxSize(400, 330), wxSize(650, 560)}) {
        diagram_->SetSize(client);
        const int width = diagram_->getLineTexts().front()->GetBestSize().x;
        const int height = testsupport::linesExtent(*diagram_).y;
        ASSERT_LE(width, client.x);
        ASSERT_LE(height, client.y);
        // The tighter side is filled up to a step of the font sizes.
        EXPECT_GE(std::max(width * 100 / client.x, height * 100 / client.y), 90) << client.x;
        EXPECT_GT(height, previous);
        previous = height;
    }
}

TEST_F(FontDiagramTest, InstalledFontShowsTheGlyphsAsLatin1) {
    diagram_->setDiagramFont(diagramFont(20, "DejaVu Sans Mono"));
    ASSERT_FALSE(diagram_->showsSymbols());
    // The draw piece on a light square is glyph 0xC2.
    base::MxnSensorBoard scan(base::MxnLayout(8, 8), std::vector<base::MxnSensorBoard::Code>(64),
                              6);
    scan.updateField(0, 13);
    diagram_->showPosition(
        GameCoreMaker::makeGameCoreByGameType(0).createPositionFromSensorBoard(scan), MARKED);
    EXPECT_EQ(labels().front(), wxString::FromUTF8("Â+*+*+*+"));
    diagram_->showPosition(chessStart(), FontDiagramSettings(0, false));
    EXPECT_EQ(labels().front(), "tMvWlVmT");
}

TEST_F(FontDiagramTest, FailedDiagramKeepsThePreviousOne) {
    diagram_->showPosition(chessStart(), MARKED);
    const auto before = labels();
    const auto reversi = GameCoreMaker::makeGameCoreByName("Reversi (8x8)");
    // Reversi gets no diagram, so showPosition throws ApplicationException, and the labels from
    // before the throw stay unchanged.
    EXPECT_THROW(diagram_->showPosition(reversi.createInitialPosition(0), MARKED),
                 base::ApplicationException);
    EXPECT_EQ(labels(), before);
}

TEST_F(FontDiagramTest, RightClicksReachTheParentUnderThePanelIdWhileADiagramShows) {
    std::vector<int> ids;
    frame_->Bind(wxEVT_CONTEXT_MENU,
                 [&](wxContextMenuEvent& event) { ids.push_back(event.GetId()); });
    // The event is sent to a line label and reaches the frame with the panel's id 10048, not with
    // the label's own id.
    const auto rightClickOnLine = [&] {
        wxContextMenuEvent event(wxEVT_CONTEXT_MENU, diagram_->getLineTexts()[0]->GetId());
        event.SetEventObject(diagram_->getLineTexts()[0]);
        diagram_->getLineTexts()[0]->GetEventHandler()->ProcessEvent(event);
    };
    diagram_->showPosition(chessStart(), MARKED);
    rightClickOnLine();
    EXPECT_EQ(ids, std::vector<int>{10048});

    wxContextMenuEvent onPanel(wxEVT_CONTEXT_MENU, diagram_->GetId());
    diagram_->GetEventHandler()->ProcessEvent(onPanel);
    EXPECT_EQ(ids, (std::vector<int>{10048, 10048}));

    // After a null position removes the lines, a right click on the panel no longer reaches the
    // frame.
    diagram_->showPosition(PositionValHandle(), MARKED);
    diagram_->GetEventHandler()->ProcessEvent(onPanel);
    EXPECT_EQ(ids.size(), 2u);
}

TEST_F(FontDiagramTest, CanBeCreatedByItsRegisteredName) {
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("FontDiagram_Dll"));
    EXPECT_NE(dynamic_cast<FontDiagram_Dll*>(object.get()), nullptr);
}

}  // namespace
}  // namespace zanthmerlow::wxtools
