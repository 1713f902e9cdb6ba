/*
 * Builds the settings window as a book of scrolled pages. It restores and stores its size,
 * position and options through the config store, and relays hub updates to the pages and the tray
 * icon. Game settings flow both ways. setGameDataSettings writes incoming values into the pages,
 * while a change in a listed control queues TRIGGER_GAME_SETTINGS_CHANGED, whose handler reads the
 * pages back and queues a GameDataSettingsEvent for the parent. Create fixes the order: controls,
 * then the about text, then the stored settings, which need the pages to exist. A close that can
 * be vetoed only hides the window.
 */
#include "plugin/window/UserInterface.h"

#include <boost/format.hpp>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/listbook.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "Icons/MerlowPlugin_48.xpm"
#include "base/LogMessage.h"
#include "base/LoggingSettings.h"
#include "base/SettingsPersistence.h"
#include "base/SimpleLog.h"
#include "platform/ConfigStore.h"
#include "platform/PageLabels.h"
#include "plugin/common/PluginConstants.h"
#include "plugin/window/PluginTaskbarIcon.h"
#include "plugin/window/WindowValues.h"
#include "plugin/window/pages/AutosavePanel.h"
#include "plugin/window/pages/BatteryPanel.h"
#include "plugin/window/pages/BoardPanel.h"
#include "plugin/window/pages/ConnectionPanel.h"
#include "plugin/window/pages/ExtraPanel.h"
#include "plugin/window/pages/SoundPanel.h"
#include "plugin/window/pages/ZanthQuarnPanel.h"
#include "wxtools/GameChoicePanel_Plugin.h"
#include "wxtools/GameCoreEvent.h"
#include "wxtools/GameDataSettingsEvent.h"
#include "wxtools/HelpPanel_Plugin.h"
#include "wxtools/HubEventTypes.h"
#include "wxtools/SharedPanelNames.h"
#include "wxtools/SourceIds.h"

// The plug-in's names of the panels it shares with the tester.
ZM_REGISTER_SHARED_PANELS("FontDiagram_Dll", "AboutPanel_Plugin", "LogTab_Plugin")

using zanthmerlow::base::AnnouncementSettings;
using zanthmerlow::base::GameDataSettings;
using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;
using zanthmerlow::wxtools::AboutPanel_Plugin;
using zanthmerlow::wxtools::GameChoicePanel_Plugin;
using zanthmerlow::wxtools::HelpPanel_Plugin;
using zanthmerlow::wxtools::LogTab_Plugin;
using zanthmerlow::wxtools::LoggingSettings;

wxIMPLEMENT_CLASS(UserInterface, wxFrame);

