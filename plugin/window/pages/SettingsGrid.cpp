/*
 * Lays out settings pages as a two-column wxFlexGridSizer, where each add call appends a label
 * cell and then a control cell. Rows stay paired only if every call adds exactly two items. The
 * format helpers map a choice's selection index to and from NotationFormat and CoordinateFormat
 * through toIndex and fromIndex.
 */
#include "plugin/window/pages/SettingsGrid.h"

#include <wx/stattext.h>

using zanthmerlow::base::CoordinateFormat;
using zanthmerlow::base::NotationFormat;

// The page takes ownership of the sizer, and this object keeps only raw pointers to it, so the
// grid may go out of scope once the layout is built.
SettingsGrid::SettingsGrid(wxWindow* page) : page_(page), sizer_(new wxFlexGridSizer(2, 0, 0)) {
    page->SetSizer(sizer_);
}

void SettingsGrid::addLabel(const wxString& label, int alignment) {
    if (label.empty()) {
        // An empty label becomes a 5x5 spacer, so the control still lands in the right-hand
        // column.
        sizer_->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);
    } else {
        sizer_->Add(new wxStaticText(page_, wxID_STATIC, label), 0, alignment | wxALL, 5);
    }
}

void SettingsGrid::addRow(const wxString& label, wxWindow* control, int controlFlags) {
    addLabel(label, wxALIGN_CENTER);
    sizer_->Add(control, 0, wxALIGN_CENTER_VERTICAL | controlFlags, 5);
}

void SettingsGrid::addRow(const wxString& label, wxSizer* control, int controlFlags) {
    addLabel(label, wxALIGN_CENTER);
    sizer_->Add(control, 0, wxALIGN_CENTER_VERTICAL | controlFlags, 5);
}

void SettingsGrid::addTopRow(const wxString& label, wxSizer* control) {
    addLabel(label, wxALIGN_TOP | wxALIGN_CENTER_HORIZONTAL);
    sizer_->Add(control, 0, wxEXPAND | wxALL, 5);
}

void SettingsGrid::addFormatChoices(int notationId, int coordinateId, wxChoice*& notation,
                                    wxChoice*& coordinate) {
    // The entry order must match the indices used by toIndex and fromIndex. Index 0 is Default,
    // which stays selected until settings are shown.
    const wxString notations[] = {_("Default"), _("Short notation"), _("Long notation")};
    notation = new wxChoice(page_, notationId, wxDefaultPosition, wxDefaultSize, 3, notations);
    notation->SetSelection(0);
    addRow(_("Notation style"), notation);
    const wxString coordinates[] = {_("Default"), _("Algebraic, bottom-up"),
                                    _("Numeric, top-down")};
    coordinate = new wxChoice(page_, coordinateId, wxDefaultPosition, wxDefaultSize, 3, coordinates);
    coordinate->SetSelection(0);
    addRow(_("Coordinate style"), coordinate);
}

// The index is cast to int for SetSelection, so each format's index must lie within the three
// entries that addFormatChoices creates.
void showFormats(wxChoice& notation, wxChoice& coordinate, NotationFormat n, CoordinateFormat c) {
    notation.SetSelection(static_cast<int>(n.toIndex()));
    coordinate.SetSelection(static_cast<int>(c.toIndex()));
}

NotationFormat selectedNotation(const wxChoice& notation) {
    return NotationFormat::fromIndex(notation.GetSelection());
}

CoordinateFormat selectedCoordinate(const wxChoice& coordinate) {
    return CoordinateFormat::fromIndex(coordinate.GetSelection());
}
