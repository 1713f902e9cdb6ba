/*
 * Builds the logging page: a level choice and a directory picker in a two-column grid, plus notes
 * that rewrap on every resize. setLoggingSettings and getLoggingSettings only touch loggingLevel_
 * and logDirectory_. TransferDataToWindow copies those into the controls, and
 * TransferDataFromWindow copies them back, with choice index = 5 - level. A new level choice is
 * also applied to the running process through base::Debug at once, while a new directory is only
 * stored.
 */
#include "wxtools/LogTab_Plugin.h"

#include <algorithm>

#include <boost/format.hpp>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "base/Debug.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::wxtools {

namespace {

constexpr int SENDER_ID = 894;
constexpr const char* SENDER_NAME = "LogTab";
// The choice lists the levels from 5 down to 0; no selection stands for 6.
constexpr int HIGHEST_CHOICE_LEVEL = 5;

}  // namespace

// The class info itself is defined by ZM_REGISTER_SHARED_PANELS in each program, under that
// program's own class name.
wxClassInfo* LogTab_Plugin::GetClassInfo() const {
    return &LogTab_Plugin::ms_classInfo;
}

// Dynamic creation uses the default constructor, so the page has no window or controls until
// Create runs.
wxObject* LogTab_Plugin::wxCreateObject() {
    return new LogTab_Plugin;
}

wxBEGIN_EVENT_TABLE(LogTab_Plugin, wxPanel)
    EVT_CHOICE(LogTab_Plugin::ID_LEVEL_CHOICE, LogTab_Plugin::OnLogLevelSpinctrlUpdated)
    EVT_DIRPICKER_CHANGED(LogTab_Plugin::ID_DIR_PICKER, LogTab_Plugin::OnLogDirPickerChanged)
    EVT_SIZE(LogTab_Plugin::OnSize)
wxEND_EVENT_TABLE()

LogTab_Plugin::LogTab_Plugin() = default;

LogTab_Plugin::LogTab_Plugin(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style) {
    Create(parent, id, pos, size, style);
}

LogTab_Plugin::~LogTab_Plugin() {
    base::SimpleLog::writeLevel4(
        base::LogMessage("LogTab destroyed", SENDER_ID, SENDER_NAME, 11, "Destructor"));
}

bool LogTab_Plugin::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style) {
    // Set before the window is created, so the base transfers also reach validators of child
    // controls.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
    CreateControls();
    if (GetSizer() != nullptr) {
        GetSizer()->SetSizeHints(this);
    }
    Centre(wxBOTH);
    base::SimpleLog::writeLevel4(
        base::LogMessage("LogTab created", SENDER_ID, SENDER_NAME, 10, "Create"));
    return true;
}

