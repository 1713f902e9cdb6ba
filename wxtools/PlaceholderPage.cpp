/*
 * Builds a white panel with a sunken border whose vertical sizer holds one static text with the
 * given note, 10 pixels from every edge.
 */
#include "wxtools/PlaceholderPage.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace zanthmerlow::wxtools {

PlaceholderPage::PlaceholderPage(wxWindow* parent, wxWindowID id, const wxString& note)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL) {
    SetBackgroundColour(wxColour(255, 255, 255));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_STATIC, note), 0, wxALL, 10);
    SetSizer(sizer);
}

}  // namespace zanthmerlow::wxtools
