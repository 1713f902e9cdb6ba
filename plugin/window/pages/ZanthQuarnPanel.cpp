/*
 * Builds the Zanth Clocks page and carries one ZanthQuarnSettings through it. Checkboxes and spin
 * controls are bound to members by wxGenericValidator. The transfer overrides add the format
 * choices and the piece translation grid, which no validator covers. getZanthQuarnSettings reads
 * the controls into the members and builds the settings from them; setZanthQuarnSettings writes
 * the members and pushes them to the controls, unless nothing changed. Both constructors run Init,
 * so the beep durations start at 100 ms however the panel is made.
 */
#include "plugin/window/pages/ZanthQuarnPanel.h"

#include <boost/format.hpp>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/valgen.h>

#include "plugin/window/pages/SettingsGrid.h"

using zanthmerlow::base::ZanthQuarnSettings;
namespace pt = boost::posix_time;

namespace {

// The translation grid's starting row count. fillGrid appends rows when the table is longer, and
// the page never removes rows.
constexpr int GRID_ROWS = 6;
constexpr int INITIAL_BEEP_MS = 100;

// total_milliseconds drops any sub-millisecond part before the value is narrowed to int.
int wholeMilliseconds(pt::time_duration duration) {
    return static_cast<int>(duration.total_milliseconds());
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ZanthQuarnPanel, wxPanel);

wxBEGIN_EVENT_TABLE(ZanthQuarnPanel, wxPanel)
    EVT_BUTTON(ZanthQuarnPanel::ID_ADD_ROW, ZanthQuarnPanel::OnAddRowClick)
wxEND_EVENT_TABLE()

ZanthQuarnPanel::ZanthQuarnPanel() {
    Init();
}

ZanthQuarnPanel::ZanthQuarnPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size) {
    Init();
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    Create(parent, ID_PANEL, pos, size, wxSUNKEN_BORDER | wxTAB_TRAVERSAL, wxPanelNameStr);
    CreateControls();
}

void ZanthQuarnPanel::Init() {
    // Matches the spin controls' initial value, so the members and the controls agree before the
    // first settings arrive.
    beepMilliseconds_.fill(INITIAL_BEEP_MS);
}

void ZanthQuarnPanel::CreateControls() {
    SetBackgroundColour(wxColour(255, 255, 255));
    SettingsGrid grid(this);
    announce_ = new wxCheckBox(this, 10049, _("Announce moves on clock"));
    announce_->SetValidator(wxGenericValidator(&announceMoves_));
    grid.addRow("", announce_);
    mode23_ = new wxCheckBox(this, 10149,
                             _("Send no clock updates to (chess) program (check for mode 23 !!)"));
    // The validator replaces this value with mode23Value_ at the first transfer to the window.
    mode23_->SetValue(true);
    mode23_->SetValidator(wxGenericValidator(&mode23Value_));
    grid.addRow("", mode23_);
    grid.addFormatChoices(10028, 10054, notationChoice_, coordinateChoice_);
    showHidden_ = new wxCheckBox(this, 10058, _("Show pawns and other hidden piece characters"));
    showHidden_->SetValidator(wxGenericValidator(&showHiddenPieceCharacters_));
    grid.addRow("", showHidden_);
    createBeepRows(grid);
    createTranslationRow(grid);
    currentClockText_ = new wxStaticText(this, ID_CURRENT_CLOCK_TEXT, wxEmptyString);
    grid.addRow(_("Current clock text"), currentClockText_);
    grid.sizer()->SetSizeHints(this);
}

