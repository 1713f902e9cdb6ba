#pragma once

#include <wx/gdicmn.h>
#include <wx/window.h>

namespace zanthmerlow::wxtools {
class FontDiagram_Dll;
}

namespace zanthmerlow::testsupport {

// Puts the window's top-level window at the bottom right of the display, out of the way of the
// windows other test programs open at the top left, and shows and raises it.
void showAtBottomRight(wxWindow* window);

// The size the diagram's lines take: the widest line text and the lines' height together.
wxSize linesExtent(const wxtools::FontDiagram_Dll& diagram);

}  // namespace zanthmerlow::testsupport
