/*
 * Checks AboutPanel_Plugin, whose two label children show placeholder texts until
 * TransferDataToWindow composes them from what setInfo stored; setInfo alone changes no label. It
 * also checks that empty fields keep their separating blanks, that UTF-8 text survives, and that
 * the class is created by its registered name.
 */
#include "wxtools/AboutPanel_Plugin.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/GuiSession.h"

namespace zanthmerlow::wxtools {
namespace {

class AboutPanelTest : public testsupport::GuiFrameTest {
protected:
    void SetUp() override {
        GuiFrameTest::SetUp();
        // The page is made only when the GUI session is not skipped, since a skipped test never
        // reaches its body.
        if (!IsSkipped()) {
            page_ = new AboutPanel_Plugin(frame_, 10008);
        }
    }

    // The texts of the two composed lines.
    std::pair<wxString, wxString> lines() const {
        // Takes the first two children as the name line and the build line, in that order.
        const wxWindowList& children = page_->GetChildren();
        return {children[0]->GetLabel(), children[1]->GetLabel()};
    }

    AboutPanel_Plugin* page_ = nullptr;
};

TEST_F(AboutPanelTest, LinesAreComposedAtTheTransfer) {
    EXPECT_EQ(lines().first, "<Name>");
    page_->TransferDataToWindow();
    EXPECT_EQ(lines(), std::make_pair(wxString("<vendor> <name> <version>"),
                                      wxString("Build: <date> Linux 64-bit wxDLL ")));

    page_->setInfo("MerlowPlugin", "Zanth", "2.0.24_Release", "Jul 28 2014");
    EXPECT_EQ(lines().first, "<vendor> <name> <version>");
    page_->TransferDataToWindow();
    EXPECT_EQ(lines(), std::make_pair(wxString("Zanth MerlowPlugin 2.0.24_Release"),
                                      wxString("Build: Jul 28 2014 Linux 64-bit wxDLL ")));
}

TEST_F(AboutPanelTest, TextsKeepTheirBlanksAndTheirUtf8) {
    page_->setInfo(
        "Pr\xC3\xBC"
        "fer",
        "", "1.2", "");
    // With an empty vendor the name line starts with a blank, and an empty date leaves two blanks
    // after "Build:".
    page_->TransferDataToWindow();
    EXPECT_EQ(lines(), std::make_pair(wxString::FromUTF8(" Pr\u00FCfer 1.2"),
                                      wxString("Build:  Linux 64-bit wxDLL ")));
}

TEST_F(AboutPanelTest, CanBeCreatedByItsRegisteredName) {
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("AboutPanel_Plugin"));
    EXPECT_NE(dynamic_cast<AboutPanel_Plugin*>(object.get()), nullptr);
}

}  // namespace
}  // namespace zanthmerlow::wxtools
