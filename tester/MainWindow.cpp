/*
 * Runs the main window of a tester that loads a plug-in library from a given path, binds its
 * exported C functions by name and shows what it reports: a board diagram, the move list and a
 * clock message box. Create builds the controls and queues WINDOW_INITIALIZED_EVENT, so InitDll
 * runs only when the event loop dispatches that event, and initialized_ is set after it. The DLL_*
 * thread events go through the event table for ID_WINDOW and update gameCore_, sanGame_, ply_ and
 * the member strings. transferToControls then has validators copy those strings into the controls.
 * The static mainWindow_ points to the created window until its destructor runs.
 */
#include "tester/MainWindow.h"

#include <sstream>

#include <wx/button.h>
#include <wx/config.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stdpaths.h>
#include <wx/textfile.h>
#include <wx/utils.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include "BuildDate.h"
#include "Icons/MerlowConnect_48.xpm"
#include "base/ApplicationException.h"
#include "base/FontDiagramSettings.h"
#include "base/LoggingSettings.h"
#include "base/SimpleLog.h"
#include "games/GameCoreMaker.h"
#include "platform/ConfigStore.h"
#include "platform/Documents.h"
#include "tester/AboutDialog.h"
#include "tester/LogDialog.h"
#include "tester/PluginCallbacks.h"

using zanthmerlow::base::ApplicationException;
using zanthmerlow::base::FontDiagramSettings;
using zanthmerlow::base::LogMessage;
using zanthmerlow::base::PositionValHandle;
using zanthmerlow::base::SimpleLog;
using zanthmerlow::games::GameCoreMaker;
using zanthmerlow::wxtools::AboutDialog;
using zanthmerlow::wxtools::FontDiagram_Dll;
using zanthmerlow::wxtools::LogDialog;
using zanthmerlow::wxtools::LoggingSettings;

// CreateControls queues this command event so that binding waits for the event loop. The other
// events are wxThreadEvents, a type meant for posting from other threads, and each handler is
// matched to ID_WINDOW.
wxDEFINE_EVENT(WINDOW_INITIALIZED_EVENT, wxCommandEvent);
wxDEFINE_EVENT(DLL_STATUS_EVENT, wxThreadEvent);
wxDEFINE_EVENT(DLL_SCAN_EVENT, wxThreadEvent);
wxDEFINE_EVENT(DLL_MOVE_INPUT_EVENT, wxThreadEvent);
wxDEFINE_EVENT(DLL_TAKEBACK_EVENT, wxThreadEvent);
wxDEFINE_EVENT(DLL_NEW_GAME_EVENT, wxThreadEvent);
wxDEFINE_EVENT(DLL_GAME_TYPE_CHANGED_EVENT, wxThreadEvent);

namespace {

const char* const APP_NAME = "MerlowConnect";
const char* const VENDOR = "Zanth";
const char* const VERSION = "1.2";
// The day of the build, for example "Jul 28 2014".
const char* const BUILD_DATE = ZM_BUILD_DATE;
// Only a key compared in GetIconResource; the icon comes from the included XPM data, not from this
// path.
const char* const ICON_NAME = "../../Icons/MerlowConnect_48.xpm";
const char* const WRONG_VERSION_ADVICE = "please install MerlowPlugin 2.0.12 or later!";
// checkVersion rejects any nonzero reported version below this, for example 20011, and accepts
// 20012.
constexpr int MINIMUM_VERSION = 20012;
// OnMoveInput writes a move number only when the event's int equals this.
constexpr int WHITE = 4;
// Passed as the sender id of every record written through logRecord.
constexpr int LOG_SENDER = 333;
constexpr int LOG_DIALOG_ID = 20111;
// Shared by the About and Logging dialogs; the resize border lets the user enlarge them.
constexpr long DIALOG_STYLE =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

void logRecord(int level, const std::string& sender, int typeId, const std::string& typeName,
               const std::string& text) {
    // The level goes to writeAtLevel; the other fields are carried in the message.
    SimpleLog::writeAtLevel(level, LogMessage(text, LOG_SENDER, sender, typeId, typeName));
}

// The marker record between the steps of the binding.
void logBindingStep() {
    logRecord(5, "MainWindow::InitDll", 60, "Temp", "x");
}

// No colour mark-up and no border: the diagram is plain text.
FontDiagramSettings diagramOptions() {
    return FontDiagramSettings(0, false);
}

wxFont labelFont() {
    return wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma");
}

wxStaticText* makeLabel(wxWindow* parent, const wxString& text) {
    auto* label = new wxStaticText(parent, wxID_STATIC, text);
    label->SetFont(labelFont());
    return label;
}

std::shared_ptr<wxConfigBase> openConfig() {
    // Each caller opens its own store under the same vendor and application names, so Init,
    // OnLogging and OnUserManual read the same settings.
    return zanthmerlow::platform::openConfigStore(VENDOR, APP_NAME);
}

}  // namespace

