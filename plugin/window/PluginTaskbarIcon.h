#pragma once

#include <string>

#include <wx/taskbar.h>

#include "boardlink/values/BoardStatus.h"
#include "boardlink/values/PortStatus.h"
#include "plugin/common/EventSink.h"

// The plug-in's icon in the system tray: green while port and board are connected, red
// otherwise, with the port or board status as its tool tip. A left click or its menu entry
// "Open" asks the hub to show the window.
// Threading: the hub's thread only; it posts to the hub through its sink.
class PluginTaskbarIcon : public wxTaskBarIcon {
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_MENU_OPEN = 10512;

    // Already in the tray, as disconnected with "Initializing...". Events go to the sink; the
    // hub's unless a test gives its own.
    explicit PluginTaskbarIcon(int id, EventSink sink = &postToHub);
    ~PluginTaskbarIcon() override;

    // The window writes the statuses and then calls UpdateIcon.
    zanthmerlow::tolven::BoardStatus boardStatus_;
    zanthmerlow::tolven::PortStatus portStatus_;

    // Draws the icon and tool tip the statuses call for, unless the tray shows them already:
    // drawing takes tens of milliseconds on the host's thread, and most statuses change neither.
    void UpdateIcon();
    wxMenu* CreatePopupMenu() override;

    // True when port and board are both connected.
    static bool isLinkUp(const zanthmerlow::tolven::PortStatus& port,
                         const zanthmerlow::tolven::BoardStatus& board);
    // "Zanth MerlowPlugin - " and the board status while the port is connected, else the port
    // status.
    static std::string toolTipText(const zanthmerlow::tolven::PortStatus& port,
                                   const zanthmerlow::tolven::BoardStatus& board);

private:
    void OnLeftButtonSingleClick(wxTaskBarIconEvent& event);
    void OnMenuOpen(wxCommandEvent& event);
    void sendShowDialog(int typeId, const std::string& typeName);

    const int id_;
    EventSink sink_;
    // What the tray shows; the tool tip is empty before the first drawing.
    bool shownLinkUp_ = false;
    std::string shownToolTip_;
};
