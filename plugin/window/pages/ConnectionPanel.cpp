/*
 * Builds the Connection page and keeps it in step with the hub. The hub pushes port, board and
 * reconstruction statuses through the Update calls. Each call stores the newest value and rebuilds
 * the scrolled status text, and a board status also recolours the two lamps and refills the info
 * rows. The user's port choice goes the other way: the list, Enter, the driver choice, loading
 * settings or leaving the box with new text each queue a WriteComPortEvent. queuedText_ remembers
 * the last text sent, so the same text is not sent twice on leaving the box.
 */
#include "plugin/window/pages/ConnectionPanel.h"

#include <boost/format.hpp>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/confbase.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "base/Debug.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "boardlink/bytes/PortDetector.h"
#include "wxtools/SourceIds.h"
#include "wxtools/WriteComPortEvent.h"

using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;
using zanthmerlow::reconstructor::ReconstructorStatus;
using zanthmerlow::tolven::BoardStatus;
using zanthmerlow::tolven::PortDescriptor;
using zanthmerlow::tolven::PortStatus;

namespace {

// Given as the sender of every LogMessage that record builds.
constexpr int SENDER_ID = 251;
// The lamps' colour from creation until the first board status. After that, updateLamps only uses
// the three colours below.
const wxColour INITIAL_LAMP(128, 0, 0);
const wxColour GREEN_LAMP(0, 127, 0);
const wxColour YELLOW_LAMP(127, 127, 0);
const wxColour RED_LAMP(127, 0, 0);
// Wide enough for a device path such as /dev/ttyUSB0 beside GTK's drop-down button.
const wxSize PORT_COLUMN(160, -1);

// Prefixes the method with the class, so a record reads e.g. "ConnectionPanel::OnPortBoxKillFocus"
// in the log.
LogMessage record(const std::string& text, const std::string& method, int typeId,
                  const std::string& typeName) {
    return LogMessage(text, SENDER_ID, "ConnectionPanel::" + method, typeId, typeName);
}

// Port names are read as UTF-8, unlike the board's and the statuses' texts, which are read as ISO
// 8859-1.
wxString plain(const std::string& text) {
    return wxString::FromUTF8(text.c_str());
}

// Texts from the board are bytes of any kind: each one is shown as a character, never as a
// mnemonic or mark-up.
void setBoardText(wxStaticText& label, const std::string& text) {
    // ISO 8859-1 maps each of the 256 byte values to one character, so no board text can fail to
    // convert.
    label.SetLabelText(wxString(text.c_str(), wxConvISO8859_1));
}

// The text nearly covers its panel, so both take the colour. The text is wrapped to its own fixed
// width, since it was created with wxST_NO_AUTORESIZE. ClearBackground and Refresh repaint the
// lamp at once instead of on the next paint.
void setLamp(wxWindow& lamp, wxStaticText& text, const wxColour& colour, const wxString& label) {
    lamp.SetBackgroundColour(colour);
    text.SetBackgroundColour(colour);
    text.SetLabelText(label);
    text.Wrap(text.GetSize().GetWidth());
    lamp.ClearBackground();
    lamp.Refresh();
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ConnectionPanel, wxPanel);

// Picking from the list and pressing Enter both commit the box's text. Leaving the box is bound in
// CreateControls, because focus events are not command events.
wxBEGIN_EVENT_TABLE(ConnectionPanel, wxPanel)
    EVT_COMBOBOX(ConnectionPanel::ID_PORT, ConnectionPanel::OnPluginPortSelectionComboboxUpdated)
    EVT_TEXT_ENTER(ConnectionPanel::ID_PORT, ConnectionPanel::OnPluginPortSelectionComboboxUpdated)
    EVT_CHOICE(ConnectionPanel::ID_DRIVER, ConnectionPanel::OnPluginDriverChoiceSelected)
    EVT_BUTTON(ConnectionPanel::ID_RESCAN, ConnectionPanel::OnRescanPortsClick)
    EVT_MENU(ConnectionPanel::ID_COPY_TEXT, ConnectionPanel::OnCopyText)
wxEND_EVENT_TABLE()

ConnectionPanel::ConnectionPanel() {
    // Makes no window or controls; only the status values get their defaults.
    Init();
}

ConnectionPanel::ConnectionPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size,
                                 const zanthmerlow::platform::SerialPortRoots& portRoots)
    : portRoots_(portRoots) {
    Init();
    // Must precede Create so that validation and transfer reach the page's nested controls.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    Create(parent, ID_PANEL, pos, size, wxSUNKEN_BORDER | wxTAB_TRAVERSAL, wxPanelNameStr);
    CreateControls();
    GetSizer()->Fit(this);
}

