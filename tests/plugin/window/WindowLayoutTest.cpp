// The window as the toolkit lays it out on the screen: every page's controls in sight at the
// first size, at their natural sizes, with every page's label, and no complaint of the toolkit.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/listbook.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include "plugin/window/UserInterface.h"
#include "support/GuiSession.h"
#include "support/TempDirectory.h"
#include "support/host/PluginSandbox.h"

namespace {

using zanthmerlow::testsupport::dispatchUntil;

// What the process writes to its standard error while the capture lasts: GTK's warnings.
class StderrCapture {
public:
    StderrCapture() : path_(folder_.path() / "stderr") {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        FILE* file = std::fopen(path_.c_str(), "w");
        dup2(fileno(file), STDERR_FILENO);
        std::fclose(file);
    }
    ~StderrCapture() { restore(); }

    std::string text() {
        restore();
        std::ifstream file(path_);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }

    zanthmerlow::testsupport::TempDirectory folder_;
    std::filesystem::path path_;
    int saved_ = -1;
};

// The controls of a page that the toolkit shows, the page's own panels left out.
void collectControls(wxWindow* window, std::vector<wxWindow*>& controls) {
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown()) {
            continue;
        }
        if (dynamic_cast<wxControl*>(child) != nullptr) {
            controls.push_back(child);
        }
        collectControls(child, controls);
    }
}

// Where a control lies on the screen as its parent placed it: GTK gives a framed group's own
// screen position below its label, which would shift the whole frame down by the label's height.
wxRect onScreen(wxWindow* control) {
    return wxRect(control->GetParent()->ClientToScreen(control->GetPosition()),
                  control->GetSize());
}

std::string describe(wxWindow* control) {
    const wxRect rect = onScreen(control);
    wxString text = control->GetClassInfo()->GetClassName();
    text << " " << control->GetId() << " \"" << control->GetLabel() << "\" at " << rect.x << ","
         << rect.y << " size " << rect.width << "x" << rect.height;
    return std::string(text.utf8_str());
}

class WindowLayoutTest : public zanthmerlow::testsupport::GuiTest {
protected:
    void TearDown() override {
        if (window_ != nullptr) {
            window_->Destroy();
            dispatchUntil([] { return wxTopLevelWindows.empty(); });
        }
    }

    void openShown() {
        window_ = new UserInterface(nullptr, "Zanth MerlowPlugin", wxDefaultPosition,
                                    wxSize(500, 400), [](wxEvent* event) { delete event; });
        window_->Move(0, 0);
        window_->Show();
        settle();
    }

    // Lets the toolkit map and lay out what is shown.
    void settle() {
        wxWindow* page = window_->getNotebook()->GetCurrentPage();
        EXPECT_TRUE(dispatchUntil([page] { return page->IsShownOnScreen(); }));
        for (int round = 0; round < 20; ++round) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
    }

    zanthmerlow::testsupport::PluginSandbox sandbox_{0};
    UserInterface* window_ = nullptr;
};

TEST_F(WindowLayoutTest, EveryPageShowsAllItsControlsAtTheFirstSize) {
    StderrCapture toolkitMessages;
    openShown();
    wxBookCtrlBase* book = window_->getNotebook();
    ASSERT_EQ(book->GetPageCount(), 11u);
    EXPECT_GE(window_->GetSize().GetWidth(), 500);
    EXPECT_GE(window_->GetSize().GetHeight(), 400);
    for (size_t page = 0; page < book->GetPageCount(); ++page) {
        SCOPED_TRACE(std::string(book->GetPageText(page).utf8_str()));
        book->SetSelection(page);
        settle();
        wxWindow* holder = book->GetPage(page);
        const wxRect visible(holder->GetScreenPosition(), holder->GetClientSize());
        std::vector<wxWindow*> controls;
        collectControls(holder, controls);
        EXPECT_FALSE(controls.empty());
        for (wxWindow* control : controls) {
            EXPECT_TRUE(visible.Contains(onScreen(control)))
                << describe(control) << " outside " << visible.GetRight() << ","
                << visible.GetBottom();
            if (dynamic_cast<wxStaticText*>(control) == nullptr) {
                const wxSize natural = control->GetBestSize();
                EXPECT_GE(control->GetSize().x, natural.x) << describe(control);
                EXPECT_GE(control->GetSize().y, natural.y) << describe(control);
            }
        }
    }
    EXPECT_EQ(toolkitMessages.text(), "");
}

TEST_F(WindowLayoutTest, EveryPageLabelIsInSight) {
    openShown();
    auto* book = dynamic_cast<wxListbook*>(window_->getNotebook());
    ASSERT_NE(book, nullptr);
    wxListView* labels = book->GetListView();
    const wxRect visible(wxPoint(0, 0), labels->GetClientSize());
    for (size_t page = 0; page < book->GetPageCount(); ++page) {
        wxRect item;
        ASSERT_TRUE(labels->GetItemRect(page, item, wxLIST_RECT_LABEL));
        EXPECT_TRUE(visible.Contains(item)) << page;
        EXPECT_GE(item.width, labels->GetTextExtent(book->GetPageText(page)).x) << page;
    }
}

TEST_F(WindowLayoutTest, ASmallerWindowScrollsItsPagesAndKeepsTheControlsWhole) {
    openShown();
    window_->SetSize(320, 240);
    wxBookCtrlBase* book = window_->getNotebook();
    book->SetSelection(4);
    settle();
    auto* holder = dynamic_cast<wxScrolledWindow*>(book->GetCurrentPage());
    ASSERT_NE(holder, nullptr);
    EXPECT_GT(holder->GetVirtualSize().y, holder->GetClientSize().y);
    EXPECT_GT(holder->GetVirtualSize().x, holder->GetClientSize().x);
    std::vector<wxWindow*> controls;
    collectControls(holder, controls);
    for (wxWindow* control : controls) {
        if (dynamic_cast<wxStaticText*>(control) == nullptr) {
            EXPECT_GE(control->GetSize().x, control->GetBestSize().x) << describe(control);
        }
    }
}

}  // namespace