void LogTab_Plugin::CreateControls() {
    SetBackgroundColour(*wxWHITE);
    // Each row has two cells: a label or spacer in column 0, a control or note in column 1.
    // addNote relies on this grid being the panel's sizer.
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    SetSizer(grid);
    const int flags = wxALL | wxALIGN_CENTER_VERTICAL;

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Level")), 0, flags, 5);
    // Listed from level 5 down to Off (level 0), so an entry's index is 5 minus its level.
    const wxString levels[] = {_("Highest (level 5)"), _("High (level 4)"), _("Medium (level 3)"),
                               _("Low (level 2)"),     _("Lowest (level 1)"), _("Off")};
    logLevelChoice_ = new wxChoice(this, ID_LEVEL_CHOICE, wxDefaultPosition, wxDefaultSize,
                                   WXSIZEOF(levels), levels);
    logLevelChoice_->SetStringSelection(_("Off"));
    grid->Add(logLevelChoice_, 0, flags, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Directory (*)")), 0, flags, 5);
    logDirPicker_ = new wxDirPickerCtrl(this, ID_DIR_PICKER, wxEmptyString, wxEmptyString,
                                        wxDefaultPosition, wxDefaultSize,
                                        wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
    grid->Add(logDirPicker_, 1, wxEXPAND | flags, 5);

    addNote(_("Most changes take effect after next program startup.") + "\n" +
            _("Please use High or Highest when sending logfiles to Zanth for debug reports.") +
            "\n");
    addNote(_("Leave the logging off during normal use.") + "\n" +
            _("Use it only when you encounter problems, as it slows down the driver!") + "\n");
    // Only the second column stretches, widening the directory picker and the room for the notes.
    grid->AddGrowableCol(1);
}

void LogTab_Plugin::addNote(const wxString& text) {
    auto* grid = GetSizer();
    grid->Add(5, 5, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* label = new wxStaticText(this, wxID_STATIC, text);
    grid->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // The unwrapped text is kept because Wrap rewrites the label with line breaks.
    notes_.emplace_back(label, text);
}

void LogTab_Plugin::OnSize(wxSizeEvent& event) {
    // The notes wrap to the page: the window holding the page may be narrower than their lines.
    for (const auto& [label, text] : notes_) {
        // Restores the unwrapped text first, or each resize would wrap an already wrapped label.
        label->SetLabel(text);
        // The wrap width is the room right of the label less the 5-pixel border, at least 50. A
        // client width of 400 with the label at x 60 gives 335.
        label->Wrap(std::max(GetClientSize().GetWidth() - label->GetPosition().x - 5, 50));
    }
    // Passes the event on so the panel's default size handling still runs.
    event.Skip();
}

void LogTab_Plugin::setLoggingSettings(LoggingSettings settings) {
    loggingLevel_ = settings.getLevel();
    // The settings hold UTF-8, as every path the settings store keeps.
    logDirectory_ = wxString::FromUTF8(settings.getDirectory());
    logValues(34, "setLoggingSettings()");
}

LoggingSettings LogTab_Plugin::getLoggingSettings() {
    logValues(35, "getLoggingSettings()");
    return LoggingSettings(loggingLevel_, std::string(logDirectory_.utf8_str()));
}

bool LogTab_Plugin::TransferDataToWindow() {
    // The base transfer runs first, and its result is what this returns.
    const bool result = wxPanel::TransferDataToWindow();
    logDirPicker_->SetPath(logDirectory_);
    // Level 5 selects index 0 and level 0 selects index 5 (Off). A level of 6 gives -1, which is
    // no selection.
    logLevelChoice_->SetSelection(HIGHEST_CHOICE_LEVEL - loggingLevel_);
    logValues(36, "TransferDataToWindow()");
    return result;
}

bool LogTab_Plugin::TransferDataFromWindow() {
    const bool result = wxPanel::TransferDataFromWindow();
    logDirectory_ = logDirPicker_->GetPath();
    // This is the inverse mapping: index 3 (Low) gives level 2, and no selection (-1) gives 6.
    loggingLevel_ = HIGHEST_CHOICE_LEVEL - logLevelChoice_->GetSelection();
    logValues(38, "TransferDataFromWindow()");
    return result;
}

void LogTab_Plugin::OnLogLevelSpinctrlUpdated(wxCommandEvent&) {
    TransferDataFromWindow();
    // Applies the level just read from the choice to the running process immediately.
    base::Debug::setLevel(loggingLevel_);
    base::SimpleLog::writeLevel1(base::LogMessage(
        "Changed debug/log level to " + std::to_string(loggingLevel_), SENDER_ID,
        "LogTab::OnLogLevelSpinctrlUpdated", 23, "New debug/log level value"));
}

void LogTab_Plugin::OnLogDirPickerChanged(wxFileDirPickerEvent&) {
    // Only stores the path; nothing here applies it to the running log.
    TransferDataFromWindow();
}

void LogTab_Plugin::logValues(int typeId, const std::string& typeName) const {
    // A page made by name has no controls until it is created.
    const int selection = logLevelChoice_ != nullptr ? logLevelChoice_->GetSelection() : -1;
    const std::string text =
        (boost::format("loggingLevel_=%1% logLevelChoice_->GetSelection()=%2%") % loggingLevel_ %
         selection)
            .str();
    base::SimpleLog::writeLevel4(base::LogMessage(text, SENDER_ID, SENDER_NAME, typeId, typeName));
}

}  // namespace zanthmerlow::wxtools
