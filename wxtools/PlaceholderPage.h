#pragma once

#include <wx/panel.h>

namespace zanthmerlow::wxtools {

// A notebook page that holds the place of a page still to be built: white, with a short note.
class PlaceholderPage : public wxPanel {
public:
    PlaceholderPage(wxWindow* parent, wxWindowID id, const wxString& note);
};

}  // namespace zanthmerlow::wxtools
