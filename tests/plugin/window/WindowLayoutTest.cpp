// The window as the toolkit lays it out on the screen: every page's controls in sight at the
// first size, at their natural sizes, with every page's label, and no complaint of the toolkit.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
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

// The shown controls of the page that lie outside its visible part (when they must be in sight)
// or are narrower, or lower, than their natural size (texts may be cut); each described. Empty
// once the toolkit has laid the page out as it should.
std::vector<std::string> misplacedControls(wxWindow* holder, bool inSight, bool fullHeight) {
    const wxRect visible(holder->GetScreenPosition(), holder->GetClientSize());
    std::vector<wxWindow*> controls;
    collectControls(holder, controls);
    std::vector<std::string> faults;
    if (!holder->IsShownOnScreen()) {
        faults.push_back("the page is not on the screen");
    }
    if (controls.empty()) {
        faults.push_back("no control is shown");
    }
    for (wxWindow* control : controls) {
        if (inSight && !visible.Contains(onScreen(control))) {
            faults.push_back(describe(control) + " outside " + std::to_string(visible.GetRight()) +
                             "," + std::to_string(visible.GetBottom()));
        }
        const wxSize natural = control->GetBestSize();
        const wxSize size = control->GetSize();
        if (dynamic_cast<wxStaticText*>(control) == nullptr &&
            (size.x < natural.x || (fullHeight && size.y < natural.y))) {
            faults.push_back(describe(control) + " smaller than " + std::to_string(natural.x) +
                             "x" + std::to_string(natural.y));
        }
    }
    return faults;
}

// Lets the toolkit map and lay out the window until it shows no faults; the faults it still
// shows when the patience runs out.
std::vector<std::string> laidOut(const std::function<std::vector<std::string>()>& faults) {
    std::vector<std::string> left;
    dispatchUntil([&] {
        left = faults();
        return left.empty();
    });
    return left;
}

const std::vector<std::string> kNone;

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
        wxWindow* page = window_->getNotebook()->GetCurrentPage();
        EXPECT_TRUE(dispatchUntil([page] { return page->IsShownOnScreen(); }));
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
        wxWindow* holder = book->GetPage(page);
        EXPECT_EQ(laidOut([holder] { return misplacedControls(holder, true, true); }), kNone);
    }
    EXPECT_EQ(toolkitMessages.text(), "");
}

TEST_F(WindowLayoutTest, EveryPageLabelIsInSight) {
    openShown();
    auto* book = dynamic_cast<wxListbook*>(window_->getNotebook());
    ASSERT_NE(book, nullptr);
    wxListView* labels = book->GetListView();
    const auto hiddenLabels = [book, labels] {
        const wxRect visible(wxPoint(0, 0), labels->GetClientSize());
        std::vector<std::string> faults;
        for (size_t page = 0; page < book->GetPageCount(); ++page) {
            wxRect item;
            if (!labels->GetItemRect(page, item, wxLIST_RECT_LABEL) || !visible.Contains(item) ||
                item.width < labels->GetTextExtent(book->GetPageText(page)).x) {
                faults.push_back("label " + std::to_string(page));
            }
        }
        return faults;
    };
    EXPECT_EQ(laidOut(hiddenLabels), kNone);
}

TEST_F(WindowLayoutTest, ASmallerWindowScrollsItsPagesAndKeepsTheControlsWhole) {
    openShown();
    window_->SetSize(320, 240);
    wxBookCtrlBase* book = window_->getNotebook();
    book->SetSelection(4);
    auto* holder = dynamic_cast<wxScrolledWindow*>(book->GetCurrentPage());
    ASSERT_NE(holder, nullptr);
    const auto faults = [holder] {
        std::vector<std::string> found = misplacedControls(holder, false, false);
        const wxSize virtualSize = holder->GetVirtualSize();
        const wxSize client = holder->GetClientSize();
        if (virtualSize.x <= client.x || virtualSize.y <= client.y) {
            found.push_back("page of " + std::to_string(virtualSize.x) + "x" +
                            std::to_string(virtualSize.y) + " does not scroll in " +
                            std::to_string(client.x) + "x" + std::to_string(client.y));
        }
        return found;
    };
    EXPECT_EQ(laidOut(faults), kNone);
}

}  // namespace