// The settings controls of the pages whose change sends the game settings to the hub.
wxBEGIN_EVENT_TABLE(UserInterface, wxFrame)
    EVT_CLOSE(UserInterface::OnCloseWindow)
    EVT_SIZE(UserInterface::OnSize)
    EVT_MOVE(UserInterface::OnMove)
    EVT_CHECKBOX(ExtraPanel::ID_STAY_ON_TOP, UserInterface::OnWindowStyleOptionChange)
    EVT_CHECKBOX(ExtraPanel::ID_RESIZEABLE_BORDER, UserInterface::OnWindowStyleOptionChange)
    // Board: "Automatic rotation".
    EVT_CHECKBOX(10015, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(ExtraPanel::ID_DETECT_RESULT, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(ExtraPanel::ID_USE_MOVE_NOW, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(ExtraPanel::ID_USE_SETUP, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(ExtraPanel::ID_EXTENDABLE_ONLY, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(ExtraPanel::ID_SEND_TAKEBACKS, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(ExtraPanel::ID_SPECIAL_MODE, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(ExtraPanel::ID_FEN_WORKAROUND, UserInterface::OnGameDataOptionChange)
    EVT_SLIDER(ExtraPanel::ID_STABLE_TIME_SLIDER, UserInterface::OnGameDataOptionChange)
    // Zanth Clocks: announce, mode 23, the two formats, hidden pieces and the four beeps.
    EVT_CHECKBOX(10049, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(10149, UserInterface::OnGameDataOptionChange)
    EVT_CHOICE(10028, UserInterface::OnGameDataOptionChange)
    EVT_CHOICE(10054, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(10058, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(10055, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(10057, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(10070, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(10056, UserInterface::OnGameDataOptionChange)
    // Sound: voice on, language, the two formats, hidden pieces and the three play-sound boxes.
    EVT_CHECKBOX(10051, UserInterface::OnGameDataOptionChange)
    EVT_CHOICE(10050, UserInterface::OnGameDataOptionChange)
    EVT_CHOICE(10060, UserInterface::OnGameDataOptionChange)
    EVT_CHOICE(10061, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(10062, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(10063, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(10072, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(10065, UserInterface::OnGameDataOptionChange)
    EVT_CHECKBOX(AutosavePanel::ID_ACTIVE, UserInterface::OnGameDataOptionChange)
    EVT_COMMAND(wxID_ANY, wxEVT_GRID_CELL_CHANGED, UserInterface::OnGridCellChanged)
    EVT_COMMAND(AutosavePanel::ID_DIRECTORY, wxEVT_DIRPICKER_CHANGED,
                UserInterface::OnAutosaveDirChanged)
    EVT_COMMAND(zanthmerlow::wxtools::ID_USER_INTERFACE,
                zanthmerlow::wxtools::TRIGGER_GAME_SETTINGS_CHANGED,
                UserInterface::OnProcessGameDataOptionChange)
    EVT_COMMAND(wxID_ANY, zanthmerlow::wxtools::GAME_CORE_EVENT, UserInterface::OnGameCoreChanged)
wxEND_EVENT_TABLE()

namespace {

// Sender id shared by every log record of this file; the sender name differs per call.
constexpr int kSenderId = 331;
// Equals the number of pages CreateControls adds; a stored selection outside 0 to 10 is rejected
// against it.
constexpr int kPageCount = 11;

// Lets each call site pass only level, text, sender name and type, with kSenderId filled in.
void logAt(int level, const std::string& text, const std::string& sender, int typeId,
           const std::string& typeName) {
    SimpleLog::writeAtLevel(level, LogMessage(text, kSenderId, sender, typeId, typeName));
}

// A null position is logged as "null" instead of calling toString on it.
std::string positionText(const zanthmerlow::base::PositionValHandle& position) {
    return position.isNull() ? "null" : position.toString();
}

// The book of the pages, every page's label in sight at once.
wxBookCtrlBase* newNotebook(wxWindow* parent, int id) {
    // The platform's page-label style picks the book: a list to the left of the pages, otherwise
    // tabs wrapping onto several rows.
    if (zanthmerlow::platform::manyPageLabels() == zanthmerlow::platform::PageLabels::ListBeside) {
        return new wxListbook(parent, id, wxDefaultPosition, wxDefaultSize, wxLB_LEFT);
    }
    return new wxNotebook(parent, id, wxDefaultPosition, wxDefaultSize, wxNB_MULTILINE);
}

// The notebook's page in which a page scrolls when the window is smaller than the page needs;
// the page fills it otherwise.
wxScrolledWindow* newPageHolder(wxBookCtrlBase* notebook) {
    // Without a nonzero scroll rate, a wxScrolledWindow does not scroll; 10,10 makes each scroll
    // step 10 pixels.
    auto* holder = new wxScrolledWindow(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
    holder->SetScrollRate(10, 10);
    // addPage puts the page into this sizer, expanding, so the page fills the holder when there is
    // room.
    holder->SetSizer(new wxBoxSizer(wxVERTICAL));
    return holder;
}

// Adds a page, made in its holder, to the notebook: white unless it keeps the toolkit's colour.
void addPage(wxBookCtrlBase* notebook, wxWindow* page, const wxString& label, bool white = true) {
    if (white) {
        page->SetBackgroundColour(wxColour(255, 255, 255));
    }
    // The page's parent is its holder from newPageHolder; the holder takes the page's colour so no
    // other colour shows around the page.
    wxWindow* holder = page->GetParent();
    holder->SetBackgroundColour(page->GetBackgroundColour());
    holder->GetSizer()->Add(page, 1, wxEXPAND);
    // Added unselected; loadSettings chooses the page to show.
    notebook->AddPage(holder, label, false);
}

}  // namespace

// trayIconSink_ is set in the initializer list because Create calls CreateControls, which hands
// the sink to the tray icon.
UserInterface::UserInterface(wxWindow* parent, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, EventSink trayIconSink)
    : trayIconSink_(std::move(trayIconSink)) {
    Init();
    Create(parent, caption, pos, size);
}

void UserInterface::Init() {
    logAt(4, "UserInterface::Init() started", "UserInterface::Init()", 10, "Entry");
    logAt(4, "UserInterface::Init() completed", "UserInterface::Init()", 11, "Exit");
}

bool UserInterface::Create(wxWindow* parent, const wxString& caption, const wxPoint& pos,
                           const wxSize& size) {
    // Set before creation so that TransferDataToWindow and TransferDataFromWindow on the frame
    // reach the controls nested inside the pages.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxFrame::Create(parent, zanthmerlow::wxtools::ID_USER_INTERFACE, caption, pos, size,
                    wxCAPTION | wxSTAY_ON_TOP | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER);
    // The caller's size and position become the fallbacks. loadSettings uses x and y as defaults,
    // and firstWindowSize uses this size as a lower bound.
    windowWidth_ = GetSize().GetWidth();
    windowHeight_ = GetSize().GetHeight();
    windowX_ = GetPosition().x;
    windowY_ = GetPosition().y;
    CreateControls();
    SetIcon(GetIconResource(ICON_NAME));
    setAboutInfo();
    // Last, because it fills controls that CreateControls has just made and reads the about page's
    // neighbours' defaults.
    loadSettings();
    return true;
}

void UserInterface::CreateControls() {
    logAt(4, "Creating controls...", "UserInterface::CreateControls()", 10, "Entry");
    notebook_ = newNotebook(this, ID_NOTEBOOK);
    gameChoicePanel_ = new GameChoicePanel_Plugin(newPageHolder(notebook_));
    addPage(notebook_, gameChoicePanel_, _("Game"));
    boardPanel_ = new BoardPanel(newPageHolder(notebook_));
    addPage(notebook_, boardPanel_, _("Board"));
    connectionPanel_ = new ConnectionPanel(newPageHolder(notebook_));
    addPage(notebook_, connectionPanel_, _("Connection"));
    extraPanel_ = new ExtraPanel(newPageHolder(notebook_));
    addPage(notebook_, extraPanel_, _("Extra"));
    zanthQuarnPanel_ = new ZanthQuarnPanel(newPageHolder(notebook_));
    addPage(notebook_, zanthQuarnPanel_, _("Zanth Clocks"));
    soundPanel_ = new SoundPanel(newPageHolder(notebook_));
    addPage(notebook_, soundPanel_, _("Sound"));
    batteryPanel_ = new BatteryPanel(newPageHolder(notebook_));
    addPage(notebook_, batteryPanel_, _("Battery"));
    autosavePanel_ = new AutosavePanel(newPageHolder(notebook_));
    addPage(notebook_, autosavePanel_, _("Auto save"));
    aboutPanel_ = new AboutPanel_Plugin(newPageHolder(notebook_), ID_ABOUT_PAGE,
                                        wxDefaultPosition, wxDefaultSize,
                                        wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    aboutPanel_->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    addPage(notebook_, aboutPanel_, _("About"), false);
    helpPanel_ = new HelpPanel_Plugin(newPageHolder(notebook_), ID_HELP_PAGE, wxDefaultPosition,
                                      wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    addPage(notebook_, helpPanel_, _("Help"));
    logTab_ = new LogTab_Plugin(newPageHolder(notebook_), ID_LOG_PAGE, wxDefaultPosition,
                                wxSize(100, 100), wxBORDER_SIMPLE);
    addPage(notebook_, logTab_, _("Log"), false);
    pluginTaskbarIcon_ =
        std::make_unique<PluginTaskbarIcon>(zanthmerlow::wxtools::ID_TASKBAR_ICON, trayIconSink_);
    logAt(4, "Controls created.", "UserInterface::CreateControls()", 11, "Exit");
}

wxIcon UserInterface::GetIconResource(const wxString& name) {
    return name == ICON_NAME ? wxIcon(MerlowPlugin_48_xpm) : wxNullIcon;
}

void UserInterface::setAboutInfo() {
    aboutPanel_->setInfo(plugin_constants::kApplication, plugin_constants::kVendor,
                         plugin_constants::kVersionText, plugin_constants::kBuildDate);
    aboutPanel_->TransferDataToWindow();
}

void UserInterface::loadSettings() {
    const std::shared_ptr<wxConfigBase> config = zanthmerlow::platform::openConfigStore(
        plugin_constants::kVendor, plugin_constants::kApplication);
    LoggingSettings logging;
    logging.load(*config);
    logTab_->setLoggingSettings(logging);

    WindowValues defaults;
    // The default size is what the pages need, not the caller's size, so a first start opens large
    // enough for the biggest page.
    const wxSize firstSize = firstWindowSize();
    defaults.width = firstSize.GetWidth();
    defaults.height = firstSize.GetHeight();
    defaults.x = windowX_;
    defaults.y = windowY_;
    defaults.notebookSelection = notebook_->GetSelection();
    defaults.fontSize = boardPanel_->getFontSize();
    defaults.borderWidth = boardPanel_->getBorderWidth();
    const WindowValues values = loadWindowValues(*config, defaults);
    // When the loaded size equals the computed default, the first-show handler recomputes it once
    // the toolkit can measure the window.
    if (values.width == defaults.width && values.height == defaults.height) {
        // The toolkit knows some sizes only once the window is on the screen.
        Bind(wxEVT_SHOW, &UserInterface::OnFirstShow, this);
    }
    boardPanel_->setFontSize(values.fontSize);
    boardPanel_->setBorderWidth(values.borderWidth);
    // A stored selection outside the pages is ignored; for example, 11 leaves the book on the page
    // it already shows.
    if (values.notebookSelection >= 0 && values.notebookSelection < kPageCount) {
        notebook_->SetSelection(values.notebookSelection);
    }
    connectionPanel_->loadSettings(*config);
    gameChoicePanel_->loadSettings(*config);
    extraPanel_->loadSettings(*config);
    helpPanel_->LoadSettings(*config);
    // Placed as stored, whatever the screen; the size and move handlers update the members.
    SetSize(values.x, values.y, values.width, values.height, wxSIZE_ALLOW_MINUS_ONE);
    // Taken from the loaded values directly, so saveSettings stores them even before any size or
    // move event arrives.
    windowWidth_ = values.width;
    windowHeight_ = values.height;
    windowX_ = values.x;
    windowY_ = values.y;
    // Moves the loaded panel values into their controls; updateStayOnTop then applies the two
    // style options just loaded.
    TransferDataToWindow();
    updateStayOnTop();
}

// Writes logging, connection, game choice, the two style options and the window values, then
// flushes. Game data settings are written by the destructor instead.
void UserInterface::saveSettings() {
    const std::shared_ptr<wxConfigBase> config = zanthmerlow::platform::openConfigStore(
        plugin_constants::kVendor, plugin_constants::kApplication);
    const LoggingSettings logging = logTab_->getLoggingSettings();
    logAt(4, (boost::format("Saved logging level: %1%") % logging.getLevel()).str(),
          "UserInterface::saveSettings", 45, "Saving settings");
    logging.save(*config);
    connectionPanel_->saveSettings(*config);
    gameChoicePanel_->saveSettings(*config);
    config->Write("StayOnTop", extraPanel_->getValues().stayOnTop);
    config->Write("ResizeableBorder", extraPanel_->getValues().resizeableBorder);
    WindowValues values;
    values.fontSize = boardPanel_->getFontSize();
    values.borderWidth = boardPanel_->getBorderWidth();
    values.width = windowWidth_;
    values.height = windowHeight_;
    values.x = windowX_;
    values.y = windowY_;
    values.notebookSelection = notebook_->GetSelection();
    saveWindowValues(*config, values);
    config->Flush();
}

// Sizes the window so the largest page fits without scrolling, within the screen. For example,
// pages needing 600x400 and 500x700 give 600x700; frame and book borders are added. The result is
// raised to the current size and then cut to the display's work area, so an 820x780 need on a
// 1280x720 area becomes 820x720.
wxSize UserInterface::firstWindowSize() const {
    wxSize pages;
    for (size_t page = 0; page < notebook_->GetPageCount(); ++page) {
        // Each page is a holder whose sizer wraps one panel, so this is that panel's minimum size.
        pages.IncTo(notebook_->GetPage(page)->GetSizer()->GetMinSize());
    }
    wxSize size = ClientToWindowSize(notebook_->CalcSizeFromPage(pages));
    size.IncTo(wxSize(windowWidth_, windowHeight_));
    // Beyond the screen the pages scroll.
    size.DecTo(wxDisplay(this).GetClientArea().GetSize());
    return size;
}

UserInterface::~UserInterface() {
    logAt(3, "Freeing UserInterface, saving settings first and then deleting pluginTaskbarIcon_",
          "UserInterface destructor", 10, "Entry");
    // Saved while the pages and their controls still exist.
    saveSettings();
    // Until the hub has shown it the settings, the pages hold only their start values, which
    // nobody chose.
    if (shownSettings_) {
        const std::shared_ptr<wxConfigBase> config = zanthmerlow::platform::openConfigStore(
            plugin_constants::kVendor, plugin_constants::kApplication);
        zanthmerlow::base::saveGameDataSettings(*config, getGameDataSettings());
        config->Flush();
    }
    // Deleted here, before the frame's own teardown, so the tray icon goes first.
    pluginTaskbarIcon_.reset();
    logAt(3, "UserInterface freed", "UserInterface destructor", 11, "Exit");
}

void UserInterface::ScanReceived(zanthmerlow::base::PositionValHandle position, bool stable) {
    logAt(3,
          (boost::format("Received scan: %1% %2% Sending it to boardPanel_.") %
           positionText(position) % (stable ? " Stable" : " Unstable"))
              .str(),
          "UserInterface::ScanReceived", 67, "scan");
    boardPanel_->ScanReceived(position, stable);
}

void UserInterface::ClockDataUpdated(zanthmerlow::base::ClockData clockData) {
    boardPanel_->ClockDataUpdated(clockData);
}

void UserInterface::DisplayClockMessage(const std::string& text,
                                        boost::posix_time::time_duration duration) {
    zanthQuarnPanel_->setCurrentClockText(text, duration);
}

std::string UserInterface::GetClockVersion() const {
    return connectionPanel_->getClockVersionText();
}

// The tray only redraws if the new status changes its colour or tool tip.
void UserInterface::UpdatePortStatus(zanthmerlow::tolven::PortStatus status) {
    connectionPanel_->UpdatePortStatus(status);
    pluginTaskbarIcon_->portStatus_ = status;
    pluginTaskbarIcon_->UpdateIcon();
}

// One board status fans out to the board, connection and battery pages and the tray icon.
void UserInterface::UpdateBoardStatus(zanthmerlow::tolven::BoardStatus status) {
    boardPanel_->BoardStatusUpdated(status);
    connectionPanel_->UpdateBoardStatus(status);
    batteryPanel_->UpdateBatteryStatus(status.getBatteryStatus());
    pluginTaskbarIcon_->boardStatus_ = status;
    pluginTaskbarIcon_->UpdateIcon();
}

void UserInterface::UpdateReconstructorStatus(
    zanthmerlow::reconstructor::ReconstructorStatus status) {
    connectionPanel_->UpdateReconstructorStatus(status);
}

void UserInterface::setGameDataSettings(const GameDataSettings& settings) {
    // An unchanged repeat leaves the pages and their controls untouched. The first call always
    // writes, since shownSettings_ starts empty.
    if (shownSettings_ && *shownSettings_ == settings) {
        return;
    }
    shownSettings_ = settings;
    // The current page values are the base that showGameDataSettings changes, before they are
    // written back.
    writePages(showGameDataSettings(settings, readPages()));
    TransferDataToWindow();
}

GameDataSettings UserInterface::getGameDataSettings() {
    // Pulls the controls' values into the panels first, so readPages sees what the user set.
    TransferDataFromWindow();
    GameSettingsPages pages = readPages();
    // readPages leaves the autosave settings out, so they are added here.
    pages.autosave = autosavePanel_->getAutosaveSettings();
    return collectGameDataSettings(pages);
}

GameSettingsPages UserInterface::readPages() const {
    GameSettingsPages pages;
    pages.autoRotation = boardPanel_->getAutoRotation();
    pages.extra = extraPanel_->getValues();
    const AnnouncementSettings announcements = getAnnouncementSettings();
    pages.clock = announcements.getZanthQuarnSettings();
    pages.voice = announcements.getVoiceSettings();
    return pages;
}

void UserInterface::writePages(const GameSettingsPages& pages) {
    boardPanel_->setAutoRotation(pages.autoRotation);
    extraPanel_->setValues(pages.extra);
    zanthQuarnPanel_->setZanthQuarnSettings(pages.clock);
    soundPanel_->setVoiceSettings(pages.voice);
    autosavePanel_->setAutosaveSettings(pages.autosave);
}

AnnouncementSettings UserInterface::getAnnouncementSettings() const {
    return AnnouncementSettings(zanthQuarnPanel_->getZanthQuarnSettings(),
                                soundPanel_->getVoiceSettings());
}

void UserInterface::sendGameDataSettings(const GameDataSettings& settings) {
    // No handler here: the event travels on to the parent, the hub.
    QueueEvent(new zanthmerlow::wxtools::GameDataSettingsEvent(GetId(), settings));
}

void UserInterface::updateStayOnTop() {
    // Read only for the log message.
    const bool wasOnTop = HasFlag(wxSTAY_ON_TOP);
    const ExtraPageValues& values = extraPanel_->getValues();
    // frameStyleFor derives the new flags from the current ones and the two options of the extra
    // page.
    SetWindowStyleFlag(
        frameStyleFor(GetWindowStyleFlag(), values.stayOnTop, values.resizeableBorder));
    Refresh();
    logAt(3,
          (boost::format("StayOnTop updated, old value=%1% new value=%2%") % wasOnTop %
           values.stayOnTop)
              .str(),
          "UserInterface::updateStayOnTop", 11, "Exit");
}

void UserInterface::OnCloseWindow(wxCloseEvent& event) {
    // A close that can be cancelled only hides the window, so it and its state survive for the
    // next show. Otherwise Skip lets the default handling destroy it.
    if (event.CanVeto()) {
        logAt(3, "Veto-ing CloseEvent", "UserInterface::OnCloseWindow", 15, "Veto");
        event.Veto();
        Hide();
        return;
    }
    logAt(3, "CloseEvent not veto-able, so skipping event", "UserInterface::OnCloseWindow", 16,
          "No veto");
    event.Skip();
}

void UserInterface::OnFirstShow(wxShowEvent& event) {
    // Skipped first so other handlers still see the event. A hide leaves the binding in place for
    // the next show.
    event.Skip();
    if (!event.IsShown()) {
        return;
    }
    // Unbound on the first real show, so the resize happens only once.
    Unbind(wxEVT_SHOW, &UserInterface::OnFirstShow, this);
    // Deferred until the window is on screen. The size only grows: a current 800x600 with a
    // computed 700x650 gives 800x650.
    CallAfter([this] {
        wxSize size = firstWindowSize();
        size.IncTo(GetSize());
        if (size != GetSize()) {
            SetSize(size);
        }
    });
}

void UserInterface::OnSize(wxSizeEvent& event) {
    // Kept current on each event so saveSettings, also from the destructor, stores the last size.
    windowWidth_ = GetSize().GetWidth();
    windowHeight_ = GetSize().GetHeight();
    event.Skip();
}

void UserInterface::OnMove(wxMoveEvent& event) {
    // Kept current on each event for the same reason as the size.
    windowX_ = GetPosition().x;
    windowY_ = GetPosition().y;
    event.Skip();
}

void UserInterface::OnWindowStyleOptionChange(wxCommandEvent&) {
    // The checkbox value must reach the extra page's values first, because updateStayOnTop reads
    // them.
    extraPanel_->TransferDataFromWindow();
    updateStayOnTop();
}

void UserInterface::OnGameDataOptionChange(wxCommandEvent&) {
    logAt(4, "Queueing TRIGGER_GAME_SETTINGS_CHANGED...", "UserInterface::OnGameDataOptionChange",
          67, "Delaying retrieval of settings");
    queueSettingsTrigger();
}

// Bound with wxID_ANY, so any grid cell change in the window counts.
void UserInterface::OnGridCellChanged(wxCommandEvent& event) {
    OnGameDataOptionChange(event);
}

void UserInterface::OnAutosaveDirChanged(wxCommandEvent&) {
    queueSettingsTrigger();
}

void UserInterface::queueSettingsTrigger() {
    // Read later, once the control has finished with its own event.
    QueueEvent(new wxCommandEvent(zanthmerlow::wxtools::TRIGGER_GAME_SETTINGS_CHANGED, GetId()));
}

// Runs once per queued trigger, so several quick changes each send the settings read at that
// moment.
void UserInterface::OnProcessGameDataOptionChange(wxCommandEvent&) {
    const GameDataSettings settings = getGameDataSettings();
    logAt(4,
          (boost::format("GameDataSettings changed to %1% Sending it to Heart.") %
           settings.toString())
              .str(),
          "UserInterface::OnProcessGameDataOptionChange", 56, "GameDataSettings changed");
    sendGameDataSettings(settings);
}

void UserInterface::OnGameCoreChanged(wxCommandEvent& event) {
    logAt(3, "Skipping GameCoreEvent; the Heart must receive this event.",
          "UserInterface::OnGameCoreChanged", 67, "Skip");
    // Skipped so the event travels on to the parent.
    event.Skip();
}