void ConnectionPanel::Init() {
    // These defaults are what getStatusText reports until the hub sends the first statuses.
    portStatus_ = PortStatus(PortDescriptor::STOP, false, "Initializing...");
    boardStatus_ = BoardStatus();
    reconstructorStatus_ = ReconstructorStatus();
}

void ConnectionPanel::CreateControls() {
    SetBackgroundColour(*wxWHITE);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    top->Add(createPortColumn(), 0, wxALL, 5);
    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 1, wxEXPAND);
    right->Add(createLampsAndInfo(), 0, wxEXPAND);

    // A fixed minimum of 100x100 keeps the status area visible however long the text grows. A
    // scroll rate of one pixel lets it scroll smoothly.
    statusArea_ = new wxScrolledWindow(this, ID_STATUS_AREA, wxDefaultPosition, wxSize(100, 100),
                                       wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
    statusArea_->SetScrollRate(1, 1);
    statusArea_->SetBackgroundColour(*wxWHITE);
    statusArea_->SetMinSize(wxSize(100, 100));
    statusText_ = new wxStaticText(statusArea_, wxID_STATIC, _("Status: N/A"));
    right->Add(statusArea_, 1, wxEXPAND | wxALL, 5);
    // On resize, the status text is wrapped again to the new width.
    statusArea_->Bind(wxEVT_SIZE, &ConnectionPanel::OnStatusWindowSize, this);
    statusText_->Bind(wxEVT_CONTEXT_MENU, &ConnectionPanel::OnStatusContextMenu, this);
    // Typed text is committed when focus leaves the box; see OnPortBoxKillFocus.
    portBox_->Bind(wxEVT_KILL_FOCUS, &ConnectionPanel::OnPortBoxKillFocus, this);
    // Runs last, because it needs portBox_ and fitPortColumn needs the page's sizer.
    fillPortList();
}

