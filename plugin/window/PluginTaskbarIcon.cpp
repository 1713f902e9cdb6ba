/*
 * Keeps the tray icon in step with the port and board statuses that the window writes into it, and
 * turns clicks into a request to show the window. UpdateIcon derives the link flag and the tool
 * tip from the two public status fields. It compares them with what it last drew and calls SetIcon
 * only when one of them differs, recording the drawn pair afterwards. A left click and the popup
 * menu's Open entry both end in sendShowDialog, which hands the sink a new SHOW_DIALOG_EVENT
 * carrying the icon's id.
 */
#include "plugin/window/PluginTaskbarIcon.h"

#include <utility>

#include <wx/icon.h>
#include <wx/menu.h>

#include "Icons/MerlowPlugin_Connected_16.xpm"
#include "Icons/MerlowPlugin_Disconnected_16.xpm"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "wxtools/HubEventTypes.h"

using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;
using zanthmerlow::tolven::BoardStatus;
using zanthmerlow::tolven::PortDescriptor;
using zanthmerlow::tolven::PortStatus;

wxBEGIN_EVENT_TABLE(PluginTaskbarIcon, wxTaskBarIcon)
    EVT_TASKBAR_LEFT_DOWN(PluginTaskbarIcon::OnLeftButtonSingleClick)
    EVT_MENU(PluginTaskbarIcon::ID_MENU_OPEN, PluginTaskbarIcon::OnMenuOpen)
wxEND_EVENT_TABLE()

namespace {

// Sender id of every log record written by this file.
constexpr int kSenderId = 712;
const char* const kSenderName = "PluginTaskbarIcon";

}  // namespace

// The port status is set before the first UpdateIcon. The tool tip always starts with its fixed
// prefix, so it differs from the empty shownToolTip_ and this first call puts the icon in the
// tray. The board status stays default-constructed until the window writes it.
PluginTaskbarIcon::PluginTaskbarIcon(int id, EventSink sink) : id_(id), sink_(std::move(sink)) {
    SimpleLog::writeLevel3(
        LogMessage("Constructing PluginTaskbarIcon...", kSenderId, kSenderName, 10, "Constructor"));
    portStatus_ = PortStatus(PortDescriptor(), false, "Initializing...");
    UpdateIcon();
    SimpleLog::writeLevel3(
        LogMessage("PluginTaskbarIcon constructed.", kSenderId, kSenderName, 10, "Constructor"));
}

PluginTaskbarIcon::~PluginTaskbarIcon() {
    SimpleLog::writeLevel3(
        LogMessage("Freeing PluginTaskbarIcon...", kSenderId, kSenderName, 11, "Destructor"));
}

bool PluginTaskbarIcon::isLinkUp(const PortStatus& port, const BoardStatus& board) {
    return port.isConnected() && board.isBoardConnected();
}

std::string PluginTaskbarIcon::toolTipText(const PortStatus& port, const BoardStatus& board) {
    // While the port is down, the board status is left out. A disconnected port shows the port's
    // text even if the board status reads connected.
    return "Zanth MerlowPlugin - " + (port.isConnected() ? board.toString() : port.toString());
}

void PluginTaskbarIcon::UpdateIcon() {
    const bool linkUp = isLinkUp(portStatus_, boardStatus_);
    std::string toolTip = toolTipText(portStatus_, boardStatus_);
    // A change of either part redraws; a new tool tip with the same colour still calls SetIcon.
    if (linkUp == shownLinkUp_ && toolTip == shownToolTip_) {
        return;
    }
    const wxIcon icon(linkUp ? MerlowPlugin_Connected_16_xpm : MerlowPlugin_Disconnected_16_xpm);
    // Board texts are shown as they are, never read as mark-up.
    SetIcon(icon, wxString::FromUTF8(toolTip));
    // Recorded only after SetIcon, so the next comparison is against what the tray shows.
    shownLinkUp_ = linkUp;
    shownToolTip_ = std::move(toolTip);
    SimpleLog::writeLevel4(
        LogMessage("PluginTaskBarIcon changed", kSenderId, kSenderName, 58, "UpdateIcon"));
}

wxMenu* PluginTaskbarIcon::CreatePopupMenu() {
    // A fresh menu is built on each request; wxTaskBarIcon deletes it after showing it.
    auto* menu = new wxMenu;
    menu->Append(ID_MENU_OPEN, "Open", wxString());
    return menu;
}

void PluginTaskbarIcon::OnLeftButtonSingleClick(wxTaskBarIconEvent&) {
    sendShowDialog(12, "OnLeftButtonSingleClick");
}

void PluginTaskbarIcon::OnMenuOpen(wxCommandEvent&) {
    sendShowDialog(13, "OnMenuOpen");
}

// typeId and typeName only label the log record; the event itself carries id_.
void PluginTaskbarIcon::sendShowDialog(int typeId, const std::string& typeName) {
    SimpleLog::writeLevel4(
        LogMessage("Sending ShowDialogEvent...", kSenderId, kSenderName, typeId, typeName));
    // The sink drops the event unless the plug-in is initialised.
    sink_(new wxThreadEvent(zanthmerlow::wxtools::SHOW_DIALOG_EVENT, id_));
}