// Set in Create and cleared in the destructor; getMainWindowInstance hands it out.
MainWindow* MainWindow::mainWindow_ = nullptr;

// clang-format off
wxBEGIN_EVENT_TABLE(MainWindow, wxFrame)
    EVT_CLOSE(MainWindow::OnClose)
    EVT_TEXT(ID_CLOCK_MESSAGE, MainWindow::OnClockMessageText)
    EVT_BUTTON(ID_CLEAR_CLOCK_MESSAGE, MainWindow::OnClearClockMessage)
    EVT_MENU(ID_SAVE_PGN, MainWindow::OnSavePgn)
    EVT_MENU(ID_EXIT, MainWindow::OnExitClick)
    EVT_MENU(ID_CONFIGURE_DRIVER, MainWindow::OnConfigureDriver)
    EVT_MENU(ID_LOGGING, MainWindow::OnLogging)
    EVT_MENU(ID_USER_MANUAL, MainWindow::OnUserManual)
    EVT_MENU(ID_ABOUT, MainWindow::OnAbout)
    wx__DECLARE_EVT1(WINDOW_INITIALIZED_EVENT, ID_WINDOW,
                     wxCommandEventHandler(MainWindow::OnWindowInitialized))
    wx__DECLARE_EVT1(DLL_STATUS_EVENT, ID_WINDOW, wxThreadEventHandler(MainWindow::OnStatus))
    wx__DECLARE_EVT1(DLL_SCAN_EVENT, ID_WINDOW, wxThreadEventHandler(MainWindow::OnScanUpdated))
    wx__DECLARE_EVT1(DLL_MOVE_INPUT_EVENT, ID_WINDOW, wxThreadEventHandler(MainWindow::OnMoveInput))
    wx__DECLARE_EVT1(DLL_TAKEBACK_EVENT, ID_WINDOW, wxThreadEventHandler(MainWindow::OnTakeback))
    wx__DECLARE_EVT1(DLL_NEW_GAME_EVENT, ID_WINDOW, wxThreadEventHandler(MainWindow::OnNewGame))
    wx__DECLARE_EVT1(DLL_GAME_TYPE_CHANGED_EVENT, ID_WINDOW,
                     wxThreadEventHandler(MainWindow::OnGameTypeChanged))
wxEND_EVENT_TABLE();
// clang-format on

MainWindow::MainWindow(wxString pluginPath) : pluginPath_(std::move(pluginPath)) {}

MainWindow::~MainWindow() {
    // Clears the pointer only if it is this window, so destroying some other MainWindow leaves the
    // registered one in place.
    if (mainWindow_ == this) {
        mainWindow_ = nullptr;
    }
}

wxString MainWindow::pluginPathNextToProgram() {
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    // Puts the library next to the executable. CanonicalizeName adds the platform's module
    // decoration, for example "zanthebdll64.dll" on Windows.
    return program.GetPath() + wxFILE_SEP_PATH +
           wxDynamicLibrary::CanonicalizeName("zanthebdll64", wxDL_MODULE);
}