wxSizer* ConnectionPanel::createPortColumn() {
    auto* column = new wxFlexGridSizer(1, 0, 0);
    column->Add(new wxStaticText(this, wxID_STATIC, _("Select port:")), 0, wxALL, 2);
    portBox_ = new wxComboBox(this, ID_PORT, wxEmptyString, wxDefaultPosition, PORT_COLUMN, 0,
                              nullptr, wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    column->Add(portBox_, 0, wxALL, 2);
    // The driver choice has a single entry and stays hidden and disabled. Its selection is still
    // saved, loaded and sent with the port.
    const wxString drivers[] = {_("Standard")};
    driverChoice_ = new wxChoice(this, ID_DRIVER, wxDefaultPosition, PORT_COLUMN, 1, drivers);
    driverChoice_->SetSelection(0);
    driverChoice_->Hide();
    driverChoice_->Disable();
    column->Add(driverChoice_, 0, wxALL, 2);
    column->Add(new wxButton(this, ID_RESCAN, _("Rescan ports"), wxDefaultPosition, PORT_COLUMN), 0,
                wxALL, 2);
    return column;
}

wxSizer* ConnectionPanel::createLampsAndInfo() {
    // Builds one lamp: a sunken panel holding a white label inset 2 px. The label is 6 px smaller
    // than the panel so it stays inside the border. The label is returned through text.
    const auto lamp = [this](int id, int textId, wxSize size, const wxString& label,
                             wxStaticText*& text) {
        auto* panel = new wxPanel(this, id, wxDefaultPosition, size, wxSUNKEN_BORDER);
        panel->SetBackgroundColour(INITIAL_LAMP);
        text = new wxStaticText(panel, textId, label, wxPoint(2, 2), size - wxSize(6, 6),
                                wxST_NO_AUTORESIZE);
        text->SetForegroundColour(*wxWHITE);
        text->SetBackgroundColour(INITIAL_LAMP);
        return panel;
    };
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    boardLamp_ = lamp(ID_BOARD_LAMP, 10019, wxSize(125, 125), _("No board found"), boardLampText_);
    row->Add(boardLamp_, 0, wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, wxEXPAND);
    clockLamp_ = lamp(ID_CLOCK_LAMP, 10021, wxSize(110, 42), _("No clock found"), clockLampText_);
    column->Add(clockLamp_, 0, wxLEFT | wxTOP, 20);
    auto* info = new wxFlexGridSizer(2, 0, 0);
    info->AddGrowableCol(1);
    serialNr_ = addInfoRow(info, 10037, _("Serial nr"));
    boardVersion_ = addInfoRow(info, 10033, _("Board version"));
    clockVersion_ = addInfoRow(info, 10035, _("Clock version"));
    trademark_ = addInfoRow(info, 10036, _("Trademark"));
    trademark_->SetMinSize(wxSize(-1, 70));
    column->Add(info, 1, wxEXPAND | wxTOP, 5);
    return row;
}

// Puts the name in the first column and a "-" placeholder in the growable second column, then
// returns the placeholder for later updates.
wxStaticText* ConnectionPanel::addInfoRow(wxSizer* grid, int id, const wxString& name) {
    grid->Add(new wxStaticText(this, wxID_STATIC, name), 0, wxLEFT, 5);
    auto* value = new wxStaticText(this, id, "-");
    grid->Add(value, 1, wxEXPAND | wxLEFT, 5);
    return value;
}

void ConnectionPanel::loadSettings(wxConfigBase& config) {
    // The current text is the default when the key is missing. ChangeValue sets it without raising
    // a text event.
    portBox_->ChangeValue(config.Read("PortName", portBox_->GetValue()));
    fitPortColumn();
    // Sends the loaded port to the hub, which also records it in queuedText_.
    queuePortChoice();
    driverChoice_->SetSelection(
        static_cast<int>(config.ReadLong("PluginDriverChoiceSelection", driverChoice_->GetSelection())));
}

void ConnectionPanel::saveSettings(wxConfigBase& config) const {
    config.Write("PortName", portBox_->GetValue());
    config.Write("PluginDriverChoiceSelection", static_cast<long>(driverChoice_->GetSelection()));
}

// The box's free text is parsed, so a typed path works as well as a listed entry.
PortDescriptor ConnectionPanel::getPortDescriptor() const {
    return PortDescriptor::fromString(std::string(portBox_->GetValue().utf8_str()), 0);
}

void ConnectionPanel::queuePortChoice() {
    // Recorded before queuing, so OnPortBoxKillFocus sees this text as already sent.
    queuedText_ = portBox_->GetValue();
    // QueueEvent takes ownership of the heap event and delivers it later from the event loop, not
    // during this call.
    GetEventHandler()->QueueEvent(
        new zanthmerlow::wxtools::WriteComPortEvent(ID_PANEL, getPortDescriptor()));
}

void ConnectionPanel::OnPluginPortSelectionComboboxUpdated(wxCommandEvent&) {
    SimpleLog::writeLevel3(record("Port combobox updated; queuing WriteComPortEvent...",
                                  "OnPluginPortSelectionComboboxUpdated", 66, "Entry"));
    queuePortChoice();
}

void ConnectionPanel::OnPortBoxKillFocus(wxFocusEvent& event) {
    // For example, typing "/dev/ttyUSB1" and tabbing away queues it. Tabbing into the box and out
    // again without editing queues nothing.
    if (portBox_->GetValue() != queuedText_) {
        SimpleLog::writeLevel3(record("Port combobox left with a new text; queuing WriteComPortEvent...",
                                      "OnPortBoxKillFocus", 66, "Entry"));
        queuePortChoice();
    }
    // Skip lets the combobox's own focus handling still run.
    event.Skip();
}

void ConnectionPanel::OnPluginDriverChoiceSelected(wxCommandEvent&) {
    SimpleLog::writeLevel3(record("Driver choice combobox updated; sending WriteComPortEvent...",
                                  "OnPluginDriverChoiceSelected", 67, "Entry"));
    queuePortChoice();
}

void ConnectionPanel::fillPortList() {
    // Saved so the user's text, listed or not, survives refilling the list. ChangeValue restores
    // it without raising a text event.
    const wxString remembered = portBox_->GetValue();
    portBox_->Clear();
    for (const PortDescriptor& port : zanthmerlow::tolven::PortDetector::detectDetailedPorts(portRoots_)) {
        portBox_->Append(plain(port.toString()));
    }
    // The stop entry is always listed, and always last, even when no port is detected.
    portBox_->Append(plain(PortDescriptor::STOP.toString()));
    portBox_->ChangeValue(remembered);
    fitPortColumn();
}

void ConnectionPanel::OnRescanPortsClick(wxCommandEvent&) {
    fillPortList();
}

void ConnectionPanel::SetPortDescriptor(PortDescriptor descriptor) {
    const std::string method = "SetPortDescriptor";
    // Only compares with the box's parsed text and logs the result. Neither the box nor
    // queuedText_ changes.
    if (descriptor != getPortDescriptor()) {
        SimpleLog::writeLevel4(
            record("Port descriptor should be changed in ConnectionPanel.", method, 67, "Change"));
    } else {
        SimpleLog::writeLevel4(record(
            "Port descriptor same as old value; ConnectionPanel unchanged.", method, 68, "No change"));
    }
}

void ConnectionPanel::fitPortColumn() {
    // Only the width matters: IncTo raises it to at least PORT_COLUMN's 160 px. The -1 height
    // leaves the measured height as it is.
    wxSize size = portBox_->GetSizeFromTextSize(portBox_->GetTextExtent(portBox_->GetValue()));
    size.IncTo(PORT_COLUMN);
    // An unchanged width returns early, so repeated calls cause no layout or size events.
    if (size.GetWidth() == portBox_->GetMinSize().GetWidth()) {
        return;
    }
    portBox_->SetMinSize(wxSize(size.GetWidth(), -1));
    Layout();
    // A window holding the page lays it out anew.
    GetParent()->PostSizeEvent();
}

void ConnectionPanel::UpdatePortStatus(PortStatus status) {
    SimpleLog::writeLevel4(
        record(status.toString(), "UpdatePortStatus", 61, "Port status update"));
    // Stored first, because updateStatusText reads all three statuses back from the members.
    portStatus_ = std::move(status);
    updateStatusText();
}

void ConnectionPanel::UpdateBoardStatus(BoardStatus status) {
    SimpleLog::writeLevel4(
        record(status.toString(), "UpdateBoardStatus", 62, "Board status update"));
    boardStatus_ = std::move(status);
    updateStatusText();
    // Only the board status drives the lamps and info rows, so only this update refreshes them.
    updateLamps();
    updateBoardInfo();
}

void ConnectionPanel::UpdateReconstructorStatus(ReconstructorStatus status) {
    SimpleLog::writeLevel4(record(status.toString(), "UpdateReconstructorStatus", 63,
                                  "Reconstructor status update"));
    reconstructorStatus_ = std::move(status);
    updateStatusText();
}

std::string ConnectionPanel::getClockVersionText() const {
    return boardStatus_.getClockVersion().toString();
}

std::string ConnectionPanel::getStatusText() const {
    // At level 0 or below, a disconnected port shows the port status alone. A connected port with
    // a failed reconstruction thread shows that thread's status, and otherwise the text is empty.
    // At levels 1 and 2 with a working thread, the reconstruction line is the short message.
    // Anything else shows its full status, with each status's time.
    const int level = zanthmerlow::base::Debug::getLevel();
    if (level <= 0) {
        if (!portStatus_.isConnected()) {
            return portStatus_.toString() + "\n";
        }
        return reconstructorStatus_.isThreadOk() ? "" : reconstructorStatus_.toString() + "\n";
    }
    const std::string reconstruction = level <= 2 && reconstructorStatus_.isThreadOk()
                                           ? reconstructorStatus_.getMessage()
                                           : reconstructorStatus_.toString();
    return (boost::format("PortStatus at %1%: %2%\nBoardStatus at %3%: %4%\n"
                          "ReconstructorStatus at %5%: %6%\n") %
            portStatus_.getTimeText() % portStatus_.toString() % boardStatus_.getTimeText() %
            boardStatus_.toString() % reconstructorStatus_.getTimeText() % reconstruction)
        .str();
}

void ConnectionPanel::updateStatusText() {
    // The statuses write line breaks as "<br>", for the log; here they break the line.
    wxString text(getStatusText().c_str(), wxConvISO8859_1);
    text.Replace("<br>", "\n");
    statusText_->SetLabelText(text);
    // Before the first layout the client width can be 0. Wrapping at -1 then leaves the text
    // unwrapped.
    const int width = statusArea_->GetClientSize().GetWidth();
    statusText_->Wrap(width > 0 ? width : -1);
    const wxSize size = statusText_->GetBestSize();
    // Giving the virtual size the text's full size lets the area show scrollbars when the text
    // outgrows it.
    statusText_->SetSize(size);
    statusArea_->SetVirtualSize(size);
    // The newest status stands at the end.
    statusArea_->Scroll(0, size.GetHeight());
}

void ConnectionPanel::updateLamps() {
    const bool board = boardStatus_.isBoardConnected();
    // Red means no board. Yellow means a board whose size is not compatible. Green means a
    // compatible board.
    const wxColour& boardColour =
        !board ? RED_LAMP : (boardStatus_.isSizeCompatible() ? GREEN_LAMP : YELLOW_LAMP);
    setLamp(*boardLamp_, *boardLampText_, boardColour,
            wxString(boardStatus_.getMessage().c_str(), wxConvISO8859_1));
    const bool clock = boardStatus_.isClockConnected();
    setLamp(*clockLamp_, *clockLampText_, clock ? GREEN_LAMP : RED_LAMP,
            clock ? _("Ok") : _("No clock found"));
}

void ConnectionPanel::updateBoardInfo() {
    setBoardText(*serialNr_, boardStatus_.getSerialNrText());
    setBoardText(*boardVersion_, boardStatus_.getVersion().toString());
    setBoardText(*clockVersion_, boardStatus_.getClockVersion().toString());
    setBoardText(*trademark_, boardStatus_.getTrademark());
    // The new values can change the labels' widths, so the grid is laid out again.
    Layout();
}

void ConnectionPanel::OnStatusWindowSize(wxSizeEvent& event) {
    updateStatusText();
    // Skip lets the scrolled window still handle its own resize.
    event.Skip();
}

void ConnectionPanel::OnStatusContextMenu(wxContextMenuEvent&) {
    wxMenu menu;
    menu.Append(ID_COPY_TEXT, _("Copy text"));
    // PopupMenu shows the stack menu on this page and returns once it closes. A chosen "Copy text"
    // reaches OnCopyText through the event table.
    PopupMenu(&menu);
}

void ConnectionPanel::OnCopyText(wxCommandEvent&) {
    // If the clipboard cannot be opened, nothing is copied and nothing is reported. The text is
    // built afresh from the stored statuses.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(
            new wxTextDataObject(wxString(getStatusText().c_str(), wxConvISO8859_1)));
        wxTheClipboard->Close();
    }
}
