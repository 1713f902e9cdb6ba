/*
 * Places test windows on the display and measures a diagram's text lines.
 */
#include "support/DiagramWindows.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/toplevel.h>

#include "wxtools/FontDiagram_Dll.h"

namespace zanthmerlow::testsupport {

void showAtBottomRight(wxWindow* window) {
    wxWindow* top = wxGetTopLevelParent(window);
    const wxRect display = wxDisplay(0u).GetClientArea();
    // Keeps 8 pixels from the right and bottom edges of the display's client area.
    top->Move(display.GetRight() - top->GetSize().x - 8,
              display.GetBottom() - top->GetSize().y - 8);
    top->Show();
    top->Raise();
}

wxSize linesExtent(const wxtools::FontDiagram_Dll& diagram) {
    const auto& lines = diagram.getLineTexts();
    if (lines.empty()) {
        return wxSize();
    }
    int width = 0;
    for (const auto* line : lines) {
        // A line squeezed below its best width counts at its actual width.
        width = std::max(width, std::min(line->GetBestSize().x, line->GetSize().x));
    }
    // GetBottom is inclusive, hence the +1: a first line at y 10 and a last bottom of 54 give 45.
    return wxSize(width, lines.back()->GetRect().GetBottom() + 1 - lines.front()->GetPosition().y);
}

}  // namespace zanthmerlow::testsupport