MainWindow* MainWindow::getMainWindowInstance() {
    if (mainWindow_ == nullptr) {
        // Thrown before Create has registered a window or after that window is destroyed.
        throw ApplicationException("MainWindow::getMainWindowInstance : mainWindow_ is null!");
    }
    return mainWindow_;
}

// Needs no window: it loads the logging settings from the config store and applies them together
// with the application's identity.
void MainWindow::Init() {
    LoggingSettings settings;
    settings.load(*openConfig());
    settings.apply(APP_NAME, VENDOR, VERSION, BUILD_DATE);
    logRecord(3, "MainWindow::Init", 68, "Exit", "Init() completed.");
}

bool MainWindow::Create() {
    // Lets TransferDataToWindow reach the validators of all the controls.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxFrame::Create(nullptr, ID_WINDOW, _("MerlowConnect"), wxDefaultPosition, wxSize(400, 300),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    SetBackgroundColour(*wxWHITE);
    CreateControls();
    SetIcon(GetIconResource(ICON_NAME));
    Centre(wxBOTH);
    // Registered only after the controls exist.
    mainWindow_ = this;
    return true;
}

void MainWindow::CreateControls() {
    createMenuBar();
    auto* topSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(topSizer);
    fontDiagram_ =
        new FontDiagram_Dll(this, ID_DIAGRAM, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    fontDiagram_->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    // The diagram has proportion 1 and takes all the width the fixed column leaves.
    topSizer->Add(fontDiagram_, 1, wxEXPAND | wxALL, 0);
    topSizer->Add(createColumn(), 0, wxEXPAND | wxALL, 5);
    // Bound here because createColumn has only just created the text; each resize rewraps the
    // moves at the new width.
    movesStaticText_->Bind(wxEVT_SIZE, &MainWindow::OnMovesTextSize, this);
    // Queued rather than handled at once, so InitDll runs after Create has returned.
    GetEventHandler()->QueueEvent(new wxCommandEvent(WINDOW_INITIALIZED_EVENT, ID_WINDOW));
}

void MainWindow::createMenuBar() {
    auto* fileMenu = new wxMenu;
    fileMenu->Append(ID_SAVE_PGN, _("Save PGN..."), wxEmptyString, wxITEM_NORMAL);
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_EXIT, _("Exit"), wxEmptyString, wxITEM_NORMAL);
    auto* settingsMenu = new wxMenu;
    settingsMenu->Append(ID_CONFIGURE_DRIVER, _("Configure driver"), wxEmptyString, wxITEM_NORMAL);
    settingsMenu->Append(ID_LOGGING, _("Logging"), wxEmptyString, wxITEM_NORMAL);
    auto* helpMenu = new wxMenu;
    helpMenu->Append(ID_USER_MANUAL, _("User manual"), wxEmptyString, wxITEM_NORMAL);
    helpMenu->Append(ID_ABOUT, _("About"), wxEmptyString, wxITEM_NORMAL);
    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, _("File"));
    menuBar->Append(settingsMenu, _("Settings"));
    menuBar->Append(helpMenu, _("Help"));
    SetMenuBar(menuBar);
}