void ZanthQuarnPanel::createBeepRows(SettingsGrid& grid) {
    const wxString labels[BEEP_COUNT] = {
        _("When opponent move is announced"), _("When opponent move is completed"),
        _("When wrong opponent move is played"), _("When own move is completed")};
    // Three columns per beep row: checkbox, duration spin and an "ms" label.
    auto* beeps = new wxFlexGridSizer(3, 0, 0);
    for (int i = 0; i < BEEP_COUNT; ++i) {
        beepChecks_[i] = new wxCheckBox(this, BEEP_CHECK_IDS[i], labels[i]);
        beepChecks_[i]->SetValidator(wxGenericValidator(&beeps_[i]));
        beeps->Add(beepChecks_[i], 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
        // The toolkit's own width: narrower, GTK's spin buttons lose their arrows.
        auto* spin = new wxSpinCtrl(this, BEEP_SPIN_IDS[i], "100", wxDefaultPosition,
                                    wxDefaultSize, wxSP_ARROW_KEYS, 0, 1000, INITIAL_BEEP_MS);
        // Bound to the int duration in milliseconds; the control limits edits to the range 0 to
        // 1000.
        spin->SetValidator(wxGenericValidator(&beepMilliseconds_[i]));
        beeps->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        beeps->Add(new wxStaticText(this, wxID_STATIC, _("ms")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    grid.addTopRow(_("Play clock beep"), beeps);
}

void ZanthQuarnPanel::createTranslationRow(SettingsGrid& grid) {
    grid_ = new wxGrid(this, ID_TRANSLATION_GRID, wxDefaultPosition, wxSize(122, 145),
                       wxBORDER_SIMPLE | wxVSCROLL);
    grid_->SetDefaultColSize(60);
    grid_->SetDefaultRowSize(20);
    grid_->SetColLabelSize(20);
    grid_->SetRowLabelSize(0);
    // Two columns: the first character of an Old cell is the key, and the New cell holds its
    // replacement text.
    grid_->CreateGrid(GRID_ROWS, 2, wxGrid::wxGridSelectCells);
    grid_->SetColLabelValue(0, "Old");
    grid_->SetColLabelValue(1, "New");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(grid_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    row->Add(new wxButton(this, ID_ADD_ROW, _("Add row")), 0, wxALL, 5);
    grid.addTopRow(_("Piece character") + "\n" + _("translation table"), row);
}

bool ZanthQuarnPanel::TransferDataToWindow() {
    if (!wxPanel::TransferDataToWindow()) {
        return false;
    }
    showFormats(*notationChoice_, *coordinateChoice_, notationFormat_, coordinateFormat_);
    fillGrid();
    return true;
}

bool ZanthQuarnPanel::TransferDataFromWindow() {
    if (!wxPanel::TransferDataFromWindow()) {
        return false;
    }
    coordinateFormat_ = selectedCoordinate(*coordinateChoice_);
    notationFormat_ = selectedNotation(*notationChoice_);
    readGrid();
    return true;
}

void ZanthQuarnPanel::fillGrid() {
    // Grows the grid so every table entry has a row: 8 entries on 6 rows append 2. When the table
    // is shorter, ClearGrid leaves the extra rows empty.
    const int missing = static_cast<int>(pieceTranslationTable_.size()) - grid_->GetNumberRows();
    if (missing > 0) {
        grid_->AppendRows(missing);
    }
    grid_->ClearGrid();
    int row = 0;
    for (const auto& [key, text] : pieceTranslationTable_) {
        // ISO-8859-1 maps each byte to one character, so readGrid converts the same bytes back.
        grid_->SetCellValue(row, 0, wxString(std::string(1, key).c_str(), wxConvISO8859_1));
        grid_->SetCellValue(row, 1, wxString(text.c_str(), wxConvISO8859_1));
        ++row;
    }
}

void ZanthQuarnPanel::readGrid() {
    // The table is rebuilt from scratch. Rows with an empty Old cell are skipped and only the
    // first character of Old counts. When two rows share that character, the later row wins.
    pieceTranslationTable_.clear();
    for (int row = 0; row < grid_->GetNumberRows(); ++row) {
        const std::string old(grid_->GetCellValue(row, 0).mb_str(wxConvISO8859_1));
        if (old.empty()) {
            continue;
        }
        pieceTranslationTable_[old[0]] = std::string(grid_->GetCellValue(row, 1).mb_str(wxConvISO8859_1));
    }
}

ZanthQuarnSettings ZanthQuarnPanel::getZanthQuarnSettings() {
    TransferDataFromWindow();
    // Turns each spin value into a duration, so 250 becomes 250 ms.
    const auto duration = [this](int i) { return pt::milliseconds(beepMilliseconds_[i]); };
    return ZanthQuarnSettings(announceMoves_, mode23Value_, notationFormat_, coordinateFormat_,
                              showHiddenPieceCharacters_, beeps_[0], beeps_[1], beeps_[2],
                              beeps_[3], duration(0), duration(1), duration(2), duration(3),
                              pieceTranslationTable_);
}

void ZanthQuarnPanel::setZanthQuarnSettings(const ZanthQuarnSettings& settings) {
    // The durations are read before the comparison, because the comparison calls
    // getZanthQuarnSettings, which copies the controls into the members.
    const std::array<int, BEEP_COUNT> durations = {
        wholeMilliseconds(settings.getBeepDurationBeforeOpponentMove()),
        wholeMilliseconds(settings.getBeepDurationAfterOpponentMove()),
        wholeMilliseconds(settings.getBeepDurationAfterWrongOpponentMove()),
        wholeMilliseconds(settings.getBeepDurationAfterOwnMove())};
    // The settings' comparison ignores the durations; the page carries them through all the same,
    // or the next collection would overwrite the stored ones with the spin controls' values.
    if (settings == getZanthQuarnSettings() && durations == beepMilliseconds_) {
        return;
    }
    announceMoves_ = settings.getAnnounceMoves();
    mode23Value_ = settings.getMode23();
    notationFormat_ = settings.getNotationFormat();
    coordinateFormat_ = settings.getCoordinateFormat();
    showHiddenPieceCharacters_ = settings.getShowHiddenPieceCharacters();
    beeps_ = {settings.getBeepBeforeOpponentMove(), settings.getBeepAfterOpponentMove(),
              settings.getBeepAfterWrongOpponentMove(), settings.getBeepAfterOwnMove()};
    beepMilliseconds_ = durations;
    pieceTranslationTable_ = settings.getPieceTranslationTable();
    // Shows every member, refilling the translation grid from the new table.
    TransferDataToWindow();
}

void ZanthQuarnPanel::setCurrentClockText(const std::string& text,
                                          pt::time_duration duration) {
    // A duration under 1 ms shows the text alone. For example, "e4" with 300 ms shows "e4 for 300
    // ms".
    const long milliseconds = static_cast<long>(duration.total_milliseconds());
    const std::string shown = milliseconds < 1
                                  ? (boost::format("%1%") % text).str()
                                  : (boost::format("%1% for %2% ms") % text % milliseconds).str();
    // The composed text, number included, goes through the translation lookup after conversion
    // from ISO-8859-1.
    currentClockText_->SetLabelText(wxGetTranslation(wxString(shown.c_str(), wxConvISO8859_1)));
}

void ZanthQuarnPanel::OnAddRowClick(wxCommandEvent&) {
    // The new row starts empty, and readGrid ignores it until its Old cell holds a character.
    grid_->AppendRows(1);
    grid_->ForceRefresh();
}
