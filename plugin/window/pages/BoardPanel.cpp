/*
 * Shows the board's scanned position in a font diagram, with an optional goal and key position,
 * the two clock times and the diagram's size options. ScanReceived, GoalReceived and KeyReceived
 * store positions and only mark the diagram stale. The actual draw happens later: OnIdle starts a
 * one-shot timer while the page is on screen, and OnDiagramFrame draws when it fires, so a burst
 * of changes gives one draw. A goal or key from a different game core than the scan is dropped.
 * The clock texts, border width and auto-rotation flag are bound to controls by generic validators
 * and move with TransferDataToWindow and TransferDataFromWindow. The font size moves by hand
 * through the combo box. A context menu on the diagram copies the position as FEN or as diagram
 * text.
 */
#include "plugin/window/pages/BoardPanel.h"

#include <algorithm>

#include <boost/format.hpp>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "wxtools/HubEventTypes.h"
#include "wxtools/SourceIds.h"

using zanthmerlow::base::ApplicationException;
using zanthmerlow::base::ClockData;
using zanthmerlow::base::FontDiagramSettings;
using zanthmerlow::base::LogMessage;
using zanthmerlow::base::PositionValHandle;
using zanthmerlow::base::SimpleLog;
using zanthmerlow::wxtools::FontDiagram_Dll;

