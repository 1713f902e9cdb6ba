/*
 * Builds the tester's About and Log dialogs on the shared test frame. It checks the lines the
 * About dialog composes, that logging settings round-trip through the Log tab's controls, and that
 * the Close button ends a modal run with wxID_CANCEL. It also checks that the tester's class names
 * create objects through wx's dynamic class registry.
 */
#include <memory>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include "support/GuiSession.h"
#include "tester/AboutDialog.h"
#include "tester/LogDialog.h"

namespace zanthmerlow::wxtools {
namespace {

using TesterDialogsTest = testsupport::GuiFrameTest;

TEST_F(TesterDialogsTest, AboutDialogShowsTheTesterLines) {
    AboutDialog dialog(frame_, wxID_ANY, "About", wxDefaultPosition, wxSize(450, 250));
    dialog.setInfo("MerlowConnect", "Zanth", "1.2", "Jul 28 2014");
    const wxWindowList& lines = dialog.getAboutPanel()->GetChildren();
    EXPECT_EQ(lines[0]->GetLabel(), "Zanth MerlowConnect 1.2");
    EXPECT_EQ(lines[1]->GetLabel(), "Build: Jul 28 2014 Linux 64-bit wxDLL ");
    EXPECT_EQ(dialog.getAboutPanel()->GetId(), AboutDialog::ID_ABOUT_PAGE);
    EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
}

TEST_F(TesterDialogsTest, LogDialogReturnsWhatItsControlsHold) {
    LogDialog dialog(frame_, 20111, "LogDialog", wxDefaultPosition, wxSize(400, 300));
    dialog.setLoggingSettings(LoggingSettings(4, "/tmp"));
    EXPECT_EQ(dialog.getLogTab()->getLevelChoice()->GetStringSelection(), "High (level 4)");
    EXPECT_EQ(dialog.getLoggingSettings().getLevel(), 4);

    // Selecting index 5 reads back below as level 0, so the level is not simply the index of the
    // choice.
    dialog.getLogTab()->getLevelChoice()->SetSelection(5);
    dialog.getLogTab()->getDirPicker()->SetPath("/var/tmp");
    const LoggingSettings settings = dialog.getLoggingSettings();
    EXPECT_EQ(settings.getLevel(), 0);
    EXPECT_EQ(settings.getDirectory(), "/var/tmp");
}

TEST_F(TesterDialogsTest, LogDialogClosesWithItsCloseButton) {
    LogDialog dialog(frame_, 20111, "Logging", wxDefaultPosition, wxSize(400, 300));
    auto* close = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CLOSE));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetLabelText(), "Close");
    // The click is queued with CallAfter so that it runs inside the modal loop that ShowModal
    // starts; sent before ShowModal, it would be handled before the loop existed and ShowModal
    // would wait for another click.
    dialog.CallAfter([close] {
        wxCommandEvent click(wxEVT_BUTTON, wxID_CLOSE);
        click.SetEventObject(close);
        close->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

// The tester registers the shared panels under its own names.
TEST_F(TesterDialogsTest, ClassesAreCreatedByTheTesterNames) {
    for (const char* name : {"AboutDialog", "LogDialog", "FontDiagram", "AboutPanel", "LogTab"}) {
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(name));
        EXPECT_NE(object, nullptr) << name;
    }
    // In this program the name FontDiagram_Dll is not registered, so the registry answers null.
    EXPECT_EQ(wxCreateDynamicObject("FontDiagram_Dll"), nullptr);
}

}  // namespace
}  // namespace zanthmerlow::wxtools