wxSizer* MainWindow::createColumn() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(makeLabel(this, _("Moves:")), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    // The no-autoresize style keeps the text at the width the sizer gives it, so wrapping depends
    // on the column and not on the label's length.
    movesStaticText_ = new wxStaticText(this, wxID_STATIC, _("-"), wxDefaultPosition,
                                        wxSize(140, -1), wxST_NO_AUTORESIZE);
    // Ties the label to movesText_: each transfer replaces the wrapped label with the unwrapped
    // string.
    movesStaticText_->SetValidator(wxGenericValidator(&movesText_));
    column->Add(movesStaticText_, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    column->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
    column->Add(makeLabel(this, _("Clock message:")), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    auto* clockRow = new wxBoxSizer(wxHORIZONTAL);
    clockMessageTextCtrl_ = new wxTextCtrl(this, ID_CLOCK_MESSAGE, wxEmptyString);
    // No filter, so any text is accepted into clockMessage_.
    clockMessageTextCtrl_->SetValidator(wxTextValidator(wxFILTER_NONE, &clockMessage_));
    clockRow->Add(clockMessageTextCtrl_, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    clockRow->Add(new wxButton(this, ID_CLEAR_CLOCK_MESSAGE, _("x"), wxDefaultPosition,
                               wxDefaultSize, wxBU_EXACTFIT),
                  0, wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    column->Add(clockRow, 0, wxEXPAND | wxALL, 0);

    // The status line stays hidden; the status text is still kept in it.
    auto* statusLine = new wxStaticLine(this, wxID_STATIC);
    auto* statusLabel = makeLabel(this, _("Status:"));
    auto* statusText = new wxStaticText(this, wxID_STATIC, _("OK"), wxDefaultPosition,
                                        wxDefaultSize, wxST_NO_AUTORESIZE);
    // ShowError and OnStatus write statusText_, which reaches this hidden text on each transfer.
    statusText->SetValidator(wxGenericValidator(&statusText_));
    column->Add(statusLine, 0, wxEXPAND | wxALL, 5);
    column->Add(statusLabel, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    column->Add(statusText, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    for (wxWindow* window :
         {static_cast<wxWindow*>(statusLine), static_cast<wxWindow*>(statusLabel),
          static_cast<wxWindow*>(statusText)}) {
        window->Hide();
    }
    return column;
}

// The order matters: the transfer puts back the unwrapped moves, and only then are they wrapped at
// the current width.
void MainWindow::transferToControls() {
    TransferDataToWindow();
    wrapMovesText(movesStaticText_->GetSize().GetWidth());
}

void MainWindow::wrapMovesText(int width) {
    // Wrapping turns blanks into line breaks; the moves themselves hold none.
    wxString label = movesStaticText_->GetLabel();
    // "1. e4 e5\n2. Nf3" becomes "1. e4 e5 2. Nf3", so breaks from an older width do not stay.
    label.Replace("\n", " ");
    movesStaticText_->SetLabel(label);
    movesStaticText_->Wrap(width);
}

// Returns false only when no library is loaded or the name is not exported. The pointer type is
// built from the deduced argument types, so callers must pass exactly the types the export takes;
// the literal 1, for example, passes an int. The export's return value is ignored.
template <class... Args>
bool MainWindow::callExport(const char* name, Args... args) {
    if (!dll_.IsLoaded() || !dll_.HasSymbol(name)) {
        return false;
    }
    // Looked up on every use: the tester keeps no addresses.
    auto* function = reinterpret_cast<int (*)(Args...)>(dll_.GetSymbol(name));
    if (function != nullptr) {
        function(args...);
    }
    return true;
}

template <class... Args>
bool MainWindow::callRequired(const char* name, Args... args) {
    if (callExport(name, args...)) {
        return true;
    }
    // Shows the error and puts its text into the status text.
    ShowError(wxString::Format("Dll has no %s function!", name));
    return false;
}

// A missing version export fails. A reported version of 0 passes, and so does anything at or above
// MINIMUM_VERSION.
bool MainWindow::checkVersion() {
    const char* const name = "_ZANTHDLL_GetVersion";
    if (!dll_.HasSymbol(name)) {
        ShowError(wxString("Wrong DLL version; ") + WRONG_VERSION_ADVICE);
        return false;
    }
    auto* getVersion = reinterpret_cast<int (*)()>(dll_.GetSymbol(name));
    if (getVersion == nullptr) {
        return true;
    }
    const int version = getVersion();
    if (version != 0 && version < MINIMUM_VERSION) {
        ShowError(
            wxString::Format("Wrong MerlowPlugin version: %d; %s", version, WRONG_VERSION_ADVICE));
        return false;
    }
    return true;
}

// Runs the binding steps in order. Loading, the version check, Init, the FEN and SAN modes and the
// status and scan registrations each stop the binding on failure after showing an error. The
// library stays loaded when a later step fails.
void MainWindow::InitDll() {
    logRecord(3, "MainWindow::InitDll", 67, "Init", "Initializing DLL");
    logBindingStep();
    // By full path only: a library search could find another library of that name first.
    dll_.Load(pluginPath_, wxDL_NOW | wxDL_VERBATIM | wxDL_QUIET);
    // With wxDL_QUIET, wxWidgets logs nothing on failure, so this is the only report.
    if (!dll_.IsLoaded()) {
        ShowError("Could not load " + wxFileName(pluginPath_).GetFullName() + " !");
        return;
    }
    logBindingStep();
    if (!checkVersion()) {
        return;
    }
    logBindingStep();
    if (!callRequired("_ZANTHDLL_Init")) {
        return;
    }
    logBindingStep();
    if (!callRequired("_ZANTHDLL_UseFEN", 1) || !callRequired("_ZANTHDLL_UseSAN", 1)) {
        return;
    }
    logBindingStep();
    if (!callRequired("_ZANTHDLL_RegisterStatusFunc", &statusCallback)) {
        return;
    }
    logBindingStep();
    if (!callRequired("_ZANTHDLL_RegisterScanFunc", &scanCallback)) {
        return;
    }
    // These registrations are optional: a missing export only means those events never arrive, and
    // no error is shown.
    callExport("_ZANTHDLL_RegisterWhiteMoveInputFunc", &whiteMoveInputCallback);
    callExport("_ZANTHDLL_RegisterBlackMoveInputFunc", &blackMoveInputCallback);
    callExport("_ZANTHDLL_RegisterWhiteTakebackFunc", &whiteTakebackCallback);
    callExport("_ZANTHDLL_RegisterBlackTakebackFunc", &blackTakebackCallback);
    callExport("_ZANTHDLL_RegisterNewGameFunc", &newGameCallback);
    callExport("_ZANTHDLL_RegisterGameTypeChangedFunc", &gameTypeChangedCallback);
    logRecord(5, "MainWindow::InitDll", 68, "Exit", "Finished initializing DLL.");
}

void MainWindow::ExitDll() {
    // The error shows only when a library is loaded but does not export the exit function.
    if (dll_.IsLoaded() && !callExport("_ZANTHDLL_Exit")) {
        ShowError("Dll has no _ZANTHDLL_Exit function!");
    }
}

// Shows the text twice: in a modal box and in the status text.
void MainWindow::ShowError(const wxString& text) {
    wxMessageBox(text, "Error", wxOK | wxICON_ERROR, this);
    statusText_ = text;
    transferToControls();
}

void MainWindow::showNullPosition() {
    // An empty handle stands for "no position".
    fontDiagram_->showPosition(PositionValHandle(), diagramOptions());
}

void MainWindow::setDiagramFontFromCore() {
    // Without a game core the font stays as it is, but the diagram's controls are still refreshed.
    if (!gameCore_.isNull()) {
        // The fitting height makes the diagram size the font to itself.
        fontDiagram_->setDiagramFont(
            wxFont(wxSize(0, FontDiagram_Dll::FIT_HEIGHT), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                   wxFONTWEIGHT_NORMAL, false, wxString::FromUTF8(gameCore_->getFontName()),
                   wxFONTENCODING_DEFAULT));
    }
    fontDiagram_->TransferDataToWindow();
}

void MainWindow::OnWindowInitialized(wxCommandEvent&) {
    logRecord(3, "MainWindow::OnWindowInitialized", 67, "Entry", "Window initialized");
    InitDll();
    setDiagramFontFromCore();
    // Set even when binding failed, so OnClockMessageText also checks that the library is loaded.
    initialized_ = true;
}

void MainWindow::OnStatus(wxThreadEvent& event) {
    statusText_ = event.GetString();
    transferToControls();
}

void MainWindow::OnScanUpdated(wxThreadEvent& event) {
    try {
        // Without a game core the FEN cannot be read.
        if (gameCore_.isNull()) {
            showNullPosition();
            return;
        }
        fontDiagram_->showPosition(
            gameCore_.createPositionFromFen(std::string(event.GetString().utf8_str()), false),
            diagramOptions());
    } catch (const ApplicationException& e) {
        wxMessageBox("Error in MainWindow::OnScanUpdated : " + wxString::FromUTF8(e.what()),
                     "Error", wxOK | wxICON_NONE, this);
        showNullPosition();
    }
}

void MainWindow::OnMoveInput(wxThreadEvent& event) {
    std::ostringstream text;
    if (event.GetInt() == WHITE) {
        // With ply_ 4 and a white move the text is "3. " followed by the SAN and a blank; a black
        // move gets no number.
        text << ply_ / 2 + 1 << ". ";
    }
    text << sanGame_.play(std::string(event.GetString().utf8_str())) << ' ';
    movesText_ += wxString::FromUTF8(text.str());
    ++ply_;
    transferToControls();
}

void MainWindow::OnTakeback(wxThreadEvent&) {
    sanGame_.takeBack();
    // Takes the move back in sanGame_ and appends a marker without removing the move's text; the
    // decrement keeps the next move number in step.
    movesText_ += "Takeback ";
    --ply_;
    transferToControls();
}

void MainWindow::OnNewGame(wxThreadEvent& event) {
    sanGame_.newGame(gameCore_, std::string(event.GetString().utf8_str()));
    // Starts the move list and the numbering over for the game the event's string describes.
    ply_ = 0;
    movesText_.clear();
    transferToControls();
}

void MainWindow::OnGameTypeChanged(wxThreadEvent& event) {
    // The game's position is known again with its next new game.
    sanGame_.forget();
    try {
        // An unknown game type throws, and the core is then reset, so later handlers see a null
        // core.
        gameCore_ = GameCoreMaker::makeGameCoreByGameType(event.GetInt());
    } catch (const ApplicationException&) {
        gameCore_ = zanthmerlow::base::GameCoreRefHandle();
        ShowError("Unknown board game!");
        return;
    }
    showNullPosition();
    setDiagramFontFromCore();
}

void MainWindow::OnMovesTextSize(wxSizeEvent& event) {
    wrapMovesText(event.GetSize().GetWidth());
    // Skip lets the default size handling go on.
    event.Skip();
}

void MainWindow::OnClockMessageText(wxCommandEvent&) {
    // Nothing is sent before binding has run or when no library is loaded.
    if (!initialized_ || !dll_.IsLoaded()) {
        return;
    }
    // The box alone: reading the static texts back would take in the moves' line breaks.
    clockMessageTextCtrl_->GetValidator()->TransferFromWindow();
    const std::string message(clockMessage_.utf8_str());
    // An empty box ends the display; any other text is sent to it on each change.
    if (message.empty()) {
        callExport("_ZANTHDLL_EndDisplay");
    } else {
        callExport("_ZANTHDLL_DisplayClockMessage", message.c_str(), 0);
    }
}

void MainWindow::OnClearClockMessage(wxCommandEvent&) {
    clockMessage_.clear();
    // Clears the message and pushes the empty string into the box.
    transferToControls();
}

void MainWindow::OnClose(wxCloseEvent& event) {
    ExitDll();
    // Skip lets the default close go on, after the library has been told to exit.
    event.Skip();
}

wxString MainWindow::getFileTypeWildcard() const {
    // No core gives an empty wildcard, so the save dialog shows no filter.
    if (gameCore_.isNull()) {
        return wxString();
    }
    const wxString extension = wxString::FromUTF8(gameCore_->getDefaultExtension());
    // An extension "pgn" gives "pgn files (*.pgn)|*.pgn|All files (*.*)|*.*".
    return extension + " files (*." + extension + ")|*." + extension + "|All files (*.*)|*.*";
}

wxIcon MainWindow::GetIconResource(const wxString& name) {
    if (name == ICON_NAME) {
        return wxIcon(MerlowConnect_48_xpm);
    }
    return wxNullIcon;
}

std::string MainWindow::makePgnText(const wxString& movesText) {
    std::string text;
    for (const char* tag : {"Event", "Site", "Date", "Round", "White", "Black", "Result"}) {
        text += std::string("[") + tag + " \"\"]\n";
    }
    // Seven tag pairs with empty values, a blank line, the moves, then "*" as the result.
    return text + "\n" + std::string(movesText.utf8_str()) + "*";
}

bool MainWindow::savePgn(const wxString& path) const {
    // The caller reports a failure in its own words.
    wxLogNull quiet;
    const std::string text =
        makePgnText(movesText_) + std::string(wxString(wxTextFile::GetEOL()).utf8_str());
    wxFile file;
    // The true argument overwrites an existing file.
    if (!file.Create(path, true)) {
        return false;
    }
    const bool written = file.Write(text.data(), text.size()) == text.size();
    // Fails if the write was short or the close fails.
    return file.Close() && written;
}

void MainWindow::OnSavePgn(wxCommandEvent&) {
    // No change of directory: the plug-in's relative paths depend on the current one.
    wxFileDialog dialog(this, _("Save file"), wxEmptyString, wxEmptyString, getFileTypeWildcard(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // Cancelling leaves everything as it was.
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    if (!savePgn(dialog.GetPath())) {
        ShowError("Pgn could not be saved to " + dialog.GetPath() + ".");
        return;
    }
    wxMessageBox("Pgn saved to " + dialog.GetFilename() + ".", "Pgn saved",
                 wxOK | wxICON_INFORMATION, this);
}

void MainWindow::OnExitClick(wxCommandEvent&) {
    // Goes through OnClose, so the library is exited just as with the close box.
    Close(false);
}

void MainWindow::OnConfigureDriver(wxCommandEvent&) {
    callExport("_ZANTHDLL_ShowDialog");
}

void MainWindow::OnLogging(wxCommandEvent&) {
    const auto config = openConfig();
    LoggingSettings settings;
    // One store object is used to load the settings now and to save them after the dialog.
    settings.load(*config);
    LogDialog dialog(this, LOG_DIALOG_ID, _("Logging"), wxDefaultPosition, wxSize(400, 300),
                     DIALOG_STYLE);
    dialog.setLoggingSettings(settings);
    dialog.ShowModal();
    // Saved however the dialog was closed.
    dialog.getLoggingSettings().save(*config);
}

void MainWindow::OnUserManual(wxCommandEvent&) {
    wxString path;
    // An empty default means an unset path gives the "not installed" message.
    openConfig()->Read("UserManualPath", &path, wxEmptyString);
    if (path.empty()) {
        wxMessageBox("User manual not installed!", "Error", wxOK | wxICON_ERROR, this);
        return;
    }
    // Only an existing document, never a program, goes to the system's default application.
    if (!zanthmerlow::platform::isOpenableDocument(std::string(path.utf8_str())) ||
        !wxLaunchDefaultApplication(path)) {
        wxMessageBox("User manual \"" + path + "\" could not be opened!", "Error",
                     wxOK | wxICON_ERROR, this);
    }
}

void MainWindow::OnAbout(wxCommandEvent&) {
    AboutDialog dialog(this, wxID_ANY, _("About"), wxDefaultPosition, wxSize(450, 250),
                       DIALOG_STYLE);
    // The dialog is built by its constructor, so the panel exists when the texts are passed to it.
    dialog.setInfo(APP_NAME, VENDOR, VERSION, BUILD_DATE);
    dialog.ShowModal();
}
