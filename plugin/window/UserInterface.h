#pragma once

#include <memory>
#include <optional>
#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <wx/frame.h>

#include "base/AnnouncementSettings.h"
#include "base/ClockData.h"
#include "base/GameDataSettings.h"
#include "base/PositionValHandle.h"
#include "boardlink/values/BoardStatus.h"
#include "boardlink/values/PortStatus.h"
#include "plugin/common/EventSink.h"
#include "plugin/window/pages/GameSettingsPages.h"
#include "reconstructor/ReconstructorStatus.h"

class AutosavePanel;
class BatteryPanel;
class BoardPanel;
class ConnectionPanel;
class ExtraPanel;
class PluginTaskbarIcon;
class SoundPanel;
class ZanthQuarnPanel;
class wxBookCtrlBase;
namespace zanthmerlow::wxtools {
class AboutPanel_Plugin;
class GameChoicePanel_Plugin;
class HelpPanel_Plugin;
class LogTab_Plugin;
}  // namespace zanthmerlow::wxtools

// The plug-in's settings and status window: a notebook of eleven pages and the tray icon. It
// shows what the hub hands it, sends the game settings collected from its pages to its parent,
// the hub, whenever the user changes one, and stores its own values in the settings store when
// it is destroyed, the game settings only once the hub has shown it some. A close box only
// hides it. The hub may hold it by wxWeakRef: a close request that cannot be vetoed destroys it.
// Threading: the hub's thread only.
class UserInterface : public wxFrame {
    wxDECLARE_CLASS(UserInterface);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_NOTEBOOK = 10001;
    static constexpr int ID_ABOUT_PAGE = 10008;
    static constexpr int ID_HELP_PAGE = 10009;
    static constexpr int ID_LOG_PAGE = 10016;
    static constexpr const char* ICON_NAME = "../../../Icons/MerlowPlugin_48.xpm";

    // Hidden until the hub shows it. The tray icon posts through `trayIconSink`.
    UserInterface(wxWindow* parent, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxSize(500, 400), EventSink trayIconSink = &postToHub);
    ~UserInterface() override;

    // What the hub hands the window.
    void ScanReceived(zanthmerlow::base::PositionValHandle position, bool stable);
    void ClockDataUpdated(zanthmerlow::base::ClockData clockData);
    void DisplayClockMessage(const std::string& text, boost::posix_time::time_duration duration);
    // "major.minor" of the clock, or "N/A".
    std::string GetClockVersion() const;
    void UpdatePortStatus(zanthmerlow::tolven::PortStatus status);
    void UpdateBoardStatus(zanthmerlow::tolven::BoardStatus status);
    void UpdateReconstructorStatus(zanthmerlow::reconstructor::ReconstructorStatus status);
    // Shows the settings on the pages unless this window showed the same ones last.
    void setGameDataSettings(const zanthmerlow::base::GameDataSettings& settings);

    // The pages the hub calls directly.
    BoardPanel* getBoardPanel() const { return boardPanel_; }
    ConnectionPanel* getConnectionPanel() const { return connectionPanel_; }
    zanthmerlow::wxtools::GameChoicePanel_Plugin* getGameChoicePanel() const {
        return gameChoicePanel_;
    }
    ZanthQuarnPanel* getZanthQuarnPanel() const { return zanthQuarnPanel_; }
    AutosavePanel* getAutosavePanel() const { return autosavePanel_; }

    // The game settings the pages stand for; reads every control.
    zanthmerlow::base::GameDataSettings getGameDataSettings();

    // The frame icon for ICON_NAME, the null icon for any other name.
    static wxIcon GetIconResource(const wxString& name);

    // A notebook, or a list book where notebook tabs would hide labels.
    wxBookCtrlBase* getNotebook() const { return notebook_; }
    PluginTaskbarIcon* getTaskbarIcon() const { return pluginTaskbarIcon_.get(); }

private:
    void Init();
    bool Create(wxWindow* parent, const wxString& caption, const wxPoint& pos,
                const wxSize& size);
    void CreateControls();
    void setAboutInfo();
    // The size at which every page shows all its controls, at least the size given at creation
    // and at most the screen's.
    wxSize firstWindowSize() const;
    void loadSettings();
    void saveSettings();
    zanthmerlow::base::AnnouncementSettings getAnnouncementSettings() const;
    void sendGameDataSettings(const zanthmerlow::base::GameDataSettings& settings);
    void updateStayOnTop();
    // The pages' values without reading the controls, and the way back.
    GameSettingsPages readPages() const;
    void writePages(const GameSettingsPages& pages);
    void queueSettingsTrigger();

    void OnCloseWindow(wxCloseEvent& event);
    // Without a stored size: grows the window to the pages once they are on the screen.
    void OnFirstShow(wxShowEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnWindowStyleOptionChange(wxCommandEvent& event);
    void OnGameDataOptionChange(wxCommandEvent& event);
    void OnGridCellChanged(wxCommandEvent& event);
    void OnAutosaveDirChanged(wxCommandEvent& event);
    void OnProcessGameDataOptionChange(wxCommandEvent& event);
    void OnGameCoreChanged(wxCommandEvent& event);

    wxBookCtrlBase* notebook_ = nullptr;
    zanthmerlow::wxtools::GameChoicePanel_Plugin* gameChoicePanel_ = nullptr;
    BoardPanel* boardPanel_ = nullptr;
    ConnectionPanel* connectionPanel_ = nullptr;
    ExtraPanel* extraPanel_ = nullptr;
    ZanthQuarnPanel* zanthQuarnPanel_ = nullptr;
    SoundPanel* soundPanel_ = nullptr;
    BatteryPanel* batteryPanel_ = nullptr;
    AutosavePanel* autosavePanel_ = nullptr;
    zanthmerlow::wxtools::AboutPanel_Plugin* aboutPanel_ = nullptr;
    zanthmerlow::wxtools::HelpPanel_Plugin* helpPanel_ = nullptr;
    zanthmerlow::wxtools::LogTab_Plugin* logTab_ = nullptr;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    int windowX_ = 0;
    int windowY_ = 0;
    // The settings this window showed last; empty until the first showing, and while it is
    // empty the window leaves the stored game settings alone when it goes. Per window, so a
    // window of a later start shows the settings it is given.
    std::optional<zanthmerlow::base::GameDataSettings> shownSettings_;
    EventSink trayIconSink_;
    std::unique_ptr<PluginTaskbarIcon> pluginTaskbarIcon_;
};
