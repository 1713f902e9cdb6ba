#pragma once

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/string.h>
#include <wx/window.h>

#include "base/CoordinateFormat.h"
#include "base/NotationFormat.h"

// The two-column grid of a settings page: a label or spacer on the left, a control on the
// right, each with a 5-pixel border. Also builds the notation and coordinate style choices
// that the clock and sound pages share. Threading: the hub's thread, like the pages.
class SettingsGrid {
public:
    explicit SettingsGrid(wxWindow* page);

    wxFlexGridSizer* sizer() const { return sizer_; }
    // A row with a label (a spacer for an empty one) and the control, vertically centred.
    void addRow(const wxString& label, wxWindow* control, int controlFlags = wxALL);
    void addRow(const wxString& label, wxSizer* control, int controlFlags = wxALL);
    // A row whose label sits at the top, beside something tall.
    void addTopRow(const wxString& label, wxSizer* control);

    // Rows "Notation style" and "Coordinate style" with their three entries each.
    void addFormatChoices(int notationId, int coordinateId, wxChoice*& notation,
                          wxChoice*& coordinate);

private:
    void addLabel(const wxString& label, int alignment);

    wxWindow* page_;
    wxFlexGridSizer* sizer_;
};

// Moves the two formats to and from their choices; a format without an entry shows as Default.
void showFormats(wxChoice& notation, wxChoice& coordinate, zanthmerlow::base::NotationFormat n,
                 zanthmerlow::base::CoordinateFormat c);
zanthmerlow::base::NotationFormat selectedNotation(const wxChoice& notation);
zanthmerlow::base::CoordinateFormat selectedCoordinate(const wxChoice& coordinate);