namespace {

// Sender id given to every log record this page writes through record().
constexpr int SENDER_ID = 65;
// Shown on both clocks while there is no valid reading, after the board disconnects and after a
// game core change.
constexpr const char* NO_TIME = "-:--:--";
// Used by parseFontSize when the text is not a number, for example "abc" gives 20.
constexpr int DEFAULT_FONT_SIZE = 20;
// Numeric sizes are clamped to this range, so "2" gives 4 and "300" gives 200.
constexpr int MIN_FONT_SIZE = 4;
constexpr int MAX_FONT_SIZE = 200;
// The narrowest boxes that still show their text beside GTK's buttons.
const wxSize NARROW_BOX(80, -1);

LogMessage record(const std::string& text, const std::string& sender, int typeId,
                  const std::string& typeName) {
    return LogMessage(text, SENDER_ID, sender, typeId, typeName);
}

// Whether the key stands for the scan; two positions that match only one way do not.
bool keyMatchesScan(const PositionValHandle& key, const PositionValHandle& scan) {
    // matches may throw ApplicationException. That counts as no match, so fenSource then falls
    // back to the scan.
    try {
        return key.matches(scan);
    } catch (const ApplicationException&) {
        return false;
    }
}

bool differentGames(const PositionValHandle& a, const PositionValHandle& b) {
    // Only two non-null positions can belong to different games, so a null position is never
    // dropped as foreign and never causes a drop.
    return a.isNotNull() && b.isNotNull() && a.getGameCore() != b.getGameCore();
}

// A clock box: a black or white panel holding one large time label bound to its text.
wxPanel* clockBox(wxWindow* parent, int id, const wxColour& background, const wxColour& text,
                  const wxString& initial, wxString* value) {
    auto* box = new wxPanel(parent, id, wxDefaultPosition, wxDefaultSize,
                            wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    // The box must validate recursively, or the page's transfers would not reach the label's
    // validator inside the box.
    box->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    box->SetForegroundColour(*wxWHITE);
    box->SetBackgroundColour(background);
    auto* label = new wxStaticText(box, wxID_STATIC, initial);
    label->SetFont(wxFont(16, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                          "Tahoma"));
    label->SetForegroundColour(text);
    label->SetBackgroundColour(background);
    // Binds the label to the page's clock text member, so TransferDataToWindow replaces the
    // initial text with that member.
    label->SetValidator(wxGenericValidator(value));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    box->SetSizer(sizer);
    return box;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(BoardPanel, wxPanel);

wxBEGIN_EVENT_TABLE(BoardPanel, wxPanel)
    EVT_IDLE(BoardPanel::OnIdle)
    EVT_BUTTON(BoardPanel::ID_ROTATE, BoardPanel::OnRotateButtonClick)
    EVT_TEXT(BoardPanel::ID_FONT_SIZE, BoardPanel::OnFontsizeComboboxUpdated)
    EVT_SPINCTRL(BoardPanel::ID_BORDER_WIDTH, BoardPanel::OnSpinctrlBorderWidthUpdated)
    EVT_MENU(BoardPanel::ID_COPY_FEN, BoardPanel::OnCopyFen)
    EVT_MENU(BoardPanel::ID_COPY_DIAGRAM_TEXT, BoardPanel::OnCopyDiagramText)
wxEND_EVENT_TABLE()

BoardPanel::BoardPanel() {
    // Init sets the members before any control binds to them.
    Init();
}

BoardPanel::BoardPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size) {
    Init();
    Create(parent, pos, size);
}

void BoardPanel::Init() {
    scanPosition_ = PositionValHandle();
    goalPosition_ = PositionValHandle();
    keyPosition_ = PositionValHandle();
    whiteClockText_ = "?";
    blackClockText_ = "?";
    fontSize_ = FIT;
    borderWidth_ = 0;
    autoRotation_ = true;
}

bool BoardPanel::Create(wxWindow* parent, const wxPoint& pos, const wxSize& size) {
    // Idle events reach the page also where the host's toolkit sends them only on request.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_PROCESS_IDLE);
    wxPanel::Create(parent, ID_PANEL, pos, size, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    // The timer's events go to this panel and are bound by the timer's own id, so no event-table
    // entry is needed.
    frameTimer_.SetOwner(this);
    Bind(wxEVT_TIMER, &BoardPanel::OnDiagramFrame, this, frameTimer_.GetId());
    CreateControls();
    GetSizer()->Fit(this);
    return true;
}

void BoardPanel::CreateControls() {
    SetBackgroundColour(*wxWHITE);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    top->Add(upper, 1, wxEXPAND);
    diagram_ = new FontDiagram_Dll(this, ID_DIAGRAM, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL);
    diagram_->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    upper->Add(diagram_, 1, wxEXPAND | wxALL, 5);
    upper->Add(createSideColumn(), 0, wxEXPAND | wxALL, 5);
    top->Add(createSizeRow(), 0, wxALL, 0);
    // Bound on the diagram only, so right-clicks elsewhere on the page show no menu.
    diagram_->Bind(wxEVT_CONTEXT_MENU, &BoardPanel::OnDiagramContextMenu, this, ID_DIAGRAM);
}

wxSizer* BoardPanel::createSideColumn() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Black clock on top, white clock at the bottom. The stretchable spacer added below keeps them
    // apart.
    column->Add(clockBox(this, 10003, *wxBLACK, *wxWHITE, "0:05:00", &blackClockText_), 0,
                wxEXPAND | wxALL, 5);
    auto* autoRotation = new wxCheckBox(this, ID_AUTO_ROTATION, _("Automatic rotation"));
    autoRotation->SetValidator(wxGenericValidator(&autoRotation_));
    column->Add(autoRotation, 0, wxALL, 5);
    column->Add(new wxButton(this, ID_ROTATE, _("Rotate")), 0, wxALL, 5);
    column->Add(5, 5, 1, wxALL, 0);
    column->Add(clockBox(this, 10030, *wxWHITE, *wxBLACK, "0:04:57", &whiteClockText_), 0,
                wxEXPAND | wxALL, 5);
    return column;
}

wxSizer* BoardPanel::createSizeRow() {
    auto* row = new wxFlexGridSizer(7, 0, 0);
    const auto add = [row](wxWindow* window) {
        row->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    add(new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxSize(110, -1)));
    row->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    add(new wxStaticText(this, wxID_STATIC, _("Size:")));
    const wxString sizes[] = {_("Fit"), "8",  "9",  "10", "11", "12", "14", "16", "18",
                              "20",     "22", "24", "26", "28", "36", "48", "72"};
    // Starts at "20"; the first TransferDataToWindow replaces it with the text for fontSize_.
    fontSizeBox_ = new wxComboBox(this, ID_FONT_SIZE, "20", wxDefaultPosition, NARROW_BOX,
                                  WXSIZEOF(sizes), sizes, wxCB_DROPDOWN);
    add(fontSizeBox_);
    add(new wxStaticText(this, wxID_STATIC, _("Border:")));
    auto* border = new wxSpinCtrl(this, ID_BORDER_WIDTH, "0", wxDefaultPosition, wxDefaultSize,
                                  wxSP_ARROW_KEYS, 0, 2, 0);
    border->SetValidator(wxGenericValidator(&borderWidth_));
    add(border);
    return row;
}

// Clears the position when it belongs to a different game core than the current scan; does nothing
// when either one is null.
void BoardPanel::dropForeign(PositionValHandle& position) const {
    if (differentGames(scanPosition_, position)) {
        position = PositionValHandle();
    }
}

// A null scan keeps the goal and key. A non-null scan drops whichever of them belongs to another
// game.
void BoardPanel::ScanReceived(PositionValHandle position, bool) {
    scanPosition_ = position;
    const std::string sender = "BoardPanel";
    if (scanPosition_.isNotNull()) {
        SimpleLog::writeLevel4(record(
            (boost::format("BoardPanel received scan: %1%; setting scanPosition_ and rendering "
                           "diagram...") % scanPosition_.toString()).str(),
            sender, 97, "ScanReceived"));
        dropForeign(goalPosition_);
        dropForeign(keyPosition_);
    } else {
        SimpleLog::writeLevel4(record("BoardPanel received empty scan", sender, 97, "ScanReceived"));
    }
    // Only marks the diagram stale; the draw waits for idle time and the frame timer.
    diagramChanged();
}

void BoardPanel::GoalReceived(PositionValHandle goal) {
    const std::string text =
        goal.isNotNull()
            ? (boost::format("BoardPanel received goal: %1%; setting goalPosition_ and rendering "
                             "diagram...") % goal.toString()).str()
            : "BoardPanel received empty goal";
    SimpleLog::writeLevel4(record(text, "BoardPanel", 98, "GoalReceived"));
    goalPosition_ = goal;
    // The goal is checked against the scan held now, not against a later one.
    dropForeign(goalPosition_);
    diagramChanged();
}

void BoardPanel::KeyReceived(PositionValHandle key) {
    keyPosition_ = key;
    dropForeign(keyPosition_);
    diagramChanged();
}

void BoardPanel::ClockDataUpdated(ClockData clockData) {
    const auto white = clockData.getLeftClock();
    const auto black = clockData.getRightClock();
    // With neither time valid, both clocks show NO_TIME. With one time valid, only that side's
    // text changes and the other keeps its last text.
    if (white.isValid() || black.isValid()) {
        if (clockData.isValid() && !clockData.isClockConnected()) {
            // A reading the board cannot have made; dropping it keeps the last good times.
            SimpleLog::writeLevel1(record(
                "BoardPanel::ClockDataUpdated : a time is valid, but clock not connected ?! " +
                    clockData.toString(),
                "BoardPanel::ClockDataUpdated", 87, "Inconsistent clock data"));
            return;
        }
        if (white.isValid()) {
            whiteClockText_ = white.toString();
        }
        if (black.isValid()) {
            blackClockText_ = black.toString();
        }
    } else {
        clearClockTexts();
    }
    SimpleLog::writeLevel3(record((boost::format("clockData=%1% whiteClockText_=%2% blackClockText_=%3%") %
                                   clockData.toString() % whiteClockText_.ToStdString() %
                                   blackClockText_.ToStdString()).str(),
                                  "BoardPanel::ClockDataUpdated", 86, "New clock text strings"));
    // Copies the clock texts into the labels. It also marks the diagram stale, because
    // TransferDataToWindow always does.
    TransferDataToWindow();
}

void BoardPanel::BoardStatusUpdated(zanthmerlow::tolven::BoardStatus status) {
    // A connected board changes nothing. A disconnected one clears the scan and the clocks but
    // keeps the goal and key.
    if (status.isBoardConnected()) {
        return;
    }
    scanPosition_ = PositionValHandle();
    clearClockTexts();
    TransferDataToWindow();
}

void BoardPanel::GameCoreChanged(zanthmerlow::base::GameCoreRefHandle) {
    // A new game core makes every held position and both clock times meaningless, so all are
    // cleared.
    scanPosition_ = PositionValHandle();
    goalPosition_ = PositionValHandle();
    keyPosition_ = PositionValHandle();
    clearClockTexts();
    TransferDataToWindow();
}

void BoardPanel::clearClockTexts() {
    whiteClockText_ = NO_TIME;
    blackClockText_ = NO_TIME;
}

void BoardPanel::RenderDiagram() {
    const std::string sender = "BoardPanel::RenderDiagram";
    SimpleLog::writeLevel4(record("Rendering diagram", sender, 51, "Entry"));
    try {
        showDiagram();
    } catch (const ApplicationException& exception) {
        // Rethrown with this method's name in front; OnDiagramFrame catches and logs it.
        throw ApplicationException("BoardPanel::RenderDiagram : caught ApplicationException: " +
                                   exception.getMessage());
    }
    SimpleLog::writeLevel5(record("Diagram rendered", sender, 67, "Board info label"));
}

void BoardPanel::diagramChanged() {
    diagramStale_ = true;
}

void BoardPanel::OnIdle(wxIdleEvent& event) {
    // Idle time follows the events of the moment, the hub's among them: the draw waits for a
    // later turn of the host's loop.
    if (diagramStale_ && !frameTimer_.IsRunning() && IsShownOnScreen()) {
        // The IsRunning check keeps further idle events from restarting the timer, so changes
        // within one frame lead to one draw. While the page is hidden the flag stays set, and a
        // later idle event on screen starts the timer.
        frameTimer_.StartOnce(FRAME_MILLISECONDS);
    }
    event.Skip();
}

void BoardPanel::OnDiagramFrame(wxTimerEvent&) {
    // The timer can fire after the page was hidden or while it is being destroyed. A hidden page
    // keeps the flag, so the draw is retried later.
    if (!diagramStale_ || !IsShownOnScreen() || IsBeingDeleted()) {
        return;
    }
    // The flag is cleared before the draw, so a draw that throws is not repeated until the next
    // change marks the diagram again.
    diagramStale_ = false;
    try {
        RenderDiagram();
    } catch (const ApplicationException& exception) {
        // No handler of the hub's runs here to take it; the positions stay for the next draw.
        SimpleLog::writeLevel1(record(exception.getMessage(), "BoardPanel::OnDiagramFrame", 52,
                                      "Diagram not drawn"));
    }
}

// Needs a non-null scan, since the face comes from its game core. The font is rebuilt only when
// the size, the face or the font's validity changed, with fontSize_ as the pixel height.
const wxFont& BoardPanel::diagramFont() {
    const wxString face = scanPosition_.getGameCore()->getFontName();
    if (!diagramFont_.IsOk() || fontSize_ != diagramFontSize_ || face != diagramFace_) {
        diagramFont_ = wxFont(wxSize(0, fontSize_), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                              wxFONTWEIGHT_NORMAL, false, face, wxFONTENCODING_DEFAULT);
        diagramFontSize_ = fontSize_;
        diagramFace_ = face;
    }
    return diagramFont_;
}

void BoardPanel::showDiagram() {
    // With a null scan the diagram keeps the font it had.
    if (scanPosition_.isNotNull()) {
        diagram_->setDiagramFont(diagramFont());
    }
    const FontDiagramSettings settings(borderWidth_, true);
    // Precedence: a goal is shown against the scan and key; without a goal, the scan is shown with
    // the key's changes; without either, the null scan is shown.
    if (goalPosition_.isNotNull()) {
        diagram_->showGoal(goalPosition_, scanPosition_, keyPosition_, settings);
    } else if (scanPosition_.isNotNull()) {
        diagram_->showPositionChanges(scanPosition_, keyPosition_, settings);
    } else {
        diagram_->showPosition(scanPosition_, settings);
    }
}

bool BoardPanel::TransferDataToWindow() {
    if (!wxPanel::TransferDataToWindow()) {
        return false;
    }
    // FIT appears as "Fit" and any other size as its number, for example 14 as "14".
    fontSizeBox_->SetValue(fontSize_ == FIT ? wxString("Fit") : wxString::Format("%d", fontSize_));
    diagramChanged();
    return true;
}

bool BoardPanel::TransferDataFromWindow() {
    if (!wxPanel::TransferDataFromWindow()) {
        return false;
    }
    // Read after the validators, because the font size has no validator.
    fontSize_ = parseFontSize(fontSizeBox_->GetValue());
    return true;
}

// Examples: "Fit" gives FIT, "abc" gives 20, "300" gives 200, and a number equal to FIT gives FIT
// before clamping.
int BoardPanel::parseFontSize(const wxString& text) {
    if (text == "Fit") {
        return FIT;
    }
    long value = 0;
    if (!text.ToLong(&value)) {
        return DEFAULT_FONT_SIZE;
    }
    if (value == FIT) {
        return FIT;
    }
    return static_cast<int>(std::clamp<long>(value, MIN_FONT_SIZE, MAX_FONT_SIZE));
}

void BoardPanel::OnFontsizeComboboxUpdated(wxCommandEvent&) {
    diagramOptionChanged("BoardPanel::OnFontsizeComboboxUpdated", "font size");
}

void BoardPanel::OnSpinctrlBorderWidthUpdated(wxSpinEvent&) {
    diagramOptionChanged("BoardPanel::OnSpinctrlBorderWidthUpdated", "border width");
}

void BoardPanel::diagramOptionChanged(const char* handler, const char* what) {
    const bool shown = IsShownOnScreen();
    const bool deleting = IsBeingDeleted();
    SimpleLog::writeLevel4(record(
        (boost::format("%1% combobox updated, shownOnScreen=%2% deleting=%3% enabled=%4%") % what %
         shown % deleting % IsEnabled()).str(),
        handler, 10, "Entry"));
    // Events during creation or destruction are ignored; only a page on screen and not being
    // deleted reads the controls and redraws.
    if (shown && !deleting) {
        TransferDataFromWindow();
        diagramChanged();
    }
}

void BoardPanel::OnRotateButtonClick(wxCommandEvent&) {
    SimpleLog::writeLevel4(
        record("Toggling rotated", "BoardPanel::OnRotateButtonClick", 74, "Sending event"));
    TransferDataFromWindow();
    // Queued rather than processed at once, so the rotation is handled after this click has
    // returned. As a command event it travels up to the page's parents.
    GetEventHandler()->QueueEvent(new wxCommandEvent(zanthmerlow::wxtools::TOGGLE_ROTATED_EVENT,
                                                     zanthmerlow::wxtools::ID_USER_INTERFACE));
}

std::unique_ptr<wxMenu> BoardPanel::createDiagramMenu() const {
    // No menu without a scan or without a diagram font for its game core, and then the right-click
    // shows nothing.
    if (scanPosition_.isNull() || !FontDiagram_Dll::hasDiagramFont(scanPosition_.getGameCore())) {
        return nullptr;
    }
    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_COPY_FEN, _("Copy FEN"));
    menu->Append(ID_COPY_DIAGRAM_TEXT,
                 wxString::Format(_("Copy diagram text (use font '%s')"),
                                  scanPosition_.getGameCore()->getFontName()));
    return menu;
}

void BoardPanel::OnDiagramContextMenu(wxContextMenuEvent&) {
    if (const auto menu = createDiagramMenu()) {
        // PopupMenu returns after the menu closes, and the chosen command reaches the EVT_MENU
        // entries while the menu still exists; it is destroyed afterwards.
        PopupMenu(menu.get());
    }
}

PositionValHandle BoardPanel::fenSource() const {
    // FEN source precedence: the goal, then the key when it matches the scan, otherwise the scan,
    // which may be null.
    if (goalPosition_.isNotNull()) {
        return goalPosition_;
    }
    if (scanPosition_.isNotNull() && keyPosition_.isNotNull() &&
        keyMatchesScan(keyPosition_, scanPosition_)) {
        return keyPosition_;
    }
    return scanPosition_;
}

PositionValHandle BoardPanel::diagramTextSource() const {
    // Diagram text never uses the key: the goal if there is one, otherwise the scan.
    return goalPosition_.isNotNull() ? goalPosition_ : scanPosition_;
}

void BoardPanel::copyToClipboard(const PositionValHandle& position, const wxString& text) {
    // A null position shows an error box and leaves the clipboard untouched. If the clipboard
    // cannot be opened, nothing happens.
    if (position.isNull()) {
        wxMessageBox(_("No diagram available to copy."), _("Error"), wxOK | wxCENTRE, this);
        return;
    }
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}

void BoardPanel::OnCopyFen(wxCommandEvent&) {
    const PositionValHandle position = fenSource();
    copyToClipboard(position, position.isNull() ? wxString() : wxString(position.toString()));
}

void BoardPanel::OnCopyDiagramText(wxCommandEvent&) {
    const PositionValHandle position = diagramTextSource();
    copyToClipboard(position,
                    position.isNull()
                        ? wxString()
                        : wxString(position.toFontDiagram(FontDiagramSettings(borderWidth_, false))
                                       .c_str(),
                                   wxConvISO8859_1));
}
